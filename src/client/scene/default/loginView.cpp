/*
 * Stores the opening parameters as an object, counts the openings and clears the SDK's route data
 * unless noGetRoute is a boolean true.
 */
#include "client/scene/default/loginView.hpp"

#include "client/sdks/sdk.hpp"

namespace client {

void LoginView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
    ++opened;
    const auto it = params.find("noGetRoute");
    const bool keepRoute = it != params.end() && it->is_boolean() && it->get<bool>();
    if (!keepRoute) c_.sdk->_routeData = nullptr;
}

}  // namespace client
