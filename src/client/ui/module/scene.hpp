#pragma once
// The scene object every screen module creates: the platform's scene extended with the
// name of the scene current at its creation and the four scene handlers.
#include <memory>
#include <string>

#include "engine/scene.hpp"

namespace ui {

class Scene : public engine::Scene {
public:
    Scene();
    const std::string className = "Scene";
    // Module name of the scene current when this object was made: the scene being
    // loaded or, for an overlay, the scene below it.
    std::string _sceneName;

    void create(engine::SceneEvent& e) override;
    void show(engine::SceneEvent& e) override;
    void hide(engine::SceneEvent& e) override;
    // Drops the model's module entry and removes the view tree, last child first.
    void destroy(engine::SceneEvent& e) override;
};

// A screen module subclasses Scene and is made through this.
template <class T = Scene, class... Args>
std::shared_ptr<T> newScene(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace ui
