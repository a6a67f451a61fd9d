/*
 * Thin wrappers that fill in engine and widget options, so that the callers share one way to make
 * texts, frames, lists and popups. Most build an object inside the given parent and return it for
 * further changes; the others recolour or place an existing object, or close a panel.
 */
#include "client/gamelib/gUI_draw.hpp"

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"

namespace client::draw {

engine::Color hexColor(std::string_view hex) {
    // The text gives the three colour channels; alpha is fixed at 1, so the result is opaque.
    const auto c = GColor::hex(hex);
    return {c[0], c[1], c[2], 1};
}

void colour(engine::DisplayObject& obj, std::string_view colourName) {
    if (const engine::Color* c = GColor::getColor(colourName)) obj.setFillColor(*c);
}

std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& text, double size, double width) {
    return guiparts::text(parent, text, size, nullptr, width);
}

std::shared_ptr<engine::Text> text(engine::Group* parent, const std::string& s, double x, double y, double size,
                                   const engine::Color& color, double anchorX) {
    engine::TextOptions o;
    o.parent = parent;
    o.text = s;
    o.fontSize = size;
    auto t = engine::newText(o);
    t->anchorX = anchorX;
    t->x = x;
    t->y = y;
    t->setFillColor(color);
    return t;
}

std::shared_ptr<engine::ScrollView> verticalList(engine::Group* parent, double left, double top, double w, double h,
                                                 double topPadding, double bottomPadding) {
    engine::ScrollViewOptions so;
    so.parent = parent;
    so.left = left;
    so.top = top;
    so.width = w;
    so.height = h;
    so.topPadding = topPadding;
    so.bottomPadding = bottomPadding;
    so.hideBackground = true;
    // Rows can then only move up and down.
    so.horizontalScrollDisabled = true;
    return engine::newScrollView(so);
}

std::shared_ptr<engine::Image> picture(engine::Group* parent, const std::string& path, double x, double y,
                                       const char* name) {
    auto img = engine::newImage(parent, path);
    img->name = name;
    img->x = x;
    img->y = y;
    return img;
}

std::shared_ptr<ui::Sprite9Image> frame(engine::Group* parent, const std::string& path, double w, std::optional<double> h,
                                        double y,
                                        std::optional<ui::Edges> edge) {
    ui::Sprite9ImageOptions o;
    o.path = path;
    o.width = w;
    // An absent height or edge is passed on as absent, which leaves the choice to newSprite9Image.
    o.height = h;
    o.y = y;
    o.edge = edge;
    o.parent = parent;
    return ui::newSprite9Image(o);
}

void popOutThen(Animations* anim, const engine::ObjectPtr& panel, std::function<void()> done) {
    // Without animations, done runs before this call returns, so a caller must have its state
    // ready beforehand. Otherwise it runs when the tween completes.
    if (!anim) {
        if (done) done();
        return;
    }
    PopOutOptions po;
    po.onComplete = std::move(done);
    anim->popOut(panel, po);
}

void placeButton(const engine::ObjectPtr& button, const char* name, double x, double y) {
    // Takes the result of a button builder directly, as those return null when a picture is
    // missing.
    if (!button) return;
    button->name = name;
    button->x = x;
    button->y = y;
}

std::shared_ptr<engine::Rect> page(engine::Group* parent, double alpha, const char* name) {
    auto m = engine::newRect(parent, ui::_MW, ui::_MH, ui::_W, ui::_H);
    m->name = name;
    m->setFillColor(0, 0, 0);
    // The fill stays opaque black and the fade is on the object, so a caller can change the
    // darkness through alpha alone.
    m->alpha = alpha;
    return m;
}

MaskedPanel maskedPanel(engine::Group* stage, double alpha, const char* groupName, const char* panelName,
                        const char* maskName) {
    MaskedPanel m;
    m.group = ui::newGroup(stage);
    m.group->name = groupName;
    // The mask goes in before the panel, so it is drawn beneath it.
    ui::newMaskLayer(m.group, alpha)->name = maskName;
    m.panel = ui::newGroup(m.group.get());
    m.panel->name = panelName;
    m.panel->x = ui::_MW;
    m.panel->y = ui::_MH;
    return m;
}

}  // namespace client::draw
