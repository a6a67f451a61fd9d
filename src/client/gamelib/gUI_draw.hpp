#pragma once
// The small drawing helpers gUI's parts share: colours from hex text or by name, texts in
// the app font, pictures and stretched frames, and the black full-screen page.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/ui/module/group.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "engine/display.hpp"
#include "engine/scrollview.hpp"

namespace client {
class Animations;
}

namespace client::draw {

engine::Color hexColor(std::string_view hex);
// The palette's colour of the name on the object; nothing for an unknown name.
void colour(engine::DisplayObject& obj, std::string_view colourName);

// A text in the app font, wrapped at width when it is above 0.
std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& text, double size, double width = 0);
std::shared_ptr<engine::Image> picture(engine::Group* parent, const std::string& path, double x, double y,
                                       const char* name);
// A one-line text at (x, y) in the colour, anchored at anchorX across and its middle down.
std::shared_ptr<engine::Text> text(engine::Group* parent, const std::string& s, double x, double y, double size,
                                   const engine::Color& color, double anchorX = 0.5);
// A vertical scroll list with its top-left corner at (left, top) and no background.
std::shared_ptr<engine::ScrollView> verticalList(engine::Group* parent, double left, double top, double w, double h,
                                                 double topPadding, double bottomPadding);
std::shared_ptr<ui::Sprite9Image> frame(engine::Group* parent, const std::string& path, double w, std::optional<double> h,
                                        double y = 0, std::optional<ui::Edges> edge = std::nullopt);
// A black rectangle over the whole screen; its listeners are the caller's.
std::shared_ptr<engine::Rect> page(engine::Group* parent, double alpha, const char* name);

// A popup on the stage: a group holding a touch-swallowing mask (named maskName) and a
// panel group at the screen centre.
struct MaskedPanel {
    ui::GroupPtr group, panel;
};
MaskedPanel maskedPanel(engine::Group* stage, double alpha, const char* groupName, const char* panelName,
                        const char* maskName = "mask");

// Pops the panel out, then runs done; at once without tweens.
void popOutThen(Animations* anim, const engine::ObjectPtr& panel, std::function<void()> done);
// Names and places a button that was made; nothing for none.
void placeButton(const engine::ObjectPtr& button, const char* name, double x, double y);

template <class T>
std::shared_ptr<T> place(std::shared_ptr<T> obj, double x, double y) {
    if (obj) {
        obj->x = x;
        obj->y = y;
    }
    return obj;
}

}  // namespace client::draw
