#pragma once
// The native channel: the channel SDK behind the bridge starts first; once it reports
// ready the route data is fetched and stored in the runtime state. Its login is verified
// at the user centre ("LoginVerify"); its payments go through the bridge.
#include <memory>

#include "client/sdks/channel/baseChannel.hpp"
#include "engine/scope.hpp"

namespace client {

class SdkChannel : public BaseChannel {
public:
    static constexpr int64_t kPayFailMs = 2000;    // isPayFaile clears by itself
    static constexpr int64_t kPayGuardMs = 10000;  // Android: overlays go without an answer

    using BaseChannel::BaseChannel;
    ~SdkChannel() override;

    void init(double isReview) override;
    // The bridge's init status: 1 ready, anything else failed.
    void onSDKInitComplete(int status);
    void login(bool isAutoLogin) override;
    // The channel login's result text {user: {a}, session: {a}}: a result in another form
    // sends nothing.
    void onLoginResult(const std::string& text);
    void checkAccount() override;
    void setSdkLogout() override;
    void pay(PayRequest request) override;
    void appExit() override;

    std::string token;  // of the last channel login

private:
    void exitAlert();
    void leave();
    engine::Scope scope_;  // ends the callbacks handed to the bridge, timers and alerts
};

}  // namespace client
