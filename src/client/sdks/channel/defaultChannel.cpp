#include "client/sdks/channel/defaultChannel.hpp"

#include "client/sdks/model/sdkui.hpp"
#include "client/sdks/sdk.hpp"

namespace client {

DefaultChannel::DefaultChannel(Sdk& sdk) : BaseChannel(sdk) {
    if (sdk.context) ui_ = std::make_unique<SdkUI>(sdk, *sdk.context);
}

DefaultChannel::~DefaultChannel() = default;

void DefaultChannel::init(double isReview) {
    (void)isReview;
    Sdk& sdk = sdk_;
    sdk_._requestRouteData([&sdk](const nlohmann::json&) { sdk.sdkInitComplete(); });
}

void DefaultChannel::login(bool isAutoLogin) {
    SdkUI* ui = ui_.get();
    sdk_._requestRouteData([ui, isAutoLogin](const nlohmann::json&) {
        if (ui) ui->showView(isAutoLogin);
    });
}

void DefaultChannel::appExit() {
    Sdk& sdk = sdk_;
    sdk_.engine.alerts.show("提示", "确定退出游戏吗?", {"确定", "取消"}, [&sdk](int index) {
        if (index == 1) sdk.releaseAndExit();
    });
}

}  // namespace client
