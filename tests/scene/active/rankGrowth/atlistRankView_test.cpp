// The rank-growth list: its status lines and red dots over the seconds of the periods.
#include "client/gamelib/gColor.hpp"
#include "scene/active/rankGrowth/atlistRankWorld.hpp"

namespace {

using namespace rankgrowth_test;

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
    // The list is built at the start and then run forward one step per second, so the text comes
    // from the ticking timer and not from a fresh build at the case's time.
    s.step(static_cast<int>(c.t - kStart));
    EXPECT_EQ(s.text("txtStatus"), c.text);
    auto* status = dynamic_cast<engine::Text*>(s.w.find("txtStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->fill, *client::GColor::getColor(c.green ? "green" : "red"));
    EXPECT_EQ(s.enabled("btnEnter"), c.enterEnabled);
    EXPECT_EQ(s.grey("btnEnter"), !c.enterEnabled);
}

// At the end itself the text changes at once, so no 00:00:00 is shown. The button outlives the
// period: it works up to and including the last time, T+30, and turns grey at T+31.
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
    // The period lasts ten seconds and the line goes no finer than the hour, so both sides read
    // the same.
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
    // The world needs the case's type when it is built, because the constructor lays the time row
    // and the ladder for that type.
    RankScreen s(c.type);
    s.list(c.t, c.type, c.rank, c.state);
    EXPECT_EQ(s.visible("imgRed"), c.red);
}

// The ladder here ends at place 10, so 11 gets no dot. The dot is missing at the end itself and
// comes one second later, without waiting for the five seconds of statistics. A claimed alliance
// shows none although checkInRankByRankType accepts it, so that test alone does not decide the
// dot.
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
    // Five seconds past the last time, so the type's only row is no longer open.
    s.pin(kIEnd + 5);
    s.openScene(AtlistRankView::kName, "090700", {{"info", json::array()}});
    EXPECT_EQ(s.count("btnEnter"), 0u);
    EXPECT_NE(s.w.find("btnBack"), nullptr);
    EXPECT_NE(s.w.find("imgTitle"), nullptr);
}

TEST(RankList, BackReturnsToTheHub) {
    RankScreen s;
    s.list(kStart, 1, 3, 0);
    // With inHome false the way back leads to the map, so this must be set before the tap.
    s.user().sceneData.inHome = false;
    ASSERT_TRUE(s.w.tapName("btnBack"));
    s.w.advance(5);
    EXPECT_EQ(s.w.currentScene(), "scene.map.mapView");
}

}  // namespace
