#pragma once
// liblua: the app's bridge below the game code. Here it is a layer of our own: the payload
// cipher (AES-256-GCM under the key of the build setting), the compression hooks (which
// pass their text through), the plain-transport flag, and the device, game and channel ids.
// The channel SDK's calls are optional members: the desktop has no channel SDK, so they
// stay empty unless a test scripts them; every caller tests a member before calling it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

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
    std::function<std::string()> getSubAppID;
    // Own-account mode: game id 0, channel 200.
    void useOwnAccount();

    // The channel SDK. sdkInit answers later through onSDKInitComplete (1 ready), which
    // the native channel module sets.
    std::function<void(double isReview)> sdkInit;
    std::function<void(int status)> onSDKInitComplete;
    // Calls back once with the JSON text {user: {a}, session: {a}}.
    std::function<void(std::function<void(const std::string&)>)> sdkLogin;
    std::function<void(std::function<void()>)> setSdkLogout;
    std::function<bool()> isSupportLogout;
    std::function<void()> logout;
    struct PayArgs {
        nlohmann::json productID;
        std::string productName, productDesc;
        double price = 0;
        std::string extension;  // JSON text
        std::string chUrl, uid;
        nlohmann::json roleID, zoneID, serverID;
        std::function<void(const nlohmann::json& result)> onResult;  // {isSuccess, orderID}
        std::string roleName;
        nlohmann::json roleLevel;
        std::string serverName;
    };
    std::function<void(const PayArgs&)> pay;
    // The first callback: the game shows its own exit alert; the second: the channel's
    // exit dialog was confirmed.
    std::function<void(std::function<void()>, std::function<void()>)> sdkExit;
    std::function<void()> sdkRelease;
    std::function<void(const std::vector<nlohmann::json>& values)> submitExtraData;
    std::function<void(double code, const std::string& message)> submitOlExtraEvent;
    std::function<void()> goStore, showUserCenter;
    std::function<bool()> isCanShowUserCenter;
    std::function<std::string()> getRunProgress, getLastProgress;

    static constexpr const char* kNoDeviceID = "00000000-0000-0000-0000-000000000000";

private:
    std::string key_;
};

}  // namespace client
