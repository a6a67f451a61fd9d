// The crowd battle: the figure-count rule, the formation, the end on the first tick and
// by the time limit, leaving the screen mid-battle, a golden battle replayed from its
// seed, the winner keeping figures over many seeds, placeholder walkers and the soldier
// bars of the callers.
#include <gtest/gtest.h>

#include <fstream>

#include "scene/map/common/campaignWorld.hpp"
#include "client/scene/map/common/crowdBattle.hpp"
#include "client/tools/common.hpp"

namespace {

using campaign_test::CampaignWorld;
using client::CrowdBattle;
using json = nlohmann::json;

// Soldier totals of both sides and the number of figures expected to stand for them on the left
// (player) and on the right (enemy).
struct FigureCase {
    double my, enemy;
    size_t left, right;
};
class CrowdFigureCount : public ::testing::TestWithParam<FigureCase> {};

// The player's record is set to the same total that is passed in, so the counts are tested without
// a gap between the two. Enemy figures come out as kind 1 in all the examples, whatever the
// totals.
TEST_P(CrowdFigureCount, FollowsTheRule) {
    CampaignWorld t;
    t.user().data.soldier = GetParam().my;
    const auto f = t.model->getRoleFigure(GetParam().my, GetParam().enemy);
    EXPECT_EQ(f.left.size(), GetParam().left);
    EXPECT_EQ(f.right.size(), GetParam().right);
    for (int k : f.right) EXPECT_EQ(k, 1);
}

// An enemy without soldiers still gets figures: 0 against 0 gives 0 and 3. Equal totals need not
// give equal counts (100000 each gives 3 and 5), and 48 is the largest count on either side,
// reached at 5000000 and still held at 10000000.
INSTANTIATE_TEST_SUITE_P(Examples, CrowdFigureCount,
                         ::testing::Values(FigureCase{0, 0, 0, 3}, FigureCase{50000, 0, 4, 2},
                                           FigureCase{100000, 100000, 3, 5}, FigureCase{1000000, 300000, 14, 5},
                                           FigureCase{2000000, 2000000, 22, 24}, FigureCase{5000000, 1000000, 48, 12},
                                           FigureCase{10000000, 10000000, 48, 48}, FigureCase{0, 500000, 0, 3}));

// The player's soldier record and the walker kinds it should give: `front` lists the leading
// figures, `rest` is the kind of those behind them.
struct KindCase {
    double record;
    std::vector<int> front;  // the first walker kinds
    int rest;
};
class CrowdWalkerKinds : public ::testing::TestWithParam<KindCase> {};

// The totals passed in stay at 5000000 and 1000000, which fixes the left side at 48 figures, so
// the record alone decides the kinds. For a record of 5000000 the list is one figure of kind 2
// followed by 47 of kind 1.
TEST_P(CrowdWalkerKinds, TheStrongerWalkersLead) {
    CampaignWorld t;
    t.user().data.soldier = GetParam().record;
    const auto f = t.model->getRoleFigure(5000000, 1000000);
    ASSERT_EQ(f.left.size(), 48u);
    for (size_t i = 0; i < f.left.size(); ++i) {
        const int expected = i < GetParam().front.size() ? GetParam().front[i] : GetParam().rest;
        EXPECT_EQ(f.left[i], expected) << i;
    }
}

// The records sit around the points where the mix changes: 4500000 and below give kind 1
// throughout, 52000000 gives kind 2 throughout, and 72000001 puts three of kind 3 ahead of the 2s.
INSTANTIATE_TEST_SUITE_P(Cases, CrowdWalkerKinds,
                         ::testing::Values(KindCase{5000000, {2}, 1}, KindCase{4500000, {}, 1}, KindCase{4499999, {}, 1},
                                           KindCase{6500001, {2, 2, 2}, 1}, KindCase{52000000, {}, 2},
                                           KindCase{72000001, {3, 3, 3}, 2}));

// One battle in its own world, with the callbacks recorded. `dead` takes the side named by each
// onRoleDeadFunc call and `strikes` the full strike, in the order they arrive; doneAt stays -1
// until the end callback has come.
struct Battle {
    CampaignWorld t;
    std::shared_ptr<CrowdBattle> battle;
    std::vector<std::string> dead;
    std::vector<CrowdBattle::Strike> strikes;
    int done = 0;
    int64_t doneAt = -1;
    std::shared_ptr<engine::Group> area = std::make_shared<engine::Group>();

    // The seed must be set before the battle is created, because creation already draws the
    // figures' speeds. The callbacks capture `this`, so a Battle has to stay where it was built.
    Battle(std::vector<int> left, std::vector<int> right, int64_t seed = 1, int64_t limit = CrowdBattle::kCampaignLimit) {
        t.w.c().langRandom->randomseed(seed);
        engine::insertInto(nullptr, area);
        client::CrowdBattleOptions o;
        o.lFigure = std::move(left);
        o.rFigure = std::move(right);
        o.timeLimit = limit;
        o.onRoleDeadFunc = [this](const std::string& side) { dead.push_back(side); };
        battle = client::createCrowdBattle(t.w.c(), o);
        area->insert(battle);
        battle->onStrike = [this](const CrowdBattle::Strike& s) { strikes.push_back(s); };
    }
    // Passes the player's total as the record too, as the third argument. The result is built
    // directly in the caller's variable, which keeps the captured `this` valid.
    static Battle of(double my, double enemy, int64_t seed = 1, int64_t limit = CrowdBattle::kCampaignLimit) {
        const auto f = client::roleFigures(my, enemy, my);
        return Battle(f.left, f.right, seed, limit);
    }
    int64_t now() { return t.w.c().engine.now(); }
    // Counts the callbacks instead of setting a flag, so a second one would be noticed, and takes
    // the time inside the callback rather than after the clock step that led to it.
    void show(bool playerWon) {
        battle->showAnimations(playerWon, [this] {
            ++done;
            doneAt = now();
        });
    }
    // Plays until the callback came (or the cap).
    void run(int64_t capMs = 40000) {
        // Steps of 100 ms, at most 400 with the default cap. Reaching the cap is silent, so a test
        // has to check `done` afterwards.
        for (int64_t i = 0; i < capMs / 100 && done == 0; ++i) t.w.advance(100);
    }
    // Flattens the strikes to [tick, striker, target, fell] rows, the form in which battles are
    // compared with each other and with the fixture.
    json golden() const {
        json out = json::array();
        for (const auto& s : strikes) out.push_back({s.tick, s.striker, s.target, s.fell});
        return out;
    }
};

// A lane step is (+40, +20) on both sides, so right8 stands at 70 + 7 * 40 = 350 and -150 + 7 * 20
// = -10. After eight figures a new rank starts behind the first: right9 is right1 moved by (+40,
// -20), left9 is left1 moved by (-40, +20).
TEST(CrowdBattle, FormationStandsEachSideFacingTheEnemyInItsLanesAndRanks) {
    Battle b(std::vector<int>(10, 1), std::vector<int>(10, 1));
    struct Case {
        const char* id;
        double x, y;
    };
    for (const Case& c : {Case{"right1", 70, -150}, Case{"right2", 110, -130}, Case{"right8", 350, -10},
                          Case{"right9", 110, -170}, Case{"left1", -330, 110}, Case{"left2", -290, 130},
                          Case{"left9", -370, 130}, Case{"left10", -330, 150}}) {
        auto* f = b.battle->figure(c.id);
        ASSERT_NE(f, nullptr) << c.id;
        EXPECT_EQ(f->sprite->x, c.x) << c.id;
        EXPECT_EQ(f->sprite->y, c.y) << c.id;
    }
    for (const auto& f : b.battle->figures()) {
        EXPECT_EQ(f->sDirection, f->identity == "left" ? "b" : "f") << f->roleID;
        EXPECT_EQ(f->sprite->sequence(), f->sDirection + "_fight") << f->roleID;
        EXPECT_FALSE(f->sprite->isPlaying()) << f->roleID;
        EXPECT_GE(f->speed, 14);
        EXPECT_LE(f->speed, 19);
    }
    // Drawn lower on the screen means drawn in front.
    double lastY = -1e9;
    // The children's order is the drawing order, so y must not decrease from one child to the
    // next.
    for (const auto& child : b.battle->children()) {
        EXPECT_GE(child->y, lastY);
        lastY = child->y;
    }
    // Nothing moves before the battle is shown.
    b.t.w.advance(2000);
    EXPECT_EQ(b.battle->figure("left1")->sprite->x, -330);
    EXPECT_EQ(b.battle->ticks(), 0);
}

// Totals of 0 and 0 give no left figures and three right ones, so one side is beaten before a
// strike. The last two checks make sure that neither a second callback nor another tick follows.
TEST(CrowdBattle, WithoutPlayerFiguresItEndsOnTheFirstTickAndCallsBack1000MsLater) {
    Battle b = Battle::of(0, 0);
    ASSERT_EQ(b.battle->figures().size(), 3u);
    const int64_t start = b.now();
    b.show(false);
    b.t.w.advance(CrowdBattle::kTickMs);
    EXPECT_TRUE(b.battle->ended());
    EXPECT_EQ(b.battle->ticks(), 1);
    b.t.w.advance(CrowdBattle::kEndDelayMs - 1);
    EXPECT_EQ(b.done, 0);
    b.t.w.advance(1);
    EXPECT_EQ(b.done, 1);
    EXPECT_EQ(b.doneAt - start, CrowdBattle::kTickMs + CrowdBattle::kEndDelayMs);
    b.t.w.advance(2000);
    EXPECT_EQ(b.done, 1);
    EXPECT_EQ(b.battle->ticks(), 1);
}

TEST(CrowdBattle, AnUndecidedBattleFreezesAtTheLimitAndCallsBack1000MsLater) {
    Battle b(std::vector<int>(8, 1), std::vector<int>(8, 1));
    b.show(true);
    // Set after the show, which makes its own draw of invulnerable figures for the winning side;
    // this extends it to both sides, so that time alone can end the battle.
    for (const auto& f : b.battle->figures()) f->noDead = true;  // nobody can fall
    const int64_t start = b.now();
    b.run();
    ASSERT_EQ(b.done, 1);
    const int64_t after = b.doneAt - start - CrowdBattle::kEndDelayMs;
    // The battle ends on the first tick past the limit, hence later than the limit but by no more
    // than one tick.
    EXPECT_GT(after, CrowdBattle::kCampaignLimit);
    EXPECT_LE(after, CrowdBattle::kCampaignLimit + CrowdBattle::kTickMs);
    // The callback reports strikes, not falls: it was called although every figure is still alive.
    EXPECT_FALSE(b.dead.empty());
    std::vector<std::pair<double, double>> at;
    for (const auto& f : b.battle->figures()) {
        EXPECT_NE(f->action, "walk") << f->roleID;
        EXPECT_TRUE(f->alive);
        at.emplace_back(f->sprite->x, f->sprite->y);
    }
    const int64_t ticks = b.battle->ticks();
    b.t.w.advance(3000);
    EXPECT_EQ(b.battle->ticks(), ticks);
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(b.battle->figures()[i]->sprite->x, at[i].first);
        EXPECT_EQ(b.battle->figures()[i]->sprite->y, at[i].second);
    }
}

TEST(CrowdBattle, TheExpeditionLimitIsThirtySeconds) {
    Battle b(std::vector<int>(2, 1), std::vector<int>(2, 1), 1, CrowdBattle::kExpeditionLimit);
    b.show(true);
    for (const auto& f : b.battle->figures()) f->noDead = true;
    const int64_t start = b.now();
    // Two seconds past the campaign limit the battle must still be running, which shows that the
    // limit from the options is the one in use.
    b.t.w.advance(CrowdBattle::kCampaignLimit + 2000);
    EXPECT_FALSE(b.battle->ended());
    b.run();
    ASSERT_EQ(b.done, 1);
    EXPECT_GT(b.doneAt - start - CrowdBattle::kEndDelayMs, CrowdBattle::kExpeditionLimit);
}

TEST(CrowdBattle, LeavingTheScreenMidBattleStopsTheTicksWithoutACallback) {
    Battle b = Battle::of(1000000, 300000);
    b.show(true);
    b.t.w.advance(400);
    ASSERT_TRUE(b.battle->running());
    const int64_t ticks = b.battle->ticks();
    EXPECT_GT(ticks, 0);
    common::cleanGroups(b.area.get());
    b.t.w.advance(15000);
    EXPECT_EQ(b.done, 0);
    // One more tick is tolerated after the group is cleaned.
    EXPECT_LE(b.battle->ticks(), ticks + 1);
    // The input mask went with it.
    EXPECT_EQ(b.t.w.te().findAllByName("crowdMask").size(), 0u);
}

TEST(CrowdBattle, TheInputMaskCoversTheScreenWhileTheBattleRuns) {
    Battle b = Battle::of(1000000, 300000);
    b.show(true);
    // The mask is there as soon as the battle is shown, before the clock moves.
    EXPECT_EQ(b.t.w.te().findAllByName("crowdMask").size(), 1u);
    b.run();
    ASSERT_EQ(b.done, 1);
    EXPECT_EQ(b.t.w.te().findAllByName("crowdMask").size(), 0u);
}

json goldenFile() { return testing_harness::ScreenWorld::fixture("campaign/battle_golden.json"); }

// The fixture catches a change in the rules or in the order of random draws, since one extra draw
// shifts all later ones. The second run, in a new world, shows that the result depends on the seed
// and not on what an earlier battle left behind.
TEST(CrowdBattle, TheGoldenBattleReplaysIdenticallyFromItsSeed) {
    Battle b = Battle::of(1000000, 300000, 1);
    b.show(true);
    b.run();
    ASSERT_EQ(b.done, 1);
    const json got = b.golden();
    const json want = goldenFile();
    EXPECT_EQ(got, want) << got.dump();
    EXPECT_EQ(b.battle->standing("right"), 0u);
    EXPECT_GT(b.battle->standing("left"), 0u);
    Battle again = Battle::of(1000000, 300000, 1);
    again.show(true);
    again.run();
    EXPECT_EQ(again.golden(), got);
    EXPECT_EQ(again.dead.size(), got.size());
}

// Odd seeds let the stronger player win, even seeds swap the totals and let the enemy win. The
// invulnerable figures must all belong to the announced winner, and there must be at least one.
TEST(CrowdBattle, OverFiftySeedsTheServersWinnerKeepsFiguresStanding) {
    for (int64_t seed = 1; seed <= 50; ++seed) {
        const bool playerWon = seed % 2 == 1;
        Battle b = playerWon ? Battle::of(1000000, 300000, seed) : Battle::of(300000, 1000000, seed);
        b.show(playerWon);
        b.run();
        ASSERT_EQ(b.done, 1) << seed;
        EXPECT_GT(b.battle->standing(playerWon ? "left" : "right"), 0u) << seed;
        size_t invulnerable = 0;
        for (const auto& f : b.battle->figures()) {
            if (!f->noDead) continue;
            ++invulnerable;
            EXPECT_EQ(f->identity, playerWon ? "left" : "right") << seed;
        }
        EXPECT_GE(invulnerable, 1u) << seed;
    }
}

TEST(CrowdBattle, AWalkerNumberWithoutASheetDrawsAPlaceholderAndRunsTheSame) {
    // One world at a time: a sprite reads the clock of the newest engine.
    json real;
    {
        Battle b(std::vector<int>(4, 1), std::vector<int>(3, 1), 5);
        b.show(true);
        b.run();
        ASSERT_EQ(b.done, 1);
        real = b.golden();
    }
    // Kind 99 has no sheet. The seed and the counts match the battle above, so equal strikes prove
    // that the kind affects the picture and not the fight.
    Battle stand(std::vector<int>(4, 1), std::vector<int>(3, 99), 5);
    auto* f = stand.battle->figure("right1");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->sprite, nullptr);
    ASSERT_NE(f->sprite->currentSheet(), nullptr);
    EXPECT_TRUE(f->sprite->currentSheet()->missing);
    stand.show(true);
    stand.run();
    ASSERT_EQ(stand.done, 1);
    EXPECT_EQ(stand.golden(), real);
}

TEST(CrowdBattle, AWinningSideWithoutFiguresDrawsNoInvulnerable) {
    Battle b({}, {1, 1, 1}, 9);
    b.show(true);
    // Three speeds drawn, nothing at the show.
    client::LangRandom ref(9);
    for (int i = 0; i < 3; ++i) ref.random(14, 19);
    // Equal next values mean both generators have made the same number of draws. The comparison
    // itself takes one value from the battle's generator.
    EXPECT_EQ(b.t.w.c().langRandom->rand(), ref.rand());
    for (const auto& f : b.battle->figures()) EXPECT_FALSE(f->noDead);
    b.run();
    EXPECT_EQ(b.done, 1);
}

TEST(CrowdBattle, EveryStrikeNamesTheStruckSideAndAnInvulnerableNeverFalls) {
    Battle b({1}, {1}, 3);
    b.show(true);
    auto* hero = b.battle->figure("left1");
    ASSERT_TRUE(hero->noDead);  // ceil(5 % of 1) = 1 draw of the only figure
    b.run();
    ASSERT_EQ(b.done, 1);
    ASSERT_FALSE(b.strikes.empty());
    ASSERT_EQ(b.dead.size(), b.strikes.size());
    for (size_t i = 0; i < b.strikes.size(); ++i) {
        // The side reported must be the struck one, read from the start of the target's id:
        // "left1" gives "left".
        EXPECT_EQ(b.dead[i], b.strikes[i].target.rfind("left", 0) == 0 ? "left" : "right");
        if (b.strikes[i].target == "left1") {
            EXPECT_FALSE(b.strikes[i].fell);
        }
    }
    EXPECT_TRUE(hero->alive);
    EXPECT_FALSE(b.battle->figure("right1")->alive);
}

TEST(CrowdBattle, TheSoldierBarsMoveWithStrikesOnTheLoserOnly) {
    // The left side has 10000 and loses 2000, the right has 6000 and loses 6000, spread over 4
    // strikes. A strike on the losing right side moves both bars: 2000 / 4 = 500 and 6000 / 4 =
    // 1500.
    client::SoldierBars bars(10000, 6000, 2000, 6000, true, 4);
    EXPECT_FALSE(bars.struck("left"));
    EXPECT_EQ(bars.left(), 10000);
    EXPECT_TRUE(bars.struck("right"));
    EXPECT_EQ(bars.left(), 9500);
    EXPECT_EQ(bars.right(), 4500);
    for (int i = 0; i < 5; ++i) bars.struck("right");
    // Six strikes would take 6 * 1500 = 9000, but the bar stops at the loss of 6000.
    EXPECT_EQ(bars.right(), 0);  // never past the loss
    // The strike on the winner was counted although it moved no bar.
    EXPECT_EQ(bars.strikes("left"), 1u);
    EXPECT_EQ(client::SoldierBars::text(4500.7), "士兵：4500");
    // With a strike count of 0 there is no share to take off, so the bar stays at 100 even when
    // the loser is struck.
    client::SoldierBars none(100, 0, 10, 0, false, 0);
    none.struck("left");
    EXPECT_EQ(none.left(), 100);
}

}  // namespace
