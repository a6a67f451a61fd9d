// The development server's chat ("{base}/chat", the route list's chatUrl): a message sent
// shows in the lists of its room and of no other (each server area, each alliance, and all
// areas for cross-server messages, which go through the game server and cost a horn), paged
// by send time; the sender is the session's role whatever the request claims; the player
// card is the role's.
#include <gtest/gtest.h>

#include "client/sdks/liblua.hpp"
#include "devserver/devServerWorld.hpp"
#include "harness/httpClient.hpp"
#include "harness/tempDir.hpp"

using json = nlohmann::json;

namespace {

// Gives every test its own DevServer with a state file in a temporary directory, and passes
// requests straight to its userCenter, game and chat calls; only the HTTP test starts it. A test
// first makes its players with role(), which registers an account and creates a role in an area,
// then speaks for them through chat(), which adds the player's session. The login reply kept in
// Player is the reference that chat rows and cards are compared with.
struct Chat : ::testing::Test {
    void SetUp() override {
        devserver::Options o;
        // Port 0 lets the system choose a free port, so the HTTP test has to ask the server for
        // the real one.
        o.port = 0;
        o.fixturesDir = DEVSERVER_FIXTURES_DIR;
        o.resourcesDir = DEVSERVER_RESOURCES_DIR;
        o.statePath = dir.path() + "/state.json";
        o.clock = [this] { return clock; };  // every message of a test in the same second
        server = std::make_unique<devserver::DevServer>(o);
    }
    struct Player {
        std::string guid, session;
        json login;
    };
    // The registration answers the guid as info[0], and the role is created under it. The name
    // serves as both user name and nickname, and the area decides which server room the player
    // reads.
    Player role(const std::string& name, const std::string& area) {
        const json r = server->userCenter(
            {{"cmd", "Register"}, {"userName", name}, {"firstPwd", "secret99"}, {"secondPwd", "secret99"}});
        const json login = server->game(area, {{"cmd", "010101"}, {"guid", r["info"][0]}, {"nickName", name}});
        return {r["info"][0].get<std::string>(), login["session"].get<std::string>(), login};
    }
    // The session is written last, so one already in the record is replaced. A test that needs a
    // false session must call server->chat itself.
    json chat(const Player& p, json record) {
        record["session"] = p.session;
        return server->chat(record);
    }
    // The column of the text depends on the room: 3 in server and cross-server rows, 4 in alliance
    // rows.
    static json texts(const json& rows, size_t at = 3) {
        json out = json::array();
        for (const json& r : rows) out.push_back(r[at]);
        return out;
    }
    // Declared before server and so destroyed after it, which keeps the directory of the state
    // file in place for as long as the server lives.
    testing_harness::TempDir dir;
    // The server's clock function reads this member at each call, so it too must outlive the
    // server.
    int64_t clock = 1700000000;
    std::unique_ptr<devserver::DevServer> server;
};

}  // namespace

TEST_F(Chat, AMessageSentShowsInItsAreasRoomWithTheSendersOwnRecord) {
    const Player a = role("player01", "1"), b = role("player02", "1"), c = role("player03", "2");
    // The first fetch of a room: its newest page, the canned messages of the fixture.
    const json first = chat(b, {{"cmd", "0002_CT"}, {"chatType", 0}, {"loadTime", ""}, {"msgType", 0}});
    ASSERT_EQ(first["stat"], 1);
    ASSERT_EQ(first["info"].size(), 20u);
    EXPECT_EQ(first["config"], json::array({5000, 5000, 0}));
    // Rows run from oldest to newest, so the last one gives the time from which the later fetches
    // ask for news.
    const std::string newest = first["info"].back()[4];

    // The userID, nickName and vipLv are false claims; the row that comes back is compared with
    // the login reply of player a instead.
    const json sent = chat(a, {{"cmd", "0001_CT"},
                               {"chatType", 0},
                               {"msgContext", "诸位大人好"},
                               {"loadTime", newest},
                               {"userID", 1},
                               {"nickName", "冒名者"},
                               {"vipLv", 15}});
    ASSERT_EQ(sent["stat"], 1);
    ASSERT_EQ(sent["info"].size(), 1u) << "what is new since the newest the sender had";
    const json row = sent["info"][0];
    EXPECT_EQ(row[0], a.login["base"][0]);
    EXPECT_EQ(row[1], "player01") << "the role's name, not the one claimed";
    EXPECT_EQ(row[2], 1);
    EXPECT_EQ(row[3], "诸位大人好");
    EXPECT_EQ(row[4], devserver::ChatRooms::timeText(clock));
    EXPECT_EQ(row[5], a.login["base"][3]);
    EXPECT_EQ(row[6], a.login["base"][17]);

    const json polled = chat(b, {{"cmd", "0002_CT"}, {"chatType", 0}, {"loadTime", newest}, {"msgType", 0}});
    EXPECT_EQ(texts(polled["info"]), json::array({"诸位大人好"}));
    // Asking from the message's own time gives nothing: the bound is exclusive, so a poll does not
    // repeat the newest row already held.
    EXPECT_EQ(chat(b, {{"cmd", "0002_CT"}, {"chatType", 0}, {"loadTime", row[4]}, {"msgType", 0}})["info"],
              json::array());
    const json entered = chat(b, {{"cmd", "0003_CT"}, {"chatType", 0}});
    EXPECT_EQ(entered["info"], row) << "the enter answers the newest row itself";
    EXPECT_EQ(entered["config"].size(), 4u);
    // Another area's room never had it.
    const json other = chat(c, {{"cmd", "0002_CT"}, {"chatType", 0}, {"loadTime", newest}, {"msgType", 0}});
    EXPECT_EQ(other["info"], json::array());
}

TEST_F(Chat, OlderPagesComeBeforeTheOldestHeldAndMessagesOfOneSecondKeepTheirOrder) {
    const Player a = role("player01", "1");
    // With the 20 canned messages the room then holds 45. At 20 to a page, the newest page runs
    // from sentence 6 to sentence 25.
    for (int i = 1; i <= 25; ++i)
        ASSERT_EQ(chat(a, {{"cmd", "0001_CT"}, {"chatType", 0}, {"msgContext", "第" + std::to_string(i) + "句"},
                           {"loadTime", ""}})["stat"],
                  1);
    const json page = chat(a, {{"cmd", "0002_CT"}, {"chatType", 0}, {"loadTime", ""}, {"msgType", 0}})["info"];
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(page[0][3], "第6句");
    EXPECT_EQ(page[19][3], "第25句");
    // The clock stands still during the 25 sends, yet each row needs its own time: pages are cut
    // by time alone, so rows sharing one could be lost at a page's edge.
    for (size_t i = 1; i < page.size(); ++i) EXPECT_LT(page[i - 1][4], page[i][4]) << "no two share a time";
    // A msgType of 1 asks for rows before loadTime, where 0 asks for later ones. Sentences 1 to 5
    // fill indexes 15 to 19, and 15 canned messages stand before them.
    const json older = chat(a, {{"cmd", "0002_CT"}, {"chatType", 0}, {"loadTime", page[0][4]}, {"msgType", 1}})["info"];
    ASSERT_EQ(older.size(), 20u);
    EXPECT_EQ(older[15][3], "第1句");
    EXPECT_EQ(older[19][3], "第5句");
    EXPECT_LT(older[19][4], page[0][4]);
}

TEST_F(Chat, ACrossServerMessageCostsAHornAndReachesEveryArea) {
    const Player a = role("player01", "1"), c = role("player03", "2");
    // The props rows start with an ID and a number, and 129 is the horn. Without such a row the
    // count stays 0 and the test stops before sending.
    double horns = 0;
    for (const json& p : a.login["props"])
        if (p[0] == 129) horns = p[1].get<double>();
    ASSERT_GT(horns, 0);
    const json sent = server->game("1", {{"cmd", "170101"}, {"session", a.session}, {"msgContent", "跨服问好"},
                                         {"loadTime", ""}});
    ASSERT_EQ(sent["stat"], 1);
    // The message stands alone although loadTime is empty, so this room starts without canned
    // messages, unlike the server rooms.
    EXPECT_EQ(texts(sent["info"]), json::array({"跨服问好"}));
    const json fetched = chat(c, {{"cmd", "0010_CT"}, {"loadTime", ""}, {"msgType", 0}});
    EXPECT_EQ(texts(fetched["info"]), json::array({"跨服问好"}));
    // This command answers a list holding one row, whereas 0003_CT answers the row itself.
    const json newest = chat(c, {{"cmd", "0011_CT"}});
    ASSERT_EQ(newest["info"].size(), 1u);
    EXPECT_EQ(newest["info"][0][3], "跨服问好");
    EXPECT_EQ(newest["info"][0][2], 1) << "the sender's area";
    // Not in a server room, and the horn is gone from the role.
    const json local = chat(c, {{"cmd", "0002_CT"}, {"chatType", 0}, {"loadTime", "2016-01-03 08:20:00"}, {"msgType", 0}});
    EXPECT_EQ(local["info"], json::array());
    // A missing row can't pass for a spent horn: horns is above 0, so horns - 1 is at least above
    // -1.
    double left = -1;
    // The props in a.login date from before the message, so a second login with the same guid
    // fetches the count the server now holds.
    const json relogin = server->game("1", {{"cmd", "010102"}, {"guid", a.guid}});
    for (const json& p : relogin["props"])
        if (p[0] == 129) left = p[1].get<double>();
    EXPECT_EQ(left, horns - 1);
}

TEST_F(Chat, AllianceRoomsAreTheirOwnAndNoAllianceIsNoMember) {
    const Player a = role("player01", "1"), b = role("player02", "1");
    const json sent = chat(a, {{"cmd", "0006_CT"}, {"allianceID", 1001}, {"msgContent", "盟中议事"}, {"loadTime", ""},
                               {"job", 1}});
    ASSERT_EQ(sent["stat"], 1);
    EXPECT_EQ(sent["sessionState"], 1);
    // An alliance row is laid out differently from a server row: the user ID is at 2, the name at
    // 3, the text at 4, and the job sent with the message at 8.
    const json row = sent["info"][0];
    EXPECT_EQ(row[2], a.login["base"][0]);
    EXPECT_EQ(row[3], "player01");
    EXPECT_EQ(row[4], "盟中议事");
    EXPECT_EQ(row[8], 1);
    EXPECT_EQ(texts(chat(b, {{"cmd", "0007_CT"}, {"allianceID", 1001}, {"loadTime", ""}, {"msgType", 0}})["info"], 4),
              json::array({"盟中议事"}));
    EXPECT_EQ(chat(b, {{"cmd", "0007_CT"}, {"allianceID", 1002}, {"loadTime", ""}, {"msgType", 0}})["info"],
              json::array());
    // The sessionState tells the two cases apart: 1 for the message to alliance 1001 above, 0 when
    // the allianceID is 0.
    EXPECT_EQ(chat(b, {{"cmd", "0007_CT"}, {"allianceID", 0}, {"loadTime", ""}})["sessionState"], 0);
}

TEST_F(Chat, WhatIsNoMessageIsRefusedAndNoSessionIsSentToLogin) {
    const Player a = role("player01", "1");
    // The limit counts characters, not bytes: forty of these take 120 bytes in UTF-8 and still
    // pass, while the forty-first is refused.
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "言";
    EXPECT_EQ(chat(a, {{"cmd", "0001_CT"}, {"chatType", 0}, {"msgContext", forty}})["stat"], 1);
    EXPECT_EQ(chat(a, {{"cmd", "0001_CT"}, {"chatType", 0}, {"msgContext", forty + "言"}})["stat"], 0);
    EXPECT_EQ(chat(a, {{"cmd", "0001_CT"}, {"chatType", 0}, {"msgContext", "   "}})["stat"], 0);
    EXPECT_EQ(chat(a, {{"cmd", "0009_CT"}})["stat"], 0);
    // Goes past the chat() helper, which would put a valid session in place of this one. The -6
    // differs from the 0 of a refused message.
    EXPECT_EQ(server->chat({{"cmd", "0002_CT"}, {"session", "nope"}})["stat"], -6);
    EXPECT_EQ(chat(a, {{"cmd", "0004_CT"}, {"userID", 89}, {"msgContext", "x"}})["stat"], 1);
}

TEST_F(Chat, ThePlayerCardOfARoleIsItsRecordAndOfAStrangerTheCannedOne) {
    const Player a = role("player01", "1"), b = role("player02", "1");
    // Player b asks about player a, so the card must follow the userID in the request and not the
    // role of the session.
    const json card = chat(b, {{"cmd", "0005_CT"}, {"userID", a.login["base"][0]}, {"areaType", 1}})["info"];
    ASSERT_EQ(card.size(), 15u);
    EXPECT_EQ(card[0], a.login["base"][0]);
    EXPECT_EQ(card[1], "player01");
    EXPECT_EQ(card[2], a.login["base"][4]);
    EXPECT_EQ(card[9], a.login["base"][11]);
    EXPECT_GT(card[4].get<double>(), 0) << "the influence the client computes";
    EXPECT_EQ(card[4].get<double>(),
              card[5].get<double>() + card[6].get<double>() + card[7].get<double>() + card[8].get<double>());
    // An ID that belongs to neither role still gets a full card, not a refusal.
    const json stranger = chat(b, {{"cmd", "0005_CT"}, {"userID", 92}, {"areaType", 3}})["info"];
    EXPECT_EQ(stranger[0], 92);
    EXPECT_EQ(stranger[1], "钱大人");
}

TEST_F(Chat, TheChatPathAnswersOverHttpInTheRequestsForm) {
    // Must come before the client is made, because server->port() is read there.
    ASSERT_TRUE(server->start());
    const Player a = role("player01", "1");
    client::Liblua cipher;
    testing_harness::HttpClient cli("127.0.0.1", server->port());
    const json record = {{"cmd", "0003_CT"}, {"session", a.session}, {"chatType", 0}};
    // The record travels encrypted in the form field shade, while the reply's body is the bare
    // ciphertext, decrypted below with the same cipher.
    auto res = cli.post("/chat", "shade=" + cipher.aes(record.dump()), "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const json reply = json::parse(cipher.unaes(res->body).value_or(""), nullptr, false);
    EXPECT_EQ(reply["stat"], 1);
    // Nothing has been sent in this test, so the newest row is the last of the 20 canned messages.
    EXPECT_EQ(reply["info"][3], "第20条消息");
}
