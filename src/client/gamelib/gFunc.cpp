/*
 * Maps scene names to view model factories and opens scenes through them. gotoScene builds a fresh
 * model, lets it make its enter request if it has one, and then open shows the module as an
 * overlay or as the current scene.
 */
#include "client/gamelib/gFunc.hpp"

#include <exception>

#include "engine/engine.hpp"

namespace client {

void GFunc::registerModel(const std::string& sceneName, ViewModelFactory f) { models_[sceneName] = std::move(f); }

ViewModelPtr GFunc::getModel(const std::string& sceneName) {
    std::string name = sceneName;
    if (name.empty()) {
        std::string cur = e_.scenes->currentName();
        // "scene." is 6 characters long, so "scene.home.mailView" becomes "home.mailView", the
        // form used as key in models_.
        if (cur.rfind("scene.", 0) != 0) return nullptr;
        name = cur.substr(6);
    }
    auto it = models_.find(name);
    if (it == models_.end() || !it->second) return nullptr;
    // A throwing factory is logged and yields null, so gotoScene still opens the screen, without a
    // model.
    try {
        return it->second();
    } catch (const std::exception& ex) {
        e_.log.line("scene." + name + "Model: " + ex.what());
    } catch (...) {
        e_.log.line("scene." + name + "Model: unknown error");
    }
    return nullptr;
}

void GFunc::open(const std::string& module, bool asOverlay, const engine::SceneOptions& o) {
    if (asOverlay) {
        e_.scenes->showOverlay(module, o);
    } else {
        e_.scenes->gotoScene(module, o);
    }
}

void GFunc::gotoScene(const std::string& sceneName, engine::SceneOptions options) {
    const std::string module = moduleName(sceneName);
    ViewModelPtr model = getModel(sceneName);
    if (model && model->hasReqEnter()) {
        const bool pop = model->isPop;
        // The model instance lives until its enter request calls back.
        model->reqEnter([this, module, pop, options, model](const nlohmann::json& v) mutable {
            // enterData is stored by key, so params that are not an object are replaced by an
            // empty one first.
            if (!options.params.is_object()) options.params = nlohmann::json::object();
            options.params["enterData"] = v;
            open(module, pop, options);
        });
        return;
    }
    open(module, model && model->isPop, options);
}

}  // namespace client
