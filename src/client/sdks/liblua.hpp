#pragma once
// liblua: the app's bridge below the game code. Here it is a layer of our own: the payload
// cipher (AES-256-GCM under the key of the build setting), the compression hooks (which
// pass their text through), the plain-transport flag, and the device, game and channel ids.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace client {

class Liblua {
public:
    // keyHex: 64 hex digits; the default is the build setting. A bad key makes aes give ""
    // and unaes give nothing.
    Liblua();
    explicit Liblua(std::string_view keyHex);

    // Text form: base64url without padding of nonce (12) || ciphertext || tag (16).
    std::string aes(std::string_view plain) const;
    std::optional<std::string> unaes(std::string_view text) const;
    bool hasKey() const { return key_.size() == 32; }
    // The same cipher under the bridge's key bound to a second key (the installation's):
    // only who holds both can read the text.
    std::string aesBound(std::string_view secondKey, std::string_view plain) const;
    std::optional<std::string> unaesBound(std::string_view secondKey, std::string_view text) const;

    static std::string gzip(std::string text) { return text; }
    static std::string ungzip(std::string text) { return text; }

    // Set only by the debug switch: the transport sends and reads plain JSON.
    bool isLight = false;

    // Optional: empty when the bridge offers none (callers test before calling).
    std::function<std::string()> getDeviceID;
    std::function<double()> getGameID;
    std::function<double()> getChannelID;
    // Own-account mode: game id 0, channel 200.
    void useOwnAccount();

    static constexpr const char* kNoDeviceID = "00000000-0000-0000-0000-000000000000";

private:
    std::string key_;
};

}  // namespace client
