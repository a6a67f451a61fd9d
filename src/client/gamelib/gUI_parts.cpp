/*
 * Small builders for interface parts, each filling an options struct and putting the result in the
 * given parent, plus the shared way to close a popup. They keep no state of their own: the
 * context, effects and animations come from the caller, and several of these may be null.
 */
#include "client/gamelib/gUI_parts.hpp"

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI_effects.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/loader.hpp"

namespace client::guiparts {

std::shared_ptr<engine::Text> text(engine::Group* parent, const std::string& s, double size, const char* colour,
                                   double width) {
    engine::TextOptions t;
    t.parent = parent;
    t.text = s;
    t.font = ui::_DefaultFont;
    t.fontSize = size;
    t.width = width;
    auto txt = engine::newText(t);
    if (colour) {
        // A null or unknown colour name leaves the text in its default colour.
        if (const engine::Color* c = GColor::getColor(colour)) txt->setFillColor(*c);
    }
    return txt;
}

// The cache stays owned by the context's ui; the result is null when there is none.
ui::Sprite9InfoCache* sizes(const Context& c) { return c.ui ? &c.ui->sprite9Info : nullptr; }

ui::Sprite9ImagePtr nine(engine::Group* parent, const std::string& path, double w, double h, double edge, double x,
                         double y, ui::Sprite9InfoCache* cache) {
    ui::Sprite9ImageOptions o;
    o.path = path;
    o.infoCache = cache;
    o.width = w;
    o.height = h;
    o.edge = ui::Edges{edge, edge, edge, edge};
    o.x = x;
    o.y = y;
    o.parent = parent;
    return ui::newSprite9Image(o);
}

ui::ButtonPtr imageButton(engine::Group* parent, const std::string& normal, const std::string& over, double x, double y,
                          const std::string& name, std::function<void()> fn) {
    ui::ButtonOptions b;
    b.defaultImage = normal;
    b.overImage = over;
    b.parent = parent;
    b.x = x;
    b.y = y;
    // The handler takes over fn; an empty one gives a button that does nothing.
    b.onRelease = [fn = std::move(fn)](engine::TouchEvent&) {
        if (fn) fn();
    };
    auto btn = ui::newButton(b);
    if (btn) btn->name = name;
    return btn;
}

// Pops the panel out and then removes the whole popup. With no animations, or with the panel
// already gone, the popup is removed at once; a popup that is already dead is left alone.
void closePopup(Animations* animations, const std::weak_ptr<engine::DisplayObject>& panel,
                const std::weak_ptr<engine::DisplayObject>& popup) {
    auto whole = popup.lock();
    if (!whole || whole->isDead()) return;
    auto finish = [popup] {
        // Locked again because the popup may have been removed while the panel was still
        // animating.
        if (auto p = popup.lock()) p->removeSelf();
    };
    auto p = panel.lock();
    if (animations && p && !p->isDead()) animations->popOut(p, {100, finish});
    else finish();
}

engine::ObjectPtr loopEffect(GUIEffects* effects, engine::Group* parent, const std::string& name, int64_t cycleMs,
                             double x, double y) {
    // The result is null without effects, without a parent or when the effect cannot be made, so
    // callers must check it before use.
    if (!effects || !parent) return nullptr;
    EffectSpriteOptions o;
    o.name = name;
    o.time = cycleMs;
    o.loop = 0;
    auto fx = effects->createEffectSprite(o);
    if (!fx) return nullptr;
    parent->insert(fx);
    fx->x = x;
    fx->y = y;
    return fx;
}

}  // namespace client::guiparts
