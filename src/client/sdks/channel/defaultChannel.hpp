#pragma once
// The own-account channel: the game's own account panels log the player in; its start
// only fetches the route data.
#include "client/sdks/channel/baseChannel.hpp"

namespace client {

class DefaultChannel : public BaseChannel {
public:
    using BaseChannel::BaseChannel;

    // Fetches the route data, then reports the channel ready.
    void init(double isReview) override;
    // The exit question; "确定" releases the channel SDK when it can and ends the app.
    void appExit() override;
};

}  // namespace client
