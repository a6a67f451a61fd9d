// The log upload ("/FileUpload.aspx"): the raw bytes of the client's file are kept beside
// the state file, named by the `info` header's parts (made safe for a file name) and
// readable by the owner only; 200 is the client's "上传成功！". A body over the limit, or a
// server without a state folder to keep it in, answers otherwise, which the client shows as
// "上传失败！".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "devserver/devServerWorld.hpp"
#include "harness/httpClient.hpp"
#include "harness/tempDir.hpp"

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

struct Served {
    explicit Served(const std::string& state) {
        devserver::Options o;
        o.port = 0;
        o.fixturesDir = DEVSERVER_FIXTURES_DIR;
        o.statePath = state;
        o.clock = [] { return int64_t{1700000000}; };
        server = std::make_unique<devserver::DevServer>(o);
        started = server->start();
    }
    std::optional<testing_harness::HttpReply> upload(const std::string& info, const std::string& bytes) {
        testing_harness::HttpClient cli("127.0.0.1", server->port());
        cli.setReadTimeout(20);
        // As the client sends it: the file's bytes as a form body, the `info` header beside.
        return cli.post("/FileUpload.aspx", bytes, "application/x-www-form-urlencoded", {{"info", info}});
    }
    std::unique_ptr<devserver::DevServer> server;
    bool started = false;
};

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(DevServerUpload, TheFileIsKeptBesideTheStateUnderTheNameItsInfoGives) {
    testing_harness::TempDir dir;
    Served s(dir.path() + "/state.json");
    ASSERT_TRUE(s.started);
    // Larger than a form body may be for cpp-httplib itself (8 KB), with every byte value.
    std::string bytes;
    for (int i = 0; i < 40000; ++i) bytes += static_cast<char>(i % 256);
    auto res = s.upload("output;3;2000001", bytes);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto again = s.upload("output;3;2000001", "second");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    const fs::path folder = fs::path(dir.path()) / devserver::DevServer::kUploadFolder;
    const auto files = filesIn(folder);
    ASSERT_EQ(files.size(), 2u);
    std::tm tm{};
    const std::time_t t = 1700000000;
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    EXPECT_EQ(files[0].filename().string(), std::string(stamp) + "-output-3-2000001-2.txt");
    EXPECT_EQ(files[1].filename().string(), std::string(stamp) + "-output-3-2000001.txt");
    EXPECT_EQ(engine::files::readFile(files[1].string()).value_or(""), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(files[1].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(DevServerUpload, AnInfoOfPathsStaysInTheUploadFolder) {
    testing_harness::TempDir dir;
    Served s(dir.path() + "/state.json");
    ASSERT_TRUE(s.started);
    auto res = s.upload("../../state;/etc/x;..", "x");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const auto files = filesIn(fs::path(dir.path()) / devserver::DevServer::kUploadFolder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().find(".."), std::string::npos);
    EXPECT_EQ(filesIn(dir.path()).size(), 1u) << "nothing beside the folder";
}

TEST(DevServerUpload, TooLargeOrNowhereToKeepItIsNoSuccess) {
    testing_harness::TempDir dir;
    Served s(dir.path() + "/state.json");
    ASSERT_TRUE(s.started);
    auto big = s.upload("output;1;1", std::string(devserver::DevServer::kMaxUploadBytes + 1, 'x'));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    EXPECT_TRUE(filesIn(fs::path(dir.path()) / devserver::DevServer::kUploadFolder).empty());
    Served memoryOnly("");
    ASSERT_TRUE(memoryOnly.started);
    auto nowhere = memoryOnly.upload("output;1;1", "x");
    ASSERT_TRUE(nowhere);
    EXPECT_NE(nowhere->status, 200);
}
