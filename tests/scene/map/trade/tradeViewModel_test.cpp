// The trade model: its defaults, the mapping of a reply (a win read from the city
// moving), the five commands and their reply steps, the cost list kept until the next
// battle, and the data the screens draw from: route geometry, outcome classes and coin
// places.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "client/util/loose.hpp"
#include "harness/caseName.hpp"
#include "tradeWorld.hpp"

namespace {

using json = nlohmann::json;
using client::TradeViewModel;
using trade_test::fixture;
using trade_test::TradeWorld;

// The model shares the world's client, so replies fed through w reach it and its changes to the
// user show in user(). The base is built before m, which is why w can be used in the initialiser.
struct ModelWorld : TradeWorld {
    TradeViewModel m{w.c()};
};

// An enter reply with three values to vary, at indexes 0 (city), 5 (score) and 6 (silver). The
// model finds gains, spending and a win by comparing them with what the previous mapping left, so
// tests map twice with this.
json info(int64_t city, double score, double silver) {
    return {{"info", {city, 3, 0, 30, 0, score, silver, json::array({{2, 1, 0, 1}})}}};
}

TEST(TradeModel, StartsFromItsDefaults) {
    ModelWorld t;
    const auto& d = t.m.d;
    EXPECT_EQ(d.curMap, 1);
    EXPECT_EQ(d.score, 1);
    EXPECT_EQ(d.hisMaxMapNum, 0);
    EXPECT_EQ(d.oneKeyNeedWave, 0);
    EXPECT_EQ(d.maxMapNum, 0);
    EXPECT_EQ(d.myScore, 0);
    EXPECT_EQ(d.myMoney, 0);
    EXPECT_TRUE(d.nextAward.empty());
    EXPECT_EQ(d.isWin, 1);
    EXPECT_EQ(d.awardScore, 0);
    EXPECT_EQ(d.useMoney, 0);
    EXPECT_TRUE(d.awardWin.empty());
    EXPECT_EQ(d.refTime, 0);
    EXPECT_FALSE(d.oneKeyData.has_value());
    EXPECT_TRUE(t.m.hasReqEnter());
}

TEST(TradeModel, TheFirstMappingTakesEveryPositionAndTheDayBoundary) {
    ModelWorld t;
    t.m.mappingEnter(fixture("100400"));
    const auto& d = t.m.d;
    EXPECT_EQ(d.curMap, 10);
    EXPECT_EQ(d.score, 9);
    EXPECT_EQ(d.oneKeyNeedWave, 30);
    EXPECT_EQ(d.myScore, 900);
    EXPECT_EQ(d.myMoney, 1000000);
    EXPECT_EQ(d.nextAward.size(), 3u);
    // From the defaults: the whole score gained, minus the silver spent, a win unless city 1.
    EXPECT_EQ(d.awardScore, 900);
    EXPECT_EQ(d.useMoney, -1000000);
    EXPECT_EQ(d.isWin, 1);
    EXPECT_EQ(d.refTime, t.w.c().timelib->get24Sec());
    ModelWorld one;
    one.m.mappingEnter(fixture("100400_city1"));
    // City 1 equals the default curMap of 1, so the model sees no move and reads no win; the
    // fixture above moved it from 1 to 10 and gave isWin 1.
    EXPECT_EQ(one.m.d.isWin, 0);
}

TEST(TradeModel, ALossKeepsTheCityAndStillUpdatesSilverScoreAndSpending) {
    ModelWorld t;
    t.m.mappingEnter(info(10, 900, 1000000));
    // Compared with the mapping before: the city stays 10, so no win; 905 - 900 gives an award of
    // 5, and 1000000 - 960000 gives 40000 spent.
    t.m.mappingEnter(info(10, 905, 960000));
    EXPECT_EQ(t.m.d.isWin, 0);
    EXPECT_EQ(t.m.d.curMap, 10);
    EXPECT_EQ(t.m.d.myMoney, 960000);
    EXPECT_EQ(t.m.d.myScore, 905);
    EXPECT_EQ(t.m.d.awardScore, 5);
    EXPECT_EQ(t.m.d.useMoney, 40000);
    // Moving from 10 to 11 is enough for a win, even straight after a loss, as isWin is worked out
    // again for each reply with info.
    t.m.mappingEnter(info(11, 1000, 950000));
    EXPECT_EQ(t.m.d.isWin, 1);
    EXPECT_EQ(t.m.d.curMap, 11);
}

TEST(TradeModel, AReplyWithoutInfoChangesOnlyTheRefreshTime) {
    ModelWorld t;
    t.m.mappingEnter(info(10, 900, 1000000));
    t.m.d.refTime = 5;
    // Packing the six fields into one JSON array lets a single comparison cover them all after
    // each reply.
    const json before = {t.m.d.curMap, t.m.d.myScore, t.m.d.myMoney, t.m.d.isWin, t.m.d.awardScore, t.m.d.useMoney};
    for (const json& r : {json::object(), json{{"info", "x"}}, json(nullptr)}) {
        // Reset on each pass, so the check below cannot succeed on the time that an earlier reply
        // wrote.
        t.m.d.refTime = 5;
        t.m.mappingEnter(r);
        EXPECT_EQ(json({t.m.d.curMap, t.m.d.myScore, t.m.d.myMoney, t.m.d.isWin, t.m.d.awardScore, t.m.d.useMoney}),
                  before);
        EXPECT_EQ(t.m.d.refTime, t.w.c().timelib->get24Sec());
    }
}

TEST(TradeModel, NumbersSentAsTextReadAsNumbers) {
    ModelWorld t;
    // Seven entries where the other replies have eight. Index 2 fills hisMaxMapNum, 4 maxMapNum
    // and 6 myMoney; the award list would be at index 7 and must come out empty rather than fail.
    t.m.mappingEnter({{"info", {"12", "3", "1", "30", "40", "700", "123456"}}});
    EXPECT_EQ(t.m.d.curMap, 12);
    EXPECT_EQ(t.m.d.hisMaxMapNum, 1);
    EXPECT_EQ(t.m.d.maxMapNum, 40);
    EXPECT_EQ(t.m.d.myMoney, 123456);
    EXPECT_TRUE(t.m.d.nextAward.empty());  // [8] absent
}

TEST(TradeModel, AFightSendsTheCityAndAppliesItsAwardsWhateverTheOutcome) {
    for (const char* reply : {"100401", "100401_loss"}) {
        ModelWorld t;
        t.m.mappingEnter(fixture("100400"));
        // Filled by hand so that the fight has a cost list to drop; it would otherwise be unset
        // from the start and the check below would prove nothing.
        t.m.d.oneKeyData = std::vector<double>{1, 2};
        // A user without this prop has no entry, which counts as 0. The number is read before the
        // request because the reply step adds the awards to the user.
        const double prop1 = t.user().prop(1) ? t.user().prop(1)->number : 0;
        json got;
        t.m.reqFight(10, [&](const json& r) { got = r; });
        const json sent = t.w.sent("100401");
        EXPECT_EQ(sent.value("tradeID", 0), 10);
        ASSERT_TRUE(t.w.reply("100401", fixture(reply)));
        const json canned = fixture(reply);
        EXPECT_FALSE(got.is_null());
        EXPECT_EQ(t.user().data.money, canned["info"][6].get<double>()) << reply;
        EXPECT_FALSE(t.m.d.oneKeyData.has_value());
        EXPECT_EQ(t.m.d.awardWin, canned["pkInfo"][1]);
        double gained = 0;
        // In an award row index 1 is the prop and index 3 the amount. The amounts are summed
        // because one prop may fill several rows.
        for (const json& a : canned["pkInfo"][1])
            if (a[1] == 1) gained += a[3].get<double>();
        EXPECT_EQ(t.user().prop(1) ? t.user().prop(1)->number : 0, prop1 + gained) << reply;
        EXPECT_EQ(t.m.d.isWin, std::string(reply) == "100401" ? 1 : 0);
    }
}

TEST(TradeModel, AFightWithoutBattleInfoChangesNothingButTheCostList) {
    ModelWorld t;
    t.m.mappingEnter(fixture("100400"));
    t.m.reqFight(10, {});
    ASSERT_TRUE(t.w.reply("100401", json::object()));
    // The entry mapping had set isWin to 1 by moving from city 1 to 10. A fight must bring it down
    // to 0 when info is absent, while a plain mapping without info leaves it as it was.
    EXPECT_EQ(t.m.d.isWin, 0);  // the city did not move: no win
    EXPECT_EQ(t.m.d.curMap, 10);
    EXPECT_EQ(t.user().data.money, 1000000);
    EXPECT_TRUE(t.m.d.awardWin.empty());
}

TEST(TradeModel, TheCostListIsAskedOnceUntilTheNextBattle) {
    ModelWorld t;
    t.m.mappingEnter(fixture("100400_oneKey"));
    int called = 0;
    t.m.reqEnterOneKey([&] { ++called; });
    ASSERT_TRUE(t.w.reply("100402", fixture("100402")));
    // No reply is fed for this press, so the callback can run only from the kept list: two calls,
    // one request.
    t.m.reqEnterOneKey([&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(t.sentCount("100402"), 1u);
    ASSERT_TRUE(t.m.d.oneKeyData.has_value());
    EXPECT_EQ(t.m.d.oneKeyData->size(), 5u);
    // A battle drops it: the next press asks again.
    t.m.reqFight(12, {});
    // A lost battle is used here on purpose of the rule: the list goes whatever the outcome, so
    // the next press sends a second 100402.
    ASSERT_TRUE(t.w.reply("100401", fixture("100401_loss")));
    t.m.reqEnterOneKey([&] { ++called; });
    EXPECT_EQ(t.sentCount("100402"), 2u);
}

TEST(TradeModel, AnEmptyCostListToastsAndIsNotAskedAgain) {
    ModelWorld t;
    int called = 0;
    t.m.reqEnterOneKey([&] { ++called; });
    ASSERT_TRUE(t.w.reply("100402", fixture("100402_empty")));
    EXPECT_TRUE(t.hasText("银两不足一键通商！"));
    // The empty list counts as an answer, unlike a list not asked for yet: this press sends
    // nothing, and the callback runs for neither press.
    t.m.reqEnterOneKey([&] { ++called; });
    EXPECT_EQ(called, 0);
    EXPECT_EQ(t.sentCount("100402"), 1u);
}

TEST(TradeModel, CostsSentAsTextAreNumbers) {
    ModelWorld t;
    t.m.reqEnterOneKey({});
    ASSERT_TRUE(t.w.reply("100402", {{"info", {"100", 250, "x"}}}));
    ASSERT_TRUE(t.m.d.oneKeyData.has_value());
    // Text is converted and an unreadable entry becomes 0 instead of being dropped. The list keeps
    // its length, which matters because a cost is found by its place: the first entry belongs to
    // the current city, the next to the one after.
    EXPECT_EQ(*t.m.d.oneKeyData, (std::vector<double>{100, 250, 0}));
}

TEST(TradeModel, AOneKeyRunMergesItsAwardsAndCountsTheCitiesAdvanced) {
    ModelWorld t;
    t.m.mappingEnter(fixture("100400_oneKey"));
    t.m.d.oneKeyData = std::vector<double>{1};
    const double prop1 = t.user().prop(1) ? t.user().prop(1)->number : 0;
    int64_t advanced = -1;
    t.m.reqOneKeyFight(16, [&](int64_t n) { advanced = n; });
    EXPECT_EQ(t.w.sent("100403").value("levelNum", 0), 16);
    ASSERT_TRUE(t.w.reply("100403", fixture("100403")));
    // The run starts at city 12 and the reply puts the player at 16, so 16 - 12 = 4 cities are
    // counted.
    EXPECT_EQ(advanced, 4);
    EXPECT_EQ(t.m.d.awardWin.size(), 3u);  // prop 1 twice merged into one
    // The merged row is looked up by its prop number, so the order of the merged list is left
    // open.
    for (const json& a : t.m.d.awardWin)
        if (a[1] == 1) {
            EXPECT_EQ(a[3], 3);
        }
    EXPECT_EQ(t.user().prop(1)->number, prop1 + 3);
    EXPECT_EQ(t.user().data.money, 850000);
    EXPECT_FALSE(t.m.d.oneKeyData.has_value());
    // A run that does not move the city calls back with 0.
    t.m.reqOneKeyFight(16, [&](int64_t n) { advanced = n; });
    // The same reply again: the model already stands at 16, so 16 - 16 = 0. As advanced still held
    // 4, the 0 also shows that the callback ran.
    ASSERT_TRUE(t.w.reply("100403", fixture("100403")));
    EXPECT_EQ(advanced, 0);
}

TEST(TradeModel, TheRankingGoesToTheCallerAsSent) {
    ModelWorld t;
    json got;
    t.m.reqRank([&](const json& r) { got = r; });
    ASSERT_TRUE(t.w.reply("100404", fixture("100404")));
    EXPECT_EQ(got["tradeRank"].size(), 5u);
    // The ranking needs no enter request first, and building the model sends nothing by itself.
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"100404"});
}

TEST(TradeModel, TheDayHasTurnedOnceTheRefreshTimeIsNotLater) {
    ModelWorld t;
    // refTime starts at 0, which the clock has long passed, so an unmapped model counts as out of
    // date.
    EXPECT_TRUE(t.m.dayTurned());  // never mapped
    t.m.mappingEnter(fixture("100400"));
    EXPECT_FALSE(t.m.dayTurned());
    t.w.c().timelib->setCurTime(t.m.d.refTime - 1);
    EXPECT_FALSE(t.m.dayTurned());
    // The bound is inclusive: one second earlier the day still holds, at refTime itself it has
    // turned.
    t.w.c().timelib->setCurTime(t.m.d.refTime);
    EXPECT_TRUE(t.m.dayTurned());
}

TEST(TradeModel, TheCityRowIsFoundInShortTablesAndTablesWithRowsMissing) {
    ModelWorld t;
    json rows = trade_test::cityRows(30);
    rows.erase(rows.begin() + 4);  // city 5 gone: city 6 sits at index 5
    trade_test::putCities(t.w.c(), rows);
    // The lookup has to go by levelNum and not by position. With city 5 removed, position 4
    // counted from zero holds city 6, so a positional lookup would return the wrong city instead
    // of null.
    EXPECT_TRUE(t.m.city(5).is_null());
    EXPECT_EQ(loose::integer(loose::get(t.m.city(6), "levelNum")), 6);
    EXPECT_EQ(loose::integer(loose::get(t.m.city(30), "levelNum")), 30);
    // Numbers beyond the table, zero and negative ones give null, so callers can ask for a city
    // without checking the range first.
    EXPECT_TRUE(t.m.city(31).is_null());
    EXPECT_TRUE(t.m.city(0).is_null());
    EXPECT_TRUE(t.m.city(-3).is_null());
}

// ---------------------------------------------------------------- classes

struct ClassCase {
    // Used as the suffix of the test's name, so it must be unique in its suite and made of letters
    // and digits.
    const char* name;
    bool won;
    double my, e;
    int status;
    int64_t myMs, cityMs;
};
class TradeClasses : public ::testing::TestWithParam<ClassCase> {};

TEST_P(TradeClasses, PickTheAnimationAndTheCounterTimes) {
    const ClassCase& c = GetParam();
    // The computed class is passed on to counterMs, so the two functions are checked as a chain,
    // as well as each against its own expected value.
    const int s = TradeViewModel::getAnimationsStatus(c.won, c.my, c.e);
    EXPECT_EQ(s, c.status);
    const auto ms = TradeViewModel::counterMs(s);
    EXPECT_EQ(ms[0], c.myMs);
    EXPECT_EQ(ms[1], c.cityMs);
}

// Classes 1 and 2 are a clear and a narrow win, 3 and 4 a clear and a narrow loss. Clear means
// that the winning side has at least a tenth more silver: 1100 against 1000 is clear, 1099 is not,
// and 73700 against 67000 meets the bound exactly. A loss with 5000 against 1000 is narrow, since
// the winner had less. The winner's counter runs longer in each class.
INSTANTIATE_TEST_SUITE_P(
    All, TradeClasses,
    ::testing::Values(ClassCase{"WinWithTenthMoreIsClear", true, 1100, 1000, 1, 2690, 2120},
                      ClassCase{"WinWithTenthMoreOfOddSilverIsClear", true, 73700, 67000, 1, 2690, 2120},
                      ClassCase{"WinWithLessIsNarrow", true, 1099, 1000, 2, 3000, 2400},
                      ClassCase{"WinOnEqualSilverIsNarrow", true, 1000, 1000, 2, 3000, 2400},
                      ClassCase{"LossAgainstTenthMoreIsClear", false, 1000, 1100, 3, 2120, 2690},
                      ClassCase{"LossOnEqualSilverIsNarrow", false, 1000, 1000, 4, 2400, 3000},
                      ClassCase{"LossWithMoreSilverIsNarrow", false, 5000, 1000, 4, 2400, 3000}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- geometry

TEST(TradeGeometry, TheRouteDataIsComplete) {
    EXPECT_EQ(TradeViewModel::getCityPoint().size(), 20u);
    const auto& legs = TradeViewModel::getBoatTravelInfo();
    // One leg more than there are city places: leg 0 is the arrival at city 1, and leg n sails on
    // from place n. ASSERT protects the fixed indexes used below.
    ASSERT_EQ(legs.size(), 21u);
    size_t segments = 0, climbs = 0;
    for (const auto& leg : legs) {
        EXPECT_FALSE(leg.empty());
        segments += leg.size();
        for (const auto& s : leg) {
            // Adds 1 for a segment that also scrolls the route and 0 for others. The two found are
            // the first segment of leg 10 and the fourth of leg 20, where the view moves up one
            // screen.
            climbs += s.isMoveMap;
            EXPECT_EQ(s.angle, 0);
            EXPECT_EQ(s.objAngle, 0);
        }
    }
    EXPECT_EQ(segments, 38u);
    EXPECT_EQ(climbs, 2u);
    EXPECT_TRUE(legs[10][0].isMoveMap);
    EXPECT_TRUE(legs[20][3].isMoveMap);
    const auto& frames = TradeViewModel::getBoatSheetInfo();
    EXPECT_STREQ(frames[0].name, "0");
    EXPECT_EQ(frames[0].height, 69);
    EXPECT_EQ(frames[4].x, 41);
}

TEST(TradeGeometry, LegTimesAreSevenMillisecondsAPoint) {
    const auto& legs = TradeViewModel::getBoatTravelInfo();
    // The arrival runs from y 1400 to 1230, so 170 points at 7 ms make 1190 ms.
    EXPECT_EQ(TradeViewModel::segmentMs(legs[0][0]), 1190);
    int64_t leg20 = 0;
    for (const auto& s : legs[20]) leg20 += TradeViewModel::segmentMs(s);
    EXPECT_EQ(leg20, 3429);
    EXPECT_EQ(legs[20].back().objX, 320);
    EXPECT_EQ(legs[20].back().objY, -1440);
}

struct OffsetCase {
    const char* name;
    int64_t curMap;
    double offset, firstBg, secondBg;
};
class TradeOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(TradeOffsets, PlaceTheViewAndTheBackgrounds) {
    const OffsetCase& c = GetParam();
    EXPECT_EQ(TradeViewModel::viewOffset(c.curMap), c.offset);
    const auto bg = TradeViewModel::backgroundCentres(c.curMap);
    EXPECT_EQ(bg[0], c.firstBg);
    EXPECT_EQ(bg[1], c.secondBg);
}

// The view rises 1334 for every ten cities: city 200 gives 19 * 1334 = 25346, while city 1 alone
// starts at -400. The first background belongs to the city's block of twenty, so city 41 has 2 *
// -2668 = -5336. The second is the next block for cities 1 and 21, but the previous one for 41 and
// 200. Numbers outside 1 to 200 are clamped.
INSTANTIATE_TEST_SUITE_P(All, TradeOffsets,
                         ::testing::Values(OffsetCase{"City1ShowsTheHarbour", 1, -400, 0, -2668},
                                           OffsetCase{"City2", 2, 0, 0, -2668},
                                           OffsetCase{"City11", 11, 1334, 0, -2668},
                                           OffsetCase{"City21", 21, 2668, -2668, -5336},
                                           OffsetCase{"City41", 41, 5336, -5336, -2668},
                                           OffsetCase{"City200", 200, 25346, -24012, -21344},
                                           OffsetCase{"City201DrawsAs200", 201, 25346, -24012, -21344},
                                           OffsetCase{"City0DrawsAs1", 0, -400, 0, -2668}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(TradeGeometry, CitiesStandAtTheirPlacesInTheirBlock) {
    EXPECT_EQ(TradeViewModel::cityPlace(1).x, 388);
    EXPECT_EQ(TradeViewModel::cityPlace(1).y, 1229);
    EXPECT_EQ(TradeViewModel::cityPlace(20).y, -1048);
    // City 21 takes the place of city 1, one block of 2668 higher. City 20 still belongs to the
    // first block, so the shift must start after it and not at it.
    EXPECT_EQ(TradeViewModel::cityPlace(21).y, 1229 - 2668);
    EXPECT_EQ(TradeViewModel::cityPlace(35).x, 266);
    EXPECT_EQ(TradeViewModel::getMapY(1334, 21), 1334 - 2668);
    EXPECT_EQ(TradeViewModel::getMapY(1334, 20), 1334);
}

struct AngleCase {
    const char* name;
    TradeViewModel::Point start, end;
    int pose;
    double angle;
};
class TradeAngles : public ::testing::TestWithParam<AngleCase> {};

TEST_P(TradeAngles, TurnTheBoatAlongItsWay) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(TradeViewModel::countCuttingAngle(c.start, c.end, c.pose), c.angle, 1e-9);
}

// The angle is 0 for straight up and grows clockwise, with y pointing down: from (0,0) to (10,10)
// is 90 + 45 = 135. Each pose then adds its own turn: 0 for pose 0, 90 for 1, -90 for 2, 60 for 3
// and -60 for 4.
INSTANTIATE_TEST_SUITE_P(
    All, TradeAngles,
    ::testing::Values(AngleCase{"BowUpStraightUpIs0", {322, 1400}, {322, 1230}, 0, 0},
                      AngleCase{"BowUpToTheRight", {0, 0}, {10, 0}, 0, 90},
                      AngleCase{"BowUpToTheLeft", {0, 0}, {-10, 0}, 0, -90},
                      AngleCase{"BowUpDownwardsRightGetsTheTurnAdded", {0, 0}, {10, 10}, 0, 135},
                      AngleCase{"DiagonalPoseAdds60", {0, 0}, {0, -10}, 3, 60},
                      AngleCase{"OtherDiagonalTakes60", {0, 0}, {0, -10}, 4, -60},
                      AngleCase{"BroadsideTakes90", {0, 0}, {0, -10}, 2, -90},
                      AngleCase{"OtherBroadsideAdds90", {0, 0}, {0, -10}, 1, 90}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- coin places

TEST(TradeCoins, ThirtyPlacesTheLowerTwentyFiveShuffledTheTopFiveLast) {
    ModelWorld t;
    const auto places = t.m.coinPlaces();
    ASSERT_EQ(places.size(), 30u);
    std::set<int> lower;
    bool moved = false;
    for (size_t i = 0; i < 25; ++i) {
        lower.insert(places[i].place);
        // Places count from 1, so an unshuffled entry i would hold i + 1. One entry out of place
        // is enough.
        moved |= places[i].place != static_cast<int>(i) + 1;
    }
    // Twenty-five different whole numbers with lowest 1 and highest 25 can only be 1 to 25, so
    // nothing was lost or doubled by the shuffle.
    EXPECT_EQ(lower.size(), 25u);
    EXPECT_EQ(*lower.begin(), 1);
    EXPECT_EQ(*lower.rbegin(), 25);
    EXPECT_TRUE(moved);
    for (size_t i = 25; i < 30; ++i) EXPECT_EQ(places[i].place, static_cast<int>(i) + 1);
    for (const auto& p : places) {
        EXPECT_GE(p.startDx, -50);
        EXPECT_LE(p.startDx, 50);
        EXPECT_EQ(p.startDx, std::floor(p.startDx));
    }
    // Drawn through the game's generator: the same seed, the same places.
    ModelWorld u;
    // Taken from a new world, because a second call on t would continue its random sequence
    // instead of starting it again.
    const auto again = u.m.coinPlaces();
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(again[i].place, places[i].place);
        EXPECT_EQ(again[i].startDx, places[i].startDx);
    }
    EXPECT_EQ(TradeViewModel::getAdjustPos()[0].x, -65);
    EXPECT_EQ(TradeViewModel::getAdjustPos()[27].y, -73);
}

TEST(TradeCoins, DisruptionOfOrderKeepsEveryEntry) {
    ModelWorld t;
    std::vector<int> one{7};
    // One entry and none are the edge cases, where there is nothing to swap and the list must come
    // back as it was.
    t.m.disruptionOfOrder(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> none;
    t.m.disruptionOfOrder(none);
    EXPECT_TRUE(none.empty());
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    t.m.disruptionOfOrder(many);
    // Checks for six different values and not for a new order, as a shuffle may happen to leave
    // the order alone.
    EXPECT_EQ(std::set<int>(many.begin(), many.end()).size(), 6u);
}

}  // namespace
