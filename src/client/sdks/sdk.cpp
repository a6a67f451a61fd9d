#include "client/sdks/sdk.hpp"

#include <algorithm>

#include "build_settings.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/failureBox.hpp"
#include "client/sdks/channelConfig.hpp"
#include "client/sdks/liblua.hpp"
#include "client/util/loose.hpp"
#include "client/util/slots.hpp"

namespace client {

bool Sdk::Hooks::complete(std::vector<std::string>& missing) const {
    return slots::complete(missing, "toast", toast, "dialog", dialog, "routeChange", routeChange, "print", print,
                           "player", player, "gotoScene", gotoScene, "hideGameLoading", hideGameLoading,
                           "playEffect", playEffect);
}

Sdk::Sdk(engine::Engine& e, Liblua& b, RuntimeData& r)
    : testRouteUrl(build_settings::kTestLineUrl), engine(e), bridge(b), runtime(r), _tools(e), _netMod(*this) {}

Sdk::~Sdk() {
    scope_.close();
    if (systemListener_) engine.input.removeSystemListener(systemListener_);
    if (keyListener_) engine.input.removeKeyListener(keyListener_);
}

void Sdk::init(const InitOptions& o) {
    testNetMode = o.testNet;
    testPayMode = o.testPay;
    isOurSDK = o.isOurSDK;
    if (!systemListener_) {
        systemListener_ = engine.input.addSystemListener([this](engine::SystemEvent ev) {
            if (!channel_) return;
            if (ev == engine::SystemEvent::Suspend) channel_->appSuspend();
            if (ev == engine::SystemEvent::Resume) channel_->appResume();
        });
    }
    if (!keyListener_ && engine.system.platformName() == "Android") {
        keyListener_ = engine.input.addKeyListener([this](const engine::KeyEvent& k) {
            if (k.keyName != "back") return false;
            if (!k.down) onBackKey();
            return true;
        });
    }
    channel_ = channelConfig::getChannelMod(*this);
    const double isReview = loose::num(loose::get(loose::get(_routeData, "other"), "isReview"), 0);
    channel_->init(isReview);
}

void Sdk::onBackKey() {
    const std::string scene = currentScene();
    if (scene == "home.rechargeView" || scene == "active.activeView" || isPayFaile) return;
    if (channel_) channel_->appExit();
}

std::string Sdk::currentScene() const {
    if (hooks.currentScene) return hooks.currentScene();
    std::string name = engine.scenes->currentName();
    if (name.rfind("scene.", 0) == 0) name = name.substr(6);
    return name;
}

void Sdk::_requestRouteData(std::function<void(const json&)> callback) {
    if (!_routeData.is_null()) {
        if (callback) callback(_routeData);
        return;
    }
    submitOlExtraEvent(300, "");
    _netMod.callRoute(channelConfig::getRouteUrl(*this, getChannel()), scope_.wrap([this, callback](const json& data) {
        submitOlExtraEvent(302, "");
        _routeData = data;
        const json& other = loose::get(data, "other");
        _userCenterUrl = loose::str(other, "ucUrl");
        if (checkVersion_ && !checkVersion_(loose::num(loose::get(other, "ver"), 0))) return;
        if (callback) callback(data);
        if (!hadRoute_) {
            hadRoute_ = true;
            if (hooks.afterFirstRoute) hooks.afterFirstRoute();
        }
    }));
}

std::string Sdk::getGameUpdataURL() const { return loose::str(loose::get(_routeData, "other"), "updateUrl"); }

std::string Sdk::getChURL() const {
    const json& v = loose::get(loose::get(_routeData, "other"), "chUrl");
    return v.is_null() ? "DEFAULT" : loose::text(v);
}

double Sdk::getChannel() const { return bridge.getChannelID ? bridge.getChannelID() : 0; }
double Sdk::getGameID() const { return bridge.getGameID ? bridge.getGameID() : 0; }
std::string Sdk::getSubAppID() const { return bridge.getSubAppID ? bridge.getSubAppID() : ""; }

void Sdk::submitOlExtraEvent(const json& code, const std::string& msg) {
    if (!bridge.submitOlExtraEvent || !code.is_number()) return;
    static constexpr double kKnown[] = {300, 302, 304, 310, 312, 314, 150, 154};
    const double c = code.get<double>();
    if (std::find(std::begin(kKnown), std::end(kKnown), c) == std::end(kKnown)) return;
    bridge.submitOlExtraEvent(c, msg);
}

void Sdk::setLogoutComplete(std::function<void()> fn) {
    logoutComplete_ = std::move(fn);
    if (channel_) channel_->setSdkLogout();
}

void Sdk::loginComplete(const json& reply) {
    if (loginComplete_) loginComplete_(reply);
}

void Sdk::logoutComplete() {
    if (logoutComplete_) logoutComplete_();
}

void Sdk::login(bool isAutoLogin) {
    if (loginSceneBuilding || currentScene() == kLoginScene) {
        if (channel_) channel_->login(isAutoLogin);
        return;
    }
    const json params = {{"isAutoLogin", isAutoLogin}};
    if (hooks.gotoScene) {
        hooks.gotoScene(kLoginScene, params);
        return;
    }
    engine::SceneOptions o;
    o.params = params;
    engine.scenes->gotoScene(std::string("scene.") + kLoginScene, o);
}

bool Sdk::isSupportLogout() const { return bridge.isSupportLogout ? bridge.isSupportLogout() : false; }

void Sdk::logout() {
    if (bridge.logout) bridge.logout();
}

void Sdk::_setUID(const std::string& uid) {
    if (channel_) channel_->uid = uid;
}

std::string Sdk::getUID() const { return channel_ ? channel_->uid : std::string(); }

Sdk::json Sdk::progressList(const std::function<std::string()>& fn) {
    if (!fn) return json::array();
    json v = json::parse(fn(), nullptr, false);
    return v.is_discarded() ? json::array() : v;
}

Sdk::json Sdk::getRunProgress() const { return progressList(bridge.getRunProgress); }
Sdk::json Sdk::getLastProgress() const { return progressList(bridge.getLastProgress); }

bool Sdk::isCanShowUserCenter() const {
    if (!bridge.showUserCenter) return false;
    return bridge.isCanShowUserCenter ? bridge.isCanShowUserCenter() : true;
}

void Sdk::showUserCenter() {
    if (bridge.showUserCenter) bridge.showUserCenter();
}

void Sdk::goStore() {
    if (bridge.goStore) bridge.goStore();
}

void Sdk::sdkInitComplete() {
    if (initComplete_) initComplete_();
}

void Sdk::toast(const std::string& text) {
    if (hooks.toast) {
        hooks.toast(text);
    } else {
        SdkTools::toast(engine, text);
    }
}

void Sdk::dialog(const std::string& text, std::function<void()> onOk, std::function<void()> onCancel) {
    if (hooks.dialog) {
        hooks.dialog(text, std::move(onOk), std::move(onCancel));
        return;
    }
    failureBox::Options o;
    o.texts = {text};
    o.showType = onCancel ? 1 : 2;
    o.okListener = std::move(onOk);
    o.cancelListener = std::move(onCancel);
    // On top of everything, the launch screen included.
    failureBox::show(engine, *engine.stage, o);
}

void Sdk::exitApp() {
    if (hooks.exitApp) {
        hooks.exitApp();
    } else {
        engine.system.requestExit();
    }
}

void Sdk::releaseAndExit() {
    if (bridge.sdkRelease) bridge.sdkRelease();
    exitApp();
}

}  // namespace client
