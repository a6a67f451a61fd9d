#pragma once
// sdks/model/netMod: the channel layer's own small transport: the route request and the
// user-centre requests. Not queued, no session, failures answered here.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/http.hpp"
#include "engine/scope.hpp"

namespace client {

class Sdk;

class NetMod {
public:
    using json = nlohmann::json;
    using RouteCallback = std::function<void(const json&)>;

    // A user-centre request: the command record (with `cmd`), what runs with the reply on
    // success, and what runs after a failure's OK (optional).
    struct Request {
        json data;
        std::function<void(const json&)> listener;
        std::function<void()> errListener;
    };
    // Credentials: never in the debug output.
    static constexpr const char* kSecretKeys[] = {"passWord", "firstPwd", "secondPwd", "token"};

    explicit NetMod(Sdk& sdk) : sdk_(sdk) {}
    ~NetMod();
    NetMod(const NetMod&) = delete;
    NetMod& operator=(const NetMod&) = delete;

    // POSTs {gameID, channelID, subAppID, cVer} to url; the callback gets the decoded
    // answer. A network error asks to reconnect (OK: the same request again, Cancel: the
    // app ends); an empty or undecodable answer shows a toast and ends there.
    void callRoute(const std::string& url, RouteCallback callback);

    // POSTs the command to the user centre (`_userCenterUrl` of sdk). Failures, in this
    // order: network error "网络连接错误！"; empty answer "数据异常！"; not JSON "数据错误！";
    // stat other than 1: the reply's msg on one line. Each OK only, then errListener.
    void call(Request request);
    // The record as the debug output shows it: credential values replaced by stars.
    static json masked(const json& data);

    // The route answer: unless the bridge's plain flag is set it goes through the
    // cipher's inverse when that gives a text; a plain JSON answer is accepted as well.
    static std::string routeAnswerText(const std::string& answer, const class Liblua& bridge);

private:
    void print(const std::string& line) const;
    void post(const std::string& url, const json& record, std::function<void(const engine::HttpResponse&)> done);
    Sdk& sdk_;
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
