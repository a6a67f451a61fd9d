// The rank-growth screens: the list's status lines and red dots, the detail page's header
// and claim slot over the seconds of its periods, the claim with its award window (and a
// refused claim), the ladder cards and the top list.
#include "client/gamelib/gColor.hpp"
#include "client/scene/active/rankGrowth/atlistRankView.hpp"
#include "harness/caseName.hpp"
#include "scene/active/common/rankScreenWorld.hpp"

namespace {

using namespace active_test;
using client::AtlistRankView;
using client::AtlistRankViewModel;

// Running T..T+10, statistics to T+15, claims to T+30.
constexpr double kStart = kT, kEnd = kT + 10, kCompute = 5, kIEnd = kT + 30;

json tiers(int n, int rewards) {
    json list = json::array();
    for (int i = 0; i < n; ++i) {
        json formats = json::array();
        for (int r = 0; r < rewards; ++r) formats.push_back({2, 5, 0, r + 1});
        list.push_back({{"min", i * 5 + 1}, {"max", i * 5 + 5}, {"rewardFormat", formats}});
    }
    return list;
}

json allianceTiers(int leader, int member) {
    auto formats = [](int n) {
        json f = json::array();
        for (int r = 0; r < n; ++r) f.push_back({2, 5, 0, 1});
        return f;
    };
    return json::array({{{"min", 1},
                         {"max", 10},
                         {"getAllianceRankreward",
                          {{{"position", 1}, {"rewardFormat", formats(leader)}},
                           {{"position", 4}, {"rewardFormat", formats(member)}}}}}});
}

struct RankScreen : ScreenAt {
    explicit RankScreen(int64_t type = 1) {
        json row = timeRow(type, kStart - 100, kStart, kEnd, kIEnd);
        row["computeTime"] = kCompute;
        family(1, json::array({row}));
        table("rankGrowth", json::array({{{"rankType", type}, {"rankDetail", tiers(2, 4)}}}));
        table("rankGrowth2", json::array({{{"rankType", 5}, {"rankDetail", allianceTiers(2, 5)}}}));
    }
    // The list at t with the own state of rank type `type`.
    void list(double t, int64_t type, json rank, int64_t state) {
        pin(t);
        openScene(AtlistRankView::kName, "090700", {{"info", json::array({json::array({type, rank, state})})}});
    }
    // The list, then the detail page, at t.
    void page(double t, int64_t type, json rank, int64_t state) {
        list(t, type, std::move(rank), state);
        ASSERT_TRUE(w.tapName("btnEnter"));
        w.advance(2);
        ASSERT_NE(w.find("rankActiveView"), nullptr);
    }
    AtlistRankView* scene() { return dynamic_cast<AtlistRankView*>(w.te()->scenes->current()); }
    engine::DisplayObject* pageRoot() { return w.find("rankActiveView"); }
    std::string slot() { return text("txtSlot", pageRoot()); }
    bool grey(const std::string& name, engine::DisplayObject* root = nullptr) {
        engine::DisplayObject* o = w.find(name, root);
        bool g = false;
        if (o) engine::walk(*o, [&g](engine::DisplayObject& d, int) { g = g || d.grayscale; });
        return g;
    }
};

// ---- list card

struct StatusCase {
    const char* name;
    double t;
    const char* text;
    bool green;
    bool enterEnabled;
};
class RankListStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(RankListStatus, TheStatusLineFollowsTheClockSecondBySecond) {
    RankScreen s;
    s.list(kStart, 1, 3, 0);
    const StatusCase& c = GetParam();
    s.step(static_cast<int>(c.t - kStart));
    EXPECT_EQ(s.text("txtStatus"), c.text);
    auto* status = dynamic_cast<engine::Text*>(s.w.find("txtStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->fill, *client::GColor::getColor(c.green ? "green" : "red"));
    EXPECT_EQ(s.enabled("btnEnter"), c.enterEnabled);
    EXPECT_EQ(s.grey("btnEnter"), !c.enterEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Seconds, RankListStatus,
    ::testing::Values(StatusCase{"AtStart", kStart, "活动进行中：00:00:10", true, true},
                      StatusCase{"OneBeforeEnd", kEnd - 1, "活动进行中：00:00:01", true, true},
                      StatusCase{"AtEnd", kEnd, "活动已结束", false, true},
                      StatusCase{"AtIEnd", kIEnd, "活动已结束", false, true},
                      StatusCase{"AfterIEnd", kIEnd + 1, "活动已结束", false, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(RankList, ThePeriodLineAndTheTitle) {
    RankScreen s;
    s.list(kStart, 1, 3, 0);
    EXPECT_EQ(s.text("txtTime"), "活动时间：03月14日10点-03月14日10点");
    EXPECT_NE(s.w.find("imgTitle"), nullptr);
    EXPECT_EQ(s.count("btnEnter"), 1u);
}

struct RedCase {
    const char* name;
    int64_t type;
    double t;
    json rank;
    int64_t state;
    bool red;
};
class RankListRed : public ::testing::TestWithParam<RedCase> {};

TEST_P(RankListRed, TheDotShowsForAWaitingRewardFromTheSecondAfterTheEnd) {
    const RedCase& c = GetParam();
    RankScreen s(c.type);
    s.list(c.t, c.type, c.rank, c.state);
    EXPECT_EQ(s.visible("imgRed"), c.red);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RankListRed,
    ::testing::Values(RedCase{"BuiltAtEnd", 1, kEnd, 3, 0, false}, RedCase{"BuiltAfterEnd", 1, kEnd + 1, 3, 0, true},
                      RedCase{"Claimed", 1, kEnd + 20, 3, 1, false},
                      RedCase{"OutsideTheLadder", 1, kEnd + 1, 11, 0, false},
                      RedCase{"RankIsNoNumber", 1, kEnd + 1, "无", 0, false},
                      RedCase{"AllianceSettled", 5, kEnd + 1, 3, 2, true},
                      RedCase{"AllianceUnsettled", 5, kEnd + 1, 3, 0, false},
                      RedCase{"AllianceClaimed", 5, kEnd + 1, 3, 3, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(RankList, WithNoOpenRowOnlyTheFrameTitleAndBackShow) {
    RankScreen s;
    s.pin(kIEnd + 5);
    s.openScene(AtlistRankView::kName, "090700", {{"info", json::array()}});
    EXPECT_EQ(s.count("btnEnter"), 0u);
    EXPECT_NE(s.w.find("btnBack"), nullptr);
    EXPECT_NE(s.w.find("imgTitle"), nullptr);
}

TEST(RankList, BackReturnsToTheHub) {
    RankScreen s;
    s.list(kStart, 1, 3, 0);
    s.user().sceneData.inHome = false;
    ASSERT_TRUE(s.w.tapName("btnBack"));
    s.w.advance(5);
    EXPECT_EQ(s.w.currentScene(), "scene.map.mapView");
}

// ---- detail page over the seconds

struct SlotRow {
    double t;
    const char* header;
    const char* slot;  // "<none>" when the slot has no text
    bool hint, off, claim, stamp;
};
struct SlotCase {
    const char* name;
    json rank;
    int64_t state;
    double open;
    std::vector<SlotRow> rows;
};
class RankPageSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(RankPageSlot, HeaderAndSlotOverTheSeconds) {
    const SlotCase& c = GetParam();
    RankScreen s;
    s.page(c.open, 1, c.rank, c.state);
    double at = c.open;
    for (const SlotRow& r : c.rows) {
        s.step(static_cast<int>(r.t - at));
        at = r.t;
        SCOPED_TRACE(testing::Message() << "at T+" << (r.t - kT));
        auto* page = s.pageRoot();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(s.text("txtStatus", page), r.header);
        EXPECT_EQ(s.slot(), r.slot);
        EXPECT_EQ(s.w.find("imgSlotHint", page) != nullptr, r.hint);
        EXPECT_EQ(s.w.find("btnClaimOff", page) != nullptr, r.off);
        EXPECT_EQ(s.enabled("btnClaim", page), r.claim);
        EXPECT_EQ(s.w.find("imgStamp", page) != nullptr, r.stamp);
    }
}

const char* kRunning2 = "活动结束倒计时：00:00:02";
const char* kOver = "活动已结束";

INSTANTIATE_TEST_SUITE_P(
    Seconds, RankPageSlot,
    ::testing::Values(
        SlotCase{"InsideUnclaimed",
                 3,
                 0,
                 kEnd - 2,
                 {{kEnd - 2, kRunning2, "<none>", true, true, false, false},
                  {kEnd - 1, "活动结束倒计时：00:00:01", "<none>", true, true, false, false},
                  {kEnd, kOver, "统计倒计时：00:00:05", false, true, false, false},
                  {kEnd + kCompute - 1, kOver, "统计倒计时：00:00:01", false, true, false, false},
                  {kEnd + kCompute, kOver, "领奖倒计时：00:00:15", false, false, true, false},
                  {kIEnd - 2, kOver, "领奖倒计时：00:00:02", false, false, true, false},
                  // The page's own count runs out a tick before the page timer stops.
                  {kIEnd - 1, kOver, "领奖时间已过", false, false, false, false},
                  {kIEnd + 2, kOver, "领奖时间已过", false, false, false, false}}},
        SlotCase{"InsideClaimed",
                 3,
                 1,
                 kEnd + 3,
                 {{kEnd + 3, kOver, "统计倒计时：00:00:02", false, true, false, false},
                  {kEnd + kCompute, kOver, "<none>", false, false, false, true},
                  {kIEnd - 1, kOver, "领奖时间已过", false, false, false, true}}},
        SlotCase{"OutsideTheLadder",
                 11,
                 0,
                 kEnd - 2,
                 {{kEnd - 2, kRunning2, "<none>", true, true, false, false},
                  {kEnd, kOver, "未达到领奖要求", false, true, false, false},
                  {kEnd + kCompute + 3, kOver, "未达到领奖要求", false, true, false, false},
                  {kIEnd - 1, kOver, "领奖时间已过", false, true, false, false}}},
        SlotCase{"RankIsNoNumber",
                 "无",
                 0,
                 kEnd,
                 {{kEnd, kOver, "未达到领奖要求", false, true, false, false}}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(RankPage, TheCountRunningOutShowsTheDialogWhoseOkRebuildsTheList) {
    RankScreen s;
    s.page(kIEnd - 2, 1, 3, 0);
    EXPECT_FALSE(s.shows(kOver) && s.w.find("dialog") != nullptr);
    s.step();
    EXPECT_EQ(s.slot(), "领奖时间已过");
    s.w.advance(200);
    ASSERT_TRUE(s.w.tapText("确定"));
    s.w.advance(5);
    EXPECT_EQ(s.pageRoot(), nullptr);
    EXPECT_NE(s.w.find("atlistRankList"), nullptr);
}

TEST(RankPage, OpenedWithOneSecondLeftTheDialogComesAtOnce) {
    RankScreen s;
    auto overs = [&s] {
        size_t n = 0;
        for (const std::string& t : s.w.shownTexts()) n += t == kOver;
        return n;
    };
    s.list(kIEnd - 1, 1, 3, 0);
    const size_t before = overs();  // the card's status
    ASSERT_TRUE(s.w.tapName("btnEnter"));
    s.w.advance(2);
    // The header and the dialog.
    EXPECT_EQ(overs(), before + 2);
    EXPECT_EQ(s.slot(), "领奖时间已过");
}

TEST(RankPage, AnAllianceOpenOverTheEndIsSettledAtThatSecond) {
    RankScreen s(5);
    s.page(kEnd - 1, 5, 3, 0);
    ASSERT_NE(s.scene(), nullptr);
    EXPECT_EQ(s.scene()->model().stateOf(5).state, 0);
    s.step();
    EXPECT_EQ(s.scene()->model().stateOf(5).state, AtlistRankViewModel::kAllianceSettled);
    EXPECT_EQ(s.slot(), "统计倒计时：00:00:05");
    s.step(static_cast<int>(kCompute));
    EXPECT_TRUE(s.enabled("btnClaim", s.pageRoot()));
}

TEST(RankPage, BackCallsTheListsRedDotRefresh) {
    RankScreen s;
    s.page(kEnd + kCompute, 1, 3, 0);
    ASSERT_NE(s.scene(), nullptr);
    s.scene()->model().d.atListinfo[1].state = AtlistRankViewModel::kClaimed;
    EXPECT_TRUE(s.visible("imgRed"));
    ASSERT_TRUE(s.w.tapName("btnBack", s.pageRoot()));
    s.w.advance(5);
    EXPECT_EQ(s.pageRoot(), nullptr);
    EXPECT_FALSE(s.visible("imgRed"));
}

// ---- claim

TEST(RankClaim, StampThenTheClaimThenTheAwardWindow) {
    RankScreen s;
    s.page(kEnd + kCompute, 1, 3, 0);
    EXPECT_TRUE(s.visible("imgRed"));
    ASSERT_TRUE(s.w.tapName("btnClaim", s.pageRoot()));
    EXPECT_NE(s.w.find("imgStamp", s.pageRoot()), nullptr);
    EXPECT_EQ(s.w.find("btnClaim", s.pageRoot()), nullptr);
    EXPECT_FALSE(s.visible("txtSlot", s.pageRoot()));
    // The stamp lands after 400 ms; the claim goes 200 ms later.
    s.w.advance(390);
    EXPECT_TRUE(s.w.sent("090702").is_null());
    s.w.advance(250);
    const json sent = s.w.sent("090702");
    ASSERT_FALSE(sent.is_null());
    EXPECT_EQ(sent["rankType"], 1);
    const json reply = testing_harness::ScreenWorld::fixture("server/090702.json");
    ASSERT_TRUE(s.w.reply("090702", reply));
    s.w.advance(600);
    ASSERT_NE(s.w.find("awardWindow"), nullptr);
    EXPECT_TRUE(s.shows("恭喜大人夺得冲榜第 3 名"));
    EXPECT_EQ(s.count("award", s.w.find("awardWindow")), 2u);
    EXPECT_EQ(s.count("awardEmpty", s.w.find("awardWindow")), 3u);
    // The timer stays stopped: the slot text does not come back.
    s.step(2);
    EXPECT_FALSE(s.visible("txtSlot", s.pageRoot()));
    // A touch on the dim layer, at its end, removes the window 100 ms later.
    engine::DisplayObject* dim = s.w.find("dim", s.w.find("awardWindow"));
    ASSERT_NE(dim, nullptr);
    ASSERT_TRUE(s.w.te().tap(dim));
    s.w.advance(120);
    EXPECT_EQ(s.w.find("awardWindow"), nullptr);
    ASSERT_TRUE(s.w.tapName("btnBack", s.pageRoot()));
    s.w.advance(5);
    EXPECT_FALSE(s.visible("imgRed"));
}

TEST(RankClaim, TheAllianceClaimsWithItsOwnCommand) {
    RankScreen s(5);
    s.page(kEnd + kCompute, 5, 3, 2);
    ASSERT_TRUE(s.w.tapName("btnClaim", s.pageRoot()));
    s.w.advance(700);
    EXPECT_TRUE(s.w.sent("090702").is_null());
    EXPECT_EQ(s.w.sent("090704")["rankType"], 5);
}

TEST(RankClaim, ARefusedClaimTakesTheStampAwayAndPutsTheButtonAndCountdownBack) {
    RankScreen s;
    s.page(kEnd + kCompute, 1, 3, 0);
    ASSERT_TRUE(s.w.tapName("btnClaim", s.pageRoot()));
    s.w.advance(700);
    ASSERT_TRUE(s.refuse("090702"));
    s.w.advance(200);
    ASSERT_TRUE(s.w.tapText("确定"));
    s.w.advance(5);
    EXPECT_EQ(s.w.find("imgStamp", s.pageRoot()), nullptr);
    EXPECT_TRUE(s.enabled("btnClaim", s.pageRoot()));
    EXPECT_TRUE(s.visible("txtSlot", s.pageRoot()));
    EXPECT_EQ(s.w.find("awardWindow"), nullptr);
    ASSERT_NE(s.scene(), nullptr);
    EXPECT_EQ(s.scene()->model().stateOf(1).state, 0);
    // The page timer runs again.
    const std::string before = s.slot();
    s.step();
    EXPECT_NE(s.slot(), before);
    EXPECT_EQ(s.slot().rfind("领奖倒计时：", 0), 0u);
}

// ---- ladder cards

struct TierCase {
    const char* name;
    int64_t type;
    json tier;
    double height;
};
class RankTierHeight : public ::testing::TestWithParam<TierCase> {};

TEST_P(RankTierHeight, RowsOfFourRewards) {
    EXPECT_EQ(AtlistRankView::tierHeight(GetParam().type, GetParam().tier), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Cards, RankTierHeight,
                         ::testing::Values(TierCase{"Four", 1, tiers(1, 4)[0], 265},
                                           TierCase{"Five", 1, tiers(1, 5)[0], 407},
                                           TierCase{"None", 1, json::object(), 265},
                                           TierCase{"AllianceTwoAndFive", 5, allianceTiers(2, 5)[0], 380 + 2 * 145},
                                           TierCase{"AllianceMissing", 5, json::object(), 380 + 145}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(RankLadder, FiveRewardsFillTheirSecondRowWithThreeEmptyFramesAndLights) {
    RankScreen s;
    s.table("rankGrowth", json::array({{{"rankType", 1}, {"rankDetail", tiers(4, 5)}}}));
    s.page(kStart, 1, 3, 0);
    auto* first = s.w.find("tier1", s.pageRoot());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s.count("award", first), 5u);
    EXPECT_EQ(s.count("awardEmpty", first), 3u);
    EXPECT_NE(s.w.find("imgMedal", first), nullptr);
    auto* fourth = s.w.find("tier4", s.pageRoot());
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(s.w.find("imgMedal", fourth), nullptr);
    EXPECT_NE(s.w.find("numMin", fourth), nullptr);
    EXPECT_NE(s.w.find("numMax", fourth), nullptr);
    EXPECT_NE(s.w.find("imgTilde", fourth), nullptr);
}

// The depth over the hint's gap is centred at the type's x; the ladder's label reads left
// to right with 4 points between its pieces; a place from 4 on stands over its badge's middle.
struct DepthCase {
    int64_t type;
    double centreX;
};
class RankHeaderDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(RankHeaderDepth, IsCentredOnItsX) {
    RankScreen s(GetParam().type);
    s.page(kStart, GetParam().type, 3, 0);
    auto* header = s.w.find("gHeader", s.pageRoot());
    auto* depth = s.w.find("numDepth", header);
    ASSERT_NE(depth, nullptr);
    EXPECT_NEAR(testing_harness::centreOf(*depth).x, GetParam().centreX, 0.01);
    EXPECT_GT(depth->width(), 0);
}

INSTANTIATE_TEST_SUITE_P(Header, RankHeaderDepth,
                         ::testing::Values(DepthCase{1, 415}, DepthCase{2, 425}, DepthCase{3, 440}, DepthCase{4, 450},
                                           DepthCase{5, 450}),
                         [](const auto& i) { return testing_harness::caseName("type", i.param.type); });

TEST(RankLadder, TheTierLabelRunsLeftToRightAndPlacesStandOverTheirBadges) {
    RankScreen s;
    s.table("rankGrowth", json::array({{{"rankType", 1}, {"rankDetail", tiers(4, 5)}}}));
    s.page(kStart, 1, 3, 0);
    auto* fourth = s.w.find("tier4", s.pageRoot());
    ASSERT_NE(fourth, nullptr);
    double right = 0;
    bool first = true;
    for (const char* piece : {"imgThe", "numMin", "imgTilde", "numMax", "imgName"}) {
        auto* o = s.w.find(piece, fourth);
        ASSERT_NE(o, nullptr) << piece;
        const engine::Bounds b = o->contentBounds();
        if (!first) EXPECT_NEAR(b.xMin, right + 4, 0.01) << piece;
        right = b.xMax;
        first = false;
    }
    ASSERT_TRUE(s.w.tapName("btnTopList", s.pageRoot()));
    json rank = json::array();
    for (int i = 1; i <= 12; ++i) rank.push_back({"p" + std::to_string(i), i, 100 - i});
    ASSERT_TRUE(s.w.reply("090701", {{"rank", rank}, {"info", {5, 77}}}));
    s.w.advance(200);
    const auto rows = s.rows(s.w.find("rankPopup"));
    ASSERT_GE(rows.size(), 10u);
    for (size_t i : {size_t{3}, size_t{9}}) {
        auto* place = s.w.find("numPlace", rows[i]);
        auto* badge = s.w.find("imgPlace", rows[i]);
        ASSERT_NE(place, nullptr) << i;
        ASSERT_NE(badge, nullptr) << i;
        EXPECT_NEAR(testing_harness::centreOf(*place).x, testing_harness::centreOf(*badge).x, 0.01) << i;
    }
}

TEST(RankLadder, AllianceCardsCarryTheLeaderAndMemberSections) {
    RankScreen s(5);
    s.page(kStart, 5, 3, 0);
    auto* card = s.w.find("tier1", s.pageRoot());
    ASSERT_NE(card, nullptr);
    auto* leader = s.w.find("gLeader", card);
    auto* member = s.w.find("gMember", card);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(s.count("award", leader), 2u);
    EXPECT_EQ(s.count("awardEmpty", leader), 2u);
    EXPECT_EQ(s.count("award", member), 5u);
    EXPECT_EQ(s.count("awardEmpty", member), 3u);
}

TEST(RankLadder, AMissingLadderOrTimeRowGivesAnEmptyPage) {
    RankScreen s;
    s.table("rankGrowth", json::array());
    s.page(kEnd, 1, 3, 0);
    EXPECT_EQ(s.w.find("tier1", s.pageRoot()), nullptr);
    EXPECT_EQ(s.slot(), "未达到领奖要求");
}

// ---- top list

TEST(RankTopList, ColumnsPlacesAndTheOwnPanel) {
    RankScreen s;
    s.page(kStart, 1, 3, 0);
    ASSERT_TRUE(s.w.tapName("btnTopList", s.pageRoot()));
    json rank = json::array();
    for (int i = 1; i <= 4; ++i) rank.push_back({"p" + std::to_string(i), i, 100 - i});
    ASSERT_TRUE(s.w.reply("090701", {{"rank", rank}, {"info", {5, 77}}}));
    auto* popup = s.w.find("rankPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(s.w.te().findText("势力涨幅", popup));
    EXPECT_TRUE(s.w.te().findText("玩家昵称", popup));
    s.w.advance(200);  // the pop-in
    const auto rows = s.rows(popup);
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(s.w.find("numPlace", rows[i]), nullptr) << i;
    EXPECT_NE(s.w.find("numPlace", rows[3]), nullptr);
    EXPECT_EQ(s.text("txtName", rows[0]), "p1");
    EXPECT_EQ(s.text("txtValue", rows[3]), "96");
    EXPECT_EQ(s.text("txtMyName", popup), "昵称：" + s.user().data.nickName);
    EXPECT_EQ(s.text("txtMyRank", popup), "排名: 5");
    EXPECT_EQ(s.text("txtMyPoint", popup), "势力涨幅：77");
    // Closing rewrites the own rank line from the stored rank.
    EXPECT_EQ(s.text("txtMyRank", s.pageRoot()), "我的排名：3");
    auto* close = s.w.find("btnClose", popup);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(s.w.te().tap(close));
    s.w.advance(300);
    EXPECT_EQ(s.w.find("rankPopup"), nullptr);
    EXPECT_EQ(s.text("txtMyRank", s.pageRoot()), "我的排名：5");
}

TEST(RankTopList, AlliancesNameTheirColumnsAndAnEmptyListKeepsHeaderAndPanel) {
    RankScreen s(5);
    s.page(kStart, 5, 3, 0);
    ASSERT_TRUE(s.w.tapName("btnTopList", s.pageRoot()));
    ASSERT_TRUE(s.w.reply("090703", {{"rank", json::array()}, {"info", {2, 9, ""}}}));
    auto* popup = s.w.find("rankPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(s.w.te().findText("联盟昵称", popup));
    EXPECT_TRUE(s.w.te().findText("经验涨幅", popup));
    EXPECT_TRUE(s.rows(popup).empty());
    EXPECT_EQ(s.text("txtMyName", popup), "昵称：无");
    EXPECT_EQ(s.text("txtMyPoint", popup), "经验涨幅：9");
}

TEST(RankTopList, AFailedRequestOpensNoPopup) {
    RankScreen s;
    s.page(kStart, 1, 3, 0);
    ASSERT_TRUE(s.w.tapName("btnTopList", s.pageRoot()));
    ASSERT_TRUE(s.refuse("090701"));
    EXPECT_EQ(s.w.find("rankPopup"), nullptr);
}

TEST(RankTopList, ColumnNamesByType) {
    EXPECT_EQ(AtlistRankView::columnName(1), "势力涨幅");
    EXPECT_EQ(AtlistRankView::columnName(2), "亲密度涨幅");
    EXPECT_EQ(AtlistRankView::columnName(3), "衙门涨幅");
    EXPECT_EQ(AtlistRankView::columnName(4), "关卡涨幅");
    EXPECT_EQ(AtlistRankView::columnName(5), "经验涨幅");
    EXPECT_EQ(AtlistRankView::columnName(9), "");
}

// ---- bad input

TEST(RankBadInput, ShortRowsTextValuesAndMissingRowsNeverCrash) {
    RankScreen s;
    // Times as text, a row that is no record, a null row; no ladder for type 2.
    json row = timeRow(2, kStart - 100, kStart, kEnd, kIEnd);
    for (const char* f : {"aStart", "aEnd", "iEnd"}) row[f] = std::to_string(static_cast<int64_t>(row[f].get<double>()));
    s.family(1, json::array({timeRow(1, kStart - 100, kStart, kEnd, kIEnd), row, json::array({1}), nullptr}));
    s.pin(kEnd + 1);
    s.openScene(AtlistRankView::kName, "090700", {{"info", json::array({json::array({1}), "x", json::array({2, "7"})})}});
    EXPECT_GE(s.count("btnEnter"), 1u);
    ASSERT_TRUE(s.w.tapName("btnEnter"));
    s.w.advance(2);
    EXPECT_EQ(s.slot(), "未达到领奖要求");
    s.step(3);
    EXPECT_EQ(s.slot(), "未达到领奖要求");
}

}  // namespace
