#pragma once
// The development server: a stand-in for the game's route-list, user-centre, game, chat and
// log-upload servers on the loopback address, for running and testing the client without
// the real ones. Not part of the client and never linked into it.
//
// Bodies are read in the client's request-body form ("light=" plain JSON, or "shade="
// the payload cipher), within limits of size and nesting, and answered in the same form.
// Canned answers come from a fixtures folder; accounts, roles and sessions live in a state
// file, passwords only as salted hashes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "chatRooms.hpp"
#include "gateLimits.hpp"
#include "roleRecord.hpp"

namespace client {
class Liblua;
}

namespace devserver {

class GatedServer;

using json = nlohmann::json;

class ClientMirror;
class StateStore;

struct Options {
    std::string host = "127.0.0.1";
    int port = 8700;  // 0: any free port
    std::string fixturesDir;
    std::string statePath;     // empty: accounts only in memory, uploads refused
    std::string resourcesDir;  // the client's resources (its constant tables); empty: none
    // One line a request; empty: none.
    std::function<void(const std::string&)> log;
    // What the server has to say about its files (a damaged state file ...); empty: stderr.
    std::function<void(const std::string&)> say;
    GateLimits limits;
    // Wall-clock seconds (sessions, upload names); empty: the system clock.
    std::function<int64_t()> clock;
    // The password hash; empty: passwordHash.
    std::function<std::string(const std::string& password, const std::string& saltHex)> hash;
};

class DevServer {
public:
    static constexpr const char* kRoutePath = "/Lines_QRVN/lines";
    static constexpr const char* kTestRoutePath = "/route-test.aspx";
    static constexpr const char* kUserCenterPath = "/uc";
    static constexpr const char* kGamePath = "/game";
    static constexpr const char* kRechargePath = "/rec";
    static constexpr const char* kChatPath = "/chat";
    static constexpr const char* kUploadPath = "/FileUpload.aspx";
    static constexpr const char* kZipPath = "/zip";
    // The largest request body of a command, of any content type, and of a log upload.
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;
    static constexpr size_t kMaxUploadBytes = 8 * 1024 * 1024;
    // A session unused this long is gone.
    static constexpr int64_t kSessionSeconds = 24 * 3600;
    // Where uploads are kept, beside the state file.
    static constexpr const char* kUploadFolder = "uploads";

    explicit DevServer(Options o);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds and serves on a thread of its own; false when the address cannot be bound.
    bool start();
    // Serves on the calling thread until stop(); false when it cannot bind.
    bool run();
    // Stops serving and writes the state.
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
    // One chat command record ("0001_CT" ... "0011_CT").
    json chat(const json& request);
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
    // The command record of a body's text: an object, read within the client's limits of
    // nesting; null for anything else.
    static json requestOf(const std::string& text);
    std::string answer(const json& reply, bool light) const;
    // What a body sent to a path is answered, as the path's handler answers it: the reply
    // text, or nothing for a path that takes no command record.
    std::optional<std::string> handle(const std::string& path, const std::string& body);

    // Writes what has changed of the state now (the server writes it within a second).
    void flushState();
    // State-file writes so far.
    size_t stateWrites() const;
    // Connections open now.
    size_t openConnections() const;

    // Sees every decoded request record with its path (on the server's threads); set it
    // before start().
    std::function<void(const std::string& path, const json& request)> observer;

private:
    bool bind();
    void setup();
    void say(const std::string& line) const;
    int64_t now() const;
    json fixture(const std::string& name) const;
    json loginFixture() const;
    void changed();
    json account(const std::string& key) const;
    json success(const std::string& cmd, const json& acc) const;
    json refusal(const std::string& msg) const;
    json roleReply(json& role, const std::string& session);
    json makeAccount(const std::string& key, const std::string& uid, const std::string& password);
    // The session of a token, unless it has expired (then it is dropped); null when none.
    json* liveSession(const std::string& token);
    // The role a session plays; null when it has none.
    json* roleOf(const json& session);
    void dropExpiredSessions();
    // The top-up stand-in: "990100" credits the session's own registered orders.
    json verifyRecharge(json& role, const json& request);
    // The game commands answered from the role's record; nothing for the others.
    std::optional<json> playRole(const std::string& cmd, json& role, const json& request, const json& canned);
    // A chat command under the lock.
    json chatCommand(const json& request);
    json chatCard(const json& request);
    roleRecord::Tables recordTables();
    const ClientMirror& mirror();
    bool keepUpload(const std::string& info, const std::string& bytes, std::string* kept);
    const json& vipRows();
    const json& configTables();
    std::string newSession();

    Options o_;
    std::unique_ptr<GatedServer> server_;
    std::unique_ptr<client::Liblua> cipher_;
    std::unique_ptr<StateStore> store_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    json state_;
    json configTables_;  // read once
    std::unique_ptr<ClientMirror> mirror_;  // made when first needed
    ChatRooms chat_;
    // How often each command with a canned sequence of answers has been answered.
    std::map<std::string, size_t> sequence_;
};

// The salted hash of a password: hex of PBKDF2-HMAC-SHA256.
std::string passwordHash(const std::string& password, const std::string& saltHex);

}  // namespace devserver
