#include "client/sdks/model/netMod.hpp"

#include "client/sdks/liblua.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/netModule.hpp"
#include "client/util/loose.hpp"
#include "engine/json_text.hpp"
#include "engine/bounded_json.hpp"

namespace client {

NetMod::~NetMod() { scope_.close(); }

std::string NetMod::routeAnswerText(const std::string& answer, const Liblua& bridge) {
    if (bridge.isLight) return answer;
    auto plain = bridge.unaes(answer);
    if (!plain) return answer;
    std::string text = Liblua::ungzip(std::move(*plain));
    return text.empty() ? answer : text;
}

void NetMod::print(const std::string& line) const {
    if (sdk_.hooks.print) sdk_.hooks.print(line);
}

NetMod::json NetMod::masked(const json& data) {
    json copy = data;
    if (!copy.is_object()) return copy;
    for (const char* key : kSecretKeys) {
        if (copy.contains(key)) copy[key] = "******";
    }
    return copy;
}

void NetMod::post(const std::string& url, const json& record, std::function<void(const engine::HttpResponse&)> done) {
    engine::HttpRequest r;
    r.url = url;
    r.body = netModule::body(record, sdk_.bridge);
    if (!sdk_.engine.http) {
        // No network back end: the same answer as a refused connection, on the next tick.
        sdk_.engine.timers.performWithDelay(0, [done](engine::TimerEvent&) { done(engine::HttpResponse{true, 0, "no http"}); });
        return;
    }
    sdk_.engine.http->request(r, std::move(done));
}

void NetMod::call(Request request) {
    sdk_._tools.showLoading();
    const std::string cmd = loose::str(request.data, "cmd");
    const std::string url = sdk_._userCenterUrl;
    if (sdk_.hooks.print) {
        print(netModule::tipLine(cmd, 1));
        print(url);
        print(engine::jsonText(masked(request.data)));
    }
    auto shared = std::make_shared<Request>(std::move(request));
    post(url, shared->data, scope_.wrap([this, cmd, shared](const engine::HttpResponse& resp) {
        sdk_._tools.hideLoading();
        auto fail = [this, shared](const std::string& text) {
            sdk_.dialog(text, [shared] {
                if (shared->errListener) shared->errListener();
            });
        };
        if (resp.isError) return fail("网络连接错误！");
        std::string text;
        if (sdk_.bridge.isLight) {
            text = resp.response;
        } else if (auto plain = sdk_.bridge.unaes(resp.response)) {
            text = Liblua::ungzip(std::move(*plain));
        }
        if (text.empty()) return fail("数据异常！");
        json reply = json::parse(text, nullptr, false);
        if (reply.is_discarded() || !reply.is_object()) return fail("数据错误！");
        if (sdk_.hooks.print) {
            print(netModule::tipLine(cmd, 2));
            print(engine::jsonText(masked(reply)));
        }
        if (loose::num(loose::get(reply, "stat"), 0) == 1) {
            if (shared->listener) shared->listener(reply);
            return;
        }
        fail(loose::str(reply, "msg"));
    }));
}

void NetMod::callRoute(const std::string& url, RouteCallback callback) {
    sdk_._tools.showLoading();
    const json record = {{"gameID", sdk_.getGameID()},
                         {"channelID", sdk_.getChannel()},
                         {"subAppID", sdk_.getSubAppID()},
                         {"cVer", Sdk::kClientVersion}};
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
        json data = engine::boundedJson::parse(routeAnswerText(resp.response, sdk_.bridge));
        if (data.is_discarded() || !data.is_object()) {
            sdk_.submitOlExtraEvent(304, "数据错误！");
            sdk_.toast("数据错误！");
            return;
        }
        if (callback) callback(data);
    });
    post(url, record, std::move(done));
}

}  // namespace client
