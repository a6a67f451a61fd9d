#pragma once
// Interface a scrolling container offers to widgets inside it:
// a Button / SliderBar hands a touch over to its scroll view when the finger
// travels far enough, and a scroll view can be stopped in place.
// Implemented by ui::CusScrollView and the engine scroll/table views.
#include "engine/display.hpp"

namespace ui {

struct ScrollTarget {
    virtual ~ScrollTarget() = default;
    // Take over the touch `e` (the stage focus moves to the scroll view).
    virtual void takeFocus(const engine::TouchEvent& e) = 0;
    // Stop any scroll animation where it is:
    // scrollToPosition(current, 0 ms) or scrollToOffset(current, 0 ms).
    virtual void stopAtCurrentPosition() = 0;
};

}  // namespace ui
