#include "client/sdks/channel/defaultChannel.hpp"

#include "client/sdks/sdk.hpp"

namespace client {

void DefaultChannel::init(double isReview) {
    (void)isReview;
    Sdk& sdk = sdk_;
    sdk_._requestRouteData([&sdk](const nlohmann::json&) { sdk.sdkInitComplete(); });
}

void DefaultChannel::appExit() {
    Sdk& sdk = sdk_;
    sdk_.engine.alerts.show("提示", "确定退出游戏吗?", {"确定", "取消"}, [&sdk](int index) {
        if (index == 1) sdk.releaseAndExit();
    });
}

}  // namespace client
