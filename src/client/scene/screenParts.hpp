#pragma once
// Small display helpers the household screens share: a text placed by its anchor, a child
// found by name, where an object stands on the screen, and stopping a list where it is.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "engine/display.hpp"
#include "engine/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client::screenParts {

// The screen's own model of the scene name, or a new one when the name has none.
template <class Model>
std::shared_ptr<Model> modelFor(Context& c, const std::string& sceneName) {
    auto m = std::dynamic_pointer_cast<Model>(c.gFunc->getModel(sceneName));
    return m ? m : std::make_shared<Model>(c);
}
// The params of a scene event (an empty object when it has none).
nlohmann::json paramsOf(const engine::SceneEvent& e);
// The sound of a press.
void playButton(Context& c);

// In the default font at (x, y) with the anchor's x; a palette colour when given.
std::shared_ptr<engine::Text> text(engine::Group* parent, const std::string& s, double size, double x, double y,
                                   const char* colour = nullptr, double anchorX = 0);
// The first direct child of that name; null when none.
engine::DisplayObject* child(engine::Group& g, const std::string& name);
// The object's origin in screen (content) coordinates.
engine::Point onScreen(const engine::DisplayObject& obj);
// A running scroll stops at its current position; nothing without a view.
void stopScroll(const std::shared_ptr<engine::ScrollView>& view);

}  // namespace client::screenParts
