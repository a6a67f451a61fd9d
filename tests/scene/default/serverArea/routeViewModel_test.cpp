// The server-area model on the screen world: the entry road's key sets, clock, events and
// reports, and the server list's pages and last area.
#include <gtest/gtest.h>

#include "client/scene/default/serverArea/routeViewModel.hpp"
#include "scene/default/common/entryWorld.hpp"

namespace {

using json = nlohmann::json;
using client::RouteViewModel;

// Iterating a JSON object visits each key once, so the size of the result is the number of
// distinct keys.
std::vector<std::string> keysOf(const json& sent) {
    std::vector<std::string> keys;
    for (auto it = sent.begin(); it != sent.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Extra keys do not make this false. It proves that nothing is absent, and the exact number of
// keys is checked separately in KeySetsHoldExactlyTheirKeys.
bool hasAll(const json& sent, const std::vector<std::string>& keys) {
    for (const auto& k : keys) {
        if (!sent.contains(k)) return false;
    }
    return true;
}

// The base world is constructed before the member, so c() is ready when the model takes it.
struct EntryWorld : entry_test::EntryWorld {
    RouteViewModel model{c()};
};

TEST(RouteViewModel, RoleQueryFixesTheClockAndLeadsToCreationWithoutARole) {
    EntryWorld w;
    // Brings the engine clock to 37000 ms however long the world's setup took, so that the
    // expected values below can use exactly 37 seconds.
    w.advance(37000 - static_cast<int64_t>(w.c().engine.now()));
    int noRole = 0, hasRole = 0;
    w.model.reqRole([&] { ++noRole; }, [&] { ++hasRole; });
    const json sent = w.sent("010100");
    EXPECT_TRUE(hasAll(sent, {"guid", "gameID", "subAppID", "cVer", "channelID", "recentTask", "runingTask"}))
        << sent.dump();
    EXPECT_EQ(sent.value("guid", ""), "acc-1");
    EXPECT_EQ(sent.value("cVer", 0.0), 100);
    ASSERT_TRUE(w.reply("010100", {{"info", {0, 1000000}}}));
    EXPECT_EQ(noRole, 1);
    EXPECT_EQ(hasRole, 0);
    // The reply gives the server's time as 1000000 when the clock stands at 37 s. The stored value
    // is 1000000 - 37 = 999963, the server's time at the clock's zero, so the running clock can be
    // added to it later.
    EXPECT_EQ(w.c().timelib->serverTime(), 1000000 - 37);
    EXPECT_EQ(w.c().userModel->data.enterAppTime, 37);
    EXPECT_TRUE(w.c().runtimeData->data.isInGame);
    EXPECT_EQ(w.log, (std::vector<std::string>{"e312"}));
}

TEST(RouteViewModel, ARoleQueryWithoutInfoTakesTheDefaults) {
    EntryWorld w;
    int noRole = 0;
    // The second callback fails the test if it is ever called: an info of the wrong type must be
    // read as role flag 0.
    w.model.reqRole([&] { ++noRole; }, [] { ADD_FAILURE() << "no role flag means no role"; });
    ASSERT_TRUE(w.reply("010100", {{"info", "garbage"}}));
    EXPECT_EQ(noRole, 1);
    EXPECT_TRUE(w.c().runtimeData->data.isInGame);
    w.model.reqRole([&] { ++noRole; }, {});
    // A reply with no info at all takes the same way, so the counter goes from 1 to 2.
    ASSERT_TRUE(w.reply("010100"));
    EXPECT_EQ(noRole, 2);
    w.model.reqRole({}, {});  // missing callbacks are ignored
    ASSERT_TRUE(w.reply("010100", {{"info", {1}}}));
}

TEST(RouteViewModel, AnyOtherRoleFlagLogsInWithTimeOutZeroAndReportsEntry) {
    EntryWorld w;
    int hasRole = 0;
    w.model.reqRole([] {}, [&] { ++hasRole; });
    // Role flag 2 stands for any value other than 0, and each of these means that a role exists.
    ASSERT_TRUE(w.reply("010100", {{"info", {2, 5}}}));
    ASSERT_EQ(hasRole, 1);
    json done;
    w.model.reqRoleLogin([&](const json& reply) { done = reply; });
    const json sent = w.sent("010102");
    EXPECT_TRUE(hasAll(sent, {"channelID", "gameID", "subAppID", "cVer", "guid", "timeOut", "deviceType", "deviceOS",
                              "deviceVer", "idfa", "deviceID", "isOperation"}))
        << sent.dump();
    // The fallback is -1 so that a missing timeOut cannot pass for the 0 that is expected.
    EXPECT_EQ(sent.value("timeOut", -1), 0);
    json login = w.fixture("login_reply.json");
    // Element 1 of base is the nickname. It is overwritten here so that the check does not depend
    // on the fixture's own name.
    login["base"][1] = "老臣";
    ASSERT_TRUE(w.reply("010102", login));
    EXPECT_EQ(w.c().userModel->data.nickName, "老臣");
    EXPECT_FALSE(done.is_null());
    // A login reports r0 alone after the query's e312; r3 appears only when a role has been
    // created.
    EXPECT_EQ(w.log, (std::vector<std::string>{"e312", "r0"}));
}

TEST(RouteViewModel, CreationSendsNameAndFigureAndReportsCreatedThenEntered) {
    EntryWorld w;
    w.c().runtimeData->data.isInGame = true;  // as after the role query
    json done;
    w.model.reqRoleReg("八个汉字八个汉字", 1003, [&](const json& reply) { done = reply; });
    // Checked before the reply: e150 is logged when the request is made, whether or not the server
    // accepts it.
    EXPECT_EQ(w.log, (std::vector<std::string>{"e150"}));
    const json sent = w.sent("010101");
    EXPECT_TRUE(hasAll(sent, {"guid", "nickName", "figureID", "deviceType", "deviceOS", "deviceVer", "deviceID",
                              "channelID", "gameID", "subAppID", "cVer", "isOperation", "idfa"}))
        << sent.dump();
    EXPECT_EQ(sent.value("nickName", ""), "八个汉字八个汉字");
    EXPECT_EQ(sent.value("figureID", 0), 1003);
    ASSERT_TRUE(w.reply("010101", w.fixture("login_reply.json")));
    EXPECT_FALSE(done.is_null());
    EXPECT_EQ(w.log, (std::vector<std::string>{"e150", "r3", "r0"}));
}

// The numbers match the key lists given to hasAll above: 7 for the query, 13 for the creation and
// 12 for the login. Adding a key to a request means changing both places.
TEST(RouteViewModel, KeySetsHoldExactlyTheirKeys) {
    EntryWorld w;
    EXPECT_EQ(keysOf(w.model.roleQueryKeys()).size(), 7u);
    EXPECT_EQ(keysOf(w.model.roleRegKeys("a", 1)).size(), 13u);
    EXPECT_EQ(keysOf(w.model.roleLoginKeys()).size(), 12u);
}

struct PagesCase {
    const char* name;
    int areas;
    std::vector<size_t> sizes;
};

class RouteViewModelPages : public ::testing::TestWithParam<PagesCase> {};

// 23 areas give pages of 10, 10 and 3. Exactly 10 areas must not leave an empty second page, and
// an empty list gives no pages, not one empty page.
TEST_P(RouteViewModelPages, CutsTheListIntoPagesOfTen) {
    EntryWorld w;
    json list = json::array();
    for (int i = 1; i <= GetParam().areas; ++i) list.push_back({{"areaType", i}, {"name", std::to_string(i) + "区"}});
    w.c().runtimeData->data.routeData["url"] = list;
    std::vector<size_t> sizes;
    for (const auto& page : w.model.getAreaListPages()) sizes.push_back(page.size());
    EXPECT_EQ(sizes, GetParam().sizes);
}

INSTANTIATE_TEST_SUITE_P(Cases, RouteViewModelPages,
                         ::testing::Values(PagesCase{"TwentyThree", 23, {10, 10, 3}}, PagesCase{"Ten", 10, {10}},
                                           PagesCase{"None", 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RouteViewModel, LastLoginIsTheRuntimeAreaOrNone) {
    EntryWorld w;
    RouteViewModel::LastLogin last = w.model.getLastLogin();
    // The world starts with runtime area 2, and its name is looked up in the route list.
    EXPECT_EQ(last.name, "二区");
    EXPECT_EQ(last.state, 0);  // the area has no own state
    EXPECT_EQ(last.areaType, 2);
    // Area 99 is not in the list, so the result is the placeholder name with a null areaType,
    // which callers can test for.
    w.c().runtimeData->data.areaType = 99;
    last = w.model.getLastLogin();
    EXPECT_EQ(last.name, "无");
    EXPECT_TRUE(last.areaType.is_null());
    // With the whole route data set to null, both methods must still answer as they do for an
    // empty list.
    w.c().runtimeData->data.routeData = nullptr;
    EXPECT_TRUE(w.model.getAreaListPages().empty());
    EXPECT_EQ(w.model.getLastLogin().name, "无");
}

}  // namespace
