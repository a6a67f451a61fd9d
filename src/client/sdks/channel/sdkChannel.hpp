#pragma once
// The native channel: the channel SDK behind the bridge starts first; once it reports
// ready the route data is fetched and stored in the runtime state.
#include "client/sdks/channel/baseChannel.hpp"

namespace client {

class SdkChannel : public BaseChannel {
public:
    using BaseChannel::BaseChannel;

    void init(double isReview) override;
    // The bridge's init status: 1 ready, anything else failed.
    void onSDKInitComplete(int status);
    void appExit() override;
};

}  // namespace client
