// The development server's request log: a line a request with the time, the method and
// path, the command, the HTTP status, the reply's stat and the milliseconds; nothing from
// the request reaches it unchecked, and secret values are masked.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "devserver/devServerWorld.hpp"
#include "harness/httpClient.hpp"
#include "harness/tempDir.hpp"

using json = nlohmann::json;

namespace {

struct Logged {
    Logged() {
        devserver::Options o;
        o.port = 0;
        o.fixturesDir = DEVSERVER_FIXTURES_DIR;
        o.log = [this](const std::string& l) {
            std::lock_guard<std::mutex> lock(m);
            lines.push_back(l);
        };
        server = std::make_unique<devserver::DevServer>(o);
        started = server->start();
    }
    int post(const std::string& path, const std::string& body) {
        testing_harness::HttpClient cli("127.0.0.1", server->port());
        auto res = cli.post(path, body, "application/x-www-form-urlencoded");
        return res ? res->status : 0;
    }
    // The line of the n-th request: the worker writes it just after the answer has left.
    std::string line(size_t n) {
        for (int i = 0; i < 1000000 && count() < n; ++i) std::this_thread::yield();
        std::lock_guard<std::mutex> lock(m);
        return lines.size() >= n ? lines[n - 1] : "";
    }
    size_t count() {
        std::lock_guard<std::mutex> lock(m);
        return lines.size();
    }
    std::mutex m;
    std::vector<std::string> lines;
    std::unique_ptr<devserver::DevServer> server;
    bool started = false;
};

const std::regex kLine(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d POST (\S+) (\S+) (\d{3})( stat=-?\d+)? \d+ ms$)");

}  // namespace

TEST(DevServerLog, OneLineARequestWithPathCommandStatusAndMilliseconds) {
    Logged l;
    ASSERT_TRUE(l.started);
    ASSERT_EQ(l.post("/game/1", R"(light={"cmd":"040101","session":"S3cr3t"})"), 200);
    std::smatch m;
    const std::string line = l.line(1);
    ASSERT_TRUE(std::regex_match(line, m, kLine)) << line;
    EXPECT_EQ(m[1], "/game/1");
    EXPECT_EQ(m[2], "040101");
    EXPECT_EQ(m[3], "200");
    EXPECT_EQ(m[4], " stat=-6");
    EXPECT_EQ(line.find("S3cr3t"), std::string::npos);

    ASSERT_EQ(l.post("/nowhere;session=S3cr3t", "light={}"), 404);
    EXPECT_NE(l.line(2).find(" 404 "), std::string::npos) << l.line(2);
    EXPECT_EQ(l.line(2).find("S3cr3t"), std::string::npos) << l.line(2);

    ASSERT_EQ(l.post("/uc", "light={\"cmd\":\"Log\\nin\",\"passWord\":\"S3cr3t\"}"), 200);
    const std::string third = l.line(3);
    ASSERT_TRUE(std::regex_match(third, m, kLine)) << third;
    EXPECT_EQ(m[2], "?") << "a command that is no code";

    ASSERT_EQ(l.post("/uc", "light=" + std::string(devserver::DevServer::kMaxBodyBytes, ' ')), 413);
    EXPECT_NE(l.line(4).find(" 413 "), std::string::npos) << l.line(4);
}

TEST(DevServerLog, QuietIsNoLine) {
    testing_harness::TempDir dir;
    dev_test::Server s(dir.path() + "/state.json");  // no log sink: what --quiet leaves
    ASSERT_TRUE(s.started);
    testing_harness::HttpClient cli("127.0.0.1", s.server->port());
    testing::internal::CaptureStdout();
    auto res = cli.post("/uc", R"(light={"cmd":"Login"})", "application/x-www-form-urlencoded");
    EXPECT_TRUE(res);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
