#pragma once
// The development server in-process on a free loopback port, seeing every request it
// decodes, and copies of its fixtures that a test may change.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devServer.hpp"
#include "engine/files.hpp"

namespace dev_test {

using json = nlohmann::json;

// A copy of the fixtures below root that a test may change: the server's canned replies,
// the tables and, as the role login, the file of that path below the fixtures folder.
// Returns the folder of the canned replies.
inline std::string copyFixtures(const std::filesystem::path& root, const std::string& login = "login_reply.json") {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(DEVSERVER_FIXTURES_DIR).parent_path();
    fs::create_directories(root);
    fs::copy(src / "server", root / "server", fs::copy_options::recursive);
    fs::copy_file(src / "config_tables.json", root / "config_tables.json");
    fs::copy_file(src / login, root / "login_reply.json");
    return (root / "server").string();
}

struct Server {
    explicit Server(const std::string& state, const std::string& fixturesDir = DEVSERVER_FIXTURES_DIR) {
        devserver::Options o;
        o.port = 0;
        o.fixturesDir = fixturesDir;
        o.statePath = state;
        server = std::make_unique<devserver::DevServer>(o);
        server->observer = [this](const std::string& path, const json& r) {
            std::lock_guard<std::mutex> lock(mutex);
            if (path == devserver::DevServer::kUserCenterPath) uc.push_back(r);
            if (path.rfind(devserver::DevServer::kGamePath, 0) == 0) game.push_back(r);
            if (path == devserver::DevServer::kRechargePath) game.push_back(r);
        };
        started = server->start();
    }
    // The user-centre records received, in order.
    std::vector<json> received() {
        std::lock_guard<std::mutex> lock(mutex);
        return uc;
    }
    // The game commands received (those of the recharge address too), in order.
    std::vector<json> commands() {
        std::lock_guard<std::mutex> lock(mutex);
        return game;
    }
    std::vector<std::string> cmds() {
        std::vector<std::string> out;
        for (const json& r : commands()) out.push_back(r.value("cmd", "?"));
        return out;
    }
    json sent(const std::string& cmd) {
        for (const json& r : commands())
            if (r.value("cmd", "") == cmd) return r;
        return nullptr;
    }
    std::string lineUrl() const { return server->base() + "/Lines_QRVN/lines"; }
    // An account at the user centre, as its register form makes one.
    void registerAccount(const std::string& name, const std::string& password) {
        server->userCenter({{"cmd", "Register"}, {"userName", name}, {"firstPwd", password}, {"secondPwd", password}});
    }

    std::unique_ptr<devserver::DevServer> server;
    bool started = false;
    std::mutex mutex;
    std::vector<json> uc, game;
};

// How often the command stands in the list.
inline size_t count(const std::vector<std::string>& cmds, const std::string& cmd) {
    return static_cast<size_t>(std::count(cmds.begin(), cmds.end(), cmd));
}

// The server's fixtures copied below `to` (its canned replies in "server", the login reply
// and tables beside it), so that a test may change a canned reply; the copy's server folder.
inline std::string copyFixtures(const std::string& to) {
    namespace fs = std::filesystem;
    const fs::path from = DEVSERVER_FIXTURES_DIR;
    fs::create_directories(fs::path(to) / "server");
    fs::copy(from, fs::path(to) / "server", fs::copy_options::recursive);
    for (const char* f : {"login_reply.json", "config_tables.json"}) fs::copy_file(from / ".." / f, fs::path(to) / f);
    return (fs::path(to) / "server").string();
}

// Changes the login reply of such a copy (the role every new role there starts as), given
// the copy's server folder.
inline bool editLogin(const std::string& dir, const std::function<void(json&)>& edit) {
    const std::string path = dir + "/../login_reply.json";
    json login = json::parse(engine::files::readFile(path).value_or("{}"), nullptr, false);
    if (!login.is_object()) return false;
    edit(login);
    return engine::files::writeFile(path, login.dump());
}

// Rewrites the canned reply of a command in such a copy, as a success.
inline bool writeReply(const std::string& dir, const std::string& cmd, json reply) {
    reply["stat"] = 1;
    reply["msg"] = "";
    return engine::files::writeFile(dir + "/" + cmd + ".json", reply.dump());
}

}  // namespace dev_test
