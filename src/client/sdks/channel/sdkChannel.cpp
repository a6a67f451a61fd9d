#include "client/sdks/channel/sdkChannel.hpp"

#include "client/data/runtimeData.hpp"
#include "client/sdks/liblua.hpp"
#include "client/sdks/sdk.hpp"
#include "client/util/loose.hpp"

namespace client {

SdkChannel::~SdkChannel() {
    scope_.close();
    if (sdk_.bridge.onSDKInitComplete) sdk_.bridge.onSDKInitComplete = nullptr;
}

void SdkChannel::init(double isReview) {
    if (!sdk_.bridge.sdkInit) {
        // No channel SDK behind the bridge: ready at once.
        onSDKInitComplete(1);
        return;
    }
    sdk_.bridge.onSDKInitComplete = scope_.wrap([this](int status) { onSDKInitComplete(status); });
    sdk_.bridge.sdkInit(isReview);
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

void SdkChannel::login(bool isAutoLogin) {
    (void)isAutoLogin;
    if (!sdk_.bridge.sdkLogin) return;
    sdk_.bridge.sdkLogin(scope_.wrap([this](const std::string& text) { onLoginResult(text); }));
}

void SdkChannel::onLoginResult(const std::string& text) {
    const nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json& account = loose::get(loose::get(v, "user"), "a");
    const nlohmann::json& session = loose::get(loose::get(v, "session"), "a");
    if (!(account.is_string() || account.is_number()) || !(session.is_string() || session.is_number())) {
        if (sdk_.hooks.print) sdk_.hooks.print("channel login: a result not in its JSON form");
        return;
    }
    sdk_._setUID(loose::text(account));
    token = loose::text(session);
    checkAccount();
}

void SdkChannel::checkAccount() {
    const RuntimeData::Data& rt = sdk_.runtime.data;
    NetMod::Request r;
    r.data = {{"cmd", "LoginVerify"},  {"uid", uid},          {"token", token},
              {"deviceID", rt.deviceID}, {"channelID", sdk_.getChannel()}, {"idfa", rt.idfa},
              {"gameID", sdk_.getGameID()}, {"subAppID", sdk_.getSubAppID()}, {"cVer", Sdk::kClientVersion},
              {"deviceType", rt.deviceType}, {"deviceOS", rt.deviceOS}};
    Sdk& sdk = sdk_;
    r.listener = [&sdk](const nlohmann::json& reply) { sdk.loginComplete(reply); };
    r.errListener = [&sdk] { sdk.login(false); };
    sdk_._netMod.call(std::move(r));
}

void SdkChannel::setSdkLogout() {
    if (!sdk_.bridge.setSdkLogout) return;
    Sdk& sdk = sdk_;
    sdk_.bridge.setSdkLogout([&sdk] { sdk.logoutComplete(); });
}

void SdkChannel::pay(PayRequest request) {
    Sdk& sdk = sdk_;
    double price = request.price;
    if (sdk.testPayMode == 1 && sdk.runtime.data.deviceOS == "Android") price = 1;
    sdk._tools.showLoading();
    auto answered = std::make_shared<bool>(false);
    auto hideBoth = [&sdk] {
        sdk._tools.hideLoading();
        if (sdk.hooks.hideGameLoading) sdk.hooks.hideGameLoading();
    };
    auto onComplete = request.onComplete;
    Liblua::PayArgs a;
    a.productID = request.productID;
    a.productName = request.productName;
    a.productDesc = request.productDesc;
    a.price = price;
    a.extension = request.extension.dump();
    a.chUrl = sdk.getChURL();
    a.uid = request.uid;
    a.roleID = request.roleID;
    a.zoneID = request.zoneID;
    a.serverID = request.serverID;
    a.roleName = request.roleName;
    a.roleLevel = request.roleLevel;
    a.serverName = request.serverName;
    a.onResult = scope_.wrap([this, &sdk, answered, hideBoth, onComplete](const nlohmann::json& result) {
        *answered = true;
        hideBoth();
        if (loose::num(loose::get(result, "isSuccess"), 0) == 1) {
            if (onComplete) onComplete(loose::get(result, "orderID"));
            return;
        }
        sdk.isPayFaile = true;
        sdk.engine.alerts.show("支付", "支付失败！！", {"OK"}, [&sdk](int) { sdk.isPayFaile = false; });
        sdk.engine.timers.performWithDelay(kPayFailMs, scope_.wrap([&sdk](engine::TimerEvent&) { sdk.isPayFaile = false; }));
    });
    if (sdk.engine.system.platformName() == "Android") {
        sdk.engine.timers.performWithDelay(kPayGuardMs, scope_.wrap([answered, hideBoth](engine::TimerEvent&) {
            if (!*answered) hideBoth();
        }));
    }
    if (sdk.bridge.pay) {
        sdk.bridge.pay(a);
    } else {
        hideBoth();
    }
}

void SdkChannel::leave() {
    sdk_.submitExtraData(4);
    // The channel SDK's release ends the app itself.
    if (sdk_.bridge.sdkRelease) {
        sdk_.bridge.sdkRelease();
    } else {
        sdk_.exitApp();
    }
}

void SdkChannel::exitAlert() {
    sdk_.engine.alerts.show("提示", "确定退出游戏吗?", {"确定", "取消"}, scope_.wrap([this](int index) {
        if (index == 1) leave();
    }));
}

void SdkChannel::appExit() {
    if (!sdk_.bridge.sdkExit) {
        exitAlert();
        return;
    }
    sdk_.bridge.sdkExit(scope_.wrap([this] { exitAlert(); }), scope_.wrap([this] { leave(); }));
}

}  // namespace client
