// The battle-day view (its count, the end of the battle and of the day, the tap that asks
// for the battle and what its reply opens), the countdown view and the line-up banner.
#include <algorithm>

#include <gtest/gtest.h>

#include "client/tools/timelib.hpp"
#include "scene/map/allianceBattle/playWorld.hpp"

namespace {

using namespace alliance_play_test;
using client::AllianceFightView;

// The moment the count on the battle-day view runs to. The view behaves differently depending on
// which side of it the overlay was opened.
constexpr double kResult = kBattle + kOffset;

// As the first base, Sounds is built before options() is evaluated for FightWorld, so the order of
// the bases matters.
struct DayWorld : Sounds, FightWorld {
    DayWorld() : Sounds(), FightWorld(options()) {}
    AllianceFightView* openAt(double t, json enter = canned("180900_battleDay")) {
        // The clock is set before the overlay is built, because the view picks its label and its
        // later dialog from the opening time.
        at(t);
        return open(std::move(enter));
    }
    size_t played(const std::string& name) {
        size_t n = 0;
        for (const auto& s : testing_harness::playedNames(static_cast<engine::NullSound&>(*w.te()->sound)))
            n += s == name;
        return n;
    }
    // The game clock follows the virtual one, a second at a time.
    void seconds(int n) {
        // Single steps let a timer that works by the second see each one; one long jump could skip
        // the moment a test waits for.
        for (int i = 0; i < n; ++i) w.advance(1000);
    }
    bool shown(const std::string& s) { return w.shows(s); }
    // The OK of the open text dialog.
    bool ok() {
        w.advance(300);
        engine::DisplayObject* box = w.find("textOption");
        // Gives false without tapping when no dialog is open, so an ASSERT on it also proves the
        // dialog was there.
        return box && w.te().tap(w.find("btn", w.find("gOk", box)));
    }
    bool tapBuilding() { return w.tapName("imgBuilding", view()->battleDay()); }
};

TEST(AllianceBattleDay, TheWeekdaysAndTheCountToTheResult) {
    DayWorld t;
    AllianceFightView* v = t.openAt(kResult - 100);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->battleDay(), nullptr);
    EXPECT_EQ(t.text("txtWeek", v->battleDay()), "开战时间：（每周一，三，五开战）");
    EXPECT_EQ(t.text("txtCountLabel", v->battleDay()), "开战倒计时：");
    // The count is the distance to the result, here the 100 seconds by which the overlay was
    // opened early.
    EXPECT_EQ(t.text("txtCount", v->battleDay()), client::Timelib::format(100));
    EXPECT_EQ(t.joined("txtDayBubble", v->battleDay()), " 本轮对手【2区】天狼，我方已成功参战，请等待本轮盟战开战");
}

TEST(AllianceBattleDay, OpenedAfterTheResultItHasEndedAndClosesAtMidnight) {
    DayWorld t;
    AllianceFightView* v = t.openAt(kResult + 60);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.text("txtCountLabel", v->battleDay()), "盟战已结束");
    // The count object stays in the tree and is merely hidden, so it has to be checked by
    // visibility, not by searching for it.
    EXPECT_FALSE(t.w.find("txtCount", v->battleDay())->isVisible);
    t.w.advance(1000);
    EXPECT_FALSE(t.shown("盟战已结束..."));
    EXPECT_FALSE(t.shown("开战日已结束..."));
    // Taken from the game's own time helper, so the test follows its idea of the day's end instead
    // of working out one.
    const double midnight = t.w.c().timelib->get24Sec();
    t.at(midnight - 2);
    // One second brings the clock to a second before midnight, which must stay quiet. Three more
    // carry it past, and the dialog appears.
    t.seconds(1);
    EXPECT_FALSE(t.shown("开战日已结束..."));
    t.seconds(3);
    ASSERT_TRUE(t.shown("开战日已结束..."));
    ASSERT_TRUE(t.ok());
    t.w.advance(300);
    EXPECT_EQ(t.view(), nullptr) << "OK closes the overlay";
}

TEST(AllianceBattleDay, OpenedBeforeTheResultItClosesWhenTheCountEnds) {
    DayWorld t;
    // Opened 3 seconds early and run for 4, the view sees the count end. That brings the battle's
    // dialog, while a view opened afterwards waits for the day's end.
    AllianceFightView* v = t.openAt(kResult - 3);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(t.shown("盟战已结束..."));
    t.seconds(4);
    EXPECT_EQ(t.text("txtCountLabel", v->battleDay()), "盟战已结束");
    ASSERT_TRUE(t.shown("盟战已结束..."));
    ASSERT_TRUE(t.ok());
    t.w.advance(300);
    EXPECT_EQ(t.view(), nullptr);
    EXPECT_EQ(t.refreshed, 0) << "only the close button refreshes the hall";
}

TEST(AllianceBattleDay, BothSidesShortToastAndSendNothing) {
    DayWorld t;
    json enter = canned("180900_battleDay");
    enter["info"][2] = 3;   // own dispatched
    enter["enemy"][6] = 4;  // the opponent's
    ASSERT_NE(t.openAt(kResult + 60, enter), nullptr);
    const size_t sent = t.w.sentCmds().size();
    ASSERT_TRUE(t.tapBuilding());
    EXPECT_TRUE(t.shown("联盟参战失败！"));
    // With 3 and 4 dispatched both sides are below 10, so the tap is answered on the spot and the
    // server is not asked.
    EXPECT_EQ(t.w.sentCmds().size(), sent);
    EXPECT_EQ(t.played("raidFight"), 1u) << "the music switches all the same";
}

TEST(AllianceBattleDay, OwnSideShortButTheOpponentAtTheMinimumStillAsks) {
    DayWorld t;
    json enter = canned("180900_battleDay");
    enter["info"][2] = 3;
    ASSERT_NE(t.openAt(kResult + 60, enter), nullptr);
    // The bubble leads to the same request as the building. With the opponent at the minimum there
    // is a result to fetch, even though the own 3 are too few.
    ASSERT_TRUE(t.w.tapName("gDayBubble"));
    EXPECT_EQ(t.w.sentCmds().back(), "180906");
    ASSERT_TRUE(t.answer("180906_short"));
    // The first wait covers the black layer's fade before the playback exists, the second gives it
    // time to reach its result panel.
    t.settle(600);
    ASSERT_NE(t.view()->playback(), nullptr);
    t.settle(1200);
    EXPECT_EQ(t.text("txtResultLine1", t.view()->playback()->resultPanel()), "我方参战人数不足，本轮盟战失败！");
}

TEST(AllianceBattleDay, NoResultYetOpensTheCountdownWithBothLineUps) {
    DayWorld t;
    AllianceFightView* v = t.openAt(kResult - 100);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.tapBuilding());
    ASSERT_TRUE(t.answer("180906_notYet"));
    ASSERT_NE(v->countdownView(), nullptr);
    // A reply without a result must not start a playback; the countdown opens in its place.
    EXPECT_EQ(v->playback(), nullptr);
    engine::Group* c = v->countdownView();
    EXPECT_EQ(t.text("txtCount", c), client::Timelib::format(100));
    EXPECT_EQ(t.text("txtNameLeft", c), "青云");
    EXPECT_EQ(t.text("txtNameRight", c), "天狼");
    // Ten rows for each of the two sides.
    EXPECT_EQ(t.w.te().findAllByName("gLineUpRow", c).size(), 20u);
    // Half of the 100 seconds pass, so the countdown is closed while still running.
    t.seconds(50);
    // Counted before the close, since "raid" may have been played earlier; closing has to add
    // exactly one.
    const size_t raid = t.played("raid");
    ASSERT_TRUE(t.w.tapName("btnCountdownClose", c));
    EXPECT_EQ(v->countdownView(), nullptr);
    EXPECT_EQ(t.played("raid"), raid + 1);
    // The countdown lay over the battle-day view, which is still there once it closes.
    EXPECT_NE(v->battleDay(), nullptr);
}

TEST(AllianceBattleDay, TheCountdownRunningOutReadsInProgress) {
    DayWorld t;
    AllianceFightView* v = t.openAt(kResult - 10);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.tapBuilding());
    ASSERT_TRUE(t.answer("180906_notYet"));
    ASSERT_NE(v->countdownView(), nullptr);
    // One second more than the 10 that were left, so the count passes zero while the view is open.
    // The label changes and the number is hidden.
    t.seconds(11);
    EXPECT_EQ(t.text("txtCountLabel", v->countdownView()), "盟战进行中...");
    EXPECT_FALSE(t.w.find("txtCount", v->countdownView())->isVisible);
}

TEST(AllianceBattleDay, TheCountdownAfterTheResultTimeReadsZero) {
    DayWorld t;
    AllianceFightView* v = t.openAt(kResult + 5);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.tapBuilding());
    ASSERT_TRUE(t.answer("180906_notYet"));
    ASSERT_NE(v->countdownView(), nullptr);
    // Opened 5 seconds too late, the difference would be -5; it is held at zero. The label stays
    // as it was, because no running count has ended here.
    EXPECT_EQ(t.text("txtCount", v->countdownView()), "00:00:00");
    EXPECT_EQ(t.text("txtCountLabel", v->countdownView()), "开战倒计时：");
}

// The reply decides the mode: one canned answer plays the battle out, the other asks for it to be
// skipped.
struct Fade {
    const char* name;
    const char* reply;
    bool skip;
};
class AllianceBattleDayFade : public ::testing::TestWithParam<Fade> {};

TEST_P(AllianceBattleDayFade, TheBlackLayerFadesInThenThePlaybackStarts) {
    DayWorld t;
    AllianceFightView* v = t.openAt(kResult + 60);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.tapBuilding());
    ASSERT_TRUE(t.answer(GetParam().reply));
    ASSERT_NE(t.w.find("rectFightBlack"), nullptr);
    // While the layer is still fading in there is no playback yet; it is created under the full
    // black.
    EXPECT_EQ(v->playback(), nullptr);
    t.settle(510);
    ASSERT_NE(v->playback(), nullptr);
    EXPECT_EQ(v->playback()->isSkip(), GetParam().skip);
    if (GetParam().skip) {
        // Skip mode needs no visible start, so it is finished before the black is gone.
        EXPECT_TRUE(v->playback()->ended()) << "played at once while the layer fades out";
    } else {
        EXPECT_TRUE(v->playback()->logRows().size() <= 3u) << "after the layer has faded out";
        // The animated playback holds its log at 3 rows or fewer until the layer has faded out and
        // been removed; the next 100 ms bring further rows.
        t.settle(600);
        EXPECT_EQ(t.w.find("rectFightBlack"), nullptr);
        t.settle(100);
        EXPECT_GT(v->playback()->logRows().size(), 3u);
    }
    EXPECT_EQ(v->playback()->myType(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AllianceBattleDayFade,
                         ::testing::Values(Fade{"Animated", "180906", false}, Fade{"Skip", "180906_skip", true}),
                         [](const ::testing::TestParamInfo<Fade>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the line-up banner

TEST(AllianceLineUp, PositionLabelsInMemberOrder) {
    DayWorld t;
    AllianceFightView* v = t.openAt(kResult + 60);
    ASSERT_NE(v, nullptr);
    // The teams are put into the model directly, so the banner can be built without a tap and a
    // reply. The caller owns the banner and it hangs in no scene.
    v->model().d.tFightList = canned("180906")["team"];
    auto banner = v->createLineUpBanner();
    ASSERT_NE(banner, nullptr);
    std::vector<std::pair<double, std::string>> rows;
    for (engine::DisplayObject* row : t.w.te().findAllByName("gLineUpRow", banner.get()))
        if (row->x < 375) rows.emplace_back(row->y, t.text("txtLineUp", row));
    // Sorting by height gives the order seen on screen, whatever order the search returned the
    // rows in. The x test before it keeps the left side's rows.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> left;
    for (const auto& [y, s] : rows) left.push_back(s);
    ASSERT_EQ(left.size(), 10u);
    // Shorter titles are padded with wide spaces to the width of the longest one, so the names
    // line up.
    EXPECT_EQ(left[0], "【盟   主】钱一");
    EXPECT_EQ(left[1], "【副盟主】孙二");
    EXPECT_EQ(left[3], "【精   英】周四");
    EXPECT_EQ(left[5], "【成   员】郑六");
    EXPECT_EQ(t.text("txtCountLeft", banner.get()), "10");
}

struct Empty {
    const char* name;
    int64_t allianceID;
    int64_t state;
    const char* text;
};
class AllianceLineUpEmpty : public ::testing::TestWithParam<Empty> {};

TEST_P(AllianceLineUpEmpty, TheRightSideWithoutMembers) {
    DayWorld t;
    AllianceFightView* v = t.openAt(kResult + 60);
    ASSERT_NE(v, nullptr);
    json teams = canned("180906")["team"];
    // In a team, index 1 is the alliance id and index 4 the member list. Emptying the list is what
    // brings up the text in place of rows.
    teams[1][1] = GetParam().allianceID;
    teams[1][4] = json::array();
    teams[1].erase(5);  // no look
    v->model().d.tFightList = teams;
    // Tells apart two empty teams with the same id: 1 reads as too few members, 2 as dissolved.
    // With the id -999 the text speaks of an empty round.
    v->model().d.enemyAllicaneState = GetParam().state;
    auto banner = v->createLineUpBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(t.w.te().findText(GetParam().text, banner.get()), nullptr);
    // Without members the count label is left out altogether rather than showing 0.
    EXPECT_EQ(t.w.find("txtCountRight", banner.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, AllianceLineUpEmpty,
                         ::testing::Values(Empty{"Short", 2002, 1, "参战人数不足\n本轮盟战失败"},
                                           Empty{"Dissolved", 2002, 2, "该联盟已解散\n本轮盟战失败"},
                                           Empty{"NoOpponent", -999, 0, "本轮盟战为空"}),
                         [](const ::testing::TestParamInfo<Empty>& i) { return std::string(i.param.name); });

TEST(AllianceLineUp, TeamsWithoutALookOrANameAndNoTeamsAtAll) {
    DayWorld t;
    AllianceFightView* v = t.openAt(kResult + 60);
    ASSERT_NE(v, nullptr);
    // The first team breaks off after its id and the second is no list at all. The banner must
    // still be built, as it must from an empty list below.
    v->model().d.tFightList = json::array({json::array({1, 1001}), "x"});
    EXPECT_NE(v->createLineUpBanner(), nullptr);
    v->model().d.tFightList = json::array();
    EXPECT_NE(v->createLineUpBanner(), nullptr);
}

}  // namespace
