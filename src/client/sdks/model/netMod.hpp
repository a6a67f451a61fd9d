#pragma once
// sdks/model/netMod: the channel layer's own small transport: the route request. Not
// queued, no session, failures answered here.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scope.hpp"

namespace client {

class Sdk;

class NetMod {
public:
    using json = nlohmann::json;
    using RouteCallback = std::function<void(const json&)>;

    explicit NetMod(Sdk& sdk) : sdk_(sdk) {}
    ~NetMod();
    NetMod(const NetMod&) = delete;
    NetMod& operator=(const NetMod&) = delete;

    // POSTs {gameID, channelID, subAppID, cVer} to url; the callback gets the decoded
    // answer. A network error asks to reconnect (OK: the same request again, Cancel: the
    // app ends); an empty or undecodable answer shows a toast and ends there.
    void callRoute(const std::string& url, RouteCallback callback);

    // The route answer: unless the bridge's plain flag is set it goes through the
    // cipher's inverse when that gives a text; a plain JSON answer is accepted as well.
    static std::string routeAnswerText(const std::string& answer, const class Liblua& bridge);

private:
    Sdk& sdk_;
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
