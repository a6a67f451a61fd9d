// The development server under bad input on the loopback address: a body nested far too
// deep or larger than the server takes, of any content type, is refused and the server
// answers on; peers that send half a header, or hold more connections than one address may,
// cost the others nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "client/sdks/liblua.hpp"
#include "devserver/devServerWorld.hpp"
#include "devserver/rawSocket.hpp"
#include "harness/httpClient.hpp"
#include "harness/tempDir.hpp"

using json = nlohmann::json;

namespace {

struct Served {
    explicit Served(const std::string& state, devserver::GateLimits limits = {},
                    std::function<void(const std::string&)> log = {}) {
        devserver::Options o;
        o.port = 0;
        o.fixturesDir = DEVSERVER_FIXTURES_DIR;
        o.statePath = state;
        o.limits = limits;
        o.log = std::move(log);
        server = std::make_unique<devserver::DevServer>(o);
        started = server->start();
    }
    // A session of a new role on area 1.
    std::string session(const std::string& name) {
        const json r = server->userCenter(
            {{"cmd", "Register"}, {"userName", name}, {"firstPwd", "secret99"}, {"secondPwd", "secret99"}});
        const std::string guid = r["info"][0].get<std::string>();
        return server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", name}, {"figureID", 1}})["session"];
    }
    std::optional<testing_harness::HttpReply> post(const std::string& path, const std::string& body, const std::string& type) {
        testing_harness::HttpClient cli("127.0.0.1", server->port());
        cli.setReadTimeout(10);
        return cli.post(path, body, type);
    }
    // A plain request answered as ever.
    bool answers() {
        auto res = post("/Lines_QRVN/lines.aspx", "light={}", "application/x-www-form-urlencoded");
        return res && res->status == 200 && json::parse(res->body, nullptr, false).is_object();
    }
    std::unique_ptr<devserver::DevServer> server;
    bool started = false;
};

std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

const char* const kTypes[] = {"application/x-www-form-urlencoded", "application/json", "application/octet-stream",
                              "text/plain"};

}  // namespace

// 200,000 arrays deep (390 KB; 520 KB enciphered) in the commands that walked or copied
// what they were sent.
TEST(DevServerLimits, ABodyNestedFarTooDeepIsRefusedInEveryContentType) {
    testing_harness::TempDir dir;
    Served s(dir.path() + "/state.json");
    ASSERT_TRUE(s.started);
    const std::string session = s.session("player01");
    client::Liblua cipher;
    for (const char* cmd : {"020101", "190107"}) {
        const std::string record = R"({"cmd":")" + std::string(cmd) + R"(","session":")" + session +
                                   R"(","action":)" + nested(200000) + "}";
        for (const char* type : kTypes) {
            for (bool light : {true, false}) {
                const std::string body = light ? "light=" + record : "shade=" + cipher.aes(record);
                auto res = s.post("/game/1", body, type);
                ASSERT_TRUE(res) << cmd << " " << type;
                ASSERT_EQ(res->status, 200) << cmd << " " << type;
                std::string text = res->body;
                if (!light) text = cipher.unaes(text).value_or("");
                const json reply = json::parse(text, nullptr, false);
                EXPECT_EQ(reply["stat"], 0) << cmd << " " << type;
                EXPECT_EQ(reply["msg"], "请求格式错误") << cmd << " " << type;
            }
        }
    }
    EXPECT_TRUE(s.answers());
}

TEST(DevServerLimits, ABodyOverTheLimitIsRefusedInEveryContentTypeAndOneAtTheLimitIsRead) {
    testing_harness::TempDir dir;
    Served s(dir.path() + "/state.json");
    ASSERT_TRUE(s.started);
    const size_t limit = devserver::DevServer::kMaxBodyBytes;
    // A route-list record padded with spaces to the size wanted.
    auto body = [](size_t size) {
        std::string b = "light={}";
        b.insert(6, size - b.size(), ' ');
        return b;
    };
    for (const char* type : kTypes) {
        auto over = s.post("/Lines_QRVN/lines.aspx", body(limit + 1), type);
        ASSERT_TRUE(over) << type;
        EXPECT_EQ(over->status, 413) << type;
        auto at = s.post("/Lines_QRVN/lines.aspx", body(limit), type);
        ASSERT_TRUE(at) << type;
        EXPECT_EQ(at->status, 200) << type;
        EXPECT_TRUE(json::parse(at->body, nullptr, false).is_object()) << type;
    }
    // A body that names no length is counted as it comes.
    dev_test::RawSocket raw(s.server->port());
    ASSERT_TRUE(raw.connected());
    std::string chunked = "POST /uc HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string piece(64 * 1024, 'x');
    for (size_t sent = 0; sent <= limit; sent += piece.size()) {
        char head[16];
        std::snprintf(head, sizeof head, "%zx\r\n", piece.size());
        chunked += head + piece + "\r\n";
    }
    chunked += "0\r\n\r\n";
    ASSERT_TRUE(raw.send(chunked));
    const std::string answer = raw.readAll(10);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 40);
    EXPECT_TRUE(s.answers());
}

// cpp-httplib's own threads waited on each silent peer for its read timeout, eight at a
// time: 64 of them held a normal request for 38 s.
TEST(DevServerLimits, SixtyFourHalfSentHeadersDoNotHoldUpANormalRequest) {
    testing_harness::TempDir dir;
    devserver::GateLimits limits;
    limits.header = std::chrono::seconds(60);  // they stay for the whole test
    Served s(dir.path() + "/state.json", limits);
    ASSERT_TRUE(s.started);
    std::vector<std::unique_ptr<dev_test::RawSocket>> silent;
    for (int i = 0; i < 64; ++i) {
        silent.push_back(std::make_unique<dev_test::RawSocket>(s.server->port()));
        ASSERT_TRUE(silent.back()->connected());
        ASSERT_TRUE(silent.back()->send("POST /game/1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le"));
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(s.answers());
    // Well inside the time the silent ones are given: none of them was waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_GE(s.server->openConnections(), 64u);
}

TEST(DevServerLimits, AHeaderOrABodyThatDoesNotComeInTimeClosesTheConnection) {
    testing_harness::TempDir dir;
    devserver::GateLimits limits;
    limits.header = std::chrono::milliseconds(200);
    limits.body = std::chrono::milliseconds(200);
    std::vector<std::string> lines;
    std::mutex m;
    Served s(dir.path() + "/state.json", limits, [&](const std::string& l) {
        std::lock_guard<std::mutex> lock(m);
        lines.push_back(l);
    });
    ASSERT_TRUE(s.started);
    dev_test::RawSocket header(s.server->port());
    ASSERT_TRUE(header.send("POST /uc HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    EXPECT_EQ(header.readAll(10), "");
    EXPECT_TRUE(header.closedByPeer());
    dev_test::RawSocket body(s.server->port());
    ASSERT_TRUE(body.send("POST /uc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\nlight={\"c"));
    EXPECT_EQ(body.readAll(10), "");
    EXPECT_TRUE(body.closedByPeer());
    std::lock_guard<std::mutex> lock(m);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    EXPECT_NE(all.find("closed 127.0.0.1: header timeout"), std::string::npos) << all;
    EXPECT_NE(all.find("closed 127.0.0.1: body timeout"), std::string::npos) << all;
}

TEST(DevServerLimits, AnAddressHoldsOnlySoManyConnections) {
    testing_harness::TempDir dir;
    devserver::GateLimits limits;
    limits.perAddress = 4;
    limits.header = std::chrono::seconds(60);
    Served s(dir.path() + "/state.json", limits);
    ASSERT_TRUE(s.started);
    std::vector<std::unique_ptr<dev_test::RawSocket>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<dev_test::RawSocket>(s.server->port()));
        ASSERT_TRUE(held.back()->send("POST /uc HTTP/1.1\r\n"));
    }
    // Accepted in order: the fifth finds the four in place and is closed at once.
    dev_test::RawSocket fifth(s.server->port());
    ASSERT_TRUE(fifth.connected());
    EXPECT_EQ(fifth.readAll(10), "");
    EXPECT_TRUE(fifth.closedByPeer());
    // Once they are gone, the address is served again.
    held.clear();
    bool served = false;
    for (int attempt = 0; attempt < 200 && !served; ++attempt) served = s.answers();
    EXPECT_TRUE(served);
}
