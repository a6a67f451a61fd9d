#pragma once
// The own-account channel: the game's own account panels log the player in; its start
// only fetches the route data; payments complete at once.
#include <memory>

#include "client/sdks/channel/baseChannel.hpp"

namespace client {

class SdkUI;

class DefaultChannel : public BaseChannel {
public:
    explicit DefaultChannel(Sdk& sdk);
    ~DefaultChannel() override;

    // Fetches the route data, then reports the channel ready.
    void init(double isReview) override;
    // The route data (fetched when none is held), then the account panels.
    void login(bool isAutoLogin) override;
    // The exit question; "确定" releases the channel SDK when it can and ends the app.
    void appExit() override;

    SdkUI* sdkui() const { return ui_.get(); }

private:
    std::unique_ptr<SdkUI> ui_;
};

}  // namespace client
