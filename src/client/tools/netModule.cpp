/*
 * Turns a command map into an HTTP POST and an answer text back into a JSON object. request picks
 * the endpoint, prints the debug lines, then builds the body and sends it. The bridge's isLight
 * flag selects plain or encrypted text in both body and decodeReply, so both directions follow the
 * same setting. The functions keep no state; what they need arrives in Env.
 */
#include "client/tools/netModule.hpp"

#include "client/data/runtimeData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/sdks/liblua.hpp"
#include "client/util/loose.hpp"
#include "engine/bounded_json.hpp"
#include "engine/json_text.hpp"

namespace client::netModule {

std::string suffix(std::string_view cmd) {
    // Only the first "_" splits: "12_R" gives "R", but "1_CT_R" gives "CT_R", which matches no
    // special kind and goes to ser_Url.
    auto pos = cmd.find('_');
    return pos == std::string_view::npos ? std::string() : std::string(cmd.substr(pos + 1));
}

std::string endpointFor(const Env& env, nlohmann::json& data) {
    const std::string code = loose::str(data, "cmd");
    const std::string kind = suffix(code);
    const nlohmann::json area = env.runtime ? env.runtime->data.areaUrlData : nlohmann::json();
    if (kind == "R") {
        // Erasing by key throws on JSON that is not an object. The caller's own map is changed
        // here, and userID becomes 0 when no callback is set.
        if (data.is_object()) {
            data.erase("guid");
            data["userID"] = env.userID ? env.userID() : 0;
        }
        return loose::str(area, "rec_Url");
    }
    if (kind == "CT") return env.runtime ? env.runtime->getChatUrl() : std::string();
    return loose::str(area, "ser_Url");
}

std::string body(const nlohmann::json& data, const Liblua& bridge) {
    const std::string text = engine::jsonText(data);
    if (bridge.isLight) return "light=" + text;
    // Compression comes before encryption because encrypted bytes hardly compress; decodeReply
    // undoes the two steps in reverse order.
    return "shade=" + bridge.aes(Liblua::gzip(text));
}

std::optional<nlohmann::json> decodeReply(std::string_view answer, const Liblua& bridge) {
    std::string text;
    if (bridge.isLight) {
        text = std::string(answer);
    } else {
        auto plain = bridge.unaes(answer);
        if (!plain) return std::nullopt;
        text = Liblua::ungzip(std::move(*plain));
    }
    auto v = engine::boundedJson::parse(text);
    // Valid JSON that is an array, string or number is rejected too, so a caller may look up keys
    // in the result directly.
    if (v.is_discarded() || !v.is_object()) return std::nullopt;
    return v;
}

int request(const Env& env, nlohmann::json& data, engine::HttpListener listener) {
    engine::HttpRequest r;
    // Must run before the body is built, since it may remove guid and add userID in the map that
    // is sent.
    r.url = endpointFor(env, data);
    const std::string code = loose::str(data, "cmd");
    printTip(env, code, 1);
    if (env.print) {
        env.print(r.url);
        // A body with a password is never printed, masked or not; other secrets are masked.
        bool password = false;
        if (data.is_object()) {
            for (auto it = data.begin(); it != data.end() && !password; ++it) password = GDebug::isPasswordKey(it.key());
        }
        if (!password) env.print(engine::jsonText(GDebug::maskValues(data)));
    }
    if (!env.http || !env.bridge) return 0;
    r.body = body(data, *env.bridge);
    return env.http->request(r, std::move(listener));
}

std::string tipLine(std::string_view code, int kind) {
    const std::string text = std::string(kind == 2 ? "RES: " : "REQ: ") + std::string(code);
    const char fill = kind == 2 ? '-' : '=';
    // The 2 counts the spaces around the text. For code "12_R" and kind 1, the text has 9
    // characters, n is 11, left is 34 and right is 35, together 80.
    const long n = static_cast<long>(text.size()) + 2;
    long left = (80 - n) / 2;
    if (80 - n < 0 && (80 - n) % 2 != 0) --left;  // floor, not truncation
    const long right = 80 - left - n;
    // A negative fill counts as none, so a long text is kept whole and the banner exceeds 80
    // characters.
    return std::string(static_cast<size_t>(left > 0 ? left : 0), fill) + " " + text + " " +
           std::string(static_cast<size_t>(right > 0 ? right : 0), fill);
}

void printTip(const Env& env, std::string_view code, int kind) {
    if (env.print) env.print(tipLine(code, kind));
}

}  // namespace client::netModule
