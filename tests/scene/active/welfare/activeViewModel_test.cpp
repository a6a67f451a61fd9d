// The welfare hall model: the enter mapping and the tab list with its gates and order.
#include "scene/active/welfare/welfareHallWorld.hpp"

namespace {

using namespace welfare_hall_test;

// The first sign entry is the count of days signed and the second tells whether today is done.
// Unsigned, today is the next day, so [5, 0] gives day 6; signed, [5, 1] stays at 5. Numbers sent
// as text are converted, and an empty or null entry counts as 0 days unsigned, which gives day 1.
TEST(WelfareHallModel, MappingRaisesTheDayUntilSignedAndIsRepeatable) {
    struct Case {
        json sign;
        int64_t curDay, isSign;
    };
    for (const Case& c : {Case{json::array({5, 0}), 6, 0}, Case{json::array({5, 1}), 5, 1},
                          Case{json::array({"7", "1"}), 7, 1}, Case{json::array({}), 1, 0}, Case{nullptr, 1, 0}}) {
        HallWorld t;
        const json reply = {{"info", info(c.sign, json::array({3, "1"}))}};
        // The same reply is mapped twice to prove that the day is worked out from the reply and
        // not raised on the stored value: [5, 0] must give 6 again, not 7. The stored info has to
        // stay equal to the reply for the same reason.
        for (int twice = 0; twice < 2; ++twice) {
            t.m->mappingEnter(reply);
            EXPECT_EQ(t.m->d.curDay, c.curDay) << c.sign;
            EXPECT_EQ(t.m->d.isSign, c.isSign) << c.sign;
            EXPECT_EQ(t.m->d.buttonSort, (std::vector<int64_t>{3, 1}));
            EXPECT_EQ(t.m->d.activeInfo, reply["info"]);
        }
    }
}

TEST(WelfareHallModel, DefaultsAndTheEnterRequest) {
    HallWorld t;
    // Before any reply curDay is 8, which differs from the 1 that a reply without sign data
    // produces below.
    EXPECT_EQ(t.m->d.curDay, 8);
    EXPECT_EQ(t.m->d.isSign, 0);
    EXPECT_TRUE(t.m->getButtonPath().empty());
    json got;
    t.m->reqEnter([&got](const json& r) { got = r; });
    EXPECT_EQ(t.w.sent("090000")["guid"], t.user().data.guid);
    const json reply = testing_harness::ScreenWorld::fixture("server/090000.json");
    ASSERT_TRUE(t.w.reply("090000", reply));
    EXPECT_EQ(got, reply);
    EXPECT_FALSE(t.m->d.buttonSort.empty());
    // Short or missing: the defaults of the mapping, never a crash.
    for (const json& bad : {json::object(), json({{"info", "x"}}), json({{"info", json::array({1})}})}) {
        t.m->mappingEnter(bad);
        EXPECT_TRUE(t.m->d.buttonSort.empty());
        EXPECT_EQ(t.m->d.curDay, 1);
        EXPECT_TRUE(t.m->getButtonPath().empty());
        // With no tabs at all the order is still 1, since positions count from 1 and the first tab
        // is the fallback.
        EXPECT_EQ(t.m->getActiveOrder(3), 1u);
        EXPECT_EQ(t.m->cardEnd(3), 0);
        EXPECT_EQ(t.m->firstChargeMark(), 0);
    }
}

// One row of the table below: the server's tab order, an optional change to the world, and the
// types expected to remain, in order.
struct PathCase {
    const char* name;
    json sort;
    std::function<void(HallWorld&)> set;
    std::vector<int64_t> types;
};

class ButtonPath : public testing::TestWithParam<PathCase> {};

TEST_P(ButtonPath, GatesAndOrder) {
    const PathCase& c = GetParam();
    HallWorld t;
    // Runs before the order is mapped, so the gates are set by the time the list is built. The
    // check is needed because calling an empty std::function throws.
    if (c.set) c.set(t);
    t.sort(c.sort);
    EXPECT_EQ(t.types(), c.types);
}

// Types 1 to 14 are known; 0, 15, -1 and "x" vanish without leaving a gap, while a type sent twice
// gives two tabs. With nothing locked, only the first 14 moves to the end, so [14, 1, 14, 3]
// becomes 1, 14, 3, 14. The names become part of the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPath,
    testing::Values(
        PathCase{"allShownInServerOrder", json::array({14, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), nullptr,
                 {14, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        PathCase{"noMonthCardWithoutThree", json::array({1, 2, 13}), nullptr, {1, 2, 13}},
        PathCase{"aTypeTwiceGivesTwoTabs", json::array({1, 3, 3}), nullptr, {1, 3, 3}},
        PathCase{"unknownNumbersAddNothing", json::array({0, 15, -1, "x", 6}), nullptr, {6}},
        PathCase{"numbersAsText", json::array({"6", "1"}), nullptr, {6, 1}},
        PathCase{"welfareOffHidesSevenAndEight", allTypes(), [](HallWorld& t) { t.user().data.isOpenWelfare = 0; },
                 {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}},
        PathCase{"firstChatOffHidesTwo", json::array({1, 2}), [](HallWorld& t) { t.user().data.isFirstChat = 0; }, {1}},
        PathCase{"vipOffHidesFour", json::array({4, 7}), [](HallWorld& t) { t.user().data.isVip = 0; }, {7}},
        PathCase{"groupOffHidesFive", json::array({5, 6}), [](HallWorld& t) { t.user().data.isOpenJoinGroup = 0; }, {6}},
        PathCase{"exceptedChannelHidesFive", json::array({5, 6}),
                 [](HallWorld& t) {
                     // The running channel has to appear in the route's exceptChannel list for tab
                     // 5 to go. The group switch is left alone, so the channel by itself is
                     // enough.
                     t.c().runtimeData->channel = [] { return json("c9"); };
                     t.c().runtimeData->data.routeData = {{"other", {{"exceptChannel", json::array({"c9"})}}}};
                 },
                 {6}},
        PathCase{"yearCardOffHidesThirteen", json::array({3, 13}), [](HallWorld& t) { t.user().data.isOpenYearCard = 0; }, {3}},
        // Only a switch equal to 0 closes its gate.
        PathCase{"absentSwitchesShow", json::array({2, 4, 5, 7, 13}),
                 [](HallWorld& t) {
                     // A default Switch stands for a value the server did not send, which must not
                     // be read as 0.
                     auto& p = t.user().data;
                     p.isFirstChat = p.isVip = p.isOpenJoinGroup = p.isOpenWelfare = p.isOpenYearCard = Switch{};
                 },
                 {2, 4, 5, 7, 13}},
        PathCase{"otherSwitchValuesShow", json::array({2, 13}),
                 [](HallWorld& t) { t.user().data.isFirstChat = t.user().data.isOpenYearCard = 2; }, {2, 13}},
        PathCase{"nothingLockedMovesFourteenLast", json::array({14, 1, 14, 3}),
                 [](HallWorld& t) { t.unlocks(json::array({unlockRow(1, 1, 0)})); }, {1, 14, 3, 14}},
        PathCase{"somethingLockedKeepsFourteen", json::array({14, 1, 3}), nullptr, {14, 1, 3}},
        PathCase{"noVisibleTab", json::array({15, 0}), nullptr, {}}),
    [](const auto& i) { return std::string(i.param.name); });

// A tab is its type, title image, tier and dot image, compared as a whole. Types 4, 7 and 12 carry
// tiers 3, 2 and 8 and the others here carry 1. An empty dot path means no dot, as for types 3 and
// 14.
TEST(WelfareHallModel, TabRecordsCarryTitleTierAndDot) {
    HallWorld t;
    t.sort(json::array({1, 3, 4, 7, 12, 14}));
    const auto tabs = t.m->getButtonPath();
    ASSERT_EQ(tabs.size(), 6u);
    const std::string red = "assets/image/other/red.png";
    EXPECT_EQ(tabs[0], (ActiveViewModel::Tab{1, "assets/image/title/title28.png", 1, red}));
    EXPECT_EQ(tabs[1], (ActiveViewModel::Tab{3, "assets/image/title/title32.png", 1, ""}));
    EXPECT_EQ(tabs[2], (ActiveViewModel::Tab{4, "assets/image/title/title138.png", 3, red}));
    EXPECT_EQ(tabs[3], (ActiveViewModel::Tab{7, "assets/image/title/title137.png", 2, red}));
    EXPECT_EQ(tabs[4], (ActiveViewModel::Tab{12, "assets/image/title/title151.png", 8, red}));
    EXPECT_EQ(tabs[5], (ActiveViewModel::Tab{14, "assets/image/title/title167.png", 1, ""}));
}

TEST(WelfareHallModel, GroupTitleFollowsGameIdThenAccount) {
    struct Case {
        double gameID;
        json account;
        const char* title;
    };
    // The game id is looked at first: 2003 gives the same title with or without an account. For
    // another id the account in info entry 9 decides, and an empty text counts the same as none.
    for (const Case& c : {Case{2003, "公众号", "facebook1.png"}, Case{2003, nullptr, "facebook1.png"},
                          Case{1001, "公众号", "title187.png"}, Case{1001, "", "title116.png"}, Case{1001, nullptr, "title116.png"}}) {
        HallWorld t;
        t.c().liblua->getGameID = [g = c.gameID] { return g; };
        json i = info(json::array({1, 1}), json::array({5}));
        // Removes the entry instead of storing null, so the model meets info without an account.
        // Erasing past the end throws, so info() has to build at least ten entries.
        if (c.account.is_null()) i.erase(9);
        else i[9] = c.account;
        t.m->mappingEnter({{"info", i}});
        ASSERT_EQ(t.m->getButtonPath().size(), 1u);
        EXPECT_EQ(t.m->getButtonPath()[0].title, std::string("assets/image/title/") + c.title) << c.gameID << c.account;
    }
}

TEST(WelfareHallModel, ActiveOrderFindsTheFirstVisibleTabElseOne) {
    HallWorld t;
    // Hiding 13 closes the gap it leaves: the visible tabs are 1, 6, 3, 6. So 3 is third and not
    // fourth, and 6 is found at its first place, 2.
    t.user().data.isOpenYearCard = 0;
    t.sort(json::array({1, 6, 13, 3, 6}));
    // A hidden type is treated like an unknown one and falls back to 1. That result alone does not
    // tell whether the tab was found first or not found at all.
    EXPECT_EQ(t.m->getActiveOrder(13), 1u);
    EXPECT_EQ(t.m->getActiveOrder(3), 3u);
    EXPECT_EQ(t.m->getActiveOrder(6), 2u);
    // The type may come as text and is matched by its number.
    EXPECT_EQ(t.m->getActiveOrder("3"), 3u);
    EXPECT_EQ(t.m->getActiveOrder(0), 1u);
    EXPECT_EQ(t.m->getActiveOrder(nullptr), 1u);
    EXPECT_EQ(t.m->getActiveOrder(9), 1u);
}

}  // namespace
