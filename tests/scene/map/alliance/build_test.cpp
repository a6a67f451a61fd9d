// The daily build: the rows and their buttons by what was built, the gold and item costs
// with their refusals, the stamp and the awards floating one after another.
#include <gtest/gtest.h>

#include "client/model/propModel.hpp"
#include "scene/map/alliance/dialogsWorld.hpp"

namespace {

using json = nlohmann::json;
using dialogs_test::enterAs;
using dialogs_test::HallWorld;
using dialogs_test::ScreenWorld;

// Three gold rows and two item rows (prop 1 and prop 2).
const json kBuilds = json::array({
    {1, "初级建设", {1, 4, 0, 1000}, {{3, 0, 11, 10}, {1, 2, 0, 20}}},
    {2, "中级建设", {1, 4, 0, 5000}, {{3, 0, 11, 50}}},
    {3, "高级建设", {1, 4, 0, 900000000}, {{3, 0, 11, 100}}},
    {4, "道具建设", {2, 1, 0, 1}, {{3, 0, 11, 60}, {1, 4, 0, 30}, {1, 3, 0, 5}}},
    {5, "珍宝建设", {2, 2, 0, 1}, {{3, 0, 11, 80}}},
});

// Puts its own table 9025 in before the scene opens, so rows and costs are those of kBuilds. The
// 8000 gold covers rows 1 and 2 (1000 and 5000) but not row 3 (900000000), which the refusal test
// relies on.
struct BuildWorld : HallWorld {
    BuildWorld() {
        dialogs_test::putTable(w.c(), "9025", kBuilds);
        user().data.gold = 8000;
    }
    // Opens the dialog with `built` as the row already built: info[5] is the buildID of the
    // membership record, and 0 means nothing is built yet. The 300 ms let the dialog pop in; the
    // result is null when it did not open.
    engine::Group* open(int64_t built = 0) {
        json r = enterAs(4);
        r["info"][5] = built;
        enter(r);
        view()->buildView();
        w.advance(300);
        return dialog("allianceBuild");
    }
    // Finds a row by way of its name text, whose parent is the RowGroup carrying the index. Rows
    // count from 1, like the ids in kBuilds; null when no row has that index.
    engine::Group* row(int n, engine::Group* d) {
        for (auto* name : w.te().findAllByName("txtBuildName", d))
            if (auto* r = dynamic_cast<client::RowGroup*>(name->parent()); r && r->index == n) return r;
        return nullptr;
    }
    // Holds n of the prop.
    void hold(int64_t id, double n) {
        // A prop the player never had has no model yet, so one is made first. That lets hold(1, 0)
        // stand for a prop that is known but used up. The number is set, not added to.
        auto& slot = user().data.props[id];
        if (!slot) {
            slot = std::make_shared<client::PropModel>(&user().env);
            slot->setPropID(id);
        }
        slot->number = n;
    }
    // Taps OK of the item frame once it has popped in.
    bool frameOk() {
        w.advance(300);
        engine::DisplayObject* frame = w.find("itemFrame");
        // The comma expression runs the 400 ms wait only after the tap was taken, then yields
        // true; a missing frame or a failed press gives false without waiting.
        return frame && press("btnOk", frame) && (w.advance(400), true);
    }
    size_t buttons(engine::Group* d) {
        // Counts what the player can see: a button that is hidden but still in the tree adds 0.
        size_t n = 0;
        for (auto* b : w.te().findAllByName("btnBuild", d)) n += map_test::MapWorld::visible(b);
        return n;
    }
};

TEST(AllianceBuild, ShowsEveryRowWithItsCostAndEffect) {
    BuildWorld t;
    engine::Group* d = t.open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parent(), t.content());
    EXPECT_EQ(t.textOf("txtGold", d), "8000");
    EXPECT_EQ(t.buttons(d), 5u);
    engine::Group* first = t.row(1, d);
    EXPECT_EQ(t.textOf("txtCost", first), "1000");
    auto* pic = dynamic_cast<engine::Image*>(t.w.find("imgPicture", first));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->path, "assets/image/scene/alliance/other/gold1.png");
    EXPECT_NE(t.textOf("txtEffect", first).find("效果："), std::string::npos);
    EXPECT_NE(t.textOf("txtCost", t.row(4, d)).find("x1"), std::string::npos);
}

// One build blocks all rows: with row 2 built, the other four lose their buttons too, but only row
// 2 carries the built text.
TEST(AllianceBuild, TheBuiltRowSaysSoAndNoRowHasAButton) {
    BuildWorld t;
    engine::Group* d = t.open(2);
    EXPECT_EQ(t.buttons(d), 0u);
    EXPECT_EQ(t.w.find("txtBuilt", t.row(1, d)), nullptr);
    EXPECT_EQ(t.textOf("txtBuilt", t.row(2, d)), "已建设");
}

// A gold row is checked at the tap itself, with no question first: 900000000 against 8000 gold
// ends in the toast and no "180104".
TEST(AllianceBuild, GoldShortIsRefusedWithoutARequest) {
    BuildWorld t;
    engine::Group* d = t.open();
    ASSERT_TRUE(t.press("btnBuild", t.row(3, d)));
    EXPECT_TRUE(t.shows("费用不足！"));
    EXPECT_EQ(t.sent("180104"), 0u);
}

TEST(AllianceBuild, AnItemRowAsksFirstAndRefusesWithNoneHeld) {
    BuildWorld t;
    t.hold(1, 0);
    engine::Group* d = t.open();
    ASSERT_TRUE(t.press("btnBuild", t.row(4, d)));
    t.w.advance(300);
    // The texts on screen are joined into one string, so the checks hold however the question is
    // split over text objects.
    std::string asked;
    for (const auto& s : t.w.shownTexts()) asked += s;
    EXPECT_NE(asked.find("是否消耗"), std::string::npos);
    EXPECT_NE(asked.find("x1"), std::string::npos);
    EXPECT_NE(asked.find("进行建设"), std::string::npos);
    EXPECT_EQ(t.sent("180104"), 0u) << "nothing before the answer";
    // The held count is checked only after OK: row 4 costs one of prop 1 and none is held, so the
    // toast comes now and still nothing is sent.
    ASSERT_TRUE(t.frameOk());
    EXPECT_TRUE(t.shows("道具不足！"));
    EXPECT_EQ(t.sent("180104"), 0u);
}

TEST(AllianceBuild, AfterTheReplyTheStampThenTheAwardsFloatEvery300Ms) {
    BuildWorld t;
    t.hold(1, 3);
    engine::Group* d = t.open();
    ASSERT_TRUE(t.press("btnBuild", t.row(4, d)));
    ASSERT_TRUE(t.frameOk());
    EXPECT_EQ(t.w.sent("180104").value("buildID", 0), 4);
    // Drops the plays recorded so far, so the counts below start at the reply.
    t.sound().clearPlays();
    ASSERT_TRUE(t.w.reply("180104", ScreenWorld::fixture("server/180104.json")));
    EXPECT_EQ(t.buttons(d), 0u) << "every build button goes";
    EXPECT_EQ(t.textOf("txtBuilt", t.row(4, d)), "已建设");
    EXPECT_EQ(t.model().d.allianceInfo.buildID, 4);
    t.w.advance(400);  // the stamp lands with its sound
    EXPECT_EQ(t.played("seal"), 1u);
    EXPECT_EQ(t.played("get1"), 0u);
    // Times from the reply: the seal has sounded by 400 ms, then "get1" has played once by 700,
    // twice by 1000 and three times by 1300. The earlier floats are still in the tree when the
    // third arrives, hence three at the end.
    t.w.advance(300);
    EXPECT_EQ(t.played("get1"), 1u);
    EXPECT_EQ(t.w.te().findAllByName("txtAwardFloat", d).size(), 1u);
    t.w.advance(300);
    EXPECT_EQ(t.played("get1"), 2u);
    t.w.advance(300);
    EXPECT_EQ(t.played("get1"), 3u);
    EXPECT_EQ(t.w.te().findAllByName("txtAwardFloat", d).size(), 3u);
}

TEST(AllianceBuild, ClosingDuringTheFloatsStopsThemButTheSoundsPlay) {
    BuildWorld t;
    engine::Group* d = t.open();
    ASSERT_TRUE(t.press("btnBuild", t.row(1, d)));
    ASSERT_TRUE(t.w.reply("180104", ScreenWorld::fixture("server/180104.json")));
    // The gold line waits for the stamp: it reads 8000 right after the reply and 8000 - 1000 =
    // 7000 once 400 ms have passed.
    EXPECT_EQ(t.textOf("txtGold", d), "8000") << "redrawn after the stamp";
    t.w.advance(400);
    EXPECT_EQ(t.textOf("txtGold", d), "7000");
    ASSERT_TRUE(t.w.tapName("btnClose", d));
    // Runs on to 1100 ms after the reply. The dialog is gone by then, yet two award sounds have
    // played, so the sounds do not depend on the dialog staying open.
    t.w.advance(700);
    EXPECT_EQ(t.dialog("allianceBuild"), nullptr);
    EXPECT_EQ(t.played("get1"), 2u);
}

}  // namespace
