/*
 * Frames a rectangular hole with four black rectangles that meet at its edges.
 */
#include "client/gamelib/gUI_touchArea.hpp"

#include <algorithm>

#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"

namespace client::gui {

engine::GroupPtr createCanTouchArea(engine::Group* parent, double x, double y, double w, double h) {
    const double W = ui::_W, H = ui::_H;
    auto g = engine::newGroup(parent);
    g->name = "gCanTouchArea";
    auto part = [&](const char* name, double cx, double cy, double pw, double ph) {
        auto r = engine::newRect(g.get(), cx, cy, std::max(0.0, pw), std::max(0.0, ph));
        r->name = name;
        r->setFillColor(0, 0, 0);
        // Nothing of the screen lies on a side the hole reaches past.
        r->isVisible = pw > 0 && ph > 0;
        common::setNoReturn(r.get());
    };
    // The side rectangles take the full height, the other two just the hole's width, so none
    // overlap and a translucent group is evenly dark. A hole 200 wide at x 375 has left 275, so
    // rectLeft is centred at 137.5.
    const double top = y - h / 2, bottom = y + h / 2, left = x - w / 2, right = x + w / 2;
    part("rectTop", x, top / 2, w, top);
    part("rectRight", right + (W - right) / 2, H / 2, W - right, H);
    part("rectBottom", x, bottom + (H - bottom) / 2, w, H - bottom);
    part("rectLeft", left / 2, H / 2, left, H);
    return g;
}

}  // namespace client::gui
