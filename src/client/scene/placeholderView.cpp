/*
 * Shows two centred texts, the scene's name and a tap target that leads back. The target scene is
 * chosen at the tap: home when this scene is map.mapView itself or inHome is set, otherwise the
 * map. An unset inHome counts as false.
 */
#include "client/scene/placeholderView.hpp"

#include "client/modules.hpp"
#include "client/ui/consts.hpp"

namespace client {

void PlaceholderView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    engine::TextOptions o;
    o.parent = view.get();
    o.text = name_;
    o.x = ui::_MW;
    o.y = ui::_MH;
    o.fontSize = 30;
    engine::newText(o)->name = "txtSceneName";
    o.text = "返回";
    o.y = ui::_MH + 120;
    auto back = engine::newText(o);
    back->name = "txtBack";
    const bool toMap = name_ == "map.mapView";
    c_.gFunc->setTap(back, [this, toMap] {
        const bool home = toMap || c_.userModel->sceneData.inHome.value_or(false);
        c_.gFunc->gotoScene(home ? "home.homeView" : "map.mapView");
    });
}

void registerPlaceholder(Context& c, const std::string& name) {
    // The factory runs later, so the context must outlive the registration.
    Context* cp = &c;
    c.engine.scenes->registerScene(GFunc::moduleName(name),
                                   [cp, name] { return std::make_shared<PlaceholderView>(*cp, name); });
}

}  // namespace client
