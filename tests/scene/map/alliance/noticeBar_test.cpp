// The hall's notice log: the rows left out, a log item, the record bar's summary and the
// fetch of the whole log.
#include <gtest/gtest.h>

#include "scene/map/alliance/hallWorld.hpp"

namespace {

using json = nlohmann::json;
using hall_test::aBase;
using hall_test::HallWorld;
using hall_test::member;

// Ten rows that have no wording are mixed with one good row; the bar built at opening, noticeText
// and noticeRows must agree on which rows count.
TEST(NoticeBadRows, AreLeftOutOfBarAndLogWithALogLine) {
    HallWorld t;
    // Set before the hall opens, so that the lines logged while the bar is built can be counted.
    t.w.c().runtimeData->data.canPrint = 1;
    // The rows fail in different ways: 13, 16 and -1 have no wording, "x" is not a number, 99 is
    // no usable level for kinds 1 and 7, 7 and 0 are no usable positions for kind 5, and an empty
    // array and a bare string have no kind to read.
    json bad = json::array({json{13, {"张三"}, "t"}, json{1, {"张三", 99}, "t"}, json{5, {"李四", 3, "张三", 7}, "t"},
                            json{5, {"李四", 0, "张三", 2}, "t"}, json{7, {"张三", 2, 99}, "t"}, json{-1, {}, "t"},
                            json{"x", {}, "t"}, json::array(), json("row"), json{16, {}, "t"}});
    json rows = bad;
    // Index 3 puts three bad rows ahead of the good one, so the summary has to skip past them
    // rather than take row 0.
    rows.insert(rows.begin() + 3, json{2, {"李四"}, "t"});
    auto* v = t.open(member(4, aBase(1001, "青云"), {{"notice", rows}}));
    ASSERT_NE(v, nullptr);
    auto leftOut = [&t] {
        size_t n = 0;
        for (const auto& l : t.w.te().logLines) n += l.find("left out") != std::string::npos;
        return n;
    };
    // Ten bad rows, ten lines: building the bar goes through the log once, including the bad rows
    // behind the good one.
    EXPECT_EQ(leftOut(), bad.size()) << "the bar was built without them";
    // The summary shows the first row that has a wording.
    auto* bar = v->noticeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(t.textOf("txtName", bar->gTop.get()), "大人：李四");
    t.w.te().logLines.clear();
    for (const json& r : bad) EXPECT_FALSE(v->noticeText(r)) << r.dump();
    EXPECT_EQ(leftOut(), bad.size()) << "a line per row";
    EXPECT_EQ(v->noticeRows(rows), json::array({json{2, {"李四"}, "t"}}));
}

TEST(NoticeItem, NameAboveAWrappedTextAtTheWidthAndEmptyWhileTheLogIsOpen) {
    HallWorld t;
    auto* v = t.open(member(4));
    ASSERT_NE(v, nullptr);
    const json row = {7, {"张三", 2, 1}, "t"};
    client::RecordItem wide = v->createNoticeItem(row);
    ASSERT_TRUE(wide.display);
    ASSERT_TRUE(wide.txtMultiInfo);
    auto* name = dynamic_cast<engine::Text*>(t.w.find("txtName", wide.display.get()));
    ASSERT_NE(name, nullptr);
    EXPECT_DOUBLE_EQ(name->fontSize, 28);
    EXPECT_DOUBLE_EQ(wide.txtMultiInfo->y, 30);
    client::RecordItem narrow = v->createNoticeItem(row, 480.0);
    // Not strictly more, because a text short enough for 480 has the same number of lines at both
    // widths.
    EXPECT_GE(narrow.txtMultiInfo->lineNum, wide.txtMultiInfo->lineNum);
    EXPECT_LE(wide.txtMultiInfo->width(), 650 + 1);
    EXPECT_LE(narrow.txtMultiInfo->width(), 480 + 1);
    // The third argument marks the log as open: the item still has a display group, but nothing is
    // put in it.
    client::RecordItem open = v->createNoticeItem(row, 480.0, true);
    ASSERT_TRUE(open.display);
    EXPECT_EQ(static_cast<engine::Group*>(open.display.get())->numChildren(), 0);
}

TEST(NoticeBar, AnEmptyLogShowsNoSummaryAndNoButton) {
    HallWorld t;
    auto* v = t.open(member(4, aBase(1001, "青云"), {{"notice", json::array()}}));
    ASSERT_NE(v, nullptr);
    auto* bar = v->noticeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(static_cast<engine::Group*>(bar->gTop.get())->numChildren(), 0);
    EXPECT_FALSE(bar->btnMore->isVisible);
    EXPECT_FALSE(bar->arrow->isVisible);
}

TEST(NoticeBar, AWrappingSummaryShowsItsFirstLineAndDots) {
    HallWorld t;
    // Kind 15 writes both names into its text, so two long names force a second line.
    const json rows = {json{15, {"一位很久很久没有上线的前任盟主大人", "一位新的盟主大人"}, "t"}};
    auto* v = t.open(member(4, aBase(1001, "青云"), {{"notice", rows}}));
    ASSERT_NE(v, nullptr);
    auto* top = v->noticeBar()->gTop.get();
    auto* multi = dynamic_cast<ui::MultiText*>(t.w.find("txtMultiInfo", top));
    ASSERT_NE(multi, nullptr);
    // Without a second line the loop would have no hidden pieces to check.
    ASSERT_GT(multi->lineNum, 1);
    for (const auto& [line, pieces] : multi->lineObject)
        for (const auto& p : pieces) EXPECT_EQ(p->isVisible, line == 1);
    EXPECT_NE(t.w.find("txtDots", top), nullptr);
}

TEST(NoticeBar, RefreshShowsTheNewFirstRowWithoutReopening) {
    HallWorld t;
    auto* v = t.open(member(4, aBase(1001, "青云"), {{"notice", json::array({json{0, {"张三"}, "t"}})}}));
    ASSERT_NE(v, nullptr);
    // Fetched once and used again after refresh(), so the group itself has to survive while its
    // content changes.
    auto* top = v->noticeBar()->gTop.get();
    EXPECT_TRUE(t.shows("创建了联盟", top));
    v->model().d.tRecord = json::array({json{2, {"王五"}, "t"}, json{0, {"张三"}, "t"}});
    v->refresh();
    EXPECT_TRUE(t.shows("加入了联盟", top));
    EXPECT_FALSE(t.shows("创建了联盟", top));
}

TEST(NoticeBar, TheButtonFetchesTheWholeLogRefreshesAndListsIt) {
    HallWorld t;
    auto* v = t.open(member(4, aBase(1001, "青云"), {{"notice", json::array({json{0, {"张三"}, "t"}})}}));
    ASSERT_NE(v, nullptr);
    t.w.advance(300);
    ASSERT_TRUE(t.w.tapName("btnMore", v->noticeBar()));
    json all = testing_harness::ScreenWorld::fixture("server/180105.json");
    // Kind 13 has no wording; if it were listed, its time line would read 时间：t.
    all["noticeAll"].push_back(json{13, {"x"}, "t"});
    // Field 5 of aBase is the wealth shown in the hall, so 7777 on screen proves that this reply
    // reached it.
    all["aBase"][5] = 7777;
    ASSERT_TRUE(t.w.reply("180105", all));
    t.w.advance(500);
    EXPECT_EQ(t.textOf("txtWealth"), "财富值:7777") << "the hall refreshed";
    auto* bar = v->noticeBar();
    EXPECT_TRUE(bar->isShow);
    EXPECT_EQ(t.countText("时间：2016-01-03 09:00:00", bar), 1u);
    EXPECT_EQ(t.countText("时间：2016-01-03 08:00:00", bar), 1u);
    EXPECT_EQ(t.countText("时间：t", bar), 0u) << "the row without wording is left out";
    EXPECT_EQ(static_cast<engine::Group*>(bar->gTop.get())->numChildren(), 1);
    EXPECT_FALSE(t.shows("大人：张三", bar->gTop.get())) << "the summary is blank while open";
    ASSERT_TRUE(t.w.tapName("btnMore", bar));
    t.w.advance(500);
    EXPECT_FALSE(bar->isShow);
    EXPECT_TRUE(t.shows("大人：张三", bar->gTop.get()));
}

}  // namespace
