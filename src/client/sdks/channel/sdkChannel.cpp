#include "client/sdks/channel/sdkChannel.hpp"

#include "client/data/runtimeData.hpp"
#include "client/sdks/sdk.hpp"

namespace client {

void SdkChannel::init(double isReview) {
    if (!sdk_.hooks.sdkInit) {
        onSDKInitComplete(1);
        return;
    }
    sdk_.hooks.sdkInit(isReview, [this](int status) { onSDKInitComplete(status); });
}

void SdkChannel::onSDKInitComplete(int status) {
    Sdk& sdk = sdk_;
    if (status == 1) {
        sdk_._requestRouteData([&sdk](const nlohmann::json& data) {
            sdk.runtime.data.routeData = data;
            sdk.sdkInitComplete();
        });
        return;
    }
    sdk_.dialog(
        "SDK初始化失败，是否重新连接？", [this] { init(0); }, [&sdk] { sdk.releaseAndExit(); });
}

void SdkChannel::appExit() {
    Sdk& sdk = sdk_;
    sdk_.engine.alerts.show("提示", "确定退出游戏吗?", {"确定", "取消"}, [&sdk](int index) {
        if (index != 1) return;
        // The channel SDK's release ends the app itself.
        if (sdk.hooks.sdkRelease) {
            sdk.hooks.sdkRelease();
        } else {
            sdk.exitApp();
        }
    });
}

}  // namespace client
