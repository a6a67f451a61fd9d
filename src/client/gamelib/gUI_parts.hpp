#pragma once
// Small building parts the gUI modules share: a text in the default font, a nine-slice
// panel, and closing a popup by popping its panel out before removing it.
#include <memory>
#include <optional>
#include <string>

#include <functional>

#include "client/ui/module/button.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "engine/display.hpp"

namespace client {

class Animations;
class Context;
class GUIEffects;

namespace guiparts {

// In the default font; a palette colour name when given (none: the engine's default).
std::shared_ptr<engine::Text> text(engine::Group* parent, const std::string& s, double size,
                                   const char* colour = nullptr, double width = 0);
// The widget kit's cache of picture sizes for nine-slices; null without a kit.
ui::Sprite9InfoCache* sizes(const Context& c);
// Null (the widget kit logs it) when the picture cannot be made.
ui::Sprite9ImagePtr nine(engine::Group* parent, const std::string& path, double w, double h, double edge,
                         double x = 0, double y = 0, ui::Sprite9InfoCache* cache = nullptr);
// The round close button of the flower panels.
inline constexpr const char* kCloseButton = "assets/image/button/btn118.png";
inline constexpr const char* kCloseButtonOver = "assets/image/button/btn118_over.png";
// A kit button of two pictures centred at (x, y), named `name`, whose release runs fn.
ui::ButtonPtr imageButton(engine::Group* parent, const std::string& normal, const std::string& over, double x, double y,
                          const std::string& name, std::function<void()> fn);
// Pops the panel out (at once without animations) and then removes the whole popup;
// nothing when the popup is already gone.
void closePopup(Animations* animations, const std::weak_ptr<engine::DisplayObject>& panel,
                const std::weak_ptr<engine::DisplayObject>& popup);
// An effect sheet looping for ever in the parent at (x, y), one pass every cycleMs; null
// when there are no sheets or no such effect.
engine::ObjectPtr loopEffect(GUIEffects* effects, engine::Group* parent, const std::string& name, int64_t cycleMs,
                             double x = 0, double y = 0);

}  // namespace guiparts
}  // namespace client
