#pragma once
// Small drawing helpers the campaign scene's files share.
#include <functional>
#include <memory>
#include <string>

#include "client/gamelib/gUI_parts.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "engine/display.hpp"

namespace client::fightdraw {

inline void setText(engine::DisplayObject* obj, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(obj)) t->setText(text);
}

template <class T = engine::DisplayObject>
T* part(const ui::NameTable* root, const std::string& path) {
    return root ? dynamic_cast<T*>(ui::findPart(*root, path)) : nullptr;
}

// A text in the default font at (x, y), anchored at anchorX.
inline std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& s, double size,
                                           const char* colour, double x, double y, double anchorX = 0.5) {
    auto t = guiparts::text(parent, s, size, colour);
    t->anchorX = anchorX;
    t->x = x;
    t->y = y;
    return t;
}

// The player's figure in a battle panel's head: at 0.9 (a further 0.9 for the large
// figures) in a frame of that height masked to the panel.
inline void playerFigure(engine::Group* head, const std::shared_ptr<engine::Group>& body, bool largeFigure,
                         double frameH) {
    if (!head) return;
    auto frame = engine::newContainer(head, 100, frameH);
    frame->name = "userFrame";
    if (body) {
        frame->insert(body);
        body->xScale = body->yScale = largeFigure ? 0.81 : 0.9;
    }
    frame->mask.path = "assets/image/other/mask4.jpg";
}

// Empties a group of its children.
inline void clear(engine::Group* g) {
    if (!g) return;
    while (g->numChildren() > 0) g->child(g->numChildren())->removeSelf();
}

// A black input mask over the screen that swallows every touch; onEnded (when given) runs
// at the end of each touch, onBegan at its start.
inline std::shared_ptr<engine::Rect> inputMask(engine::Group* parent, double alpha, const char* name,
                                               std::function<void()> onEnded = {}, std::function<void()> onBegan = {}) {
    auto m = engine::newRect(parent, ui::_MW, ui::_MH, ui::_W, ui::_H);
    m->name = name;
    m->setFillColor(0, 0, 0);
    m->alpha = alpha;
    m->addEventListener("touch", engine::TouchListener([onEnded, onBegan](engine::TouchEvent& e) {
                            if (e.phase == engine::Phase::Began && onBegan) onBegan();
                            if (e.phase == engine::Phase::Ended && onEnded) onEnded();
                            return true;
                        }));
    m->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    return m;
}

}  // namespace client::fightdraw
