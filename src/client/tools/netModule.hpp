#pragma once
// netModule: the endpoint a command code selects, the POST body ("light=" plain JSON in
// the debug build, else "shade=" and the payload cipher), the decoding of an answer, and
// the debug banners.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/http.hpp"

namespace client {

class Liblua;
class RuntimeData;

namespace netModule {

struct Env {
    engine::Http* http = nullptr;
    const RuntimeData* runtime = nullptr;
    const Liblua* bridge = nullptr;
    std::function<int64_t()> userID;               // of the player record
    std::function<void(const std::string&)> print;  // debug output
};

// The text after the first "_" of a command code ("" without one).
std::string suffix(std::string_view cmd);
// The endpoint of the command map's code; for "_R" codes `guid` leaves the map and the
// player's `userID` joins it.
std::string endpointFor(const Env& env, nlohmann::json& data);
std::string body(const nlohmann::json& data, const Liblua& bridge);
// The reply object of an answer text; nothing for an answer that is not a JSON object.
std::optional<nlohmann::json> decodeReply(std::string_view answer, const Liblua& bridge);
// Chooses the endpoint, builds the body and POSTs it. 0 when there is no back end.
int request(const Env& env, nlohmann::json& data, engine::HttpListener listener);

// kind 1 request ("REQ: ", '='), 2 reply ("RES: ", '-'): an 80-character banner.
std::string tipLine(std::string_view code, int kind = 1);
void printTip(const Env& env, std::string_view code, int kind = 1);

}  // namespace netModule
}  // namespace client
