#pragma once
// sdk: the game's one door to the channel layer. It fetches the route data once per run
// and keeps it, starts the channel module that fits the build (own accounts or the
// native channel SDK), answers the back key and the app's suspend and resume, and passes
// the channel, game and sub-app ids of the bridge through.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/appConfig.hpp"
#include "client/sdks/channel/baseChannel.hpp"
#include "client/sdks/model/netMod.hpp"
#include "client/sdks/tools.hpp"
#include "engine/engine.hpp"
#include "engine/scope.hpp"

namespace client {

class Context;
class Liblua;
class RuntimeData;
class UserModel;

class Sdk {
public:
    using json = nlohmann::json;
    static constexpr double kClientVersion = 100;  // cVer
    static constexpr const char* kLoginScene = "default.loginView";

    struct InitOptions {
        int testNet = 0;
        int testPay = 0;
        int isOurSDK = 0;
    };

    // What the facade uses of other modules and of the bridge's optional functions; an
    // empty hook gets the neutral behaviour stated on each.
    struct Hooks {
        // A short message; empty: the channel layer's own.
        std::function<void(const std::string&)> toast;
        // A message box with OK, and Cancel when onCancel is given; empty: the least box.
        std::function<void(const std::string& text, std::function<void()> onOk, std::function<void()> onCancel)> dialog;
        // Ends the app; empty: the system's exit request.
        std::function<void()> exitApp;
        // routeChange of the player record (0 or 1).
        std::function<int()> routeChange;
        // The current scene's name ("home.rechargeView"); empty: the scene manager's.
        std::function<std::string()> currentScene;
        // Runs once, after the first successful route fetch of the run (the login scene).
        std::function<void()> afterFirstRoute;

        // Appends the names of the empty slots the client needs; true when there are none.
        bool complete(std::vector<std::string>& missing) const;
        // Debug output of the channel layer's requests (empty: none).
        std::function<void(const std::string&)> print;
        // The player record the reports and payments read (null: none yet).
        std::function<UserModel*()> player;
        // Opens a scene ("default.loginView") with parameters; empty: the scene manager.
        std::function<void(const std::string& name, const json& params)> gotoScene;
        // The game transport's loading overlay, removed when a payment answers.
        std::function<void()> hideGameLoading;
        // Plays a sound effect ("button").
        std::function<void(const std::string&)> playEffect;
    };

    using PayRequest = client::PayRequest;

    Sdk(engine::Engine& e, Liblua& bridge, RuntimeData& runtime);
    ~Sdk();
    Sdk(const Sdk&) = delete;
    Sdk& operator=(const Sdk&) = delete;

    Hooks hooks;
    // The modules the own account panels build with (the widget kit, gUI, the save file);
    // null: no panels.
    Context* context = nullptr;
    AppConfig appConfig = AppConfig::make();
    std::string testRouteUrl;  // the internal route list of test-network mode

    int testPayMode = 0;
    int testNetMode = 0;
    int isOurSDK = 0;
    json _routeData;  // null: none held
    std::string _userCenterUrl;
    bool isPayFaile = false;

    // Start and callbacks.
    void init(const InitOptions& o);
    void setSdkInitComplete(std::function<void()> fn) { initComplete_ = std::move(fn); }
    void setCheckVersion(std::function<bool(double)> fn) { checkVersion_ = std::move(fn); }

    // Route data: the callback runs at once with held data, else after a fetch.
    void _requestRouteData(std::function<void(const json&)> callback);
    std::string getGameUpdataURL() const;
    std::string getChURL() const;

    double getChannel() const;
    double getGameID() const;
    std::string getSubAppID() const;

    // Only the SDK event codes the channel SDK knows are passed on.
    void submitOlExtraEvent(const json& code, const std::string& msg = "");
    // A role report (codes 0, 1, 2, 3, 4, 10): only while a role is entered; 4, 10 and 11
    // only on Android.
    void submitExtraData(double code);
    // The 19 values of a role report, in the bridge's order.
    std::vector<json> roleValues(double code) const;

    // Login and logout.
    void setSdkLoginComplete(std::function<void(const json&)> fn) { loginComplete_ = std::move(fn); }
    void setLogoutComplete(std::function<void()> fn);
    void loginComplete(const json& reply);
    void logoutComplete();
    // On the login scene (or while it is built) the channel module's login; elsewhere the
    // login scene opens with {isAutoLogin: flag}.
    void login(bool isAutoLogin);
    bool loginSceneBuilding = false;
    bool isSupportLogout() const;
    void logout();
    void _setUID(const std::string& uid);
    std::string getUID() const;

    // Payment.
    const std::vector<json>& getProductList() const;
    // order {index (1 to 8), orderID}; the callback gets {orderList: [orderID]} once the
    // channel reports success. An index outside the list sends nothing.
    bool payByIndex(const json& order, std::function<void(const json&)> callback);
    void pay(PayRequest request);

    // Queries of the bridge.
    json getRunProgress() const;
    json getLastProgress() const;
    bool isCanShowUserCenter() const;
    void showUserCenter();
    void goStore();
    static json progressList(const std::function<std::string()>& fn);

    // For the channel modules.
    void sdkInitComplete();
    void toast(const std::string& text);
    void dialog(const std::string& text, std::function<void()> onOk, std::function<void()> onCancel = {});
    void exitApp();
    void releaseAndExit();
    BaseChannel* channel() const { return channel_.get(); }
    std::string currentScene() const;

    engine::Engine& engine;
    Liblua& bridge;
    RuntimeData& runtime;
    SdkTools _tools;
    NetMod _netMod;

private:
    void onBackKey();
    std::unique_ptr<BaseChannel> channel_;
    std::function<void()> initComplete_;
    std::function<void(const json&)> loginComplete_;
    std::function<void()> logoutComplete_;
    std::function<bool(double)> checkVersion_;
    bool hadRoute_ = false;
    int systemListener_ = 0;
    int keyListener_ = 0;
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
