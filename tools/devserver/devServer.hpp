#pragma once
// The development server: a stand-in for the game's route-list and user-centre servers
// on the loopback address, for running and testing the client without the real ones.
// Not part of the client and never linked into it.
//
// Bodies are read in the client's request-body form ("light=" plain JSON, or "shade="
// the payload cipher) and answered in the same form. Canned answers come from a fixtures
// folder; accounts live in a state file, passwords only as salted hashes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace client {
class Liblua;
}

namespace devserver {

using json = nlohmann::json;

struct Options {
    std::string host = "127.0.0.1";
    int port = 8700;  // 0: any free port
    std::string fixturesDir;
    std::string statePath;  // empty: accounts only in memory
};

class DevServer {
public:
    static constexpr const char* kRoutePath = "/Lines_QRVN/lines";
    static constexpr const char* kTestRoutePath = "/route-test.aspx";
    static constexpr const char* kUserCenterPath = "/uc";
    static constexpr const char* kGamePath = "/game";
    static constexpr const char* kRechargePath = "/rec";
    static constexpr const char* kZipPath = "/zip";

    explicit DevServer(Options o);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds and serves on a thread of its own; false when the address cannot be bound.
    bool start();
    // Serves on the calling thread until stop(); false when it cannot bind.
    bool run();
    void stop();
    int port() const { return port_; }
    std::string base() const;

    // The answers, without the HTTP around them (what the handlers send).
    // The route list: the fixture with this server's addresses in it.
    json routeData(const std::string& suffix) const;
    // One user-centre command record.
    json userCenter(const json& request);
    // One game command record sent to the game server of that area.
    json game(const std::string& area, const json& request);
    // One command record sent to the recharge address ("000001_R", "000003_R").
    json recharge(const json& request);
    // The game time now: seconds since 2016-01-01 00:00 local time.
    static int64_t gameTime();
    // A request body to its JSON text and whether it came in the clear; nothing for a
    // body of neither form.
    struct Body {
        bool ok = false;
        bool light = false;
        std::string text;
    };
    Body readBody(const std::string& body) const;
    std::string answer(const json& reply, bool light) const;

    // Sees every decoded request record with its path (on the server's threads); set it
    // before start().
    std::function<void(const std::string& path, const json& request)> observer;

private:
    bool bind();
    void setup();
    json fixture(const std::string& name) const;
    json loadState() const;
    void saveState(const json& state) const;
    json account(const std::string& key) const;
    json success(const std::string& cmd, const json& acc) const;
    json refusal(const std::string& msg) const;
    json roleReply(const json& role, const std::string& session);
    // The top-up stand-in: "990100" credits the session's own registered orders.
    json verifyRecharge(json& role, const json& request);
    const json& vipRows();
    const json& configTables();
    std::string newSession();

    Options o_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<client::Liblua> cipher_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    json state_;
    json configTables_;  // read once
    // How often each command with a canned sequence of answers has been answered.
    std::map<std::string, size_t> sequence_;
};

// The salted hash of a password: hex of PBKDF2-HMAC-SHA256.
std::string passwordHash(const std::string& password, const std::string& saltHex);

}  // namespace devserver
