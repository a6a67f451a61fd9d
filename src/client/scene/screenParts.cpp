/*
 * Gives screens short, stateless helpers for event params, sound, text, lookup and scrolling, most
 * of which fall back quietly when something is absent.
 */
#include "client/scene/screenParts.hpp"

#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/ui/viewTargets.hpp"
#include "engine/scrollview.hpp"

namespace client::screenParts {

// Params that are present but not an object, such as an array, also give an empty object.
nlohmann::json paramsOf(const engine::SceneEvent& e) {
    return e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
}

void playButton(Context& c) {
    if (c.gMusic) c.gMusic->playEffect("button");
}

std::shared_ptr<engine::Text> text(engine::Group* parent, const std::string& s, double size, double x, double y,
                                   const char* colour, double anchorX) {
    auto t = guiparts::text(parent, s, size, colour);
    t->anchorX = anchorX;
    t->x = x;
    t->y = y;
    return t;
}

engine::DisplayObject* child(engine::Group& g, const std::string& name) {
    for (const auto& ch : g.children())
        if (ch->name == name) return ch.get();
    return nullptr;
}

// An object's x and y count from its parent, so the parent converts them; without one they are
// taken as screen coordinates.
engine::Point onScreen(const engine::DisplayObject& obj) {
    const engine::Group* p = obj.parent();
    return p ? p->localToContent(obj.x, obj.y) : engine::Point{obj.x, obj.y};
}

void stopScroll(const std::shared_ptr<engine::ScrollView>& view) {
    if (auto target = ui::scrollTargetOf(view)) target->stopAtCurrentPosition();
}

}  // namespace client::screenParts
