// The raid model without its screen: the day table, the award split, the enter, shop,
// ranking and boss replies, the sortie rules of both stages and the suggested servant.
#include <gtest/gtest.h>

#include "client/data/storageData.hpp"
#include "client/scene/map/city/mapViewModel.hpp"
#include "client/util/loose.hpp"
#include "raidWorld.hpp"

namespace {

using json = nlohmann::json;
using client::RaidViewModel;
using raid_test::kDay;
using raid_test::RaidWorld;

// One raid table and the windows it must give. An open and close of 0 mean that the stage has no
// window.
struct DayCase {
    // Becomes part of the test's name, so it is written with underscores and no spaces.
    const char* name;
    json rows;
    double waveOpen, waveClose, bossOpen, bossClose;  // hours after the day boundary
};

class RaidDayTable : public testing::TestWithParam<DayCase> {};

TEST_P(RaidDayTable, FollowsTheHoursOfTheRaidRows) {
    const DayCase& c = GetParam();
    RaidWorld t;
    raid_test::putTable(t.w.c(), "9050", c.rows);
    // The first moment, the middle and the last second of one day have to give the same table.
    for (double at : {0.0, 9.5 * 3600, 86399.0}) {
        t.at(at);
        const auto table = RaidViewModel(t.w.c()).getStartOverTimeTable();
        // The day boundary that ends the current day. Entry 1 is m - 86399, one second after the
        // day began.
        const double m = kDay + 86400;
        EXPECT_DOUBLE_EQ(table[0], m) << at;
        EXPECT_DOUBLE_EQ(table[1], m - 86399) << at;
        EXPECT_DOUBLE_EQ(table[2], kDay + c.waveOpen * 3600) << at;
        EXPECT_DOUBLE_EQ(table[3], kDay + c.waveClose * 3600) << at;
        EXPECT_DOUBLE_EQ(table[4], kDay + c.bossOpen * 3600) << at;
        EXPECT_DOUBLE_EQ(table[5], kDay + c.bossClose * 3600) << at;
    }
    // The next day's table moves on with the clock.
    t.at(86400 + 10);
    // Ten seconds into the next day the boundary ahead is two days after kDay.
    EXPECT_DOUBLE_EQ(RaidViewModel(t.w.c()).getStartOverTimeTable()[0], kDay + 2 * 86400);
}

// Hour 24 is a legal close, hour 25 is not. One bad hour removes its whole window: {1, 12, 25}
// gives 0 and 0 although 12 alone is fine, while the other row keeps its hours.
INSTANTIATE_TEST_SUITE_P(
    Rows, RaidDayTable,
    testing::Values(DayCase{"Noon_and_evening", json::array({{1, 12, 14}, {2, 20, 22}}), 12, 14, 20, 22},
                    DayCase{"Closing_at_midnight", json::array({{1, 0, 9}, {2, 21, 24}}), 0, 9, 21, 24},
                    DayCase{"Hours_as_text", json::array({{1, "9", "11"}, {2, "18", "19"}}), 9, 11, 18, 19},
                    // A stage without its row, or with hours outside the day, has no window.
                    DayCase{"One_row", json::array({{1, 12, 14}}), 12, 14, 0, 0},
                    DayCase{"No_rows", json::array(), 0, 0, 0, 0},
                    DayCase{"Hour_25", json::array({{1, 12, 25}, {2, 20, 22}}), 0, 0, 20, 22},
                    DayCase{"Negative_hour", json::array({{1, -1, 14}, {2, "x", 22}}), 0, 0, 0, 0}),
    [](const testing::TestParamInfo<DayCase>& i) { return std::string(i.param.name); });

TEST(RaidModel, TheBuildingIsOpenOnlyStrictlyInsideAWindow) {
    RaidWorld t;
    client::MapViewModel m(t.w.c());
    struct Case {
        double at;
        bool open;
    };
    // Both ends are excluded: closed at exactly 12:00, open one second later, and closed again at
    // exactly 14:00. The gap between the two windows is closed as well.
    for (const Case& c : {Case{12 * 3600 - 1, false}, Case{12 * 3600, false}, Case{12 * 3600 + 1, true},
                          Case{14 * 3600 - 1, true}, Case{14 * 3600, false}, Case{17 * 3600, false},
                          Case{20 * 3600, false}, Case{21 * 3600, true}, Case{22 * 3600, false}}) {
        t.at(c.at);
        EXPECT_EQ(m.isOpenRaid(), c.open) << c.at;
    }
    // Hours past the end of the day give no window, and the absent boss row gives none either, so
    // the building stays shut at hours that were open before.
    raid_test::putTable(t.w.c(), "9050", json::array({{1, 30, 40}}));
    for (double at : {0.0, 12.5 * 3600, 21.0 * 3600}) {
        t.at(at);
        EXPECT_FALSE(m.isOpenRaid()) << at;
    }
}

TEST(RaidModel, TheAwardSplitWalksACopyFromItsEnd) {
    // Rows that start with 1, 8 are points and those with 1, 9 are score; the fourth field is the
    // amount. The points add up to 100 + 25 = 125, with the text "25" read as a number.
    const json list = {{1, 8, 0, 100}, {2, 93, 0, 1}, {1, 9, 0, 50}, {1, 2, 0, 7}, {1, 8, 0, "25"}, {3, 4, 1, 2}};
    const json before = list;
    const auto s = RaidViewModel::getIntergralNunInReward(list);
    EXPECT_EQ(list, before);
    EXPECT_DOUBLE_EQ(s.points, 125);
    EXPECT_DOUBLE_EQ(s.score, 50);
    // What is neither points nor score keeps its original order, even though the rows are taken
    // from the end.
    EXPECT_EQ(s.rest, json({{2, 93, 0, 1}, {1, 2, 0, 7}, {3, 4, 1, 2}}));
    // A null list counts as an empty one and gives zeros and an empty array, not null.
    const auto none = RaidViewModel::getIntergralNunInReward(nullptr);
    EXPECT_EQ(none.points, 0);
    EXPECT_EQ(none.rest, json::array());
}

TEST(RaidModel, AnEnterAwardOfPointsAndScoreLeavesTheRecordAlone) {
    RaidWorld t;
    // A copy, not a reference, so the comparison below sees what mappingEnter() changed.
    const auto before = t.user().data;
    RaidViewModel m(t.w.c());
    // The fields run: boss rank, award, points, a 0, purchases, killer.
    m.mappingEnter(raid_test::enterReply({4, {{1, 8, 0, 500}, {1, 9, 0, 800}}, 1200, 0, json::array(), "钱武"}));
    // The balance in the reply is final: the 500 points of the award are not added to the 1200.
    EXPECT_DOUBLE_EQ(m.d.myPoint, 1200);
    EXPECT_EQ(m.d.bossRank.text(), "4");
    // Both award rows are kept, though nothing of them is booked to the user's record.
    EXPECT_EQ(loose::size(m.d.bossAward), 2u);
    EXPECT_EQ(m.d.bossKiller.name, "钱武");
    EXPECT_EQ(t.user().data.gold, before.gold);
    EXPECT_EQ(t.user().data.money, before.money);
    EXPECT_EQ(t.user().data.soldier, before.soldier);
    EXPECT_EQ(t.user().data.exp, before.exp);
}

TEST(RaidModel, AnEnterAwardOfOtherKindsReachesTheRecord) {
    RaidWorld t;
    const double gold = t.user().data.gold;
    // The record may have no entry for prop 93 yet, so a missing one counts as 0.
    const double props = t.user().prop(93) ? t.user().prop(93)->number : 0;
    RaidViewModel m(t.w.c());
    m.mappingEnter(raid_test::enterReply({1, {{1, 8, 0, 500}, {1, 4, 0, 30}, {2, 93, 0, 2}}, 700}));
    // Of the three rows the gold and the prop are booked; the 500 points are left out, and the
    // balance stays at the 700 sent.
    EXPECT_DOUBLE_EQ(t.user().data.gold, gold + 30);
    if (t.user().prop(93)) {
        EXPECT_DOUBLE_EQ(t.user().prop(93)->number, props + 2);
    }
    EXPECT_DOUBLE_EQ(m.d.myPoint, 700);
    EXPECT_EQ(m.d.bossKiller.name, "");  // absent: nobody
}

TEST(RaidModel, BadEnterRepliesGiveTheDefaults) {
    // No reply, no info, info of the wrong type, an empty info, and six fields that each have the
    // wrong type. All must end in the same defaults.
    for (const json& reply : {json(nullptr), json{{"stat", 1}}, json{{"info", "x"}}, json{{"info", json::array()}},
                              raid_test::enterReply({"x", "y", "z", 0, "w", 5})}) {
        RaidWorld t;
        RaidViewModel m(t.w.c());
        m.mappingEnter(reply);
        EXPECT_DOUBLE_EQ(m.d.myPoint, 0) << reply;
        EXPECT_TRUE(m.d.exchange.empty()) << reply;
        EXPECT_EQ(loose::size(m.d.bossAward), 0u) << reply;
    }
}

TEST(RaidModel, PurchaseCountsSentAsTextAreNumbers) {
    RaidWorld t;
    RaidViewModel m(t.w.c());
    // "bad" is no pair and is skipped. {"5", "x"} is kept, with its id read from text and its
    // unreadable count taken as 0.
    m.mappingEnter(raid_test::enterReply({0, json::array(), 0, 0, {{1, "2"}, {3, 4}, "bad", {"5", "x"}}}));
    const auto dic = m.getHadExchangeDic();
    EXPECT_DOUBLE_EQ(dic.at(1), 2);
    EXPECT_DOUBLE_EQ(dic.at(3), 4);
    EXPECT_DOUBLE_EQ(dic.at(5), 0);
    // An article without a purchase has no entry, so at() must not be used on an id that may be
    // missing.
    EXPECT_EQ(dic.count(2), 0u);
}

TEST(RaidModel, ThePriceGrowsWithEveryPurchase) {
    struct Case {
        double need, mutiple;
        std::vector<double> prices;
    };
    // The price is need * (1 + mutiple) ^ times, rounded down once at the end: 99 * 1.1 * 1.1 =
    // 119.79 gives 119, while rounding after each purchase would go from 108 to 118.
    for (const Case& c : {Case{100, 0.5, {100, 150, 225, 337}}, Case{100, 0, {100, 100, 100, 100}},
                          Case{300, 1, {300, 600, 1200, 2400}}, Case{99, 0.1, {99, 108, 119, 131}}}) {
        for (size_t times = 0; times < c.prices.size(); ++times)
            EXPECT_DOUBLE_EQ(RaidViewModel::priceOf(c.need, c.mutiple, static_cast<double>(times)), c.prices[times])
                << c.need << " " << c.mutiple << " " << times;
    }
}

TEST(RaidModel, APurchaseSetsTheBalanceCountsItAndAppliesTheArticle) {
    RaidWorld t;
    // A row reads: id, base price, growth, limit, article. It is put in place before the model is
    // made.
    raid_test::putTable(t.w.c(), "9051", json::array({{1, 100, 0.5, 3, {1, 4, 0, 10}}, {2, 200, 0, 2, {1, 2, 0, 99}}}));
    RaidViewModel m(t.w.c());
    m.mappingEnter(raid_test::enterReply({0, json::array(), 500, 0, {{1, "1"}}}));
    // One earlier purchase raises 100 by half to 150 and leaves 2 of the limit of 3.
    EXPECT_DOUBLE_EQ(m.exchangePrice(1), 150);
    EXPECT_DOUBLE_EQ(m.exchangeLeft(1), 2);
    const double gold = t.user().data.gold, money = t.user().data.money;
    int done = 0;
    m.reqExchange(1, [&](const json&) { ++done; });
    EXPECT_EQ(t.w.sent("140002").value("sort", 0), 1);
    // The reply carries the new balance, 500 - 150 = 350, and it replaces the old one; nothing is
    // subtracted on the client. The second reply sends it as text.
    ASSERT_TRUE(t.w.reply("140002", {{"info", {350}}}));
    m.reqExchange(2, [&](const json&) { ++done; });
    ASSERT_TRUE(t.w.reply("140002", {{"info", {"150"}}}));
    EXPECT_EQ(done, 2);
    EXPECT_DOUBLE_EQ(m.d.myPoint, 150);
    EXPECT_DOUBLE_EQ(m.getHadExchangeDic().at(1), 2);
    EXPECT_DOUBLE_EQ(m.getHadExchangeDic().at(2), 1);
    // Two purchases now: 100 * 1.5 * 1.5 = 225.
    EXPECT_DOUBLE_EQ(m.exchangePrice(1), 225);
    EXPECT_DOUBLE_EQ(t.user().data.gold, gold + 10);
    EXPECT_DOUBLE_EQ(t.user().data.money, money + 99);
    // A refused purchase changes nothing.
    m.reqExchange(1, [&](const json&) { ++done; });
    // With stat 0 the callback does not run either, so done stays at 2.
    ASSERT_TRUE(t.w.reply("140002", {{"stat", 0}, {"msg", "积分不足"}}));
    EXPECT_EQ(done, 2);
    EXPECT_DOUBLE_EQ(m.d.myPoint, 150);
    EXPECT_DOUBLE_EQ(m.getHadExchangeDic().at(1), 2);
}

TEST(RaidModel, TheRankReplyFillsTheScoreAndKillLists) {
    RaidWorld t;
    RaidViewModel m(t.w.c());
    bool called = false;
    m.reqRank([&](const json&) { called = true; });
    ASSERT_TRUE(t.w.reply("140001", testing_harness::ScreenWorld::fixture("server/140001.json")));
    EXPECT_TRUE(called);
    EXPECT_EQ(m.d.myRank.text(), "12");
    EXPECT_EQ(m.d.myScore.text(), "5600");
    ASSERT_EQ(m.d.scoreRank.size(), 5u);
    EXPECT_EQ(m.d.scoreRank[0].nickName, "赵文");
    ASSERT_EQ(m.d.killRank.size(), 2u);
    // The value of a kill row is a point in time, so it must stay text and not be forced into a
    // number.
    EXPECT_EQ(m.d.killRank[1].value.text(), "2026-12-29 20:37:51");
}

// A boss reply: base {blood, killer, own place, sortie list}, rank, info.
json bossReply(double left, double killBoss, double point, const json& awards) {
    // Mind the order: the reply has the points before the kill flag, the parameters the other way
    // round.
    return {{"info", {0, point, killBoss, awards}},
            {"base", {{left, 1000000}, {"钱武", 37}, {5, 12000}, {{1, 1, 1}}}},
            {"rank", {{"钱武", 11, 90000, 2000102, 0}}}};
}

TEST(RaidModel, BossAttackRepliesByOutcome) {
    struct Case {
        const char* name;
        double left, killBoss;
        bool pays;
        int showRank;
    };
    // The blood left and the kill flag decide together. Nothing left without the flag means that
    // another player made the kill.
    for (const Case& c : {Case{"hit", 5000, 0, true, 0}, Case{"own kill", 0, 1, true, 1},
                          Case{"another's kill", 0, 0, false, 1}}) {
        RaidWorld t;
        RaidViewModel m(t.w.c());
        m.d.myPoint = 100;
        const double gold = t.user().data.gold;
        json got;
        m.reqBossFight(3, [&](const json& a) { got = a; });
        EXPECT_EQ(t.w.sent("140201").value("servantID", 0), 3) << c.name;
        ASSERT_TRUE(t.w.reply("140201", bossReply(c.left, c.killBoss, 40, {{1, 4, 0, 9}})));
        // The callback gets the awards in all three cases, even when they are not paid out, so a
        // caller cannot take a filled list as proof of payment.
        EXPECT_EQ(got, json({{1, 4, 0, 9}})) << c.name;
        // A paid outcome adds 40 to 100; a lost race leaves both the points and the gold as they
        // were.
        EXPECT_DOUBLE_EQ(m.d.myPoint, c.pays ? 140 : 100) << c.name;
        EXPECT_DOUBLE_EQ(t.user().data.gold, gold + (c.pays ? 9 : 0)) << c.name;
        EXPECT_EQ(m.d.showRank, c.showRank) << c.name;
        EXPECT_EQ(m.d.killBoss, static_cast<int64_t>(c.killBoss)) << c.name;
        EXPECT_EQ(m.d.bossKiller.name, "钱武") << c.name;
        EXPECT_EQ(m.d.bossKiller.participants.text(), "37") << c.name;
        EXPECT_EQ(m.d.myInfo.value.text(), "12000") << c.name;
        EXPECT_EQ(m.getServantStatus(1, RaidViewModel::kBossView), client::SortieList::kRestorable) << c.name;
        ASSERT_EQ(m.d.bossDamageRank.size(), 1u) << c.name;
        // The player's own kill leads to page 3, the other two outcomes to page 1.
        EXPECT_EQ(RaidViewModel::getPage(m.d.killBoss), c.killBoss == 1 ? 3 : 1) << c.name;
    }
}

TEST(RaidModel, TheBossStageIsNotEnteredOnceTheBossIsDead) {
    RaidWorld t;
    RaidViewModel m(t.w.c());
    int calls = 0;
    m.reqBoss([&](const json&) { ++calls; });
    ASSERT_TRUE(t.w.reply("140200", bossReply(0, 0, 0, json::array())));
    // The first reply had no blood left, so this call returns at once with null and sends nothing.
    m.reqBoss([&](const json& r) {
        ++calls;
        EXPECT_TRUE(r.is_null());
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(t.sentCount("140200"), 1u);
    // An absent blood record is no known death.
    RaidViewModel fresh(t.w.c());
    // An empty callback is allowed, and the reply is still stored.
    fresh.reqBoss({});
    ASSERT_TRUE(t.w.reply("140200", {{"base", "x"}}));
    EXPECT_FALSE(fresh.d.bossBlood.left.has_value());
    fresh.reqBoss({});
    // The count covers the whole world: one request from the first model and two from the fresh
    // one, which asked again because it knows of no death.
    EXPECT_EQ(t.sentCount("140200"), 3u);
}

TEST(RaidModel, TheFinalRankingIsFetchedOncePerVisitAndItsAwardsApplied) {
    RaidWorld t;
    RaidViewModel m(t.w.c());
    m.d.myPoint = 50;
    const double gold = t.user().data.gold;
    int calls = 0;
    m.reqDamage([&] { ++calls; });
    // The info part holds the own rank, the own damage and the awards.
    ASSERT_TRUE(t.w.reply("140202", {{"info", {2, 4500000, {{1, 8, 0, 300}, {1, 9, 0, 10}, {1, 4, 0, 20}}}},
                                     {"rank", {{"赵文", 12, 9000000, 1, 0}}}}));
    EXPECT_EQ(m.d.myDamageRank.text(), "2");
    EXPECT_EQ(m.d.bossRank.text(), "2");
    EXPECT_EQ(m.d.myDamage.text(), "4500000");
    // Here the award's points are added, 50 + 300, because this reply carries no balance, unlike
    // the one on entering.
    EXPECT_DOUBLE_EQ(m.d.myPoint, 350);
    EXPECT_DOUBLE_EQ(t.user().data.gold, gold + 20);
    EXPECT_EQ(loose::size(m.d.bossAward), 3u);
    EXPECT_TRUE(m.d.hadCall140202);
    m.reqDamage([&] { ++calls; });
    // The second call still runs its callback, straight from the data already held, so a screen
    // can rely on being called back.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(t.sentCount("140202"), 1u);
}

TEST(RaidModel, WaveRepliesReplaceTheRecordAndCountThePoints) {
    RaidWorld t;
    RaidViewModel m(t.w.c());
    m.reqIntoCrops({});
    ASSERT_TRUE(t.w.reply("140100", testing_harness::ScreenWorld::fixture("server/140100.json")));
    EXPECT_EQ(m.d.intoCropsData.wave, 3);
    EXPECT_DOUBLE_EQ(m.d.intoCropsData.damage, 120000);
    ASSERT_EQ(m.d.intoCropsData.log.size(), 2u);
    EXPECT_EQ(m.d.intoCropsData.log[1].honorID, 3);
    EXPECT_EQ(m.getServantStatus(1, RaidViewModel::kWaveView), client::SortieList::kRestorable);
    m.d.myPoint = 10;
    const double money = t.user().data.money;
    // The arguments are the wave and then the servant; swapped, the two checks below would fail.
    m.reqAttackCrops(3, 2, {});
    const json sent = t.w.sent("140101");
    EXPECT_EQ(sent.value("legionID", 0), 3);
    EXPECT_EQ(sent.value("servantID", 0), 2);
    ASSERT_TRUE(t.w.reply("140101", {{"info", {3, 250000, {{1, 1, 1}, {2, 1, 1}}, json::array()}},
                                     {"result", {0, 15, {{1, 2, 0, 400}}}}}));
    // The attack's 15 points come on top of the 10, and the money in the award goes to the user's
    // record.
    EXPECT_DOUBLE_EQ(m.d.myPoint, 25);
    EXPECT_DOUBLE_EQ(t.user().data.money, money + 400);
    EXPECT_DOUBLE_EQ(m.d.intoCropsData.damage, 250000);
    EXPECT_EQ(m.isBattle(RaidViewModel::kWaveView).size(), 2u);
    // Wave 3 of the fixture has 300000 hit points.
    const auto o = m.adkValue(2, 3);
    EXPECT_DOUBLE_EQ(o.flag, 0);
    EXPECT_DOUBLE_EQ(o.damage, 250000);
    EXPECT_NEAR(o.percent, 50000.0 / 300000 * 100, 1e-9);
    // Set by hand, to see the same record as a fallen wave: the damage becomes the wave's full
    // 300000 and nothing is left.
    m.d.attackCropsData.attackResult.flag = 1;
    const auto fell = m.adkValue(2, 3);
    EXPECT_DOUBLE_EQ(fell.flag, 1);
    EXPECT_DOUBLE_EQ(fell.damage, 300000);
    EXPECT_DOUBLE_EQ(fell.percent, 0);
    // A wave without hit points divides by nothing.
    raid_test::putTable(t.w.c(), "9038", json::array());
    // The flag goes back to 0, because a fallen wave reports 0 % anyway and would hide the
    // division by zero that this checks.
    m.d.attackCropsData.attackResult.flag = 0;
    EXPECT_DOUBLE_EQ(m.adkValue(2, 3).percent, 0);
}

TEST(RaidModel, TheStagesRestoreWithTheirOwnAttackType) {
    RaidWorld t;
    RaidViewModel m(t.w.c());
    // The type is sent with a restore request and tells the server which stage the servant returns
    // to.
    EXPECT_EQ(m.sortieList(RaidViewModel::kWaveView).attackType(), 2);
    EXPECT_EQ(m.sortieList(RaidViewModel::kBossView).attackType(), 3);
    EXPECT_EQ(m.sortieList(RaidViewModel::kWaveView).orderKey(), "raidViewUpDown");
}

// Three unlocked servants of growing fight value; the others locked.
struct Three {
    RaidWorld t;
    std::vector<client::ServantModel*> s;
    Three() {
        // All are locked first, so that no servant outside the chosen three can turn up in a
        // suggestion.
        for (auto& [id, sv] : t.user().data.servants) sv->isLock = 1;
        std::vector<client::ServantModel*> all;
        for (auto& [id, sv] : t.user().data.servants) all.push_back(sv.get());
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->getFightValue() < b->getFightValue(); });
        // Takes a servant only if it is stronger than the last one taken. Without ties the weakest
        // and the strongest are unambiguous.
        for (auto* sv : all)
            if (s.empty() || sv->getFightValue() > s.back()->getFightValue()) s.push_back(sv);
        // The data must hold at least three different fight values, since resize() would fill up a
        // shorter list with null pointers.
        s.resize(3);
        for (auto* sv : s) sv->isLock = 0;
    }
    void wave(double power, double damage) {
        // One row, so wave 1 is the whole table, and the hit points to finish are power - damage.
        raid_test::putTable(t.w.c(), "9038", json::array({{1, "第一波", power}}));
        m.d.intoCropsData.damage = damage;
    }
    // Declared after t, which it is built from; members are initialised in that order. It also
    // exists before the constructor body changes the locks, so it has to read them when asked.
    RaidViewModel m{t.w.c()};
};

TEST(RaidModel, TheSuggestionIsTheWeakestServantThatFinishesTheWave) {
    Three x;
    const double a = x.s[0]->getFightValue(), b = x.s[1]->getFightValue(), c = x.s[2]->getFightValue();
    ASSERT_LT(a, b);
    ASSERT_LT(b, c);
    struct Case {
        double power, damage;
        int upDown;
        int64_t expected;
    };
    // With b + 100 hit points and 100 dealt, exactly b remain, and a servant of value b is enough.
    // The sort order plays no part while somebody can finish the wave; at c + 1 nobody can, and it
    // picks the strongest for 0 or the weakest for 1.
    for (const Case& k : {Case{b + 100, 100, 0, x.s[1]->servantID}, Case{b, 0, 1, x.s[1]->servantID},
                          Case{a, 0, 0, x.s[0]->servantID}, Case{c + 1, 0, 0, x.s[2]->servantID},
                          Case{c + 1, 0, 1, x.s[0]->servantID}}) {
        x.wave(k.power, k.damage);
        x.m.d.upDown = k.upDown;
        EXPECT_EQ(x.m.getNotCombat(RaidViewModel::kWaveView, 1), std::vector<int64_t>{k.expected}) << k.power;
    }
    // The boss stage has no wave: the strongest, or the weakest.
    x.m.d.upDown = 0;
    EXPECT_EQ(x.m.getNotCombat(RaidViewModel::kBossView).front(), x.s[2]->servantID);
    x.m.d.upDown = 1;
    EXPECT_EQ(x.m.getNotCombat(RaidViewModel::kBossView).front(), x.s[0]->servantID);
    // A servant that has fought is no candidate; with none left the suggestion is 0.
    x.m.d.servantInfo.assign(json::array({{x.s[0]->servantID, 1, 1}}));
    // The order is still ascending, so with the weakest gone the middle one follows.
    EXPECT_EQ(x.m.getNotCombat(RaidViewModel::kBossView).front(), x.s[1]->servantID);
    x.m.d.servantInfo.assign(
        json::array({{x.s[0]->servantID, 1, 1}, {x.s[1]->servantID, 2, 1}, {x.s[2]->servantID, 1, 1}}));
    // The list is never empty: callers take front() without a check, so "nobody" is a single 0.
    EXPECT_EQ(x.m.getNotCombat(RaidViewModel::kBossView), std::vector<int64_t>{0});
    // An empty legion table: no hit points to finish, no crash.
    raid_test::putTable(x.t.w.c(), "9038", json::array());
    // All three are still marked in the boss stage's list. That the wave stage offers one shows
    // that each stage keeps its own.
    EXPECT_NE(x.m.getNotCombat(RaidViewModel::kWaveView, 1).front(), 0);
}

TEST(RaidModel, TheSortOrderIsReadFromAndWrittenToTheSaveFile) {
    RaidWorld t;
    // Written before the model is made, because the constructor reads the order.
    t.w.c().storageData->data["UserData"]["raidViewUpDown"] = 1;
    RaidViewModel m(t.w.c());
    EXPECT_EQ(m.d.upDown, 1);
    m.toggleUpDown();
    EXPECT_EQ(m.d.upDown, 0);
    EXPECT_EQ(t.w.c().storageData->data["UserData"]["raidViewUpDown"], 0);
    // A second model sees the new order, so the toggle went to the shared save data and not just
    // to the first model.
    EXPECT_EQ(RaidViewModel(t.w.c()).d.upDown, 0);
}

}  // namespace
