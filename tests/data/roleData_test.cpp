/*
 * Checks how RoleData turns login and role creation replies into the player record. A full login
 * takes three replies: the role data, the area and common table info, and then the tables
 * themselves; the record is filled once the tables are there, because servants, props and wives
 * are matched to their rows. Other tests load the tables and call roleDataMapping directly to try
 * sparse or oddly typed replies. Saving, reporting and similar effects are recorded as words in
 * calls, so their order can be compared too.
 */
#include "client/data/roleData.hpp"
#include "data/dataWorld.hpp"

namespace data_test {
namespace {

struct RoleWorld : World {
    client::RoleData role{net, user, server, client};
    std::vector<std::string> calls;
    // Starts at -1 so that a reported guide id of 0 can be told from no report at all.
    int64_t guideID = -1;
    RoleWorld() {
        // Makes a callback that records one word. Each callback keeps the pointer it was given,
        // which is fine for the string literals used here but would not be for a temporary string.
        auto note = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
        role.services.saveStorage = note("save");
        role.services.setInGame = note("inGame");
        role.services.initHint = note("hint");
        role.services.initActiveZipPathCache = note("zipCache");
        role.services.reportRole = [this](bool created) { calls.push_back(created ? "report:create" : "report:login"); };
        role.services.setHadDoneGuideID = [this](int64_t id) { guideID = id; };
        role.services.log = [this](const std::string& l) { logs.push_back(l); };
    }
    // Runs the role login through the sync with the fixture tables.
    void login(const json& reply) {
        // Counts the callback runs: one login must finish exactly once, although three replies
        // pass through.
        int done = 0;
        role.reqRoleLogin({{"userID", 1}}, [&](const json&) { ++done; });
        EXPECT_EQ(net.last()["cmd"], "010102");
        net.answer(reply);
        const json& f = configFixture();
        // The order of these two answers is fixed: the table info comes first and leads to the
        // request that the tables in the next line answer. Swapped, they would reach the wrong
        // requests.
        net.answer({{"info_Area", f["info_Area"]}, {"info_Common", f["info_Common"]}});
        net.answer({{"info", f["info"]}, {"ver", f["ver"]}});
        EXPECT_EQ(done, 1);
    }
};

TEST(RoleLogin, FixtureMapsIntoTheRecord) {
    RoleWorld w;
    w.login(loginFixture());
    const auto& d = w.user.data;
    EXPECT_EQ(d.session, "4f1c0a9e2b7d");
    EXPECT_EQ(d.userID, 1000123);
    EXPECT_EQ(d.nickName, "赵文远");
    EXPECT_EQ(d.vipLV, 4);
    EXPECT_EQ(d.officeLV, 12);
    EXPECT_EQ(d.gold, 5800);
    EXPECT_EQ(d.RMB, 328);
    EXPECT_EQ(d.firstRecharge, json::array({1, 3}));
    EXPECT_EQ(d.honorID, 63);
    EXPECT_EQ(d.roleCreateTime, 48000000);
    EXPECT_EQ(w.guideID, 37);
    EXPECT_EQ(d.map, json::array({"0031002", 3, 10, 2}));
    EXPECT_EQ(d.kefu.size(), 2u);
    EXPECT_EQ(w.user.sceneData.firstFlush, json::array({-1, 0}));
    EXPECT_EQ(w.user.sceneData.monthOvertime, 52000000);
    EXPECT_EQ(w.user.sceneData.vipGet, 1);
    EXPECT_EQ(w.user.sceneData.gameNotice.size(), 2u);
    // The order is part of the check: the login is reported last, after saving, entering the game
    // and setting up the hints.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"zipCache", "save", "inGame", "hint", "report:login"}));
}

TEST(RoleLogin, ServantsPropsAndWivesAreUnlockedAndFilled) {
    RoleWorld w;
    w.login(loginFixture());
    const json& rows = loginFixture()["servant"];
    EXPECT_EQ(w.user.getExistServants().size(), rows.size());
    EXPECT_EQ(w.user.servant(11)->isLock, 1);
    // Row 2 belongs to servant 3. Index 1 is the level, 3 the books, 4 the honor id and 5 the book
    // experience. Expected values are mostly read from the fixture, but row positions and numbers
    // such as 49 are written out and have to follow if the fixture is regenerated.
    const json& r3 = rows[2];
    auto* s3 = w.user.servant(3);
    EXPECT_EQ(s3->lv, r3[1]);
    ASSERT_EQ(s3->props.size(), 3u);
    EXPECT_EQ(s3->props[2].propID, 49);
    EXPECT_EQ(s3->books.size(), r3[3].size());
    EXPECT_EQ(s3->books[0].bookLV, r3[3][0][1]);
    EXPECT_EQ(s3->honorID, r3[4]);
    EXPECT_EQ(s3->bookExp, r3[5]);
    EXPECT_EQ(s3->skills.size(), 2u);
    EXPECT_EQ(w.user.servant(4)->halos.size(), 1u);
    EXPECT_TRUE(s3->halos.empty());

    EXPECT_EQ(w.user.prop(1)->number, loginFixture()["props"][0][1]);
    // Prop 4 is not in the reply and still has an entry with a count of zero: the record holds 300
    // props whether owned or not.
    EXPECT_EQ(w.user.prop(4)->number, 0);
    EXPECT_EQ(w.user.prop(63)->number, 1);  // the later row of the same prop
    EXPECT_EQ(w.user.data.props.size(), 300u);

    const json& wives = loginFixture()["wives"];
    size_t unlocked = 0;
    for (auto& [id, wife] : w.user.data.wives) unlocked += wife->isLock == 0;
    EXPECT_EQ(unlocked, wives.size());
    // Wife rows hold the owned wives alone, so position and id drift apart: the row at index 9 is
    // wife 12, and wife 9 stays locked.
    EXPECT_EQ(w.user.wife(12)->favor, wives[9][1]);
    EXPECT_EQ(w.user.wife(9)->isLock, 1);
}

TEST(RoleLogin, ChildrenJoinTheirMothersWithTheirSpouses) {
    RoleWorld w;
    w.login(loginFixture());
    const json& rows = loginFixture()["child"];
    ASSERT_EQ(w.user.data.childs.size(), rows.size());
    EXPECT_EQ(w.user.wife(1)->childs.size(), 2u);
    EXPECT_EQ(w.user.wife(8)->childs.size(), 1u);
    EXPECT_TRUE(w.user.wife(7)->childs.empty());
    // A row holds the id, the mother, four attributes, the status at index 6 and the spouse's row
    // at index 7. The spouse's attributes start at index 2 as well, so political is at 4.
    for (const json& row : rows) {
        const auto* c = w.user.child(row[0]);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->mommy, row[1]);
        EXPECT_EQ(c->force, row[2]);
        EXPECT_EQ(c->charm, row[5]);
        EXPECT_EQ(c->status, row[6]);
        // family is set even for a child without a spouse; it is then a blank model with id 0 and
        // no force, so readers need no null check after a login.
        ASSERT_NE(c->family, nullptr);
        if (row[7].empty()) {
            EXPECT_EQ(c->family->childID, 0);
            EXPECT_EQ(c->family->force, 0);
        } else {
            EXPECT_EQ(c->family->childID, row[7][0]);
            EXPECT_EQ(c->family->political, row[7][4]);
        }
    }
    // Married children add their spouses to the totals.
    double force = 0;
    // The expected total is worked out from the raw rows: a spouse counts when the child's status
    // is 5 or 6 and the spouse row is not empty.
    for (const json& row : rows) {
        force += row[2].get<double>();
        if ((row[6] == 5 || row[6] == 6) && !row[7].empty()) force += row[7][2].get<double>();
    }
    EXPECT_EQ(w.user.getChildAttr(1), force);
}

TEST(RoleLogin, FeatureSwitchesTakeTheDefaultsOfAbsentKeys) {
    RoleWorld w;
    w.login(loginFixture());
    const auto& d = w.user.data;
    const auto& ok = w.user.sceneData.oneKeySwitch;
    // The switches checked here are optionals, and comparing an empty optional with 1 or 0 fails,
    // so these lines also prove that a value was set.
    EXPECT_EQ(d.isOpenChat, 1);
    EXPECT_EQ(d.isOpenStrip, 0);
    EXPECT_EQ(d.isOpenJoinGroup, 0);  // null in the reply
    EXPECT_EQ(d.isOpenCDKey, 0);
    EXPECT_EQ(d.isOpenServantHonor, 1);
    EXPECT_EQ(ok.oneKeyPrisoner, 0);
    EXPECT_EQ(ok.oneKeyRestorePruducing, 0);
    EXPECT_EQ(ok.oneKeyRestoreAffairs, 1);
    EXPECT_EQ(ok.oneKeyMap, 0);  // no key of its own
    // Keys 20..30 are absent.
    EXPECT_EQ(d.isOpenFeast, 1);
    EXPECT_EQ(d.isOpenTaofa, 1);
    EXPECT_EQ(d.isOpenYamenChase, 1);
    EXPECT_EQ(d.isOpenServantIntensify, 1);
    EXPECT_EQ(d.isOpenAllianceChat, 1);
    EXPECT_EQ(d.isOpenDeath, 1);
    EXPECT_EQ(d.isOpenYearCard, 1);
    EXPECT_EQ(d.isOpenAllianceFight, 1);
    // Unlike the other absent switches checked here, this one is off by default.
    EXPECT_EQ(d.isOpenCrossRealmRank, 0);
    EXPECT_EQ(d.isOpenAllianceAssign, 1);
    EXPECT_EQ(d.isOpenTrade, 1);
    EXPECT_EQ(d.isHadAdultChild, 1);
    EXPECT_EQ(d.findOpenOfficeLV, 5);
    EXPECT_EQ(d.tLockScene, json::array({1, 2, 4, 5}));
}

TEST(RoleLogin, AReplyWithoutListsGivesDefaultsAndNoSwitches) {
    RoleWorld w;
    // The tables must be in place before the mapping is called directly, as no login does the
    // loading here.
    w.loadFixtureTables();
    w.role.roleDataMapping(json::object());
    const auto& d = w.user.data;
    // Without a key list these switches stay unset, which differs from 0: code reading them has to
    // handle three states. The two checked after them still get their defaults, 0 and 1.
    EXPECT_FALSE(d.isOpenChat.has_value());
    EXPECT_FALSE(d.isVip.has_value());
    EXPECT_FALSE(d.isOpenServantHonor.has_value());
    EXPECT_EQ(d.isOpenJoinGroup, 0);
    EXPECT_EQ(d.isOpenTrade, 1);
    EXPECT_FALSE(w.user.sceneData.oneKeySwitch.oneKeyWife.has_value());
    EXPECT_EQ(d.isHadAdultChild, 0);
    EXPECT_EQ(d.tLockScene, json::array());
    EXPECT_EQ(d.roleCreateTime, 0);
    EXPECT_EQ(d.vipLV, 1);
    EXPECT_TRUE(d.childs.empty());
    EXPECT_EQ(w.guideID, 0);
}

TEST(RoleLogin, LooseRowsMapWithoutCrashing) {
    RoleWorld w;
    w.loadFixtureTables();
    // Strings stand in for numbers and the reverse, and some rows are too short or no rows at all.
    // The {77} entry also keeps wives an array: nlohmann::json turns a braced list made up solely
    // of pairs that start with a string into an object.
    w.role.roleDataMapping({
        {"base", {"77", 5, "3"}},
        {"servant", {{999, 3}, {"2", "7", "x", 5}, "junk", json::array()}},
        {"props", {{"5", "12"}, {}, {4000, 1}}},
        {"wives", {{"3", "50"}, {77}}},
        {"child", {{1, 40, 1, 2, 3, 4, 5, {9, 1, 1, 1, 1, 1}}, {2, 99, 5}, {0}, "x", {3, 2, "10"}}},
        {"keys", "none"},
        {"lock", {nullptr, "3"}},
    });
    const auto& d = w.user.data;
    EXPECT_EQ(d.userID, 77);
    EXPECT_EQ(d.nickName, "5");
    EXPECT_EQ(d.figureID, 3);
    EXPECT_EQ(w.user.servant(2)->lv, 7);
    EXPECT_EQ(w.user.servant(2)->isLock, 0);
    EXPECT_EQ(w.user.prop(5)->number, 12);
    EXPECT_EQ(w.user.wife(3)->favor, 50);
    EXPECT_EQ(w.user.wife(3)->isLock, 0);
    // Children 1, 2 and 3 are kept, although mothers 40 and 99 are unknown; the {0} and "x"
    // entries are dropped. Child 3 joins wife 2, and its force "10" is read as 10.
    EXPECT_EQ(d.childs.size(), 3u);  // children without a known mother still count
    EXPECT_EQ(w.user.child(3)->force, 10);
    EXPECT_EQ(w.user.wife(2)->childs.size(), 1u);
    // The lock value is stored as it came, a string, and not converted to a number like the fields
    // above.
    EXPECT_EQ(d.findOpenOfficeLV, "3");
    EXPECT_FALSE(w.logs.empty());
}

TEST(RoleEntry, RoleQuerySetsTheClockAndEntersTheArea) {
    RoleWorld w;
    json area, lastArea;
    double serverTime = 0;
    // Uptime is cut to whole seconds: 12.7 counts as 12. The server time is stored less that
    // amount, 50000000 - 12, so it refers to the start of the app and adding the uptime gives the
    // current time.
    w.role.services.uptimeSeconds = [] { return 12.7; };
    w.role.services.setServerTime = [&](double t) { serverTime = t; };
    w.role.services.areaType = [] { return json(3); };
    w.role.services.setAreaType = [&](const json& a) { area = a; };
    w.role.services.saveLastArea = [&](const json& a) { lastArea = a; };
    bool done = false, failed = false;
    w.role.reqRole({{"guid", "g"}}, [&](const json&) { done = true; }, [&](const json&) { failed = true; });
    EXPECT_EQ(w.net.last(), (json{{"cmd", "010100"}, {"guid", "g"}}));
    ASSERT_TRUE(w.net.waiting.front().errFunc);
    w.net.answer({{"info", {0, 50000000}}});
    EXPECT_TRUE(done);
    EXPECT_FALSE(failed);
    EXPECT_EQ(serverTime, 50000000 - 12);
    EXPECT_EQ(w.user.data.enterAppTime, 12);
    EXPECT_EQ(area, 3);
    EXPECT_EQ(lastArea, 3);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"save", "inGame"}));
}

TEST(RoleEntry, RoleCreationSyncsThenMapsAndReports) {
    RoleWorld w;
    int done = 0;
    w.role.reqRoleReg({{"nickName", "新官"}}, [&](const json&) { ++done; });
    EXPECT_EQ(w.net.last()["cmd"], "010101");
    // Put into the cache before the reply arrives, with the same version 1 that the reply names.
    // The sync then finds nothing to fetch, and the creation finishes with a single request.
    w.common.put("9005", table("9005", 1, json::array({{1, "武力"}})));
    w.net.answer({{"session", "s2"}, {"ver", 1}, {"base", {5}}});
    EXPECT_EQ(w.net.sent.size(), 1u);  // the cache already matched
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.user.data.session, "s2");
    EXPECT_EQ(w.user.data.userID, 5);
    EXPECT_EQ(w.calls.back(), "report:create");
}

TEST(RoleEntry, VisitPersonsTakeTheirWifeTextsAfterLogin) {
    RoleWorld w;
    w.login(loginFixture());
    // The client table is loaded when the World is built, before any server table exists, so these
    // texts can match wife 1's row only after a login has brought the tables in.
    const json& person = w.client.table("findIntro")["1"][0];
    EXPECT_EQ(person["intro"], loose::str(w.server.row("wife", 1), "info"));
    EXPECT_EQ(person["ID"], loose::str(w.server.row("wife", 1), "sIdentity"));
}

}  // namespace
}  // namespace data_test
