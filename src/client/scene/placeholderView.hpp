#pragma once
// A scene that is not built yet: it shows its own name and a way back (home, or the city
// map when the player came from there), so that every button that opens it leads somewhere.
#include <string>

#include "client/context.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class PlaceholderView : public ui::Scene {
public:
    PlaceholderView(Context& c, std::string name) : c_(c), name_(std::move(name)) {}
    void create(engine::SceneEvent& e) override;
    const std::string& sceneName() const { return name_; }

private:
    Context& c_;
    std::string name_;
};

// Registers the placeholder under a scene name ("home.wifeView").
void registerPlaceholder(Context& c, const std::string& name);

}  // namespace client
