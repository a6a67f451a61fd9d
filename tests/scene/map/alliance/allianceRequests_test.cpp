// The alliance hall's and boss raid's requests: the keys each sends, the client checks
// with their clock bounds, the balances after success, the search cache and the sortie list.
#include <gtest/gtest.h>

#include <set>

#include "allianceWorld.hpp"
#include "client/model/servantModel.hpp"
#include "client/util/loose.hpp"

namespace {

using json = nlohmann::json;
using alliance_test::aBase;
using alliance_test::AllianceWorld;
using alliance_test::kDay;
using alliance_test::keysOf;
using Model = client::AllianceViewModel;


struct KeyCase {
    const char* cmd;
    std::function<void(Model&)> call;
    std::set<std::string> keys;
};

TEST(AllianceRequests, EachSendsExactlyItsKeys) {
    AllianceWorld t;
    t.user().data.gold = t.user().data.money = t.user().data.food = t.user().data.soldier = 1e9;
    t.user().data.alliance.contribution = 1e9;
    t.user().data.alliance.wealth = 1e9;
    t.m.mappintAllianceBaseInfo(aBase(1001, "青云"));
    auto none = [](const json&) {};
    json member = json::array({{7, "甲", 0, 0, 0, 4}});
    const json exchangeRow = {{"exchangeID", 3}, {"lv", 2}, {"rewardFormat", {1, 2, 0, 100}}, {"contribution", 10}};
    const std::vector<KeyCase> cases = {
        {"180000", [&](Model& m) { m.reqEnter(none); }, {}},
        {"180100", [&](Model& m) { m.reqCreateAlliance({"青云", "vx", "123", "abc123", "言", 1}, none); },
         {"name", "VX", "qq", "pwd", "declaration", "isRandom"}},
        {"180101", [&](Model& m) { m.reqAllianceApply(none); }, {}},
        {"180102", [&](Model& m) { m.reqCheck(1001, 2, [](const json&, const json&) {}); }, {"allianceID", "queryType"}},
        {"180103", [&](Model& m) { m.reqApply(1001, none); }, {"allianceID"}},
        {"180104", [&](Model& m) { m.reqBuild(1, [] {}); }, {"buildID"}},
        {"180105", [&](Model& m) { m.reqNotice(none); }, {}},
        {"180200", [&](Model& m) { m.reqCheckApply(none); }, {}},
        {"180201", [&](Model& m) { m.reqApplyOption(7, 1, none); }, {"requestUserID", "opType"}},
        {"180202", [&](Model& m) { m.reqIsON(none); }, {}},
        {"180203", [&](Model& m) { m.reqChangeInfo("vx", "123", "告", "言", none); }, {"VX", "qq", "notice", "declaration"}},
        {"180204", [&](Model& m) { m.reqChangeName("新名", [] {}); }, {"name"}},
        {"180205", [&](Model& m) { m.reqClose("abc123", none); }, {"pwd"}},
        {"180206", [&](Model& m) { m.reqTransferList(none); }, {}},
        {"180207", [&](Model& m) { m.reqAllianceTransfer(7, "abc123", [](int64_t, const std::string&) {}); },
         {"goalUserID", "pwd"}},
        {"180208", [&](Model& m) { m.reqPassWordVerify("abc123", [](int64_t, const std::string&) {}); }, {"pwd"}},
        {"180209", [&](Model& m) { m.reqResetPassWord("abc123", [](int64_t, const std::string&) {}); }, {"pwd"}},
        {"180300", [&](Model& m) { m.reqMember(none); }, {}},
        {"180301", [&](Model& m) { m.reqPosition(7, 3, &member[0], none); }, {"goalUserID", "position"}},
        {"180302", [&](Model& m) { m.reqOut(7, &member, none); }, {"goalUserID"}},
        {"180303", [&](Model& m) { m.reqQuit(none); }, {}},
        {"180400", [&](Model& m) { m.reqExchange(exchangeRow, none); }, {"exchangeID"}},
        {"180800", [&](Model& m) { m.reqAllianceRank([](const json&, const json&, const json&) {}); }, {}},
        {"180801", [&](Model& m) { m.reqInfo(0, [](const json&, const json&) {}); }, {"allianceID"}},
        {"180500", [&](Model& m) { m.reqRaid([] {}); }, {}},
        {"180501", [&](Model& m) { m.reqOpenRaid(1, 1, none); }, {"bossLV", "openType"}},
        {"180502", [&](Model& m) { m.reqEnterRaid(1, none); }, {"bossLV"}},
        {"180503", [&](Model& m) { m.reqBossRank(1, none); }, {"bossLV"}},
        {"180504", [&](Model& m) { m.reqTranNotice(1, none); }, {"bossLV"}},
        {"180505", [&](Model& m) { m.reqFight(1, 1, [](double, double, int64_t, const json&) {}); },
         {"bossLV", "servantID"}},
    };
    for (const KeyCase& c : cases) {
        c.call(t.m);
        std::set<std::string> want = c.keys;
        want.insert("guid");
        EXPECT_EQ(keysOf(t.w.sent(c.cmd)), want) << c.cmd;
        EXPECT_EQ(t.w.sent(c.cmd)["guid"], t.user().data.guid) << c.cmd;
        EXPECT_TRUE(t.w.reply(c.cmd, {{"aBase", aBase(1001, "青云")}, {"alliance", aBase(1001, "青云")}})) << c.cmd;
        t.w.advance(1);
    }
    EXPECT_EQ(t.w.sent("180302")["goalUserID"], 7);
    EXPECT_EQ(t.w.sent("180501")["openType"], 1);
}

TEST(AllianceCreate, TakesTheCostOnlyWhenTheAllianceWasMade) {
    AllianceWorld t;
    t.m.mappingEnter({{"base", {0, 500, 100, 0, json::array()}}});
    t.user().data.gold = 800;
    json got;
    t.m.reqCreateAlliance({"青云", "", "", "abc123", "", 1}, [&](const json& r) { got = r; });
    ASSERT_TRUE(t.w.reply("180100", {{"aBase", aBase(0, "")}, {"base", {0, 500, 100, 0, json::array()}}}));
    EXPECT_EQ(t.user().data.gold, 800) << "refused: allianceID 0";
    EXPECT_TRUE(got.is_object());
    t.m.reqCreateAlliance({"青云", "", "", "abc123", "", 0}, nullptr);
    EXPECT_EQ(t.w.sent("180100")["isRandom"], 0);
    ASSERT_TRUE(t.w.reply("180100", {{"aBase", aBase(1001, "青云")}, {"info", {1, "", 1}},
                                     {"base", {0, 600, 100, 0, json::array()}}}));
    EXPECT_EQ(t.user().data.gold, 200) << "the cost as the reply's terms give it";
    EXPECT_EQ(t.m.d.allianceInfo.position, 1);
    EXPECT_EQ(t.user().data.alliance.allianceName, "青云");
}

TEST(AllianceRandomJoin, AFruitlessJoinWaitsTenSeconds) {
    struct Case {
        double after;
        bool sent;
    };
    for (const Case& c : {Case{9, false}, Case{10, true}}) {
        AllianceWorld t;
        int calls = 0;
        t.m.reqAllianceApply([&](const json&) { ++calls; });
        ASSERT_TRUE(t.w.reply("180101", {{"aBase", aBase(0, "")}}));
        EXPECT_TRUE(t.shown("暂无联盟开启随机加入"));
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(t.user().data.randomAllianceCoolTime, kDay + 12 * 3600 + 10);
        t.settle();
        t.at(12 * 3600 + c.after);
        t.m.reqAllianceApply([&](const json&) { ++calls; });
        EXPECT_EQ(t.sentCount("180101"), c.sent ? 2u : 1u) << c.after;
        EXPECT_EQ(t.shown("暂无联盟开启随机加入"), !c.sent) << c.after;
        if (!c.sent) continue;
        ASSERT_TRUE(t.w.reply("180101", {{"aBase", aBase(1001, "青云")}, {"info", {0, "", 4}}, {"myMsg", {5}}}));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(t.m.d.myMsgType, 5);
    }
}

TEST(AllianceExitWait, JoiningWaitsForTheCoolTimeButASearchDoesNot) {
    struct Case {
        double at;  // after exitTime
        bool sent;
    };
    const double exitTime = kDay + 6 * 3600;
    for (const Case& c : {Case{86399, false}, Case{86400, true}}) {
        AllianceWorld t;
        t.m.mappingEnter({{"base", {exitTime, 0, 0, 86400, json::array()}}});
        t.w.c().timelib->setCurTime(exitTime + c.at);
        t.m.reqAllianceApply(nullptr);
        EXPECT_EQ(t.sentCount("180101"), c.sent ? 1u : 0u) << c.at;
        EXPECT_EQ(t.shown("退出联盟后1天无法加入联盟"), !c.sent) << c.at;
        if (c.sent) {
            ASSERT_TRUE(t.w.reply("180101", {{"aBase", aBase(1001, "青云")}}));
        }
        t.settle();
        t.m.reqApply(1001, nullptr);
        EXPECT_EQ(t.sentCount("180103"), c.sent ? 1u : 0u) << c.at;
        EXPECT_EQ(t.shown("退出联盟后1天无法加入联盟"), !c.sent) << c.at;
        if (c.sent) {
            ASSERT_TRUE(t.w.reply("180103", {{"info", json::array()}}));
        }
        t.m.reqCheck(1001, 2, nullptr);
        EXPECT_EQ(t.sentCount("180102"), 1u) << c.at;
    }
}

TEST(AllianceSearch, IsServedFromTheCacheForTenSecondsOfUptime) {
    struct Case {
        int64_t after;
        bool sent;
    };
    for (const Case& c : {Case{9999, false}, Case{10000, true}}) {
        AllianceWorld t;
        int calls = 0;
        json request;
        auto done = [&](const json&, const json& r) {
            ++calls;
            request = r;
        };
        t.m.reqCheck(1001, 2, done);
        ASSERT_TRUE(t.w.reply("180102", {{"alliance", aBase(1001, "青云")}, {"request", {0}}}));
        EXPECT_EQ(calls, 1);
        // An application marks the cached entry.
        t.m.reqApply(1001, nullptr);
        ASSERT_TRUE(t.w.reply("180103", {{"info", json::array()}}));
        // c.after since the reply was stamped.
        t.w.advance(c.after - (t.w.c().engine.now() - t.m.d.tAllianceQueryCache[1001].stamp));
        t.m.reqCheck(1001, 2, done);
        EXPECT_EQ(t.sentCount("180102"), c.sent ? 2u : 1u) << c.after;
        if (c.sent) {
            EXPECT_EQ(calls, 1);
            ASSERT_TRUE(t.w.reply("180102", {{"alliance", aBase(1001, "青云")}, {"request", {0}}}));
            EXPECT_EQ(request, json::array({0}));
        } else {
            EXPECT_EQ(calls, 2);
            EXPECT_EQ(request, json::array({1}));
        }
    }
}

TEST(AllianceSearch, AMissIsCachedAndOtherQueryKindsAreAlwaysSent) {
    AllianceWorld t;
    int calls = 0;
    auto done = [&](const json&, const json&) { ++calls; };
    t.m.reqCheck(5, 2, done);
    ASSERT_TRUE(t.w.reply("180102", {{"alliance", json::array()}}));
    EXPECT_TRUE(t.shown("联盟不存在"));
    t.settle();
    t.m.reqCheck(5, 2, done);
    EXPECT_TRUE(t.shown("联盟不存在"));
    EXPECT_EQ(t.sentCount("180102"), 1u);
    t.m.reqCheck(5, 1, done);
    EXPECT_EQ(t.sentCount("180102"), 2u);
    ASSERT_TRUE(t.w.reply("180102", {{"alliance", aBase(5, "五")}}));
    t.m.reqCheck(5, 1, done);
    EXPECT_EQ(t.sentCount("180102"), 3u);
    EXPECT_EQ(calls, 1);
}

TEST(AllianceExchange, APriceOfTheWholeContributionIsSentAndLeavesNothing) {
    AllianceWorld t;
    const json row = {{"exchangeID", 3}, {"lv", 2}, {"rewardFormat", {1, 2, 0, 100}}, {"contribution", 40},
                      {"limitTimes", 5}};
    t.user().data.alliance.contribution = 39;
    t.user().data.alliance.contributionAll = 90;
    t.m.reqExchange(row, nullptr);
    EXPECT_TRUE(t.shown("贡献值不足"));
    EXPECT_EQ(t.sentCount("180400"), 0u);
    t.user().data.alliance.contribution = 40;
    const double money = t.user().data.money;
    int calls = 0;
    t.m.reqExchange(row, [&](const json&) { ++calls; });
    EXPECT_EQ(t.w.sent("180400")["exchangeID"], 3);
    ASSERT_TRUE(t.w.reply("180400"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.user().data.alliance.contribution, 0);
    EXPECT_EQ(t.user().data.alliance.contributionAll, 90);
    EXPECT_EQ(t.user().data.money, money + 100);
    EXPECT_EQ(t.m.exchangeTimes(3), 1);
}

TEST(AllianceExchange, TheListsAreThisLevelsRowsAndTheNextLevelsNewItems) {
    AllianceWorld t;
    alliance_test::putTable(t.w.c(), "9026",
                            {{1, 2, {{2, 126, 0, 5}}, 10, 8}, {2, 3, {{2, 126, 0, 9}}, 20, 3},
                             {3, 3, {{2, 178, 0, 3}}, 30, 10}, {4, 2, {{1, 3, 0, 46000}}, 40, 8},
                             {5, 4, {{2, 99, 0, 1}}, 50, 3}});
    t.m.mappintAllianceBaseInfo(aBase(1001, "青云", 2));
    const auto [now, next] = t.m.getExchange();
    auto ids = [](const std::vector<json>& rows) {
        std::vector<int64_t> out;
        for (const json& r : rows) out.push_back(loose::integer(loose::get(r, "exchangeID")));
        return out;
    };
    EXPECT_EQ(ids(now), (std::vector<int64_t>{1, 4}));
    EXPECT_EQ(ids(next), (std::vector<int64_t>{3}));
}

TEST(AllianceBuild, ACostEqualToWhatThePlayerHoldsIsSent) {
    AllianceWorld t;
    const json row = t.w.c().serverData->row("allianceBuild", 1);
    const json cost = loose::get(row, "costFormat");
    ASSERT_TRUE(cost.is_array());
    t.user().data.gold = 0;
    t.user().data.money = 0;
    t.user().data.food = 0;
    t.user().data.soldier = 0;
    t.m.reqBuild(1, nullptr);
    EXPECT_TRUE(t.shown("费用不足！"));
    EXPECT_EQ(t.sentCount("180104"), 0u);
    t.user().award(json::array({cost}));
    ASSERT_EQ(t.user().getCurNumber(cost), loose::numAt(cost, 4));
    t.m.reqBuild(1, nullptr);
    ASSERT_TRUE(t.w.reply("180104", {{"aBase", aBase(1001, "青云", 2, 77, 88)}, {"notice", {{1, {"甲", 1}, "t"}}}}));
    EXPECT_EQ(t.user().getCurNumber(cost), 0);
    EXPECT_EQ(t.m.d.allianceInfo.buildID, 1);
    EXPECT_EQ(t.m.d.tRecord.size(), 1u);
    EXPECT_EQ(t.user().data.alliance.wealth, 88) << "the reply's base record replaces the award";
}

TEST(AllianceRequests, TheFreeJoinSwitchFlipsOnEveryReply) {
    AllianceWorld t;
    for (int64_t want : {1, 0, 1}) {
        t.m.reqIsON(nullptr);
        ASSERT_TRUE(t.w.reply("180202", {{"aBase", aBase(1001, "青云")}}));
        EXPECT_EQ(t.m.d.allianceInfo.isRandom, want);
    }
}

TEST(AllianceRequests, ExpellingRemovesOnlyThatRowAndAppointingRewritesThePosition) {
    AllianceWorld t;
    json members = {{5, "甲", 0, 0, 0, 3}, {7, "乙", 0, 0, 0, 4}, {9, "丙", 0, 0, 0, 4}};
    t.m.reqPosition(9, 3, &members[2], nullptr);
    ASSERT_TRUE(t.w.reply("180301", {{"aBase", aBase(1001, "青云")}}));
    EXPECT_EQ(members[2][5], 3);
    t.m.reqOut(7, &members, nullptr);
    ASSERT_TRUE(t.w.reply("180302", {{"aBase", aBase(1001, "青云")}}));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0][1], "甲");
    EXPECT_EQ(members[1][1], "丙");
}

TEST(AllianceRequests, LeavingKeepsTheOtherTermsAndTheTransferTakesTheNewPosition) {
    AllianceWorld t;
    t.m.mappingEnter({{"aBase", aBase(1001, "青云")}, {"info", {0, "", 1}}, {"base", {1, 2, 3, 86400, json::array(), 4}}});
    t.m.reqQuit(nullptr);
    ASSERT_TRUE(t.w.reply("180303", {{"base", {100, 200, 300}}}));
    EXPECT_EQ(t.m.d.allianceInfo.allianceID, 0);
    EXPECT_EQ(t.m.d.exitTime, 100);
    EXPECT_EQ(t.m.d.createCost, 200);
    EXPECT_EQ(t.m.d.renameCost, 300);
    EXPECT_EQ(t.m.d.coolTime, 86400);
    EXPECT_EQ(t.m.d.allianceFightOpenLv, 4);

    AllianceWorld u;
    u.m.mappingEnter({{"info", {0, "", 1}}});
    int64_t state = -1;
    std::string msg;
    u.m.reqAllianceTransfer(7, "abc123", [&](int64_t s, const std::string& m) {
        state = s;
        msg = m;
    });
    ASSERT_TRUE(u.w.reply("180207", {{"uBase", {1001, 2}}, {"aBase", aBase(1001, "青云")}, {"assignState", {1, "ok"}}}));
    EXPECT_EQ(state, 1);
    EXPECT_EQ(msg, "ok");
    EXPECT_EQ(u.m.d.allianceInfo.position, 2);
    EXPECT_FALSE(u.m.hasRight("isAllianceClose"));
}

TEST(AllianceRequests, TheRenameRefusesTheCurrentNameAndTheNickNameRules) {
    AllianceWorld t;
    t.m.mappingEnter({{"aBase", aBase(1001, "青云")}, {"base", {0, 0, 100, 0, json::array()}}});
    t.m.reqChangeName("青云", nullptr);
    EXPECT_TRUE(t.shown("请输入不同的联盟名"));
    t.m.reqChangeName("一二三四五六七八九", nullptr);
    EXPECT_TRUE(t.shown("长度不能超过8个字符！"));
    EXPECT_EQ(t.sentCount("180204"), 0u);
    t.user().data.gold = 150;
    t.m.reqChangeName("新名", nullptr);
    ASSERT_TRUE(t.w.reply("180204", {{"aBase", aBase(1001, "新名")}}));
    EXPECT_EQ(t.user().data.gold, 50);
    EXPECT_EQ(t.m.d.allianceInfo.name, "新名");
}

// --- the boss raid ---

TEST(AllianceBoss, TheOpeningWindowRunsFromOneToTwentyThree) {
    struct Case {
        double at;
        bool open;
    };
    AllianceWorld t;
    for (const Case& c : {Case{3599, false}, Case{3600, true}, Case{82800, true}, Case{82801, false},
                          Case{0, false}, Case{86399, false}}) {
        t.settle();
        t.at(c.at);
        EXPECT_EQ(t.m.checkCanOpenBoss(), c.open) << c.at;
        EXPECT_EQ(t.shown("副本BOSS休息，请在1点后开启！"), !c.open) << c.at;
    }
    t.settle();
    t.at(3599);
    t.user().data.alliance.wealth = 1e9;
    t.m.reqOpenRaid(1, 1, nullptr);
    EXPECT_EQ(t.sentCount("180501"), 0u);
}

TEST(AllianceBoss, OpeningWithExactlyThePriceIsSentAndReducesIt) {
    AllianceWorld t;
    const json& row = t.m.getBossConfigByBossLV(2);
    const double wealth = loose::num(row, "wealth", 0), gold = loose::num(row, "gold", 0);
    ASSERT_GT(wealth, 0);
    t.m.reqRaid(nullptr);
    ASSERT_TRUE(t.w.reply("180500", {{"aBase", aBase(1001, "青云")}, {"boss", {{1, 2, 0}, {2, 0, 100}, {3, 0, 100}}},
                                     {"servant", json::array()}}));
    EXPECT_EQ(t.m.d.allianceInfo.isOpenBoss, 0);
    t.user().data.alliance.wealth = wealth - 1;
    t.m.reqOpenRaid(2, Model::kOpenByWealth, nullptr);
    EXPECT_TRUE(t.shown("费用不足"));
    EXPECT_EQ(t.sentCount("180501"), 0u);
    t.user().data.alliance.wealth = wealth;
    t.m.reqOpenRaid(2, Model::kOpenByWealth, nullptr);
    EXPECT_EQ(t.w.sent("180501")["bossLV"], 2);
    json opened = aBase(1001, "青云", 2, 500, 0);
    opened[12] = 1;
    ASSERT_TRUE(t.w.reply("180501", {{"aBase", opened}, {"notice", {{7, {"甲", 1, 2}, "t"}}}}));
    EXPECT_EQ(t.m.d.bossList[1][1], 1);
    EXPECT_EQ(t.m.d.allianceInfo.isOpenBoss, 1);
    EXPECT_EQ(t.m.d.tRecord.size(), 1u);
    EXPECT_EQ(t.user().data.alliance.wealth, 0);
    t.settle();
    t.user().data.gold = gold - 1;
    t.m.reqOpenRaid(3, Model::kOpenByGold, nullptr);
    EXPECT_TRUE(t.shown("费用不足"));
    const double gold3 = loose::num(t.m.getBossConfigByBossLV(3), "gold", 0);
    t.user().data.gold = gold3;
    t.m.reqOpenRaid(3, Model::kOpenByGold, nullptr);
    ASSERT_TRUE(t.w.reply("180501", {{"aBase", aBase(1001, "青云")}}));
    EXPECT_EQ(t.user().data.gold, 0);
}

TEST(AllianceBoss, ABossLevelBeyondTheTableGivesTheLastRow) {
    AllianceWorld t;
    const client::cfg::Table& rows = t.w.c().serverData->table("allianceBoss");
    ASSERT_FALSE(loose::list(rows).empty());
    EXPECT_EQ(&t.m.getBossConfigByBossLV(999), &loose::list(rows).back());
    EXPECT_EQ(loose::integer(loose::get(t.m.getBossConfigByBossLV(2), "bossLV")), 2);
}

TEST(AllianceBoss, AListWithAnOpenBossSetsTheFlag) {
    AllianceWorld t;
    t.m.reqRaid(nullptr);
    ASSERT_TRUE(t.w.reply("180500", {{"aBase", aBase(1001, "青云")}, {"boss", {{1, 2, 0}, {2, 1, 100}}},
                                     {"servant", {{4, 1, 1}}}}));
    EXPECT_EQ(t.m.d.allianceInfo.isOpenBoss, 1);
    EXPECT_EQ(t.m.getServantStatus(4), client::SortieList::kRestorable);
}

int64_t someServant(AllianceWorld& t, size_t index = 0) {
    const auto order = t.m.getServantOrder(0);
    return order.size() > index ? order[index]->servantID : 0;
}

TEST(AllianceBoss, AnAttackUpdatesTheSortieListBossAndContributions) {
    AllianceWorld t;
    const int64_t id = someServant(t);
    ASSERT_GT(id, 0);
    t.m.reqRaid(nullptr);
    ASSERT_TRUE(t.w.reply("180500", {{"boss", {{1, 1, 500}}}, {"servant", json::array()}}));
    t.user().data.alliance.contribution = 10;
    t.user().data.alliance.contributionAll = 20;
    double blood = -1, value = -1;
    int64_t lv = 0;
    t.m.reqFight(1, id, [&](double b, double v, int64_t l, const json&) {
        blood = b;
        value = v;
        lv = l;
    });
    ASSERT_TRUE(t.w.reply("180505", {{"boss", {1, 1, 300}}, {"firstNotice", {{0, "甲", id, 0, 200, "t"}}},
                                     {"my", {0, 200, 5, json::array()}}, {"aBase", aBase(1001, "青云")}}));
    EXPECT_EQ(blood, 300);
    EXPECT_EQ(lv, 1);
    EXPECT_DOUBLE_EQ(value, t.user().servant(id)->getFightValue());
    EXPECT_EQ(t.m.d.bossList[0], json::array({1, 1, 300}));
    EXPECT_EQ(t.m.d.tBossRecord.size(), 1u);
    ASSERT_EQ(t.m.d.servants.entries().size(), 1u);
    EXPECT_EQ(t.m.d.servants.entries()[0], (client::SortieList::Entry{id, 1, 1}));
    EXPECT_EQ(t.m.getServantStatus(id), client::SortieList::kRestorable);
    EXPECT_EQ(t.user().data.alliance.contribution, 15);
    EXPECT_EQ(t.user().data.alliance.contributionAll, 25);
    // The kill grants its award once.
    const double gold = t.user().data.gold;
    t.m.reqFight(1, someServant(t, 1), nullptr);
    ASSERT_TRUE(t.w.reply("180505", {{"boss", {1, 2, 0}}, {"my", {1, 300, 5, {1, 4, 0, 70}}}}));
    EXPECT_EQ(t.user().data.gold, gold + 70);
    EXPECT_EQ(t.user().data.alliance.contributionAll, 30);
}

TEST(AllianceBoss, ARestoredServantStandsInThePickersFirstGroup) {
    AllianceWorld t;
    const auto all = t.m.getServantOrder(0);
    ASSERT_GE(all.size(), 3u);
    const int64_t restored = all[0]->servantID, once = all[1]->servantID, spent = all[2]->servantID;
    t.m.d.servants.assign({{restored, 1, 0}, {once, 1, 1}, {spent, 2, 0}});
    EXPECT_EQ(t.m.getServantStatus(restored), client::SortieList::kAvailable);
    EXPECT_EQ(t.m.getServantStatus(once), client::SortieList::kRestorable);
    EXPECT_EQ(t.m.getServantStatus(spent), client::SortieList::kSpent);
    const auto order = t.m.getServantOrder(0);
    EXPECT_EQ(order.back()->servantID, once) << "the only fought-once servant comes last";
    EXPECT_EQ(t.m.isBattle().count(restored), 0u);
    EXPECT_EQ(t.m.isBattle().count(spent), 0u);
    const auto next = t.m.getNotCombat();
    EXPECT_EQ(std::count(next.begin(), next.end(), once), 0);
    EXPECT_EQ(std::count(next.begin(), next.end(), restored), 1);
}

TEST(AllianceBoss, EveryServantFlaggedLeavesNoneToOffer) {
    AllianceWorld t;
    json list = json::array();
    for (client::ServantModel* s : t.m.getServantOrder(0)) list.push_back({s->servantID, 1, 1});
    t.m.d.servants.assign(list);
    EXPECT_EQ(t.m.getNotCombat(), (std::vector<int64_t>{0}));
}

TEST(AllianceBoss, TheOfferedServantFollowsTheModelsDirection) {
    AllianceWorld t;
    t.m.d.upDown = client::SortieList::kDescending;
    const auto strong = t.m.getNotCombat();
    t.m.d.upDown = client::SortieList::kAscending;
    const auto weak = t.m.getNotCombat();
    ASSERT_GE(strong.size(), 2u);
    EXPECT_GE(t.user().servant(strong.front())->getFightValue(), t.user().servant(strong.back())->getFightValue());
    EXPECT_LE(t.user().servant(weak.front())->getFightValue(), t.user().servant(weak.back())->getFightValue());
}

}  // namespace
