// The court-duel model on the screen world: the duel state, the servant order, the combo
// thresholds and reward table, buff prices, first strike, hurt texts, the rival cache, the
// accepting of a case with its tickets, the fight result that ends a case, and replies
// with missing or mistyped parts.
#include <gtest/gtest.h>

#include <set>

#include "client/scene/map/court/yamenDuel.hpp"
#include "client/util/fightRandom.hpp"
#include "scene/map/court/yamenWorld.hpp"

namespace {

using json = nlohmann::json;
using client::YamenViewModel;
using yamen_test::canned;
using yamen_test::YamenWorld;

// The base world is built before m and torn down after it, so what w.c() hands to the model exists
// for the model's whole life. Each test makes its own Model and starts from fresh state.
struct Model : YamenWorld {
    YamenViewModel m{w.c()};
};

// ---------------------------------------------------------------- generator and duel

TEST(YamenGenerator, Seed12345DrawsAsTheServer) {
    // Draw and state are checked in pairs, because a wrong state would otherwise show only in a
    // later draw. The two agree: 26897676 divided by 100 leaves 76 and the draw is 77; 36092163
    // divided by 10000 leaves 2163 and the draw is 2164.
    client::FightRandom r;
    r.randomseed(12345);
    EXPECT_EQ(r.randomNext(100), 77);
    EXPECT_EQ(r.getRandomseed(), 26897676);
    EXPECT_EQ(r.randomNext(10000), 2164);
    EXPECT_EQ(r.getRandomseed(), 36092163);
    // The float comes out of the state in the same way: 1735950 plus one, taken as ten-millionths,
    // is 0.1735951, and on top of the lower bound 0.9 that makes 1.0735951.
    EXPECT_DOUBLE_EQ(r.randomFloat(0.9, 1.1), 1.0735951);
    EXPECT_EQ(r.getRandomseed(), 1735950);
}

TEST(YamenDuel, TheGoldenFight) {
    client::FightRandom r;
    // In each fighter the first number weighs in the first strike, the third is the chance of a
    // critical blow in percent, and the last is the starting blood.
    const client::DuelFighter one{60, 10, 20, 50, 3000}, two{40, 8, 10, 30, 2500};
    const client::Duel d = client::playDuel(r, 12345, one, two, 10, 20);
    EXPECT_EQ(d.firstStriker, 2);  // the draw 77 lies above 60
    // bloodAfter belongs to the one who is hit. Fighter two opens: 3000 - 987 = 2013 for fighter
    // one, then 2500 - 1199 = 1301 for fighter two, 2013 - 834 = 1179, and so on. The sixth blow
    // deals 1272 against the 134 left and stops at 0.
    const std::vector<double> damage{987, 1199, 834, 1167, 995, 1272}, blood{2013, 1301, 1179, 134, 184, 0};
    ASSERT_EQ(d.blows.size(), damage.size());
    for (size_t i = 0; i < damage.size(); ++i) {
        EXPECT_EQ(d.blows[i].attacker, i % 2 == 0 ? 2 : 1) << i;
        EXPECT_EQ(d.blows[i].damage, damage[i]) << i;
        EXPECT_EQ(d.blows[i].bloodAfter, blood[i]) << i;
        EXPECT_FALSE(d.blows[i].critical) << i;
    }
    // Factor and draw of the first blow are the third and second values of the generator test
    // above. The order of draws is therefore fixed: first strike, critical draw, then factor.
    // Swapping two of them changes the whole fight.
    EXPECT_DOUBLE_EQ(d.blows[0].factor, 1.0735951);
    EXPECT_EQ(d.blows[0].draw, 2164);
    // One draw for the first strike plus two for each of the six blows makes 13.
    EXPECT_EQ(d.steps, 13);
    // The same inputs always give the same fight.
    const client::Duel again = client::playDuel(r, 12345, one, two, 10, 20);
    // The generator still carries the state left by the first fight. The second fight matches
    // because playDuel starts from the seed it is given, not from that leftover state.
    ASSERT_EQ(again.blows.size(), d.blows.size());
    for (size_t i = 0; i < d.blows.size(); ++i) EXPECT_EQ(again.blows[i].damage, d.blows[i].damage);
}

TEST(YamenDuel, CriticalChanceZeroNeverAndHundredAlways) {
    client::FightRandom r;
    for (double ratio : {0.0, 100.0}) {
        // The blood of 50000 is there to make the fight long. With a handful of blows, a chance
        // that is slightly off at 0 or 100 could slip through unseen.
        const client::DuelFighter one{60, 10, ratio, 50, 50000}, two{40, 8, ratio, 30, 50000};
        const client::Duel d = client::playDuel(r, 777, one, two, 0, 0);
        ASSERT_GT(d.blows.size(), 10u);
        for (const auto& b : d.blows) EXPECT_EQ(b.critical, ratio == 100) << ratio;
    }
}

TEST(YamenDuel, OnlyThePlayersBlowsTakeTheBonuses) {
    client::FightRandom r;
    // Every blow critical, the factor drawn the same in both runs: fighter two's damage
    // stays, fighter one's grows by both bonuses.
    const client::DuelFighter one{50, 10, 100, 50, 100000}, two{50, 10, 100, 50, 100000};
    // The last two arguments are the bonuses in percent. With a chance of 100 on both sides no
    // blow differs by luck, so a difference between the runs can come only from them.
    const client::Duel plain = client::playDuel(r, 4242, one, two, 0, 0);
    const client::Duel bonus = client::playDuel(r, 4242, one, two, 10, 20);
    // The loop compares blow by blow. If another fighter opened in the second run, each index
    // would set fighter one's damage against fighter two's.
    ASSERT_EQ(plain.firstStriker, bonus.firstStriker);
    for (size_t i = 0; i < 6; ++i) {
        const auto& p = plain.blows[i];
        const auto& b = bonus.blows[i];
        // Equal factors show that the bonuses use up no draw of their own; an extra draw would
        // shift the sequence from that blow on.
        ASSERT_EQ(p.factor, b.factor);
        if (p.attacker == 2) {
            EXPECT_EQ(b.damage, p.damage) << i;
        } else {
            // 1.1 and 1.2 are the bonuses of 10 and 20 percent, and 1.5 is the critical blow with
            // its extra 50. Multiplied out, 1100 becomes 2178 before the factor. The rounding down
            // comes once, at the end; rounding in between could lose a point.
            EXPECT_EQ(b.damage, std::floor(1100.0 * 1.1 * 1.5 * 1.2 * b.factor)) << i;
        }
    }
}

TEST(YamenDuel, AnOverkillLeavesZeroAndEndsTheFight) {
    client::FightRandom r;
    // Fighter two has 10 blood, far less than one blow of fighter one takes, so the last blow must
    // overshoot. The huge blood of fighter one rules out the opposite ending.
    const client::DuelFighter one{60, 100, 0, 0, 100000}, two{40, 0, 0, 0, 10};
    const client::Duel d = client::playDuel(r, 5, one, two, 0, 0);
    ASSERT_FALSE(d.blows.empty());
    EXPECT_EQ(d.blows.back().bloodAfter, 0);
    EXPECT_EQ(d.blows.back().attacker, 1);
    // A fight that deals nothing stops at the blow limit instead of running for ever.
    const client::DuelFighter none{60, -3, 0, 0, 100}, other{60, -3, 0, 0, 100};
    // With -3 on both sides no blood is lost, so the normal end of a fight, blood at 0, never
    // comes. Only the cap on the number of blows ends the loop.
    const client::Duel stuck = client::playDuel(r, 5, none, other, 0, 0);
    EXPECT_EQ(stuck.blows.size(), client::kMaxDuelBlows);
}

TEST(YamenDuel, LevelsSixtyAndFortySplitTheFirstStrikeAtSixty) {
    for (double draw : {1.0, 59.0, 60.0, 61.0, 100.0}) {
        // The lambda stands in for the generator. It checks that the draw is asked out of 100 and
        // hands back a chosen number, which lets the test hit both sides of the border exactly.
        auto fixed = [draw](double n) {
            EXPECT_EQ(n, 100);
            return draw;
        };
        // Level 60 of 60 + 40 gives a share of 60 in 100. The border belongs to the first fighter:
        // a draw of 60 still strikes first, 61 does not.
        EXPECT_EQ(YamenViewModel::getIsFightFirst(60, 40, fixed), draw <= 60) << draw;
    }
    int calls = 0;
    // Exactly one draw is allowed here. A second one would move all later draws of a seeded fight,
    // and the replay would no longer match the expected numbers.
    YamenViewModel::getIsFightFirst(60, 40, [&calls](double) { return ++calls; });
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------- rules

TEST(YamenRules, TheDuelState) {
    struct Case {
        const char* name;
        int64_t haveAccept, fightTimes, propTimes;
        double nextFromNow;
        int64_t myServantID;
        int state;
    };
    // The rows also pin the order of the checks. A running case wins over used-up fights; 6 fights
    // are 4 normal plus 2 extra, so nothing is left; 4 fights with 2 extra give state 4, with none
    // state 5. At exactly the end of the rest the state is still 3; it must lie in the past to
    // count as over.
    for (const Case& c : {Case{"running", 1, 6, 2, -10, 3, 2}, Case{"dayUsedUp", 0, 6, 2, -10, 3, 5},
                          Case{"extraLeft", 0, 4, 2, -10, 3, 4}, Case{"noProps", 0, 4, 0, -10, 3, 5},
                          Case{"resting", 0, 1, 0, 100, 3, 3}, Case{"restEndsNow", 0, 1, 0, 0, 3, 3},
                          Case{"noServant", 0, 1, 0, -10, -1, 0}, Case{"ready", 0, 1, 0, -10, 3, 1}}) {
        Model t;
        auto& d = t.m.d;
        d.haveAccept = c.haveAccept;
        d.fightTimes = c.fightTimes;
        d.propTimes = c.propTimes;
        // The time is set relative to kNoon, so a negative offset is a rest already over and 0 is
        // the very moment it ends.
        d.nextFightTime = YamenWorld::kNoon + c.nextFromNow;
        d.myServantID = c.myServantID;
        EXPECT_EQ(t.m.getState(), c.state) << c.name;
    }
}

TEST(YamenRules, TheComboThresholds) {
    Model t;
    // Each row is a combo level and the kills it needs. The steps are put in by the test so that
    // the numbers below do not hang on the game's own table.
    yamen_test::putTable(t.w.c(), "9066", {{1, 3}, {2, 6}, {3, 9}});
    struct Need {
        int64_t kills, need;
    };
    // The need is the first threshold not yet passed: 3 kills still answer 3, 4 kills answer 6.
    // Beyond the last threshold the answer stays at 9 and does not become 0.
    for (const Need& n : {Need{0, 3}, Need{1, 3}, Need{3, 3}, Need{4, 6}, Need{9, 9}, Need{12, 9}})
        EXPECT_EQ(t.m.getCurNeedWinNum(n.kills), n.need) << n.kills;
    t.m.d.fightInfo.enemyInfo.servantNum = 5;
    struct Hint {
        int64_t kills;
        bool shown;
    };
    // The hint shows while the next threshold can still be reached against this rival. With 5
    // enemies, 3 kills need 3 and it shows; 4 kills need 6, more than the rival has, and it is
    // hidden.
    for (const Hint& h : {Hint{1, true}, Hint{3, true}, Hint{4, false}, Hint{6, false}, Hint{10, false}})
        EXPECT_EQ(t.m.isShowHint(h.kills), h.shown) << h.kills;
    t.m.d.fightInfo.enemyInfo.servantNum = 9;
    EXPECT_TRUE(t.m.isShowHint(9));
    // Here the need stays at 9 although 10 kills are done. A threshold that lies behind the player
    // must not be shown as a goal, even though 9 enemies would allow it.
    EXPECT_FALSE(t.m.isShowHint(10));
}

TEST(YamenRules, AnEmptyComboTableHidesTheProgress) {
    Model t;
    yamen_test::putTable(t.w.c(), "9066", json::array());
    EXPECT_EQ(t.m.getCurNeedWinNum(3), 0);
    // With no threshold the need is 0, and 0 kills would seem to meet it. The empty table has to
    // be told apart from a goal that is reached.
    EXPECT_FALSE(t.m.isShowHint(0));
    const json table = t.m.getAwardTable(3);
    // The size stays at six even with nothing to show, because the cards are numbered 1 to 6 and a
    // caller may index each slot without asking for the length.
    ASSERT_EQ(table.size(), 6u);
    for (size_t i = 1; i < 6; ++i) EXPECT_TRUE(table[i].is_null()) << i;
}

TEST(YamenRules, TheAwardTableStartsWithTheClaimAndRepeatsDecoysOnlyWhenUsedUp) {
    Model t;
    yamen_test::putTable(t.w.c(), "9066", {{1, 3}, {2, 6}});
    // The outer list runs parallel to the combo levels: 3 kills are level 1 with three rewards, 6
    // kills are level 2 with none.
    yamen_test::putTable(t.w.c(), "9067", {{{1, 1, 0, 100}, {1, 2, 0, 200}, {1, 3, 0, 300}}, {}});
    // This reward is in neither list, so finding it in slot 0 proves it came from the claim and
    // not from a draw.
    t.m.d.tAward = {1, 4, 0, 999};
    // The decoys are drawn at random, so the rule is tried on several draws instead of one lucky
    // order.
    for (int round = 0; round < 5; ++round) {
        const json table = t.m.getAwardTable(3);
        ASSERT_EQ(table.size(), 6u);
        EXPECT_EQ(table[0], json({1, 4, 0, 999}));
        std::set<json> first(table.begin() + 1, table.begin() + 4);
        EXPECT_EQ(first.size(), 3u) << "the first three decoys are the three rewards";
        // Five decoy slots and three rewards: after the third the pool is filled again. The last
        // two may repeat earlier ones but must differ from each other.
        std::set<json> next(table.begin() + 4, table.end());
        EXPECT_EQ(next.size(), 2u);
    }
    // A level without rewards leaves its decoy slots empty.
    const json empty = t.m.getAwardTable(6);
    for (size_t i = 1; i < 6; ++i) EXPECT_TRUE(empty[i].is_null());
}

TEST(YamenRules, TheServantOrderPutsTheSentLastAndSortsByBooksStably) {
    Model t;
    auto& servants = t.user().data.servants;
    std::vector<int64_t> sixty;
    for (auto& [id, s] : servants) {
        // Unlocking all of them leaves lv as the one thing that decides who is in the list: five
        // get 60, the rest get 59 and must not appear.
        s->isLock = 0;
        s->lv = sixty.size() < 5 ? 60 : 59;
        s->books.clear();
        if (sixty.size() < 5) sixty.push_back(id);
    }
    ASSERT_EQ(sixty.size(), 5u);
    // The second and the fourth get books; the others stay level at 0.
    client::BookModel b(&t.user().env);
    b.setBookID(1);
    servants[sixty[1]]->books = {b, b};
    servants[sixty[3]]->books = {b};
    // These two lines guard the premise. If the book gave no attribute, the sort would see five
    // equal servants and the expected order would prove nothing about books.
    ASSERT_GT(servants[sixty[1]]->getBookTotalAttr(), servants[sixty[3]]->getBookTotalAttr());
    ASSERT_GT(servants[sixty[3]]->getBookTotalAttr(), 0);
    t.m.d.hadFightList = {sixty[1], sixty[2]};
    // Number 3 leads with one book. Numbers 0 and 4 tie at nothing and keep their order from the
    // map, which is the stable part. Number 1 has the most books but was already sent, so it still
    // goes behind them, together with number 2.
    const std::vector<int64_t> want{sixty[3], sixty[0], sixty[4], sixty[1], sixty[2]};
    EXPECT_EQ(t.m.getServantOrder(), want);
    EXPECT_EQ(t.m.getServantChase(), want);
    EXPECT_EQ(t.m.isBattle(), (std::set<int64_t>{sixty[1], sixty[2]}));
}

TEST(YamenRules, BuffPricesFollowTheFirstKill) {
    Model t;
    // In a price row the third value is the stars and the fourth the gold. Before the first kill
    // 9065 applies, afterwards 9064. The two tables swap the kind of price, so reading the wrong
    // one flips the answers below.
    yamen_test::putTable(t.w.c(), "9065", {{1, 1, 0, 100}, {2, 2, 5, 0}});
    yamen_test::putTable(t.w.c(), "9064", {{1, 1, 3, 0}, {2, 2, 0, 900}});
    auto& m = t.m.d.fightInfo.myInfo;
    m.buff = {{1, 10}, {2, 20}, {3, 30}};
    m.star = 4;
    t.user().data.gold = 100;
    EXPECT_TRUE(t.m.buffEnough(1));   // 100 gold of 100
    EXPECT_FALSE(t.m.buffEnough(2));  // 5 stars of 4
    EXPECT_FALSE(t.m.buffEnough(3));  // no row
    // One beaten enemy is enough to change the table. Nothing else is touched, so stars and gold
    // are the same in both halves.
    t.m.d.fightInfo.enemyInfo.deadServantNum = 1;
    EXPECT_TRUE(t.m.buffEnough(1));   // 3 stars of 4
    EXPECT_FALSE(t.m.buffEnough(2));  // 900 gold of 100
    EXPECT_EQ(t.m.getTempAttribute(2).size(), 1u);
}

TEST(YamenRules, HurtTextsNeverRepeatAtOnce) {
    Model t;
    std::string last;
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string h = t.m.getHurtText();
        EXPECT_NE(h, last);
        last = h;
        seen.insert(h);
    }
    // The set reaches the list's size only if each text can come up and no two texts are alike.
    EXPECT_EQ(seen.size(), YamenViewModel::hurtTexts().size());
}

TEST(YamenRules, TheListsSortNewestFirstAndPlayerNumbersAreChecked) {
    Model t;
    // The time is the sixth value of an enemy row and the fifth of a defend row. The third enemy
    // row is too short to have one; it counts as oldest and sinks to the end.
    t.m.d.enemyInfo = {{1, "a", 0, 0, 0, 5}, {2, "b", 0, 0, 0, 9}, {3, "c"}};
    t.m.d.defendInfo = {{1, 0, 0, 0, 2}, {2, 0, 0, 0, 7}};
    EXPECT_EQ(loose::intAt(t.m.getEnemyListTimes()[0], 1), 2);
    // The list itself is read here, not the returned value: sorting changes the model's own rows,
    // so their places are different after the call.
    EXPECT_EQ(loose::intAt(t.m.d.enemyInfo[2], 1), 3);
    EXPECT_EQ(loose::intAt(t.m.getDefendListTimes()[0], 1), 2);
    // A player number must be whole, above 0 and fit a signed 32-bit integer, which is why
    // 2147483647 passes and the next number up does not.
    for (const auto& [text, ok] : std::vector<std::pair<std::string, bool>>{
             {"1000123", true}, {"0", false}, {"-3", false}, {"abc", false}, {"2147483648", false}, {"2147483647", true}})
        EXPECT_EQ(YamenViewModel::isCheck(text), ok) << text;
}

TEST(YamenRules, TheCourtOpensAtFifteenUnlockedServants) {
    Model t;
    int n = 0;
    // The first fifteen servants of the map are unlocked. Locking the first one again leaves
    // fourteen, one short, so both sides of the limit are covered.
    for (auto& [id, s] : t.user().data.servants) s->isLock = n++ < 15 ? 0 : 1;
    EXPECT_TRUE(t.m.getIsOpen());
    t.user().data.servants.begin()->second->isLock = 1;
    EXPECT_FALSE(t.m.getIsOpen());
}

// ---------------------------------------------------------------- requests

TEST(YamenRequests, TheEnterMapsEveryFieldAndDefaultsTheLastTwo) {
    Model t;
    t.m.reqEnter({});
    const json sent = t.w.sent("130100");
    EXPECT_EQ(sent.value("guid", "?"), t.user().data.guid);
    json r = canned("130100");
    // Cutting from offset 11 leaves eleven values. The twelfth and thirteenth, noticeConditions
    // and propTimes, are then absent and must read as 0 instead of failing the whole reply.
    r["info"].erase(r["info"].begin() + 11, r["info"].end());
    ASSERT_TRUE(t.w.reply("130100", r));
    const auto& d = t.m.d;
    EXPECT_EQ(d.myServantID, 1);
    EXPECT_EQ(d.haveAccept, 1);
    EXPECT_EQ(d.noticeConditions, 0);
    EXPECT_EQ(d.propTimes, 0);
    EXPECT_EQ(d.normalTimes, 4);
}

TEST(YamenRequests, TheRivalIsAskedOnceUntilACaseIsAccepted) {
    Model t;
    int calls = 0;
    t.m.reqRival([&calls] { ++calls; });
    ASSERT_TRUE(t.w.reply("130101", canned("130101")));
    // The second ask is answered from the cache: the callback runs, which makes two calls, while
    // the count of 130101 stays at one.
    t.m.reqRival([&calls] { ++calls; });
    t.w.advance(20);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(t.count("130101"), 1u);
    EXPECT_EQ(t.m.d.enemyName, loose::textAt(loose::get(canned("130101"), "enemy"), 2));
    // Accepting uses up the cached rival. If it stayed, the next case would offer the same
    // opponent again without asking.
    t.m.reqReady({1, t.m.d.enemyUserID, 3}, [] {});
    ASSERT_TRUE(t.w.reply("130103", canned("130103")));
    EXPECT_FALSE(t.m.d.isCallData.has_value());
    t.m.d.haveAccept = 0;
    t.m.reqRival([&calls] { ++calls; });
    EXPECT_EQ(t.count("130101"), 2u);
}

TEST(YamenRequests, NoRivalToastsAndStillCallsBack) {
    Model t;
    int calls = 0;
    t.m.reqRival([&calls] { ++calls; });
    ASSERT_TRUE(t.w.reply("130101", {{"enemy", {0, ""}}}));
    // The callback must run even without a rival, or a caller waiting for it would hang.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(t.hasText(YamenViewModel::kNoRival));
}

TEST(YamenRequests, AcceptingAnArrestMapsTheCase) {
    Model t;
    bool done = false;
    // The three values are the fight type, the rival's user id and the servant, in that order.
    t.m.reqReady({1, 2000333, 3}, [&done] { done = true; });
    const json sent = t.w.sent("130103");
    EXPECT_EQ(sent.value("fightType", 0), 1);
    EXPECT_EQ(sent.value("enemyUserID", 0), 2000333);
    EXPECT_EQ(sent.value("servantID", 0), 3);
    ASSERT_TRUE(t.w.reply("130103", canned("130103")));
    EXPECT_TRUE(done);
    const auto& d = t.m.d;
    EXPECT_EQ(d.myServantID, 3);
    EXPECT_EQ(d.haveAccept, 1);
    EXPECT_EQ(d.isCallPreparations, 1);
    // An arrest leaves no servant on the list of those already sent; the revenge and chase types
    // further down do.
    EXPECT_TRUE(d.hadFightList.empty());
    ASSERT_NE(d.fightInfo.myInfo.sModel, nullptr);
    EXPECT_EQ(d.fightInfo.myInfo.sModel->servantID, 3);
    EXPECT_EQ(d.fightInfo.myInfo.sModel->lv, 60);
    EXPECT_EQ(d.fightInfo.enemyInfo.servants.size(), 3u);
    EXPECT_GT(d.fightInfo.myInfo.maxHP, 0);
    // Entering the pre-fight view of a held case sends nothing.
    bool entered = false;
    // The accept reply has already filled the fight data, so the callback runs within the call and
    // 130102 is not needed.
    t.m.reqEnterPreFight([&entered] { entered = true; });
    EXPECT_TRUE(entered);
    EXPECT_EQ(t.count("130102"), 0u);
}

TEST(YamenRequests, ASecondCaseAndAMissingTicketSendNothing) {
    Model t;
    t.m.d.haveAccept = 1;
    bool done = false;
    t.m.reqReady({1, 5, 3}, [&done] { done = true; });
    EXPECT_TRUE(t.hasText(YamenViewModel::kCaseRunning));
    t.m.d.haveAccept = 0;
    client::PropModel* p = t.user().prop(46);
    ASSERT_NE(p, nullptr);
    p->number = 0;
    t.m.reqReady({4, 0, 3}, [&done] { done = true; });
    t.w.advance(300);
    ASSERT_TRUE(t.hasText("是否消耗"));
    // The question comes before the stock is checked. The shortage is told only after the player
    // confirms, and the request is then never sent.
    ASSERT_TRUE(t.w.tapText("确定"));
    t.w.advance(300);
    EXPECT_TRUE(t.hasText(p->getPropName() + "不足！"));
    EXPECT_EQ(t.count("130103"), 0u);
    EXPECT_FALSE(done);
}

TEST(YamenRequests, AnExtraCaseSpendsItsTicketAndARevengeRemembersTheServant) {
    struct Case {
        int64_t fightType, prop;
        bool remembered;
    };
    for (const Case& c : {Case{4, 46, false}, Case{2, 45, true}, Case{5, 115, true}}) {
        Model t;
        client::PropModel* p = t.user().prop(c.prop);
        ASSERT_NE(p, nullptr);
        const double before = p->number;
        // The stock must be above 0, or the shortage message would end the run before any request.
        ASSERT_GT(before, 0);
        t.m.reqReady({c.fightType, 7, 3}, [] {});
        t.w.advance(300);
        ASSERT_TRUE(t.w.tapText("确定")) << c.fightType;
        t.w.advance(300);
        ASSERT_TRUE(t.w.reply("130103", canned("130103")));
        EXPECT_EQ(p->number, before - 1) << c.fightType;
        EXPECT_EQ(t.m.d.fightType, c.fightType);
        EXPECT_EQ(!t.m.d.hadFightList.empty(), c.remembered) << c.fightType;
    }
}

// Fight replies on a case of servantNum enemies with dead already beaten.
TEST(YamenRequests, TheCaseEndsOnTheLastKillOrOnBloodZero) {
    struct Case {
        const char* name;
        int64_t deadBefore, servantNum;
        double bloodAfter;
        bool over;
        int64_t deadAfter;
    };
    // Blood above 0 is a win and adds one kill: 2 + 1 = 3 of 3 ends the case, 0 + 1 does not.
    // Blood 0 is a loss, adds none and ends the case at any count.
    for (const Case& c : {Case{"aWinBeforeTheLast", 0, 3, 1500, false, 1}, Case{"theLastWin", 2, 3, 900, true, 3},
                          Case{"aLoss", 1, 3, 0, true, 1}, Case{"aLossOnTheLast", 2, 3, 0, true, 2}}) {
        Model t;
        t.m.reqReady({1, 7, 3}, [] {});
        ASSERT_TRUE(t.w.reply("130103", canned("130103")));
        auto& e = t.m.d.fightInfo.enemyInfo;
        e.deadServantNum = c.deadBefore;
        e.servantNum = c.servantNum;
        // The optional keeps "not called" apart from "called with false"; a plain bool would hide
        // a missing callback.
        std::optional<bool> over;
        t.m.reqFight(2, [&over](bool o) { over = o; });
        EXPECT_EQ(t.w.sent("130104").value("index", 0), 2);
        json r = yamen_test::fightReply(1);
        r["info"][1] = c.bloodAfter;
        ASSERT_TRUE(t.w.reply("130104", r));
        ASSERT_TRUE(over.has_value()) << c.name;
        EXPECT_EQ(*over, c.over) << c.name;
        EXPECT_EQ(e.deadServantNum, c.deadAfter) << c.name;
        EXPECT_EQ(t.m.d.haveAccept, c.over ? 0 : 1) << c.name;
        EXPECT_EQ(t.m.d.isCallPreparations, c.over ? 0 : 1) << c.name;
    }
}

TEST(YamenRequests, TheFightReplyBuildsBothFighters) {
    Model t;
    t.m.reqReady({1, 7, 3}, [] {});
    ASSERT_TRUE(t.w.reply("130103", canned("130103")));
    // These values are saved first because the reply overwrites them. The replay needs the blood
    // from before the fight, while the model already holds the blood after it.
    const double hpBefore = t.m.d.fightInfo.myInfo.curHP;
    const double score = t.m.d.yamenIntegral;
    const double bookExp = t.user().servant(3)->bookExp;
    t.m.d.fightInfo.myInfo.buyLevel = 2;
    t.m.reqFight(2, {});
    const json r = yamen_test::fightReply(1);
    ASSERT_TRUE(t.w.reply("130104", r));
    const auto& f = t.m.d.fightInfo;
    const auto& one = f.fightData.roleOne;
    const auto& two = f.fightData.roleTwo;
    EXPECT_EQ(one.servantID, 3);
    EXPECT_EQ(one.lv, 60);
    EXPECT_EQ(one.curHP, hpBefore);
    EXPECT_EQ(one._bookNum, static_cast<int64_t>(loose::size(loose::at(canned("130103")["servant"], 3))));
    EXPECT_EQ(two.servantID, loose::intAt(loose::at(canned("130103")["enemy"][1], 2), 1));
    EXPECT_EQ(two.curHP, loose::numAt(r["enemyServant"], 1));
    EXPECT_EQ(two._critAdd, loose::numAt(r["enemyServant"][1], 1));
    EXPECT_EQ(two._critRatio, loose::numAt(r["enemyServant"][1], 2));
    // A bought buff counts for one fight, so its mark is cleared with the reply.
    EXPECT_EQ(f.myInfo.buyLevel, 0);
    EXPECT_EQ(f.fightEnemyIndex, 2);
    EXPECT_EQ(f.fighgEffectInfo.seed, loose::numAt(r["info"], 3));
    EXPECT_EQ(t.m.d.yamenIntegral, score + loose::numAt(r["result"], 2));
    EXPECT_EQ(t.user().servant(3)->bookExp, bookExp + loose::numAt(r["result"], 1));
    // The beaten enemy keeps its place with id 0 instead of being removed. The other indices stay
    // valid for the next request.
    EXPECT_EQ(f.enemyInfo.servants[1].servantID, 0);
}

TEST(YamenRequests, BadRepliesGiveDefaults) {
    Model t;
    t.m.mappingEnter({{"info", {1, "x"}}});
    EXPECT_EQ(t.m.d.noReadVisitNum, 0);
    t.m.mappingEnter(json::object());
    // Third values that are text or have a fraction are dropped, and only a whole number is taken
    // as a card background. The critical values further down are more lenient: "30" as text still
    // reads as 30.
    t.m.mappingPreFightData({{"enemy", {"某", {{5, 60, "3"}, {6, 60, 2.5}, {7, 60, 4}, {8, 60, 1}}, 0, 4, 0}}});
    const auto& s = t.m.d.fightInfo.enemyInfo.servants;
    ASSERT_EQ(s.size(), 4u);
    EXPECT_FALSE(s[0].cardBg.has_value());  // text
    EXPECT_FALSE(s[1].cardBg.has_value());  // not whole
    EXPECT_EQ(s[2].cardBg, 4);
    // Index 9 points past the four servants just mapped, so marking the beaten enemy must check
    // the range first.
    t.m.d.fightInfo.fightEnemyIndex = 9;
    EXPECT_NO_THROW(t.m.mappingFightData(json::object()));
    t.m.mappingFightData({{"enemyServant", {100, {"30", "20"}, json::array()}}});
    EXPECT_EQ(t.m.d.fightInfo.fightData.roleTwo._critAdd, 30);
    EXPECT_EQ(t.m.d.fightInfo.fightData.roleTwo._critRatio, 20);
    t.m.mappingMyServantModel(nullptr);
    EXPECT_NE(t.m.d.fightInfo.myInfo.sModel, nullptr);
}

TEST(YamenRequests, TheOtherCommandsMapTheirReplies) {
    Model t;
    t.m.d.noReadVisitNum = 3;
    t.m.reqVisit({});
    ASSERT_TRUE(t.w.reply("130107", {{"enemy", {{1}, {2}}}, {"defend", {{3}, {4}, {5}}}}));
    EXPECT_EQ(t.m.d.noReadVisitNum, 0);
    // The reply lists the oldest row first; the model holds both lists turned round, so the last
    // row sent is the first one shown.
    EXPECT_EQ(loose::intAt(t.m.d.enemyInfo[0], 1), 2);
    EXPECT_EQ(loose::intAt(t.m.d.defendInfo[0], 1), 5);
    t.m.reqNotice({});
    ASSERT_TRUE(t.w.reply("130108", {{"info", {{1}}}, {"canRankList", {{2}}}}));
    EXPECT_EQ(t.m.d.noticeInfo.size(), 1u);
    EXPECT_EQ(t.m.d.killInfo.size(), 1u);
    t.m.reqRank({});
    ASSERT_TRUE(t.w.reply("130109", {{"rank", {4, 900}}, {"school", {{1}, {2}}}}));
    EXPECT_EQ(t.m.d.myRank, 4);
    EXPECT_EQ(t.m.d.myScore, 900);
    t.m.reqEnemy(1000200, {});
    EXPECT_EQ(t.w.sent("130110").value("goalUserID", 0), 1000200);
    ASSERT_TRUE(t.w.reply("130110", {{"enemy", {1000200, "某"}}}));
    EXPECT_EQ(t.m.d.chaseInfo.size(), 2u);
    t.m.reqBuff(2, {});
    EXPECT_EQ(t.w.sent("130105").value("index", 0), 2);
    ASSERT_TRUE(t.w.reply("130105", {{"info", {2800, 15, 25, 3, 700}}}));
    const auto& m = t.m.d.fightInfo.myInfo;
    // The level 2 comes from the request, since the reply's five values do not contain it. The
    // gold of 700 is the new total, not an amount to add.
    EXPECT_EQ(m.buyLevel, 2);
    EXPECT_EQ(m.curHP, 2800);
    EXPECT_EQ(m.fightAdd, 15);
    EXPECT_EQ(m.skillAdd, 25);
    EXPECT_EQ(m.star, 3);
    EXPECT_EQ(t.user().data.gold, 700);
    const json reward = canned("130106")["reward"];
    // The amount is read before the claim. The claim both stores the reward for the cards and
    // credits it, and the fourth value of the reward is how many.
    const double before = t.user().getCurNumber(reward);
    t.m.reqAward({});
    ASSERT_TRUE(t.w.reply("130106", canned("130106")));
    EXPECT_EQ(t.m.d.tAward, reward);
    EXPECT_EQ(t.user().getCurNumber(reward), before + loose::numAt(reward, 4));
}

}  // namespace
