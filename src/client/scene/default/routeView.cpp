/*
 * Loads the login scene's layout into the view and fills in the last area's name and the version
 * text; without a layout or runtime data it stops after the base create.
 */
#include "client/scene/default/routeView.hpp"

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/scene/default/loginView.hpp"
#include "client/ui/loader.hpp"
#include "client/util/loose.hpp"
#include "engine/engine.hpp"

namespace client {

void RouteView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    Context& c = c_;
    ui::LayoutPtr layout = c.ui ? c.ui->load(view.get(), LoginView::kLayout) : nullptr;
    if (!layout || !c.runtimeData) return;
    const nlohmann::json& areas = loose::get(c.runtimeData->data.routeData, "url");
    auto* route = layout->f<ui::Group>("gRoute");
    auto* name = route ? route->f<engine::Text>("txtArea") : nullptr;
    // An empty or missing area list leaves the layout's own text in place.
    if (name && areas.is_array() && !areas.empty()) name->setText(loose::str(areas.back(), "name"));
    if (auto* version = layout->f<engine::Text>("txtVersion")) version->setText(c.runtimeData->data.sVersion);
}

}  // namespace client
