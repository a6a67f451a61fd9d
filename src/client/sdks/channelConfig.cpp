#include "client/sdks/channelConfig.hpp"

#include "client/sdks/channel/defaultChannel.hpp"
#include "client/sdks/channel/sdkChannel.hpp"
#include "client/sdks/sdk.hpp"

namespace client::channelConfig {

std::unique_ptr<BaseChannel> getChannelMod(Sdk& sdk) {
    if (sdk.isOurSDK == 1) return std::make_unique<DefaultChannel>(sdk);
    return std::make_unique<SdkChannel>(sdk);
}

std::string getRouteUrl(const Sdk& sdk, double channel) {
    (void)channel;
    if (sdk.testNetMode == 1) return sdk.testRouteUrl;
    std::string suffix;
    if (sdk.testPayMode == 1) {
        suffix = "-1";
    } else if (sdk.hooks.routeChange && sdk.hooks.routeChange() == 1) {
        suffix = "-10";
    }
    return sdk.appConfig.lineUrl + suffix + ".aspx";
}

}  // namespace client::channelConfig
