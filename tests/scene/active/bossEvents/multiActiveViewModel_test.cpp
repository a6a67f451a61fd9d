// The boss event model: the daily and overall phases on the game clock.
#include "scene/active/bossEvents/bossWorld.hpp"

namespace {

using namespace boss_test;

// ---- phases

struct PhaseCase {
    const char* name;
    double t;
    int status;
    // Expected seconds until the next change of phase. A negative number leaves them unchecked.
    double seconds;
    bool canDrop;
    // The one message expected from the check of the drop time, or null where it must stay silent.
    const char* toast;
    // Expected boss status while the boss still has hit points; -1 leaves it unchecked.
    int livingBoss;
};

class BossPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(BossPhases, StatusWindowAndBossOnTheClock) {
    const PhaseCase& c = GetParam();
    BossWorld w;
    w.pin(c.t);
    auto m = w.bossModel();
    // Hit points above 0 keep the fallen state out of the way, so the boss status below depends on
    // the clock.
    m->d.txtBloodValue = 1000;
    const auto [status, seconds] = m->getTimeStatus(kEvent);
    EXPECT_EQ(status, c.status);
    if (c.seconds >= 0) {
        EXPECT_EQ(seconds, c.seconds);
    }
    // This call is what raises the toast. The list is then compared as a whole, so the time status
    // read before it must not have added a message.
    EXPECT_EQ(m->checkCanDropPropTime(kEvent), c.canDrop);
    if (c.toast) {
        EXPECT_EQ(w.toasts, std::vector<std::string>{c.toast});
    } else {
        EXPECT_TRUE(w.toasts.empty());
    }
    if (c.livingBoss >= 0) {
        EXPECT_EQ(m->getBossStatus(kEvent), c.livingBoss);
    }
}

const double kAEnd = bossRow()["aEnd"].get<double>();

// Status 0 counts down to the start hour, 1 to midnight, and 2 means the event is over. One second
// before the start gives 1, 23:00 gives one hour, and 05:00 gives five hours to the start at
// 10:00. The end hour itself still allows a drop, although the boss status is already 3 then; one
// second later the drop is refused.
INSTANTIATE_TEST_SUITE_P(
    Day, BossPhases,
    ::testing::Values(PhaseCase{"BeforeTheStart", kS - 1, 0, 1, false, "今日活动尚未开启！", 0},
                      PhaseCase{"AtTheStart", kS, 1, kN - kS, true, nullptr, 0},
                      PhaseCase{"AtTheEnd", kE, 1, kN - kE, true, nullptr, 3},
                      PhaseCase{"AfterTheEnd", kE + 1, 1, kN - kE - 1, false, "今日活动已结束！", 3},
                      PhaseCase{"AtElevenAtNight", kMarch14 + 23 * kHour, 1, kHour, false, "今日活动已结束！", 3},
                      // aEnd falls at 05:00, before that day's start hour.
                      PhaseCase{"AtTheEventsEnd", kAEnd, 0, 5 * kHour, false, "今日活动尚未开启！", -1},
                      PhaseCase{"AfterTheEventsEnd", kAEnd + 1, 2, 0, false, "今日活动尚未开启！", -1}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BossPhase, WithTheEndHour24TheWindowClosesAtTheNextMidnight) {
    BossWorld w;
    w.changeRow("pEnd", 24);
    auto m = w.bossModel();
    m->d.txtBloodValue = 1;
    // One second before midnight, far past the usual end hour, so only the changed row can make
    // the drop allowed.
    w.pin(kN - 1);
    EXPECT_TRUE(m->checkCanDropPropTime(kEvent));
    EXPECT_EQ(m->getBossStatus(kEvent), MultiActiveViewModel::kAlive);
    const auto win = w.time().dailyWindow(w.row());
    ASSERT_TRUE(win);
    EXPECT_EQ(win->end, kN);
}

struct BossCase {
    const char* name;
    double hp;
    int64_t isPrize;
    int status;
};
class BossStatus : public ::testing::TestWithParam<BossCase> {};

TEST_P(BossStatus, ByHpAndPrize) {
    BossWorld w;
    auto m = w.bossModel();
    m->d.txtBloodValue = GetParam().hp;
    m->d.isPrize = GetParam().isPrize;
    EXPECT_EQ(m->getBossStatus(kEvent), GetParam().status);
}

// Hit points of 0 or less count as fallen. A prize already taken outranks the hit points: 5 and 0
// both give status 2.
INSTANTIATE_TEST_SUITE_P(Hp, BossStatus,
                         ::testing::Values(BossCase{"Alive", 5, 0, 0}, BossCase{"HpZero", 0, 0, 1},
                                           BossCase{"HpBelowZero", -3, 0, 1}, BossCase{"PrizeAlive", 5, 1, 2},
                                           BossCase{"PrizeFallen", 0, 1, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
