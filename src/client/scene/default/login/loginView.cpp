/*
 * Builds the login screen and gives the channel layer the callbacks that lead on to the
 * server-area scene. create stores the parameters and calls buildScreen, which sets the logout and
 * login callbacks before it requests route data, since held data may start the login within that
 * call. The reply goes to onLoginComplete, which acts only while the view lives. Callbacks given
 * to the SDK hold the SDK, the context or a weak view, not the scene itself.
 */
#include "client/scene/default/login/loginView.hpp"

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/sdk.hpp"
#include "client/ui/module/button.hpp"
#include "client/util/loose.hpp"
#include "engine/engine.hpp"

namespace client {

namespace {

// Only a JSON boolean true counts: a missing key, 1 or "true" gives false.
bool exactlyTrue(const nlohmann::json& params, const char* key) {
    const auto it = params.find(key);
    return it != params.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

void LoginView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
    ++opened;
    Context& c = c_;
    // A new login starts without the last one's guide and notices.
    if (c.gGuide) c.gGuide->clear();
    if (c.gHint) c.gHint->clear();
    if (c.gMusic) c.gMusic->playBGM("login");
    buildScreen(exactlyTrue(params, "isAutoLogin"));
}

void LoginView::buildScreen(bool autoLogin) {
    Context& c = c_;
    engine::Engine& eng = c.engine;
    // Without a layout the sky and version text are left out, but the start button and the login
    // wiring still follow.
    ui::LayoutPtr layout = c.ui ? c.ui->load(view.get(), kLayout) : nullptr;
    if (layout) {
        if (auto* route = layout->f("gRoute")) route->isVisible = false;
        if (auto* version = layout->f<engine::Text>("txtVersion"); version && c.runtimeData)
            version->setText(c.runtimeData->data.sVersion);
        if (auto* sky = layout->f<engine::Group>("gSky")) {
            auto top = engine::newImage(sky, kSky);
            auto bottom = engine::newImage(sky, kSky);
            for (auto& img : {top, bottom}) {
                img->name = "imgSky";
                img->anchorX = 0;
                img->anchorY = 0;
                img->x = 0;
            }
            top->y = 0;
            // Stacked one image height apart, the two copies leave no gap as the pair scrolls up.
            bottom->y = top->height();
            skyTop_ = top;
            skyBottom_ = bottom;
            // Ends with the view.
            eng.loop.addFrameListener(view, [this](int64_t) { moveSky(); });
        }
        layout->toBack();
    }
    ui::ButtonOptions b;
    b.defaultImage = kStart;
    b.overImage = kStartOver;
    b.parent = view.get();
    auto start = ui::newButton(b);
    start->name = "btnStart";
    start->x = ui::_MW;
    start->y = 1050;
    auto label = engine::newImage(start.get(), kStartLabel);
    label->name = "imgStartLabel";
    Sdk* sdk = c.sdk.get();
    start->_onRelease = [sdk](engine::TouchEvent&) {
        if (sdk) sdk->login(false);
    };
    if (!sdk) return;

    // Cleared before the request below, so data from an earlier login is kept only when the caller
    // passes noGetRoute as true.
    if (!exactlyTrue(params, "noGetRoute")) sdk->_routeData = nullptr;
    if (c.runtimeData) c.runtimeData->data.isInGame = false;
    sdk->setLogoutComplete([sdk] {
        sdk->submitExtraData(4);
        sdk->login(false);
    });
    std::weak_ptr<engine::Group> weakView = view;
    Context* cp = &c;
    sdk->setSdkLoginComplete([cp, weakView](const nlohmann::json& reply) { onLoginComplete(*cp, weakView, reply); });
    // The scene counts as current while it is built: held route data logs in right here.
    sdk->loginSceneBuilding = true;
    RuntimeData* rt = c.runtimeData.get();
    // The route data is stored before the login starts, so whatever follows the login finds it in
    // place.
    sdk->_requestRouteData([sdk, rt, autoLogin](const nlohmann::json& data) {
        if (rt) rt->data.routeData = data;
        sdk->login(autoLogin);
    });
    sdk->loginSceneBuilding = false;
}

// Static, so that the SDK's callback needs no scene pointer; a reply that arrives after the view
// has gone changes nothing.
void LoginView::onLoginComplete(Context& c, const std::weak_ptr<engine::Group>& view, const nlohmann::json& reply) {
    auto v = view.lock();
    if (!v || v->isDead()) return;
    if (c.userModel) {
        c.userModel->init();
        c.userModel->setGuid(loose::textAt(loose::get(reply, "info"), 1));
    }
    const nlohmann::json& special = loose::get(reply, "special");
    if (special.is_array() && c.runtimeData) {
        c.runtimeData->data.isTestAccount = static_cast<int>(loose::numAt(special, 1, 0));
        c.runtimeData->data.isOperation = static_cast<int>(loose::numAt(special, 2, 0));
    }
    if (c.gFunc) c.gFunc->gotoScene(kRouteScene);
}

void LoginView::moveSky() {
    auto top = skyTop_.lock();
    auto bottom = skyBottom_.lock();
    if (!top || !bottom) return;
    const double h = top->height();
    top->y -= 1;
    // With h = 1000 the upper image runs from 0 to -999, and the step to -1000 puts it back to 0.
    // The lower one then sits at 1000, and as both show the same picture no jump is seen.
    if (top->y <= -h) top->y = 0;
    bottom->y = top->y + h;
}

}  // namespace client
