#include "client/sdks/model/netMod.hpp"

#include "client/sdks/liblua.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/netModule.hpp"

namespace client {

NetMod::~NetMod() { scope_.close(); }

std::string NetMod::routeAnswerText(const std::string& answer, const Liblua& bridge) {
    if (bridge.isLight) return answer;
    auto plain = bridge.unaes(answer);
    if (!plain) return answer;
    std::string text = Liblua::ungzip(std::move(*plain));
    return text.empty() ? answer : text;
}

void NetMod::callRoute(const std::string& url, RouteCallback callback) {
    sdk_._tools.showLoading();
    const json record = {{"gameID", sdk_.getGameID()},
                         {"channelID", sdk_.getChannel()},
                         {"subAppID", sdk_.getSubAppID()},
                         {"cVer", Sdk::kClientVersion}};
    engine::HttpRequest r;
    r.url = url;
    r.body = netModule::body(record, sdk_.bridge);
    auto done = scope_.wrap([this, url, callback](const engine::HttpResponse& resp) {
        sdk_._tools.hideLoading();
        if (resp.isError) {
            sdk_.submitOlExtraEvent(304, "网络连接错误");
            sdk_.dialog(
                "网络连接错误,是否重新连接？", [this, url, callback] { callRoute(url, callback); },
                [this] { sdk_.exitApp(); });
            return;
        }
        if (resp.response.empty()) {
            sdk_.submitOlExtraEvent(304, "数据异常！");
            sdk_.toast("数据异常！");
            return;
        }
        json data = json::parse(routeAnswerText(resp.response, sdk_.bridge), nullptr, false);
        if (data.is_discarded() || !data.is_object()) {
            sdk_.submitOlExtraEvent(304, "数据错误！");
            sdk_.toast("数据错误！");
            return;
        }
        if (callback) callback(data);
    });
    if (!sdk_.engine.http) {
        // No network back end: the same answer as a refused connection, on the next tick.
        sdk_.engine.timers.performWithDelay(0, [done](engine::TimerEvent&) { done(engine::HttpResponse{true, 0, "no http"}); });
        return;
    }
    sdk_.engine.http->request(r, std::move(done));
}

}  // namespace client
