#pragma once
// Scene manager: scenes registered by name, one current scene, one overlay above it.
// A scene module is made once (a singleton) and keeps its object until it is removed;
// its view is built in create and removed in destroy.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"
#include "engine/scope.hpp"

namespace engine {

class Engine;

enum class ScenePhase { Will, Did };

struct SceneOptions {
    nlohmann::json params = nlohmann::json::object();
    std::string effect;  // "fade", "crossFade", ... or none
    int64_t time = 0;
    bool isModal = false;
    // The params that are functions (a callback the screen runs when it closes), by name.
    std::map<std::string, std::function<void()>> functions;
};

struct SceneEvent {
    std::string name;  // "create", "show", "hide", "destroy"
    ScenePhase phase = ScenePhase::Did;
    const nlohmann::json* params = nullptr;  // the options' params (create and show)
    const std::map<std::string, std::function<void()>>* functions = nullptr;  // and their functions
    std::string parentName;  // for overlays: the scene below
};

class Scene {
public:
    virtual ~Scene() = default;
    std::shared_ptr<Group> view;
    std::string sceneName;  // the name it is registered under
    // Handlers wrapped here (scope.wrap(fn)) end when the view is destroyed; timers and
    // frame listeners owned by the view end with it anyway.
    Scope scope;
    virtual void create(SceneEvent&) {}
    virtual void show(SceneEvent&) {}
    virtual void hide(SceneEvent&) {}
    virtual void destroy(SceneEvent&) {}
};
using SceneFactory = std::function<std::shared_ptr<Scene>()>;

class SceneManager {
public:
    SceneManager(Engine& e);
    // Layer of the scene views: the bottom of the stage.
    Group& layer() { return *layer_; }

    void registerScene(const std::string& name, SceneFactory f);
    bool hasScene(const std::string& name) const { return factories_.count(name) > 0; }

    // Enters a scene; the previous one is hidden and, with recycleOnSceneChange, its
    // view destroyed. An open overlay is hidden first. False when the name is unknown.
    bool gotoScene(const std::string& name, const SceneOptions& o = {});
    bool showOverlay(const std::string& name, const SceneOptions& o = {});
    void hideOverlay(const std::string& effect = "", int64_t time = 0);
    // Destroys the view of every loaded scene that is neither current nor overlay and
    // unloads its module.
    void removeHidden();
    void removeScene(const std::string& name);

    std::string currentName() const { return current_; }
    std::string overlayName() const { return overlay_; }
    std::string previousName() const { return previous_; }
    Scene* loaded(const std::string& name) const;
    Scene* current() const { return loaded(current_); }

    bool recycleOnSceneChange = true;
    bool isDebug = false;

private:
    Scene* load(const std::string& name);
    void destroyView(Scene& s);
    void send(Scene& s, const char* ev, ScenePhase ph, const SceneOptions* o);
    Engine& e_;
    std::shared_ptr<Group> layer_;
    std::map<std::string, SceneFactory> factories_;
    std::map<std::string, std::shared_ptr<Scene>> loaded_;
    std::string current_, overlay_, previous_;
};

}  // namespace engine
