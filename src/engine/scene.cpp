/*
 * Builds scenes by name from registered factories and takes them through create, show, hide and
 * destroy events. One current scene and at most one overlay share a layer on the stage. A scene's
 * view is made when it is first entered and sent "create"; while that view is kept, later entries
 * send only "show". Handlers run inside the log's guard, and may remove their own view, so the
 * view is checked again after "create" and "destroy".
 */
#include "engine/scene.hpp"

#include <exception>

#include "engine/engine.hpp"

namespace engine {

SceneManager::SceneManager(Engine& e) : e_(e), layer_(std::make_shared<Group>()) {
    layer_->name = "sceneLayer";
    e_.stage->insert(1, layer_);
}

void SceneManager::registerScene(const std::string& name, SceneFactory f) { factories_[name] = std::move(f); }

Scene* SceneManager::loaded(const std::string& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.get();
}

Scene* SceneManager::load(const std::string& name) {
    // A scene already loaded is reused; its factory runs again only after removeScene.
    if (Scene* s = loaded(name)) return s;
    auto f = factories_.find(name);
    if (f == factories_.end() || !f->second) {
        e_.log.line("scene not found: " + name);
        return nullptr;
    }
    std::shared_ptr<Scene> s;
    // On failure nothing is stored, so the next load calls the factory again.
    if (!e_.log.guard("scene " + name, [&] { s = f->second(); }) || !s) return nullptr;
    // Set after the factory returns, so the factory cannot read it; send and gotoScene compare by
    // it.
    s->sceneName = name;
    loaded_[name] = s;
    return s.get();
}

void SceneManager::send(Scene& s, const char* ev, ScenePhase ph, const SceneOptions* o) {
    SceneEvent e;
    e.name = ev;
    e.phase = ph;
    // These point into the caller's options, so a handler may use them only during the event; hide
    // and destroy get null.
    e.params = o ? &o->params : nullptr;
    e.functions = o ? &o->functions : nullptr;
    // Only an overlay learns its parent. hideOverlay clears overlay_ after the hide events, so
    // those still carry the name but the destroy event that follows does not.
    if (!overlay_.empty() && overlay_ == s.sceneName) e.parentName = current_;
    e_.log.guard("scene " + s.sceneName + " " + ev, [&] {
        std::string n = ev;
        if (n == "create") s.create(e);
        else if (n == "show") s.show(e);
        else if (n == "hide") s.hide(e);
        else if (n == "destroy") s.destroy(e);
    });
}

// Drops the view but keeps the scene loaded, so entering it again makes a new group and sends
// "create" again. The handler runs while the view still exists; without a view nothing happens.
void SceneManager::destroyView(Scene& s) {
    if (!s.view) return;
    send(s, "destroy", ScenePhase::Did, nullptr);
    if (s.view) s.view->removeSelf();
    s.view.reset();
    s.scope.close();
}

bool SceneManager::gotoScene(const std::string& name, const SceneOptions& o) {
    // Checked before anything is hidden, so an unknown name leaves the screen as it was.
    if (!factories_.count(name)) {
        e_.log.line("scene not found: " + name);
        return false;
    }
    // Done while current_ is still the old scene, so the overlay's hide events name the right
    // parent.
    if (!overlay_.empty()) hideOverlay();
    Scene* old = current_.empty() ? nullptr : loaded(current_);
    if (old && old->sceneName == name) {
        // Entering the current scene again shows it afresh.
        send(*old, "hide", ScenePhase::Will, nullptr);
        send(*old, "hide", ScenePhase::Did, nullptr);
        if (recycleOnSceneChange) destroyView(*old);
        // Keeps the block below from hiding the same scene a second time.
        old = nullptr;
    }
    // While a scene module loads, it is already the current scene.
    const std::string before = current_;
    current_ = name;
    Scene* s = load(name);
    if (!s) {
        // The old scene has not been sent "hide" yet, so restoring the name is enough to keep it
        // current.
        current_ = before;
        return false;
    }
    if (old) {
        send(*old, "hide", ScenePhase::Will, nullptr);
        send(*old, "hide", ScenePhase::Did, nullptr);
        if (recycleOnSceneChange) {
            destroyView(*old);
        } else if (old->view) {
            old->view->isVisible = false;
        }
    }
    previous_ = before;
    if (!s->view) {
        s->view = std::make_shared<Group>();
        s->view->name = name;
        layer_->insert(s->view);
        send(*s, "create", ScenePhase::Did, &o);
    } else {
        layer_->insert(s->view);
        s->view->isVisible = true;
    }
    if (!s->view) return true;  // the create handler removed it
    send(*s, "show", ScenePhase::Will, &o);
    if (o.time > 0 && (o.effect == "fade" || o.effect == "crossFade")) {
        s->view->alpha = 0;
        TransitionParams p;
        p.time = o.time;
        p.set("alpha", 1);
        auto sceneName = name;
        // The options are copied because the caller's may be gone when the fade ends. The second
        // "show" is sent only if the scene is still loaded and current, so leaving during the fade
        // drops it.
        p.onComplete = [this, sceneName, o](DisplayObject&) {
            if (Scene* cur = loaded(sceneName); cur && current_ == sceneName) send(*cur, "show", ScenePhase::Did, &o);
        };
        e_.transitions.to(s->view, std::move(p));
    } else {
        send(*s, "show", ScenePhase::Did, &o);
    }
    return true;
}

bool SceneManager::showOverlay(const std::string& name, const SceneOptions& o) {
    if (!factories_.count(name)) {
        e_.log.line("scene not found: " + name);
        return false;
    }
    if (!overlay_.empty()) hideOverlay();
    Scene* s = load(name);
    if (!s) return false;
    // Set before the events, so that create and show already carry parentName. The current scene
    // is sent no "hide" and stays visible beneath.
    overlay_ = name;
    if (!s->view) {
        s->view = std::make_shared<Group>();
        s->view->name = name;
        layer_->insert(s->view);
        send(*s, "create", ScenePhase::Did, &o);
    } else {
        layer_->insert(s->view);
        s->view->isVisible = true;
    }
    if (!s->view) return true;
    send(*s, "show", ScenePhase::Will, &o);
    send(*s, "show", ScenePhase::Did, &o);
    return true;
}

void SceneManager::hideOverlay(const std::string& effect, int64_t time) {
    (void)effect;
    (void)time;
    if (overlay_.empty()) return;
    // A copy, because overlay_ is cleared before the name is used for the removal.
    std::string name = overlay_;
    Scene* s = loaded(name);
    if (s) {
        send(*s, "hide", ScenePhase::Will, nullptr);
        send(*s, "hide", ScenePhase::Did, nullptr);
    }
    overlay_.clear();
    // A hidden overlay is removed with its module.
    removeScene(name);
}

void SceneManager::removeHidden() {
    // Names are gathered first, since removeScene erases from loaded_ and would break a loop over
    // it.
    std::vector<std::string> names;
    for (auto& [n, s] : loaded_)
        if (n != current_ && n != overlay_) names.push_back(n);
    for (auto& n : names) removeScene(n);
}

void SceneManager::removeScene(const std::string& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return;
    // Holds the scene alive through its destroy handler, even if that handler removes it from
    // loaded_. For the same reason the erase below goes by name, not by the iterator.
    auto keep = it->second;
    destroyView(*keep);
    loaded_.erase(name);
    if (current_ == name) current_.clear();
    if (overlay_ == name) overlay_.clear();
}

}  // namespace engine
