// The development server's state file: a damaged one is kept aside under a name of its own
// and said so, not overwritten; the temporary files of cut writes go at start; the file is
// readable by its owner only; changes are written in the background, at most once a second,
// and at the end; password hashes are made outside the state's lock, so registrations from
// many clients run side by side; sessions unused for a day are gone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <set>
#include <thread>

#include "devserver/devServerWorld.hpp"
#include "harness/httpClient.hpp"
#include "harness/tempDir.hpp"
#include "stateStore.hpp"

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Holds a server that is called directly and never started, and collects what it says. The
// callback captures this, so the object must stay where it was built.
struct Served {
    explicit Served(devserver::Options o) {
        o.port = 0;
        // A caller's own fixtures are kept; the default fills in only when none were given.
        if (o.fixturesDir.empty()) o.fixturesDir = DEVSERVER_FIXTURES_DIR;
        o.say = [this](const std::string& l) { said.push_back(l); };
        server = std::make_unique<devserver::DevServer>(o);
    }
    explicit Served(const std::string& state) : Served(options(state)) {}
    static devserver::Options options(const std::string& state) {
        devserver::Options o;
        o.statePath = state;
        return o;
    }
    // Uses the same fixed password as login(), so the two work as a pair for any name.
    json registerAccount(const std::string& name) {
        return server->userCenter(
            {{"cmd", "Register"}, {"userName", name}, {"firstPwd", "secret99"}, {"secondPwd", "secret99"}});
    }
    json login(const std::string& name) {
        return server->userCenter({{"cmd", "Login"}, {"userName", name}, {"passWord", "secret99"}});
    }
    // Declared before the server, so it outlives it and a message said while the server shuts down
    // still has a place to go.
    std::vector<std::string> said;
    std::unique_ptr<devserver::DevServer> server;
};

// Only the permission bits, without the file type. A file that cannot be read gives 0, which
// matches none of the modes expected here.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Finds files by the start of their name, as the ending is the server's choice: for state.json it
// is whatever begins with state.json.kept- in the same folder.
std::vector<std::string> keptBeside(const std::string& state) {
    std::vector<std::string> out;
    const std::string prefix = fs::path(state).filename().string() + ".kept-";
    for (const auto& e : fs::directory_iterator(fs::path(state).parent_path()))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
    return out;
}

// A state file of one account, as a server writes it.
std::string goodState(const testing_harness::TempDir& dir) {
    const std::string from = dir.path() + "/good.json";
    {
        // The inner block matters: the server's end writes the account, and only then is the file
        // read. It uses a name of its own, so nothing of it is mistaken for a file kept beside
        // state.json.
        Served s(from);
        s.registerAccount("alice1");
    }
    return engine::files::readFile(from).value_or("");
}

// A way to spoil a state file: it gets the text of a good one and returns what to write. Some
// cases ignore the good text.
struct Damage {
    std::string name;
    std::function<std::string(const std::string& good)> make;
};
class DamagedState : public ::testing::TestWithParam<Damage> {};

}  // namespace

TEST_P(DamagedState, IsKeptAsideAndSaidSoAndTheFirstSaveLeavesIt) {
    testing_harness::TempDir dir;
    const std::string state = dir.path() + "/state.json";
    const std::string damaged = GetParam().make(goodState(dir));
    ASSERT_TRUE(engine::files::writeFile(state, damaged));
    {
        Served s(state);
        // The damage is reported while the server is being built, before the first request, and
        // exactly once.
        ASSERT_EQ(s.said.size(), 1u);
        EXPECT_NE(s.said[0].find("is damaged; kept as " + state + ".kept-"), std::string::npos) << s.said[0];
        EXPECT_EQ(s.login("alice1")["stat"], 0) << "starts without the accounts";
        EXPECT_EQ(s.registerAccount("bob1")["stat"], 1);
        // Forces the first save over the original path, the moment at which damaged content would
        // be lost if it had not been moved aside.
        s.server->flushState();
    }
    const auto kept = keptBeside(state);
    ASSERT_EQ(kept.size(), 1u);
    // The fallback is "?" and not an empty string because in the Empty case the damaged text
    // itself is empty, and an unreadable file would then pass as kept.
    EXPECT_EQ(engine::files::readFile(kept[0]).value_or("?"), damaged) << "kept as it was";
    EXPECT_EQ(modeOf(kept[0]), 0600u);
    EXPECT_NE(engine::files::readFile(state).value_or("").find("bob1"), std::string::npos);
}

// The first two cases are no longer JSON, while the next two parse but have the wrong shape, so a
// parser alone would let them through. An empty file counts as damaged too, not as a first start.
INSTANTIATE_TEST_SUITE_P(
    States, DamagedState,
    ::testing::Values(Damage{"Cut", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
                      Damage{"OneByteChanged",
                             [](const std::string& g) {
                                 std::string d = g;
                                 // Puts another character in place of the first colon: the length
                                 // stays the same, but the first key is no longer followed by its
                                 // value.
                                 d[d.find(':')] = ';';
                                 return d;
                             }},
                      Damage{"NotAnObject", [](const std::string&) { return std::string("[1, 2, 3]"); }},
                      Damage{"AccountsNotAnObject",
                             [](const std::string&) { return std::string(R"({"accounts": "alice1"})"); }},
                      Damage{"Empty", [](const std::string&) { return std::string(); }}),
    [](const auto& i) { return i.param.name; });

TEST(DevServerState, LeftoverTemporaryFilesGoAtStartAndTheFileIsTheOwnersOnly) {
    testing_harness::TempDir dir;
    const std::string state = dir.path() + "/state.json";
    const std::string prefix = devserver::StateStore::tempPrefix(state);
    // Two names carry this state file's own prefix and one belongs to another file in the folder.
    // The clean-up must take the first two and leave the third.
    for (const std::string& name : {prefix + "123-0", prefix + "9-4", dir.path() + "/.other.json.tmp-1"})
        ASSERT_TRUE(engine::files::writeFile(name, "{\"cut"));
    // An older server wrote it readable by all.
    ASSERT_TRUE(engine::files::writeFile(state, goodState(dir)));
    ::chmod(state.c_str(), 0644);
    {
        Served s(state);
        // A single message also shows that the good state file was not reported as damaged.
        ASSERT_EQ(s.said.size(), 1u);
        EXPECT_EQ(s.said[0], "devserver: removed 2 unfinished temporary file(s) of " + state);
        EXPECT_EQ(s.login("alice1")["stat"], 1);
        // Checked before anything is registered, so the mode was narrowed at start and not merely
        // by a later write. The check after the block covers the file as written at the end.
        EXPECT_EQ(modeOf(state), 0600u);
        EXPECT_EQ(s.registerAccount("bob1")["stat"], 1);
    }
    EXPECT_FALSE(fs::exists(prefix + "123-0"));
    EXPECT_FALSE(fs::exists(prefix + "9-4"));
    EXPECT_TRUE(fs::exists(dir.path() + "/.other.json.tmp-1"));
    EXPECT_EQ(modeOf(state), 0600u);
    const std::string text = engine::files::readFile(state).value_or("");
    EXPECT_NE(text.find("bob1"), std::string::npos);
    // The password as typed must not appear in the file.
    EXPECT_EQ(text.find("secret99"), std::string::npos);
}

TEST(DevServerState, ChangesAreWrittenAtMostOnceASecondAndAtTheEnd) {
    testing_harness::TempDir dir;
    const std::string state = dir.path() + "/state.json";
    devserver::Options o = Served::options(state);
    o.hash = [](const std::string& p, const std::string& salt) { return salt + p; };  // fast
    // Taken before the server exists, so the time measured covers all of its writes.
    const auto start = std::chrono::steady_clock::now();
    size_t writes = 0;
    {
        Served s(o);
        for (int i = 0; i < 200; ++i) ASSERT_EQ(s.registerAccount("user" + std::to_string(i))["stat"], 1);
        // Read before the flush, which may add a write of its own that the limit does not cover.
        writes = s.server->stateWrites();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        // The seconds are cut to whole ones, so the 2 allows for the lost fraction and for a write
        // right at the start. A run of 0.4 s may thus have at most 2 writes for its 200 changes.
        EXPECT_LE(writes, static_cast<size_t>(seconds.count()) + 2) << "one write a second at most";
        s.server->flushState();
        const json now = json::parse(engine::files::readFile(state).value_or("{}"));
        EXPECT_EQ(now["accounts"].size(), 200u) << "a flush writes what is pending";
        // Changed after the flush and not flushed again, so only the server's end can bring it
        // into the file.
        EXPECT_EQ(s.registerAccount("last")["stat"], 1);
    }
    const json end = json::parse(engine::files::readFile(state).value_or("{}"));
    EXPECT_TRUE(end["accounts"].contains("own:last")) << "the end writes the last change";
}

// If the hash were made under the state's lock, no two would ever run at once and the
// latch below would wait out its time.
TEST(DevServerState, PasswordsAreHashedOutsideTheStateLock) {
    testing_harness::TempDir dir;
    constexpr int kAtOnce = 4;
    // Guards inside and most, which the hashing threads share. It and the condition variable are
    // declared before the server, whose hash function refers to them.
    std::mutex m;
    std::condition_variable cv;
    int inside = 0, most = 0;
    devserver::Options o = Served::options(dir.path() + "/state.json");
    o.hash = [&](const std::string& password, const std::string& salt) {
        std::unique_lock<std::mutex> lock(m);
        // Records the largest number of threads that were in the hash together. Were they let in
        // one by one, it would stay at 1.
        most = std::max(most, ++inside);
        cv.notify_all();
        // Waiting releases the mutex, which is what lets another thread enter and be counted. The
        // time limit turns a server that hashes one at a time into a failed check and not a hang.
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return inside >= kAtOnce; });
        --inside;
        return salt + password;
    };
    Served s(o);
    std::vector<std::thread> clients;
    // Atomic because the threads add to it at once; each adds 1 only if its registration was
    // accepted.
    std::atomic<int> made{0};
    for (int i = 0; i < kAtOnce; ++i)
        clients.emplace_back([&, i] { made += s.registerAccount("user" + std::to_string(i))["stat"] == 1; });
    for (auto& t : clients) t.join();
    EXPECT_EQ(made, kAtOnce);
    EXPECT_EQ(most, kAtOnce);
}

TEST(DevServerState, RegistrationsAndLoginsFromManyClientsAtOnceAllSucceed) {
    testing_harness::TempDir dir;
    const std::string state = dir.path() + "/state.json";
    constexpr int kClients = 32, kEach = 2;
    std::set<std::string> guids;
    std::mutex m;
    std::atomic<int> ok{0};
    {
        dev_test::Server s(state);
        ASSERT_TRUE(s.started);
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                testing_harness::HttpClient cli("127.0.0.1", s.server->port());
                cli.setReadTimeout(60);
                // 32 connecting at once overrun the listener's backlog; a dropped SYN is
                // sent again after a second, past the client's default 300 ms.
                cli.setConnectionTimeout(30);
                for (int i = 0; i < kEach; ++i) {
                    const std::string name = "p" + std::to_string(c) + "x" + std::to_string(i);
                    // Each thread builds names and passwords from its own number, so no two
                    // registrations compete for a name and each one should succeed.
                    const json reg = {{"cmd", "Register"}, {"userName", name}, {"firstPwd", "pw" + name},
                                      {"secondPwd", "pw" + name}};
                    auto r1 = cli.post("/uc", "light=" + reg.dump(), "application/x-www-form-urlencoded");
                    const json login = {{"cmd", "Login"}, {"userName", name}, {"passWord", "pw" + name}};
                    auto r2 = cli.post("/uc", "light=" + login.dump(), "application/x-www-form-urlencoded");
                    // A failed request is skipped, not reported from the thread; it is then
                    // missing from ok, and the total below shows it.
                    if (!r1 || !r2) continue;
                    const json a = json::parse(r1->body, nullptr, false), b = json::parse(r2->body, nullptr, false);
                    // The login must give back the id that the registration gave, so an account
                    // mixed up with another client's is not counted.
                    if (a["stat"] != 1 || b["stat"] != 1 || a["info"][0] != b["info"][0]) continue;
                    std::lock_guard<std::mutex> lock(m);
                    guids.insert(a["info"][0].get<std::string>());
                    ++ok;
                }
            });
        for (auto& t : clients) t.join();
    }
    EXPECT_EQ(ok, kClients * kEach);
    // A set drops repeats, so an id handed out twice would leave fewer than 64 entries although
    // all 64 requests succeeded.
    EXPECT_EQ(guids.size(), static_cast<size_t>(kClients * kEach)) << "every account its own id";
    const json written = json::parse(engine::files::readFile(state).value_or("{}"));
    EXPECT_EQ(written["accounts"].size(), static_cast<size_t>(kClients * kEach));
}

TEST(DevServerState, ASessionUnusedForADayIsGone) {
    testing_harness::TempDir dir;
    int64_t clock = 1000000;
    devserver::Options o = Served::options(dir.path() + "/state.json");
    // The server asks this clock for the time, so moving the variable lets days pass without
    // waiting.
    o.clock = [&] { return clock; };
    Served s(o);
    const std::string guid = s.registerAccount("alice1")["info"][0];
    const std::string session = s.server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", "甲"}})["session"];
    // Any command with the session will do here; its stat tells whether the session was still
    // known.
    auto use = [&] { return s.server->game("1", {{"cmd", "010104"}, {"session", session}})["stat"]; };
    const int64_t day = devserver::DevServer::kSessionSeconds;
    clock += day - 1;
    EXPECT_EQ(use(), 1);
    // Now nearly two days after the login but only a day less one second after the last use, so
    // the session lives. The next step goes one second past a full day and ends it.
    clock += day - 1;
    EXPECT_EQ(use(), 1) << "use keeps it alive";
    clock += day + 1;
    EXPECT_EQ(use(), -6);
    // Writes the pending state now, so that the file can be checked while the server still runs.
    s.server->flushState();
    const json written = json::parse(engine::files::readFile(dir.path() + "/state.json").value_or("{}"));
    EXPECT_FALSE(written["sessions"].contains(session)) << "and gone from the file";
    // A new login hands out a fresh one.
    EXPECT_EQ(s.server->game("1", {{"cmd", "010102"}, {"guid", guid}})["stat"], 1);
}
