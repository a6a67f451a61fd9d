#include "client/sdks/liblua.hpp"

#include "build_settings.hpp"
#include "engine/crypto.hpp"

namespace client {

Liblua::Liblua() : Liblua(build_settings::kPayloadKeyHex) {}

Liblua::Liblua(std::string_view keyHex) {
    auto key = engine::crypto::hexDecode(keyHex);
    if (key && key->size() == engine::crypto::kAesKeySize) key_ = std::move(*key);
    // The desktop has no channel SDK of its own: it reports what own-account mode reports.
    useOwnAccount();
}

std::string Liblua::aes(std::string_view plain) const {
    if (!hasKey()) return {};
    return engine::crypto::seal(key_, plain);
}

std::optional<std::string> Liblua::unaes(std::string_view text) const {
    if (!hasKey()) return std::nullopt;
    return engine::crypto::open(key_, text);
}

std::string Liblua::aesBound(std::string_view secondKey, std::string_view plain) const {
    if (!hasKey() || secondKey.empty()) return {};
    return engine::crypto::seal(engine::crypto::hmacSha256(secondKey, key_), plain);
}

std::optional<std::string> Liblua::unaesBound(std::string_view secondKey, std::string_view text) const {
    if (!hasKey() || secondKey.empty()) return std::nullopt;
    return engine::crypto::open(engine::crypto::hmacSha256(secondKey, key_), text);
}

void Liblua::useOwnAccount() {
    getGameID = [] { return 0.0; };
    getChannelID = [] { return 200.0; };
}

}  // namespace client
