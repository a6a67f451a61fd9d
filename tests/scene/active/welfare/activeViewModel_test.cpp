// The welfare hall model: the enter mapping, the tab list with its gates and order, the
// sign-in calendar, the claim tests, the strip's welfare icon, the unlock lists, the three
// claims and the card purchase, and replies that lack what the hall reads.
#include "client/data/clientData.hpp"
#include "scene/active/common/activeWorld.hpp"

namespace {

using namespace active_test;
using client::ActiveViewModel;
using Switch = client::UserModel::Switch;

json info(json sign, json sort) {
    return json::array({json::array({0, 0}), std::move(sign), 0, std::move(sort), 0, "123456", 0, 0,
                        json::array({"粉丝页", "https://example.com/page"}), ""});
}
json allTypes() { return json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}); }
json unlockRow(int64_t id, int64_t cType, double cNum) {
    return {{"id", id}, {"name", "功能" + std::to_string(id)}, {"condition", {{"cType", cType}, {"cNum", cNum}}}, {"text", "简介"}};
}

struct HallWorld : ActiveWorld {
    std::shared_ptr<ActiveViewModel> m = model<ActiveViewModel>("active.activeView");
    HallWorld() {
        welfareOpen();
        user().data.officeLV = 1;
        unlocks(json::array({unlockRow(1, 1, 99)}));  // one feature locked
    }
    void unlocks(json rows) { c().clientData->data["sceneUnlockConfig"] = std::move(rows); }
    void sort(json types) { m->mappingEnter({{"info", info(json::array({1, 1}), std::move(types))}}); }
    std::vector<int64_t> types() {
        std::vector<int64_t> out;
        for (const auto& t : m->getButtonPath()) out.push_back(t.type);
        return out;
    }
    void signRows(size_t n) {
        json rows = json::array();
        for (size_t i = 1; i <= n; ++i) rows.push_back({{"rewardFormat", json::array({json::array({1, 2, 0, i * 100})})}});
        table("signReward", rows);
    }
};

TEST(WelfareHallModel, MappingRaisesTheDayUntilSignedAndIsRepeatable) {
    struct Case {
        json sign;
        int64_t curDay, isSign;
    };
    for (const Case& c : {Case{json::array({5, 0}), 6, 0}, Case{json::array({5, 1}), 5, 1},
                          Case{json::array({"7", "1"}), 7, 1}, Case{json::array({}), 1, 0}, Case{nullptr, 1, 0}}) {
        HallWorld t;
        const json reply = {{"info", info(c.sign, json::array({3, "1"}))}};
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
        EXPECT_EQ(t.m->getActiveOrder(3), 1u);
        EXPECT_EQ(t.m->cardEnd(3), 0);
        EXPECT_EQ(t.m->firstChargeMark(), 0);
    }
}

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
    if (c.set) c.set(t);
    t.sort(c.sort);
    EXPECT_EQ(t.types(), c.types);
}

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
                     t.c().runtimeData->channel = [] { return json("c9"); };
                     t.c().runtimeData->data.routeData = {{"other", {{"exceptChannel", json::array({"c9"})}}}};
                 },
                 {6}},
        PathCase{"yearCardOffHidesThirteen", json::array({3, 13}), [](HallWorld& t) { t.user().data.isOpenYearCard = 0; }, {3}},
        // Only a switch equal to 0 closes its gate.
        PathCase{"absentSwitchesShow", json::array({2, 4, 5, 7, 13}),
                 [](HallWorld& t) {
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
    for (const Case& c : {Case{2003, "公众号", "facebook1.png"}, Case{2003, nullptr, "facebook1.png"},
                          Case{1001, "公众号", "title187.png"}, Case{1001, "", "title116.png"}, Case{1001, nullptr, "title116.png"}}) {
        HallWorld t;
        t.c().liblua->getGameID = [g = c.gameID] { return g; };
        json i = info(json::array({1, 1}), json::array({5}));
        if (c.account.is_null()) i.erase(9);
        else i[9] = c.account;
        t.m->mappingEnter({{"info", i}});
        ASSERT_EQ(t.m->getButtonPath().size(), 1u);
        EXPECT_EQ(t.m->getButtonPath()[0].title, std::string("assets/image/title/") + c.title) << c.gameID << c.account;
    }
}

TEST(WelfareHallModel, ActiveOrderFindsTheFirstVisibleTabElseOne) {
    HallWorld t;
    t.user().data.isOpenYearCard = 0;
    t.sort(json::array({1, 6, 13, 3, 6}));
    EXPECT_EQ(t.m->getActiveOrder(13), 1u);
    EXPECT_EQ(t.m->getActiveOrder(3), 3u);
    EXPECT_EQ(t.m->getActiveOrder(6), 2u);
    EXPECT_EQ(t.m->getActiveOrder("3"), 3u);
    EXPECT_EQ(t.m->getActiveOrder(0), 1u);
    EXPECT_EQ(t.m->getActiveOrder(nullptr), 1u);
    EXPECT_EQ(t.m->getActiveOrder(9), 1u);
}

TEST(WelfareHallModel, CalendarColumnsFollowToday) {
    HallWorld t;
    struct Case {
        int64_t curDay, first, last;
    };
    for (const Case& c : {Case{10, 5, 15}, Case{4, 1, 11}, Case{20, 15, 25}, Case{6, 1, 11}, Case{7, 2, 12}, Case{1, 1, 11}}) {
        t.m->d.curDay = c.curDay;
        EXPECT_EQ(t.m->getItemDay(1), c.first) << c.curDay;
        EXPECT_EQ(t.m->getItemDay(11), c.last) << c.curDay;
        if (c.curDay > 6) {
            EXPECT_EQ(t.m->getItemDay(6), c.curDay);
        }
    }
}

TEST(WelfareHallModel, SignDaysCycleOverTheTable) {
    HallWorld t;
    t.signRows(7);
    const std::pair<int64_t, int64_t> cases[] = {{1, 1}, {7, 7}, {8, 1}, {14, 7}, {15, 1}, {20, 6}};
    for (auto [day, cycle] : cases) EXPECT_EQ(t.m->getSignDay(day), cycle) << day;
    EXPECT_EQ(t.m->getSignAwards(t.m->getSignDay(8)), json::array({json::array({1, 2, 0, 100})}));
    EXPECT_EQ(t.m->getSignAwards(t.m->getSignDay(14)), json::array({json::array({1, 2, 0, 700})}));
    EXPECT_EQ(t.m->getSignAwards(8), json::array());
    EXPECT_EQ(t.m->getSignAwards(0), json::array());
    // No table: no cycle to wrap, no awards.
    t.table("signReward", nullptr);
    EXPECT_EQ(t.m->getSignAwards(t.m->getSignDay(3)), json::array());
}

struct ClaimCase {
    const char* name;
    int64_t type, tier;
    std::function<void(HallWorld&)> set;
    bool can;
};

class ClaimTest : public testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimTest, FollowsTheTabsOwnTypeAndTier) {
    const ClaimCase& c = GetParam();
    HallWorld t;
    t.m->mappingEnter({{"info", info(json::array({3, 0}), allTypes())}});
    t.user().data.vipLV = 3;
    t.user().data.RMB = 10;
    t.user().sceneData.vipWelfare = json::array({2});
    if (c.set) c.set(t);
    EXPECT_EQ(t.m->getIsCanGetAward(c.type, c.tier), c.can);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimTest,
    testing::Values(ClaimCase{"signOpen", 1, 1, nullptr, true},
                    ClaimCase{"signed", 1, 1, [](HallWorld& t) { t.m->d.isSign = 1; }, false},
                    ClaimCase{"firstChargeToppedUpUnclaimed", 2, 1, nullptr, true},
                    ClaimCase{"firstChargeNoTopUp", 2, 1, [](HallWorld& t) { t.user().data.RMB = 0; }, false},
                    ClaimCase{"firstChargeClaimed", 2, 1, [](HallWorld& t) { t.m->d.activeInfo[0][1] = 1; }, false},
                    ClaimCase{"vipTierReachedUnclaimed", 4, 3, nullptr, true},
                    ClaimCase{"vipTierClaimed", 7, 2, nullptr, false},
                    ClaimCase{"vipTierAbove", 8, 4, nullptr, false},
                    ClaimCase{"monthCardNever", 3, 1, nullptr, false},
                    ClaimCase{"groupNever", 5, 1, nullptr, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(WelfareHallModel, StripIconFirstTopUpThenVipSwitchThenLowestTier) {
    struct Case {
        Switch firstChat, vip;
        json flush, claimed;
        int icon;
    };
    for (const Case& c : {Case{1, 1, json::array({-1, 1}), json::array(), -1},
                          Case{1, 1, json::array({5, 0}), json::array(), -1},
                          Case{1, 1, json::array({0, 1}), json::array(), 2},
                          Case{0, 1, json::array({-1, 0}), json::array({2, 3}), 4},
                          Case{1, 0, json::array({0, 1}), json::array(), 0},
                          Case{1, 1, json::array({1, 1}), json::array({2, 3, 4, 5, 6, 7, 8}), 0},
                          Case{1, 1, json::array({1, 1}), json::array({"2", 4}), 3}}) {
        HallWorld t;
        t.user().data.isFirstChat = c.firstChat;
        t.user().data.isVip = c.vip;
        t.user().data.isOpenWelfare = 0;  // a hidden tier tab is still offered
        t.user().data.vipLV = 1;
        t.user().sceneData.firstFlush = c.flush;
        t.user().sceneData.vipWelfare = c.claimed;
        EXPECT_EQ(t.m->isOpenVipIcon(), c.icon) << c.flush << c.claimed;
    }
}

TEST(WelfareHallModel, UnlockListsByConditionType) {
    HallWorld t;
    auto& p = t.user().data;
    p.officeLV = 5;
    p.map = json::array({0, 3, 0, 0});
    p.isHadAdultChild = 1;
    const double servants = static_cast<double>(t.user().getExistServants().size());
    const double children = static_cast<double>(p.childs.size());
    t.unlocks(json::array({unlockRow(1, 1, 5), unlockRow(2, 1, 6), unlockRow(3, 2, 2), unlockRow(4, 2, 3),
                           unlockRow(5, 3, servants), unlockRow(6, 3, servants + 1), unlockRow(7, 4, 1), unlockRow(8, 4, 2),
                           unlockRow(9, 5, children), unlockRow(10, 5, children + 1), unlockRow(11, 9, 0), json("x")}));
    const auto table = t.m->getUnlockTable();
    auto ids = [](const std::vector<json>& rows) {
        std::vector<int64_t> out;
        for (const json& r : rows) out.push_back(r["id"].get<int64_t>());
        return out;
    };
    EXPECT_EQ(ids(table.unlocked), (std::vector<int64_t>{1, 3, 5, 7, 9}));
    EXPECT_EQ(ids(table.locked), (std::vector<int64_t>{2, 4, 6, 8, 10}));
}

TEST(WelfareHallModel, VipTierAwardsAndUnlocks) {
    HallWorld t;
    t.table("rechargeReward", json::array({json::array({json::array({1, 2, 0, 5})}), 0,
                                           json::array({json::array({3, json::array({json::array({1, 4, 0, 30})})}), json::array({"5"}),
                                                        json::array({3, json::array({json::array({1, 4, 0, 99})})})})}));
    EXPECT_EQ(t.m->tierAwards(3), json::array({json::array({1, 4, 0, 30})}));
    EXPECT_EQ(t.m->tierAwards(5), json::array());
    EXPECT_EQ(t.m->tierAwards(2), json::array());
    const std::tuple<int64_t, int64_t, int64_t> unlocks[] = {{2, 4, 16}, {3, 3, 22}, {4, 4, 17}, {5, 3, 46},
                                                            {6, 4, 18}, {7, 3, 47}, {8, 4, 19}};
    for (auto [tier, kind, id] : unlocks) {
        ASSERT_TRUE(ActiveViewModel::vipUnlockFormat(tier)) << tier;
        EXPECT_EQ(ActiveViewModel::vipUnlockFormat(tier)->kind, kind);
        EXPECT_EQ(ActiveViewModel::vipUnlockFormat(tier)->id, id);
    }
    EXPECT_FALSE(ActiveViewModel::vipUnlockFormat(1));
    t.table("rechargeReward", nullptr);
    EXPECT_EQ(t.m->tierAwards(3), json::array());
}

TEST(WelfareHallModel, SignInTakesTheServersCountAndTheReplysAwards) {
    HallWorld t;
    t.m->mappingEnter({{"info", info(json::array({4, 0}), allTypes())}});
    t.user().data.gold = 0;
    int done = 0;
    t.m->reqSignInfo([&done](const json&) { ++done; });
    ASSERT_TRUE(t.refuse("090201"));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(t.m->d.isSign, 0);
    t.m->reqSignInfo([&done](const json&) { ++done; });
    ASSERT_TRUE(t.w.reply("090201", {{"info", json::array({5, json::array({json::array({1, 4, 0, 50})})})}}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.m->d.isSign, 1);
    EXPECT_EQ(t.m->d.curDay, 5);
    EXPECT_FALSE(t.m->getIsCanGetAward(1, 1));
    EXPECT_EQ(t.user().data.gold, 50);
}

TEST(WelfareHallModel, FirstChargeClaimUnlocksServant24AndAppliesTheReply) {
    HallWorld t;
    t.m->mappingEnter({{"info", info(json::array({4, 0}), allTypes())}});
    t.m->d.activeInfo[0] = json::array({1, 0});
    t.user().data.RMB = 30;
    t.user().data.gold = 0;
    t.user().data.unLockServantList.clear();
    int done = 0;
    t.m->reqFirstChargeInfo([&done] { ++done; });
    EXPECT_EQ(t.w.sent("090300")["guid"], t.user().data.guid);
    ASSERT_TRUE(t.w.reply("090300", {{"info", json::array({json::array({1, 4, 0, 70})})}}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.m->firstChargeClaimed(), 1);
    EXPECT_EQ(t.user().data.gold, 70);
    EXPECT_EQ(t.user().sceneData.firstFlush, json::array({30, 1}));
    const auto& queue = t.user().data.unLockServantList;
    EXPECT_NE(std::find(queue.begin(), queue.end(), 24), queue.end());
    EXPECT_FALSE(t.m->getIsCanGetAward(2, 1));
}

TEST(WelfareHallModel, VipClaimSendsTheTierAppliesTheConfiguredAwardsAndRecordsIt) {
    HallWorld t;
    t.user().data.gold = 0;
    t.user().sceneData.vipWelfare = json::array({2});
    t.user().data.unLockServantList.clear();
    std::pair<int64_t, int64_t> got{0, 0};
    t.m->reqVIP3(3, json::array({json::array({1, 4, 0, 40})}), [&got](int64_t k, int64_t id) { got = {k, id}; });
    EXPECT_EQ(t.w.sent("091100")["vipLV"], 3);
    ASSERT_TRUE(t.w.reply("091100"));
    EXPECT_EQ(got, (std::pair<int64_t, int64_t>{3, 22}));
    EXPECT_EQ(t.user().data.gold, 40);
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array({2, 3}));
    EXPECT_FALSE(t.m->getVipAward(3));
    const auto& queue = t.user().data.unLockServantList;
    EXPECT_NE(std::find(queue.begin(), queue.end(), 22), queue.end());
    // A refused claim changes nothing.
    t.m->reqVIP3(4, json::array({json::array({1, 4, 0, 40})}), [&got](int64_t k, int64_t id) { got = {k, id}; });
    ASSERT_TRUE(t.refuse("091100"));
    EXPECT_EQ(t.user().data.gold, 40);
    EXPECT_TRUE(t.m->getVipAward(4));
}

TEST(WelfareHallModel, CardPurchaseWritesBothEndsAndTheTopUpMark) {
    HallWorld t;
    t.m->mappingEnter({{"info", info(json::array({4, 0}), allTypes())}});
    t.user().data.vipLV = 1;
    std::optional<bool> changed;
    t.m->reqMonthCardInfo(7, [&changed](bool c) { changed = c; });
    ASSERT_TRUE(t.w.reply("000003_R"));
    t.w.advance(600);
    ASSERT_TRUE(t.w.reply("990100", {{"info", json::array({500, 2, 28, 5000000, 7000000})}}));
    ASSERT_TRUE(changed);
    EXPECT_TRUE(*changed);
    EXPECT_EQ(t.m->cardEnd(3), 5000000);
    EXPECT_EQ(t.m->cardEnd(13), 7000000);
    EXPECT_EQ(t.m->firstChargeMark(), 1);
    EXPECT_EQ(t.user().sceneData.monthOvertime, 5000000);
    EXPECT_EQ(t.user().sceneData.yearOvertime, 7000000);
    // A broken chain changes nothing.
    changed.reset();
    t.m->reqMonthCardInfo(8, [&changed](bool c) { changed = c; });
    ASSERT_TRUE(t.refuse("000003_R"));
    t.w.advance(1000);
    EXPECT_FALSE(changed);
    EXPECT_EQ(t.m->cardEnd(13), 7000000);
}

}  // namespace
