// Fuzzes the development server's reading of request bodies: the input's first byte picks
// the path (route list, user centre, game server, recharge, chat) and the form (plain,
// enciphered or as it stands), the rest is the body. "$S" in it stands for the session of a
// role made at start, so that the game and chat commands get past the session check. The
// server's own answers to every path are produced as over HTTP, without the HTTP.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "client/sdks/liblua.hpp"
#include "devServer.hpp"

namespace {

using json = nlohmann::json;

struct World {
    World() {
        devserver::Options o;
        o.fixturesDir = DEVSERVER_FIXTURES_DIR;
        o.resourcesDir = DEVSERVER_RESOURCES_DIR;
        o.say = [](const std::string&) {};
        o.hash = [](const std::string& p, const std::string& salt) { return salt + p; };
        server = std::make_unique<devserver::DevServer>(o);
        const json acc = server->userCenter(
            {{"cmd", "Register"}, {"userName", "fuzz01"}, {"firstPwd", "pw"}, {"secondPwd", "pw"}});
        const json role = server->game("1", {{"cmd", "010101"}, {"guid", acc["info"][0]}, {"nickName", "试"}});
        session = role.value("session", "");
    }
    std::unique_ptr<devserver::DevServer> server;
    client::Liblua cipher;
    std::string session;
};

const char* const kPaths[] = {"/Lines_QRVN/lines.aspx", "/uc", "/game/1", "/rec", "/chat", "/game/2"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static World w;
    if (size == 0) return 0;
    const uint8_t pick = bytes[0];
    std::string body(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    for (size_t at = body.find("$S"); at != std::string::npos; at = body.find("$S", at + w.session.size()))
        body.replace(at, 2, w.session);
    switch ((pick >> 4) % 3) {
    case 0: body = "light=" + body; break;
    case 1: body = "shade=" + w.cipher.aes(body); break;
    default: break;
    }
    (void)w.server->handle(kPaths[(pick & 0x0f) % std::size(kPaths)], body);
    return 0;
}
