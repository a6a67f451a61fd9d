// The development server on a free loopback port: the route lists with its own address,
// the user centre's accounts with salted hashes in the state file, and answers in the form
// of the request.
#include <gtest/gtest.h>

#include "client/sdks/liblua.hpp"
#include "devServer.hpp"
#include "engine/files.hpp"
#include "harness/httpClient.hpp"
#include "harness/tempDir.hpp"

using json = nlohmann::json;

namespace {

// Owns one server for the length of a test and starts it in the constructor, so port() and base()
// are usable from the first post. An empty state leaves statePath empty, while tests that need
// accounts to outlast a server pass a file path and build a second Served on it.
struct Served {
    explicit Served(const std::string& state = "") {
        devserver::Options o;
        // Port 0 lets the system pick a free port, so the real number exists only after start()
        // and has to be read from the server.
        o.port = 0;
        o.fixturesDir = DEVSERVER_FIXTURES_DIR;
        o.statePath = state;
        server = std::make_unique<devserver::DevServer>(o);
        started = server->start();
    }
    // POSTs the record in the given form; the answer decoded.
    json post(const std::string& path, const json& record, bool light) {
        testing_harness::HttpClient cli("127.0.0.1", server->port());
        const std::string body = light ? "light=" + record.dump() : "shade=" + cipher.aes(record.dump());
        auto res = cli.post(path, body, "application/x-www-form-urlencoded");
        // No response gives a json null and leaves lastBody as it was. An undecipherable body also
        // gives null, and text that is not JSON gives a discarded value instead of an exception,
        // so is_object() is false in all three cases.
        if (!res) return nullptr;
        lastBody = res->body;
        if (light) return json::parse(res->body, nullptr, false);
        auto plain = cipher.unaes(res->body);
        return plain ? json::parse(*plain, nullptr, false) : json();
    }
    json uc(const json& record, bool light = false) { return post("/uc", record, light); }

    client::Liblua cipher;
    std::unique_ptr<devserver::DevServer> server;
    bool started = false;
    // The body as received, before any deciphering; each answered post overwrites it.
    std::string lastBody;
};

}  // namespace

TEST(DevServer, RouteListsNameTheServersOwnAddress) {
    Served s;
    ASSERT_TRUE(s.started);
    for (const char* path : {"/Lines_QRVN/lines.aspx", "/Lines_QRVN/lines-1.aspx", "/Lines_QRVN/lines-10.aspx",
                             "/route-test.aspx"}) {
        const json r = s.post(path, {{"gameID", 0}, {"channelID", 200}, {"subAppID", ""}, {"cVer", 100}}, false);
        // Has to stop the test on failure, because indexing a const json that is not an object
        // throws.
        ASSERT_TRUE(r.is_object()) << path;
        EXPECT_EQ(r["other"]["ucUrl"], s.server->base() + "/uc") << path;
        EXPECT_EQ(r["other"]["chatUrl"], s.server->base() + "/chat") << path;
        EXPECT_EQ(r["url"][0]["ser_Url"], s.server->base() + "/game/1") << path;
        EXPECT_EQ(r["url"][0]["rec_Url"], s.server->base() + "/rec") << path;
        EXPECT_EQ(r["other"]["ver"], 100);
    }
}

TEST(DevServer, AnswersInTheFormOfTheRequest) {
    Served s;
    const json plain = s.post("/Lines_QRVN/lines.aspx", json::object(), true);
    EXPECT_TRUE(plain.is_object());
    // A JSON object in clear begins with a brace, so the first character is enough to tell the two
    // forms apart. The check must come before the next post replaces lastBody.
    EXPECT_EQ(s.lastBody.front(), '{');
    const json sealed = s.post("/Lines_QRVN/lines.aspx", json::object(), false);
    EXPECT_TRUE(sealed.is_object());
    EXPECT_NE(s.lastBody.front(), '{');
}

TEST(DevServer, RegisterThenLoginWithSaltedHashesInTheState) {
    testing_harness::TempDir dir;
    const std::string state = dir.path() + "/state.json";
    std::string guid;
    {
        // The inner block ends this server before the state file is read and before a second
        // server opens it.
        Served s(state);
        const json r = s.uc({{"cmd", "Register"}, {"userName", "alice1"}, {"firstPwd", "pw123456"}, {"secondPwd", "pw123456"}});
        ASSERT_EQ(r["stat"], 1) << r;
        ASSERT_EQ(r["info"].size(), 2u);
        guid = r["info"][0].get<std::string>();
        EXPECT_FALSE(guid.empty());
        // The two passwords match here, so the name alone can cause the refusal; the bob1 case
        // below turns this round, with a free name and two passwords that differ.
        EXPECT_EQ(s.uc({{"cmd", "Register"}, {"userName", "alice1"}, {"firstPwd", "x"}, {"secondPwd", "x"}})["stat"], 0)
            << "taken";
        EXPECT_EQ(s.uc({{"cmd", "Register"}, {"userName", "bob1"}, {"firstPwd", "x"}, {"secondPwd", "y"}})["stat"], 0);
    }
    // A missing file reads as an empty string, which fails the search for alice1. That search also
    // shows the file has content, without which the absence of the password would prove nothing.
    const std::string text = engine::files::readFile(state).value_or("");
    EXPECT_NE(text.find("alice1"), std::string::npos);
    EXPECT_EQ(text.find("pw123456"), std::string::npos) << "only salted hashes";
    // A new server on the same state knows the account.
    Served s(state);
    // Sent in the light form although the account was registered in the shade form: the form
    // affects the transport, not the account.
    const json ok = s.uc({{"cmd", "Login"}, {"userName", "alice1"}, {"passWord", "pw123456"}}, true);
    EXPECT_EQ(ok["stat"], 1);
    EXPECT_EQ(ok["info"][0], guid);
    const json bad = s.uc({{"cmd", "Login"}, {"userName", "alice1"}, {"passWord", "wrong"}});
    EXPECT_EQ(bad["stat"], 0);
    EXPECT_FALSE(bad["msg"].get<std::string>().empty());
    EXPECT_EQ(s.uc({{"cmd", "Login"}, {"userName", "nobody"}, {"passWord", "pw"}})["stat"], 0);
}

TEST(DevServer, SaltsDiffer) {
    // The salts differ in their last digit alone, and the hash must still change. The second check
    // needs equal input to give an equal hash, since a login can only be compared with what was
    // stored.
    EXPECT_NE(devserver::passwordHash("pw", "0011"), devserver::passwordHash("pw", "0012"));
    EXPECT_EQ(devserver::passwordHash("pw", "0011"), devserver::passwordHash("pw", "0011"));
}

TEST(DevServer, LoginVerifyGivesAChannelAccountItsOwnId) {
    Served s;
    const json a = s.uc({{"cmd", "LoginVerify"}, {"uid", "chan-1"}, {"token", "t"}});
    ASSERT_EQ(a["stat"], 1);
    EXPECT_EQ(a["info"][1], "chan-1");
    // The token changes from t to t2 while the uid stays, so the id in info[0] must hang on the
    // uid.
    EXPECT_EQ(s.uc({{"cmd", "LoginVerify"}, {"uid", "chan-1"}, {"token", "t2"}})["info"][0], a["info"][0]);
    EXPECT_EQ(s.uc({{"cmd", "LoginVerify"}, {"uid", "chan-1"}})["stat"], 0) << "no token";
}

TEST(DevServer, GarbageBodiesAreRefused) {
    Served s;
    testing_harness::HttpClient cli("127.0.0.1", s.server->port());
    // Posted directly because Served::post builds only well-formed bodies. The cases are no body,
    // a shade text that does not decipher, a light text that is not JSON, and valid JSON that is
    // an array instead of a record. Each is answered in clear JSON, even the shade one.
    for (const char* body : {"", "shade=garbage", "light=not json", "light=[1,2]"}) {
        auto res = cli.post("/uc", body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << body;
        const json r = json::parse(res->body, nullptr, false);
        ASSERT_TRUE(r.is_object()) << body;
        EXPECT_EQ(r["stat"], 0) << body;
    }
    EXPECT_EQ(s.uc({{"cmd", "Unknown"}})["stat"], 0);
}
