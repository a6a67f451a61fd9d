// The program itself, headless, against a loopback route server whose route list is nested
// 200,000 deep: it shows the route's bad-data message (which stays 1.2 s, past the stop at
// 1 s), runs to its stop and exits 0.
#include <gtest/gtest.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/tempDir.hpp"

extern char** environ;

namespace {

int runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Program, ARouteListNestedFarTooDeepIsBadDataNotACrash) {
    httplib::Server server;
    const std::string deep = "{\"url\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    server.Post(R"(/.*)", [&deep](const httplib::Request&, httplib::Response& res) { res.set_content(deep, "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::yield();

    testing_harness::TempDir docs;
    const std::string dump = docs.path() + "/dump.jsonl";
    const int code = runProgram({CLIENT_PROGRAM, "--headless", "--time-ms", "1000", "--documents", docs.path() + "/documents",
                                 "--line-url", "http://127.0.0.1:" + std::to_string(port) + "/route", "--dump", dump});
    server.stop();
    thread.join();
    EXPECT_EQ(code, 0);
    std::ifstream in(dump);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("数据错误！"), std::string::npos);
}
