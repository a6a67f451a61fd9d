#pragma once
// gFunc: opening screens by name and loading their view models.
#include <map>
#include <string>

#include "client/scene/viewModel.hpp"
#include "engine/scene.hpp"

namespace client {

class GFunc {
public:
    explicit GFunc(engine::Engine& e) : e_(e) {}

    // "home.mailView" -> module "scene.home.mailView".
    static std::string moduleName(const std::string& sceneName) { return "scene." + sceneName; }

    // Registers a view model module for a scene name ("home.mailView").
    void registerModel(const std::string& sceneName, ViewModelFactory f);
    // A fresh instance of the model of that scene, or of the current scene when the
    // name is empty; null when it has none or its factory fails (the error is printed).
    ViewModelPtr getModel(const std::string& sceneName = "");
    // Loads the model afresh; with reqEnter the screen opens only once the enter request
    // has called back, with the value as params.enterData; isPop opens it as an overlay.
    void gotoScene(const std::string& sceneName, engine::SceneOptions options = {});

private:
    void open(const std::string& module, bool asOverlay, const engine::SceneOptions& o);
    engine::Engine& e_;
    std::map<std::string, ViewModelFactory> models_;
};

}  // namespace client
