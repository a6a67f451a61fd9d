/*
 * Builds a black rectangle that stops input by answering touches and taps as handled. The two
 * shorter overloads forward to the full one with a null parent.
 */
#include "client/ui/module/maskLayer.hpp"

#include "client/ui/consts.hpp"

namespace ui {

MaskLayerPtr newMaskLayer(engine::Group* parent, double alpha) {
    auto m = std::make_shared<MaskLayer>();
    m->x = _MW;
    m->y = _MH;
    m->setWidth(_W);
    m->setHeight(_H);
    m->setFillColor(0, 0, 0);
    m->alpha = alpha;
    // Both listeners are attached before insertion, so the layer blocks from the moment it is
    // displayed.
    m->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    m->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    engine::insertInto(parent, m);
    return m;
}

MaskLayerPtr newMaskLayer() { return newMaskLayer(static_cast<engine::Group*>(nullptr), MaskLayer::kDefaultAlpha); }

MaskLayerPtr newMaskLayer(double alpha) { return newMaskLayer(static_cast<engine::Group*>(nullptr), alpha); }

}  // namespace ui
