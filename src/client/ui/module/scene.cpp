#include "client/ui/module/scene.hpp"

#include "engine/engine.hpp"

namespace ui {

Scene::Scene() {
    auto& scenes = *engine::Engine::current().scenes;
    _sceneName = scenes.currentName();
}

void Scene::create(engine::SceneEvent&) {}

void Scene::show(engine::SceneEvent& e) {
    auto& eng = engine::Engine::current();
    if (e.phase == engine::ScenePhase::Will && eng.scenes->isDebug) eng.log.line(_sceneName + " had create");
}

void Scene::hide(engine::SceneEvent&) {}

namespace {
// Depth first, last child first; removing marks each object dead and stops its transitions.
void removeTree(engine::Group& g) {
    while (g.numChildren() > 0) {
        engine::DisplayObject* c = g.child(g.numChildren());
        if (c->isGroup()) removeTree(static_cast<engine::Group&>(*c));
        c->removeSelf();
    }
}
}  // namespace

void Scene::destroy(engine::SceneEvent&) {
    auto& eng = engine::Engine::current();
    if (eng.scenes->isDebug) eng.log.line(_sceneName + " had destroy");
    // View models are made afresh by their factories on every load, so there is no
    // cached module entry left to drop here.
    if (!view) return;
    removeTree(*view);
    view->removeSelf();
}

}  // namespace ui
