// A role's record on the development server: award lists change it as they change the
// client's player record; the commands that spend or gain take from it and give to it what
// the screens show, once; the tutorial step and the unlock notices the client reports come
// back with the next login, also after a restart; a role of an older state file keeps what
// it had.
#include <gtest/gtest.h>

#include <set>

#include "devserver/devServerWorld.hpp"
#include "harness/tempDir.hpp"
#include "roleRecord.hpp"

using json = nlohmann::json;
namespace rr = devserver::roleRecord;

namespace {

// The starting record of the award cases. Its figures are the base of each expected value: 100
// soldiers, 100 money, 300 gold, servant 5 at level 10 with one pill entry [6, 1], two of prop 71
// and wife 2 at favour 10. The rest of base is 0, so an award there shows as its own amount.
json smallRole() {
    json base = json::array();
    for (int i = 0; i < 20; ++i) base.push_back(0);
    base[rr::kSoldier] = 100;
    base[rr::kMoney] = 100;
    base[rr::kGold] = 300;
    return {{"base", base},
            {"servant", json::parse(R"([[5, 10, [], [[6, 1]], 1, 0, 0, [], []]])")},
            {"props", json::parse(R"([[71, 2, 0]])")},
            {"wives", json::parse(R"([[2, 10, []]])")},
            {"lock", json::parse(R"([0, 0, []])")}};
}

// Stands in for the game's tables with two lookups: ids 71 and 76 are props, and servant 7 is the
// one that can be recruited. Ids outside these, such as prop 999 or servant 8, let a case check
// that an unknown id adds nothing.
rr::Tables smallTables() {
    rr::Tables t;
    t.isProp = [](int64_t id) { return id == 71 || id == 76; };
    // A null json is the answer for a servant the tables do not have; a known one comes as the
    // whole row that joins the record, here at level 1.
    t.newServant = [](int64_t id) -> json {
        return id == 7 ? json::array({7, 1, json::array(), json::array(), 1, 0, 0, json::array(), json::array()})
                       : json();
    };
    return t;
}

// One award list and the check of the record after it. A row reads [kind, id, sub, amount]: [1, 2,
// 0, 50] adds 50 money, [2, 71, 0, 3] gives three of prop 71, and for a servant the sub field
// picks what changes, as 9 does for levels.
struct AwardCase {
    std::string name;
    json list;
    std::function<void(const json& role)> check;
};
class RoleAward : public ::testing::TestWithParam<AwardCase> {};

}  // namespace

// Each case starts from a fresh record, so cases do not see each other's awards. 4242 is passed as
// the time, and the prop case finds it again as the row's third field.
TEST_P(RoleAward, ChangesTheRecordAsTheClientsRecord) {
    json role = smallRole();
    rr::award(role, GetParam().list, 4242, smallTables());
    GetParam().check(role);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RoleAward,
    ::testing::Values(
        AwardCase{"GoldIsFlooredAtZero", json::parse("[[1, 4, 0, -500]]"),
                  [](const json& r) { EXPECT_EQ(rr::number(r, rr::kGold), 0); }},
        AwardCase{"MeritMayGoBelowZero", json::parse("[[1, 5, 0, -500]]"),
                  [](const json& r) { EXPECT_EQ(rr::number(r, rr::kExp), -500); }},
        AwardCase{"ATitleIsSetNotAdded", json::parse("[[1, 11, 0, 63], [1, 11, 0, 64]]"),
                  [](const json& r) { EXPECT_EQ(rr::number(r, rr::kHonorID), 64); }},
        AwardCase{"ResourcesAddUp", json::parse("[[1, 2, 0, 50], [1, 1, 0, 5], [1, 2, 0, 50], [1, 6, 0, 1]]"),
                  [](const json& r) {
                      // Rows for the same resource add up in one list: 100 + 50 + 50 money, and
                      // 100 + 5 soldiers. The office level starts at 0 and goes up by the same
                      // rule.
                      EXPECT_EQ(rr::number(r, rr::kMoney), 200);
                      EXPECT_EQ(rr::number(r, rr::kSoldier), 105);
                      EXPECT_EQ(rr::number(r, rr::kOfficeLV), 1);
                  }},
        AwardCase{"APropHeldGrowsAndIsStamped", json::parse("[[2, 71, 0, 3]]"),
                  [](const json& r) { EXPECT_EQ(r["props"][0], json::array({71, 5, 4242})); }},
        AwardCase{"APropOfTheTablesJoinsTheRecord", json::parse("[[2, 76, 0, 2], [2, 999, 0, 1]]"),
                  [](const json& r) {
                      // Prop 71 was held before, so two rows mean that 76 was appended and 999 was
                      // dropped without stopping the list.
                      EXPECT_EQ(r["props"].size(), 2u) << "999 is no prop";
                      EXPECT_EQ(rr::propCount(r, 76), 2);
                  }},
        AwardCase{"AServantGainsLevelsPillsAndExperience",
                  json::parse("[[3, 5, 9, 2], [3, 5, 2, 3], [3, 5, 2, 1], [3, 5, 11, 10], [3, 5, 12, 4], [3, 5, 10, 7]]"),
                  [](const json& r) {
                      // The level goes from 10 to 12. The last award, sub 10, does not land in the
                      // servant's row but in the role's own servantExp, keyed by the id as text.
                      const json& s = r["servant"][0];
                      EXPECT_EQ(s[rr::kSLv], 12);
                      EXPECT_EQ(s[rr::kSPills], json::parse("[[6, 4]]")) << "brains pills of 500";
                      EXPECT_EQ(s[rr::kSBookExp], 10);
                      EXPECT_EQ(s[rr::kSSkillExp], 4);
                      EXPECT_EQ(r["servantExp"]["5"], 7);
                  }},
        AwardCase{"ALockedServantOnlyJoinsAndOnce", json::parse("[[3, 7, 9, 1], [3, 7, 17, 1], [3, 7, 17, 1]]"),
                  [](const json& r) {
                      // The rows are applied in order: the level award finds no servant 7 and is
                      // lost, the first 17 lets it join, and the second 17 must not add a second
                      // row.
                      ASSERT_EQ(r["servant"].size(), 2u);
                      EXPECT_EQ(r["servant"][1][0], 7);
                      EXPECT_EQ(r["servant"][1][rr::kSLv], 1) << "the level award came before it joined";
                  }},
        AwardCase{"AnUnlockedServantIsNotRecruitedAgain", json::parse("[[3, 5, 17, 1], [3, 8, 17, 1]]"),
                  [](const json& r) { EXPECT_EQ(r["servant"].size(), 1u); }},
        AwardCase{"AWifeAtHomeGainsFavour", json::parse("[[4, 2, 1, 10], [4, 3, 1, 10], [4, 2, 2, 5]]"),
                  [](const json& r) { EXPECT_EQ(r["wives"], json::parse("[[2, 20, []]]")); }},
        AwardCase{"ProductionLevelsAndKindFive", json::parse("[[6, 1, 0, 1], [6, 2, 0, 2], [5, 1, 1, 99]]"),
                  [](const json& r) {
                      // Kind 6 raises production levels from 0. The row of kind 5 has id 1 too, so
                      // if it were taken for kind 6 the money level would be 100 and not 1.
                      EXPECT_EQ(rr::number(r, rr::kMoneyLV), 1);
                      EXPECT_EQ(rr::number(r, rr::kFoodLV), 2);
                  }}),
    [](const auto& i) { return i.param.name; });

// A cost is written with positive amounts in the award format. holds() only answers whether the
// role can pay, and reduce() does the taking, so a caller asks the first before the second.
TEST(RoleRecord, ACostIsTheAwardNegatedAndHoldingIsCheckedBeforeIt) {
    json role = smallRole();
    const json cost = json::parse("[[1, 2, 0, 60], [2, 71, 0, 2]]");
    // Holding exactly the amount is enough: the role has two of prop 71 and the cost takes both.
    // Afterwards 40 money is less than the 60 asked, so the same cost is refused.
    EXPECT_TRUE(rr::holds(role, cost));
    rr::reduce(role, cost, 1, smallTables());
    EXPECT_EQ(rr::number(role, rr::kMoney), 40);
    EXPECT_EQ(rr::propCount(role, 71), 0);
    EXPECT_FALSE(rr::holds(role, cost));
}

namespace {

// Plays a role by calling the server object directly, with no HTTP between. Fixtures and state
// file lie in a temporary folder of the test, so a test may edit the canned replies or the state
// and start the server again on them.
struct Played : ::testing::Test {
    void SetUp() override { start(dev_test::copyFixtures(dir.path() + "/fixtures")); }
    void start(const std::string& fixtures) {
        // The old server has to be gone before the new one is built: its end writes the last
        // changes to the state file, which the new one reads from the same path.
        server.reset();
        devserver::Options o;
        o.port = 0;
        o.fixturesDir = fixtures;
        o.resourcesDir = DEVSERVER_RESOURCES_DIR;
        o.statePath = dir.path() + "/state.json";
        // A cheap hash in place of the real one, as these tests are not about passwords.
        o.hash = [](const std::string& p, const std::string& salt) { return salt + p; };
        server = std::make_unique<devserver::DevServer>(o);
        folder = fixtures;
    }
    // Same fixtures and same state path, so a role's progress seen after this can only have come
    // through the state file.
    void restart() { start(folder); }
    // Registers an account and creates its role in zone 1. It leaves guid, session and the login
    // reply in the fixture, which play(), relogin() and base() depend on, so it comes first in a
    // test.
    std::string newRole(const std::string& name) {
        guid = server->userCenter({{"cmd", "Register"}, {"userName", name}, {"firstPwd", "x"}, {"secondPwd", "x"}})
                   ["info"][0];
        login = server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", name}});
        session = login["session"];
        return session;
    }
    // Fetches the role's record anew. base() and propIn(login, ...) show what earlier commands
    // changed only after this call.
    json relogin() {
        login = server->game("1", {{"cmd", "010102"}, {"guid", guid}});
        session = login["session"];
        return login;
    }
    // Takes the record by value to put the current session in, so callers write just the command
    // and its fields.
    json play(json record) {
        record["session"] = session;
        return server->game("1", record);
    }
    // Reads the last login reply, not the server: play() leaves it as it was. A value taken after
    // a purchase but before relogin() is still the one from before the purchase.
    double base(size_t i) { return login["base"][i].get<double>(); }
    // Declared before the server and so destroyed after it: the server's last write still finds
    // its folder.
    testing_harness::TempDir dir;
    std::string folder, guid, session;
    json login;
    std::unique_ptr<devserver::DevServer> server;
};

// A prop with no row counts as 0, so a test can compare before and after even when the role did
// not hold it at first.
double propIn(const json& login, int64_t id) {
    for (const json& p : login["props"])
        if (p[0] == id) return p[1].get<double>();
    return 0;
}

}  // namespace

TEST_F(Played, TheTutorialStepAndTheNoticesShownComeBackAfterARestart) {
    newRole("player01");
    EXPECT_EQ(play({{"cmd", "010103"}, {"guideID", 5}})["stat"], 1);
    // Scene 7 is reported twice on purpose: the server accepts the repeat but must keep it once,
    // which the counts after the restart check.
    for (int scene : {7, 3, 7}) EXPECT_EQ(play({{"cmd", "010105"}, {"sceneID", scene}})["stat"], 1);
    restart();
    const json l = relogin();
    ASSERT_EQ(l["stat"], 1);
    EXPECT_EQ(l["base"][15], 5);
    const json shown = l["lock"][2];
    EXPECT_EQ(std::count(shown.begin(), shown.end(), json(7)), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), json(3)), 1);
}

TEST_F(Played, AMailsAttachmentsAreGivenOnceAndItStaysRead) {
    newRole("player01");
    const double money = base(8), props = propIn(login, 1);
    // Asks the server for the list each time, so the read mark in field 5 is the current one. If
    // mail 101 is not listed, the null returned here fails the comparisons.
    auto mail101 = [&] {
        const json list = play({{"cmd", "080100"}})["mail"];
        for (const json& m : list)
            if (m[0] == 101) return m;
        return json();
    };
    EXPECT_EQ(mail101()[5], 0);
    EXPECT_EQ(play({{"cmd", "080101"}, {"mailID", 101}})["stat"], 1);
    // The second read succeeds as well, so its stat cannot show a double payment; the money and
    // prop sums after relogin() do.
    EXPECT_EQ(play({{"cmd", "080101"}, {"mailID", 101}})["stat"], 1) << "read again: nothing more";
    EXPECT_EQ(mail101()[5], 1);
    relogin();
    EXPECT_EQ(base(8), money + 50000);
    EXPECT_EQ(propIn(login, 1), props + 3);
}

TEST_F(Played, ADailyMissionAndItsChestGiveTheirTablesAwardsOnce) {
    newRole("player01");
    const json claimed = play({{"cmd", "070101"}, {"missionID", 1}});
    ASSERT_EQ(claimed["stat"], 1);
    EXPECT_EQ(claimed["info"], json::parse("[10, [[2, 76, 0, 2]]]")) << "mission 1 of the `mission` table";
    EXPECT_EQ(play({{"cmd", "070101"}, {"missionID", 1}})["msg"], "已领取");
    EXPECT_EQ(play({{"cmd", "070101"}, {"missionID", 3}})["msg"], "任务尚未完成");
    const json entered = play({{"cmd", "070100"}});
    EXPECT_EQ(entered["mission"][0], json::array({1, 4, 1}));
    // Chest 20 is already marked as taken in the fixture, which is why claiming it below is
    // refused. The 10 points of mission 1 bring the activity to 40, so the chest at 40 opens only
    // because the mission was claimed first.
    EXPECT_EQ(entered["active"], json::parse("[40, [20]]")) << "30 and the mission's 10";
    const json chest = play({{"cmd", "070102"}, {"goal", 40}});
    ASSERT_EQ(chest["stat"], 1);
    EXPECT_EQ(chest["info"], json::parse("[[1, 2, 0, 13000], [1, 3, 0, 40000]]"));
    EXPECT_EQ(play({{"cmd", "070102"}, {"goal", 20}})["msg"], "已领取");
    // Taken after the claims, yet these are the amounts from before them, because the login reply
    // has not been fetched again.
    const double money = base(8), food = base(9);
    relogin();
    EXPECT_EQ(propIn(login, 76), 2);
    EXPECT_EQ(base(8), money + 13000);
    EXPECT_EQ(base(9), food + 40000);
}

TEST_F(Played, TheMainQuestHeldIsClaimedOnceAndTheNextIsShown) {
    newRole("player01");
    const json home = play({{"cmd", "030100"}});
    ASSERT_EQ(home["mission"][1], 12);
    const double money = base(8);
    const json claim = play({{"cmd", "070200"}});
    ASSERT_EQ(claim["stat"], 1);
    EXPECT_EQ(claim["mission"][1], 13);
    EXPECT_EQ(play({{"cmd", "030100"}})["mission"][1], 13);
    // The refusal is about quest 13, now the one held and not yet done; the award of 12 can
    // therefore not be drawn twice.
    EXPECT_EQ(play({{"cmd", "070200"}})["msg"], "任务尚未完成");
    relogin();
    EXPECT_EQ(base(8), money + 5000) << "quest 12's award";
    EXPECT_EQ(propIn(login, 20), 1);
}

TEST_F(Played, AnAchievementTierIsGivenOnceItsProgressReachesIt) {
    json enter = json::parse(engine::files::readFile(folder + "/110100.json").value_or("{}"));
    // Sets the progress of the first achievement to 30 in the test's own copy of the canned reply,
    // before the role is made. That is enough for tier 3, while achievement 2 stays short of the
    // tier asked for.
    enter["info"][0][1] = 30;
    dev_test::writeReply(folder, "110100", enter);
    newRole("player01");
    EXPECT_EQ(play({{"cmd", "110101"}, {"achieveID", 2}, {"index", 2}})["msg"], "成就尚未达成");
    const json claimed = play({{"cmd", "110101"}, {"achieveID", 1}, {"index", 3}});
    ASSERT_EQ(claimed["stat"], 1);
    EXPECT_EQ(claimed["info"], json::parse("[30, 3, [[1, 3, 0, 17000], [2, 81, 0, 1]]]"));
    EXPECT_EQ(play({{"cmd", "110101"}, {"achieveID", 1}, {"index", 3}})["msg"], "已领取");
    // Field 2 of the row is the highest tier claimed, which the claim has moved to 3.
    EXPECT_EQ(play({{"cmd", "110100"}})["info"][0][2], 3);
}

TEST_F(Played, AShopPurchaseCostsItsPriceAndGivesItsGoods) {
    newRole("player01");
    const double gold = base(10), props = propIn(login, 23);
    const json bought = play({{"cmd", "090101"}, {"giftID", 2}});
    ASSERT_EQ(bought["stat"], 1);
    // The reply carries the gold left after the price of 110 and how many of this gift the role
    // has bought.
    EXPECT_EQ(bought["info"], json::array({gold - 110, 1}));
    // Gift 1 at 990 gold, bought until the purse is short.
    int bought1 = 0;
    json last;
    // The bound of 20 only keeps the loop finite; it is meant to end on the refusal, and the
    // message check fails if it does not.
    for (int i = 0; i < 20; ++i) {
        last = play({{"cmd", "090101"}, {"giftID", 1}});
        if (last["stat"] != 1) break;
        ++bought1;
        EXPECT_EQ(last["info"][1], bought1);
    }
    EXPECT_EQ(last["msg"], "元宝不足");
    // Rounded down, as a part of a price buys nothing: with 5000 gold at the start, 4890 / 990
    // gives 4 purchases.
    EXPECT_EQ(bought1, static_cast<int>((gold - 110) / 990));
    relogin();
    EXPECT_EQ(base(10), gold - 110 - bought1 * 990);
    EXPECT_EQ(propIn(login, 23), props + 5);
}

TEST_F(Played, ALevelUpBuysTheNextLevelOrPutsAllTheSilverTowardsIt) {
    // Sets the first servant to level 1 and the silver to 400, an amount between the price of one
    // level and that of two. The restart makes the server read the edited login before the role is
    // created.
    dev_test::editLogin(folder, [](json& login) {
        login["servant"][0][1] = 1;
        login["servant"][0][4] = 1;
        login["base"][8] = 400;
    });
    restart();
    newRole("player01");
    const int64_t id = login["servant"][0][0];
    // What has already been paid towards the next level, from the servant screen's reply; it
    // lowers the price of the first level up.
    double paid = 0;
    const json exps = play({{"cmd", "040100"}})["servant"];
    for (const json& r : exps)
        if (r[0] == id) paid = r[1].get<double>();
    const json levels = json::parse(engine::files::readFile(folder + "/../config_tables.json").value_or("{}"));
    double cost2 = 0, cost3 = 0;
    for (const json& t : levels["info"])
        if (t[0] == "9004") {
            // The rows of table 9004 are ordered by level, so index 1 holds the price of level 2
            // and index 2 that of level 3.
            cost2 = t[2][1][1].get<double>();
            cost3 = t[2][2][1].get<double>();
        }
    // Guards the test's own premise: should the tables change so that 400 no longer buys level 2,
    // it stops here and not at a puzzling mismatch below.
    ASSERT_GT(400, cost2 - paid);
    const json up = play({{"cmd", "040101"}, {"servantID", id}});
    ASSERT_EQ(up["stat"], 1);
    // The fields are level, silver paid towards the next level, and silver left. If level 2 cost
    // 100 with nothing paid yet, this would be [2, 0, 300, 0] and the next press [2, 300, 0, 0].
    EXPECT_EQ(up["info"], json::array({2, 0, 400 - (cost2 - paid), 0}));
    const double left = 400 - (cost2 - paid);
    ASSERT_LT(left, cost3);
    const json partly = play({{"cmd", "040101"}, {"servantID", id}});
    EXPECT_EQ(partly["info"], json::array({2, left, 0, 0})) << "short of the price: all of it paid towards it";
    EXPECT_EQ(play({{"cmd", "040101"}, {"servantID", id}})["msg"], "银两不足，无法升级");
    restart();
    relogin();
    EXPECT_EQ(base(8), 0);
    EXPECT_EQ(login["servant"][0][1], 2);
    const json after = play({{"cmd", "040100"}})["servant"];
    for (const json& r : after) {
        if (r[0] == id) {
            EXPECT_EQ(r[1], left);
        }
    }
}

TEST_F(Played, ARoleOfAnOlderStateKeepsWhatTheTopUpCredited) {
    newRole("player01");
    // Ends the server so that the state file is complete, and so that no running server writes
    // over the edit made below.
    server.reset();
    json state = json::parse(engine::files::readFile(dir.path() + "/state.json").value_or("{}"));
    // What an older server kept of the role: the entry's three fields and the purse.
    json& role = state["roles"][guid]["1"];
    // Replaces the whole entry, which drops the full record a present server keeps. The right side
    // is built first, so userID can still be read from the old entry.
    role = {{"userID", role["userID"]}, {"nickName", "旧人"}, {"figureID", 2}, {"gold", 900}, {"vipLV", 3},
            {"RMB", 30}, {"firstRecharge", {1}}};
    ASSERT_TRUE(engine::files::writeFile(dir.path() + "/state.json", state.dump()));
    restart();
    relogin();
    EXPECT_EQ(login["base"][1], "旧人");
    EXPECT_EQ(login["base"][2], 2);
    // Fields the old entry had win over the fixture's login: gold at index 10, the VIP level at 3,
    // RMB at 12 and the first recharges at 13.
    EXPECT_EQ(base(10), 900);
    EXPECT_EQ(base(3), 3);
    EXPECT_EQ(base(12), 30);
    EXPECT_EQ(login["base"][13], json::array({1}));
    EXPECT_GT(login["servant"].size(), 0u) << "and the fixture's record for the rest";
}
