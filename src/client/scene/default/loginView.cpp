#include "client/scene/default/loginView.hpp"

#include "client/context.hpp"
#include "client/sdks/sdk.hpp"
#include "engine/engine.hpp"

namespace client {

void LoginView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
    ++opened;
    const auto it = params.find("noGetRoute");
    const bool keepRoute = it != params.end() && it->is_boolean() && it->get<bool>();
    if (!keepRoute && Context::hasCurrent() && ctx().sdk) ctx().sdk->_routeData = nullptr;
}

void registerLoginView(engine::Engine& e) {
    if (e.scenes->hasScene(LoginView::kModule)) return;
    e.scenes->registerScene(LoginView::kModule, [] { return ui::newScene<LoginView>(); });
}

}  // namespace client
