#pragma once
// sdks/channelConfig: which channel module this run uses, and the route-list address.
#include <memory>
#include <string>

#include "client/sdks/channel/baseChannel.hpp"

namespace client {

class Sdk;

namespace channelConfig {

// The own-account module when isOurSDK of sdk is 1, else the native one.
std::unique_ptr<BaseChannel> getChannelMod(Sdk& sdk);
// Test network: the internal test address. Otherwise lineUrl + suffix + ".aspx", the
// suffix "-1" in test-pay mode, else "-10" with the route switch on, else none.
std::string getRouteUrl(const Sdk& sdk, double channel = 0);

}  // namespace channelConfig
}  // namespace client
