#pragma once
// MaskLayer: a black rectangle over the whole content area that answers
// every touch and tap as handled. Alpha 0.01 (an invisible blocker) unless given.
#include <memory>

#include "engine/display.hpp"

namespace ui {

class MaskLayer : public engine::Rect {
public:
    MaskLayer() { className = "MaskLayer"; }
    static constexpr double kDefaultAlpha = 0.01;
};
using MaskLayerPtr = std::shared_ptr<MaskLayer>;

// newMaskLayer(): on the stage, alpha 0.01. newMaskLayer(parent): in the parent, 0.01.
// newMaskLayer(alpha): on the stage with the alpha. newMaskLayer(parent, alpha).
MaskLayerPtr newMaskLayer();
MaskLayerPtr newMaskLayer(double alpha);
MaskLayerPtr newMaskLayer(engine::Group* parent, double alpha = MaskLayer::kDefaultAlpha);
template <class G>
MaskLayerPtr newMaskLayer(const std::shared_ptr<G>& parent, double alpha = MaskLayer::kDefaultAlpha) {
    return newMaskLayer(static_cast<engine::Group*>(parent.get()), alpha);
}

}  // namespace ui
