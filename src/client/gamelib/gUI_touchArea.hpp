#pragma once
// createCanTouchArea of gUI: four black rectangles around a hole; everything outside the
// hole swallows taps and touches, the hole lets them through to what lies beneath.
#include "engine/display.hpp"

namespace client::gui {

// x, y: the hole's centre. The caller sets the group's alpha. A hole reaching past the
// screen's edge leaves the rectangles on that side empty.
engine::GroupPtr createCanTouchArea(engine::Group* parent, double x, double y, double width, double height);

}  // namespace client::gui
