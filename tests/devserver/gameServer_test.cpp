// The development server's game commands: the role query, creation and login per area,
// the configuration sync, the session check, the commands the client sends on its own, and
// roles kept in the state file.
#include <gtest/gtest.h>

#include "client/sdks/liblua.hpp"
#include "devserver/devServerWorld.hpp"
#include "harness/httpClient.hpp"
#include "harness/tempDir.hpp"

using json = nlohmann::json;

namespace {

// The server started on a free port, its state in that file.
struct Game : dev_test::Server {
    using Server::Server;
    // Registers the name by a direct call, without HTTP, and returns the new guid from info[0].
    // The name must be new to the state file, since the user centre refuses a taken one.
    std::string account(const std::string& name) {
        const json r = server->userCenter({{"cmd", "Register"}, {"userName", name}, {"firstPwd", "secret99"},
                                           {"secondPwd", "secret99"}});
        return r["info"][0].get<std::string>();
    }
};

TEST(DevServerGame, ANewAccountCreatesItsRoleOnOneAreaAndLogsItInLater) {
    testing_harness::TempDir dir;
    const std::string state = dir.path() + "/state.json";
    std::string guid, session;
    {
        Game g(state);
        guid = g.account("player01");
        // Taken before the query, so the time in the reply can be equal or later but never
        // earlier, even if the second turns over between the two calls.
        const int64_t before = devserver::DevServer::gameTime();
        json q = g.server->game("1", {{"cmd", "010100"}, {"guid", guid}});
        EXPECT_EQ(q["stat"], 1);
        EXPECT_EQ(q["info"][0], 0);
        EXPECT_GE(q["info"][1].get<int64_t>(), before);
        // 300000000 seconds are about 3472 days, or nine and a half years.
        EXPECT_GT(before, 300000000) << "seconds since 2016";

        json made = g.server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", "王五"}, {"figureID", 1004}});
        ASSERT_EQ(made["stat"], 1);
        EXPECT_EQ(made["base"][1], "王五");
        EXPECT_EQ(made["base"][2], 1004);
        session = made["session"].get<std::string>();
        EXPECT_EQ(session.size(), 32u);
        EXPECT_EQ(made["ver"], 1328);
        // The same query that gave 0 before the creation now gives 1, while area 2 still gives 0
        // for the same guid.
        EXPECT_EQ(g.server->game("1", {{"cmd", "010100"}, {"guid", guid}})["info"][0], 1);
        EXPECT_EQ(g.server->game("2", {{"cmd", "010100"}, {"guid", guid}})["info"][0], 0) << "per area";
        // A different nickname is used, so the refusal does not come from the name being taken;
        // the account already has its role on this area.
        EXPECT_EQ(g.server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", "又一个"}})["stat"], 0);
    }
    // The first server is gone by now, so the role and its name can only come from the state file.
    Game again(state);
    json login = again.server->game("1", {{"cmd", "010102"}, {"guid", guid}, {"timeOut", 0}});
    ASSERT_EQ(login["stat"], 1);
    EXPECT_EQ(login["base"][1], "王五");
    EXPECT_NE(login["session"], session) << "a fresh session";
    // Logging in where the account has no role is refused and does not create one.
    EXPECT_EQ(again.server->game("2", {{"cmd", "010102"}, {"guid", guid}})["stat"], 0) << "no role there";
}

TEST(DevServerGame, ConfigurationSyncAnswersTheFixtureAndItsVersionSum) {
    testing_harness::TempDir dir;
    Game g(dir.path() + "/state.json");
    const std::string guid = g.account("player02");
    const std::string session =
        g.server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", "赵六"}, {"figureID", 1}})["session"];
    json list = g.server->game("1", {{"cmd", "020100"}, {"session", session}});
    ASSERT_EQ(list["stat"], 1);
    // Each row is a pair with its version second. The versions of both lists added together must
    // give 1328, the same number that the creation and table replies carry as ver, so changing a
    // version in the fixture means changing these checks too.
    double sum = 0;
    for (const char* key : {"info_Area", "info_Common"})
        for (const json& pair : list[key]) sum += pair[1].get<double>();
    EXPECT_EQ(sum, 1328);
    // Three tables are asked for but x has no entry, so two come back: unknown names are left out
    // without failing the request.
    json tables = g.server->game("1", {{"cmd", "020101"}, {"session", session}, {"action", {"9001", "9002", "x"}}});
    ASSERT_EQ(tables["info"].size(), 2u);
    EXPECT_EQ(tables["info"][0][0], "9001");
    EXPECT_EQ(tables["ver"], 1328);
    EXPECT_EQ(g.server->game("1", {{"cmd", "010103"}, {"session", session}})["stat"], 1);
    EXPECT_EQ(g.server->game("1", {{"cmd", "010105"}, {"session", session}})["stat"], 1);
    EXPECT_TRUE(g.server->game("1", {{"cmd", "010104"}, {"session", session}})["dt"].is_number());
    json unknown = g.server->game("1", {{"cmd", "999999"}, {"session", session}});
    EXPECT_EQ(unknown["stat"], 0);
    // The message repeats the code, which tells whoever reads it which command has no answer.
    EXPECT_NE(unknown["msg"].get<std::string>().find("999999"), std::string::npos);
}

TEST(DevServerGame, OtherCommandsAnswerTheirCannedRepliesAndOnlySixDigitCodesNameAFile) {
    testing_harness::TempDir dir;
    Game g(dir.path() + "/state.json");
    const std::string guid = g.account("player04");
    const std::string session =
        g.server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", "钱七"}, {"figureID", 1}})["session"];
    for (const char* cmd : {"030100", "070200", "030200", "110100"}) {
        const json r = g.server->game("1", {{"cmd", cmd}, {"session", session}});
        EXPECT_EQ(r["stat"], 1) << cmd;
        // Fails only when both fields are absent or null; a reply carrying just mission passes,
        // because the second half of the condition is then false.
        EXPECT_FALSE(r.value("info", json()).is_null() && r.value("mission", json()).is_null()) << cmd;
    }
    EXPECT_EQ(g.server->game("1", {{"cmd", "030400"}, {"session", session}})["msg"], "政绩不足，无法升官！");
    // The session is valid, so these give 0 and not -6. One case ends in the code 030100 and
    // another starts with it, though that code was answered above: the whole string must be six
    // digits, so five or seven are refused as well.
    for (const char* cmd : {"route", "Login", "../030100", "03010", "0301000", "0001_CT"})
        EXPECT_EQ(g.server->game("1", {{"cmd", cmd}, {"session", session}})["stat"], 0) << cmd;
}

TEST(DevServerGame, UnknownSessionsAndAccountsAreSentBackToLogin) {
    testing_harness::TempDir dir;
    Game g(dir.path() + "/state.json");
    // -6 is kept apart from the plain refusal 0. The first two cases are an unknown and an absent
    // session, the last two an unknown and an absent guid, as 010100 goes by the account and not
    // by a session.
    EXPECT_EQ(g.server->game("1", {{"cmd", "020100"}, {"session", "nope"}})["stat"], -6);
    EXPECT_EQ(g.server->game("1", {{"cmd", "010104"}})["stat"], -6);
    EXPECT_EQ(g.server->game("1", {{"cmd", "010100"}, {"guid", "99999"}})["stat"], -6);
    EXPECT_EQ(g.server->game("1", {{"cmd", "010100"}})["stat"], -6);
}

TEST(DevServerGame, AnswersOverHttpOnTheAreasPathInTheRequestsForm) {
    testing_harness::TempDir dir;
    Game g(dir.path() + "/state.json");
    ASSERT_TRUE(g.started);
    const std::string guid = g.account("player03");
    client::Liblua cipher;
    testing_harness::HttpClient cli("127.0.0.1", g.server->port());
    const json record = {{"cmd", "010100"}, {"guid", guid}};
    // The number at the end of the path plays the part of the first argument of game(), here area
    // 2.
    auto res = cli.post("/game/2", "shade=" + cipher.aes(record.dump()), "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    auto plain = cipher.unaes(res->body);
    ASSERT_TRUE(plain);
    // A sealed game reply is compressed before it is enciphered, so it is deciphered first and
    // then unzipped. The text is moved out of plain, which must not be read afterwards.
    const json reply = json::parse(client::Liblua::ungzip(std::move(*plain)), nullptr, false);
    EXPECT_EQ(reply["stat"], 1);
    EXPECT_EQ(reply["info"][0], 0);
    // This body has neither the shade nor the light prefix, so there is no form to mirror, and the
    // refusal comes in clear JSON.
    auto garbage = cli.post("/game/2", "nothing", "application/x-www-form-urlencoded");
    ASSERT_TRUE(garbage);
    EXPECT_EQ(json::parse(garbage->body, nullptr, false)["stat"], 0);
}

}  // namespace
