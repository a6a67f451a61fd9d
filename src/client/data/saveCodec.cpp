/*
 * Turns the save table into file bytes and back. Writing enciphers the JSON text and then
 * compresses it; reading decompresses and tries the bound key, the bridge's key alone and plain
 * JSON, in that order.
 */
#include "client/data/saveCodec.hpp"

#include "engine/bounded_json.hpp"

#include "engine/json_text.hpp"

namespace client::saveCodec {

namespace {
std::optional<nlohmann::json> parseObject(std::string_view text) {
    auto v = engine::boundedJson::parse(text);
    if (v.is_discarded() || !v.is_object()) return std::nullopt;
    return v;
}
}  // namespace

std::string encode(const nlohmann::json& table, const Liblua& bridge, std::string_view installKey) {
    return encodeText(engine::jsonText(table), bridge, installKey);
}

std::string encodeText(std::string_view tableText, const Liblua& bridge, std::string_view installKey) {
    std::string text = bridge.aesBound(installKey, tableText);
    // A failed cipher step gives no bytes at all, so callers should check for an empty result
    // before writing.
    if (text.empty()) return {};
    return Liblua::gzip(std::move(text));
}

std::optional<nlohmann::json> decode(std::string_view bytes, const Liblua& bridge, std::string_view installKey,
                                     bool* presentForm) {
    if (presentForm) *presentForm = false;
    const std::string content = Liblua::ungzip(std::string(bytes));
    if (content.empty()) return std::nullopt;
    // Once the bound key opens the content the answer is final: text that is no object gives
    // nothing, and the older forms are not tried.
    if (auto plain = bridge.unaesBound(installKey, content)) {
        auto t = parseObject(*plain);
        if (presentForm) *presentForm = t.has_value();
        return t;
    }
    if (auto plain = bridge.unaes(content)) {
        if (auto t = parseObject(*plain)) return t;
    }
    return parseObject(content);
}

}  // namespace client::saveCodec
