#pragma once
// SliderBar: a track, a masked fill and a draggable cursor; value 0 to 100.
// Not a wrapper: assigning `value` only stores it; setValue places cursor and fill.
#include <functional>
#include <memory>

#include "client/ui/functions.hpp"
#include "client/ui/module/group.hpp"

namespace ui {

class SliderBar;

struct SliderEvent {
    double value = 0;
    SliderBar* target = nullptr;
};
using SliderListener = std::function<void(const SliderEvent&)>;

struct SliderBarOptions {
    ImageSource backBox{};        // the track (required)
    ImageSource backProgress{};   // the fill (required)
    ImageSource cursorDefault{};  // (required)
    ImageSource cursorOver{};     // shown while the cursor is held (required)
    engine::Group* parent = nullptr;
    double value = 100;
    SliderListener onListener{};
};

class SliderBar : public Group {
public:
    SliderBar() { className = "SliderBar"; }

    engine::ObjectPtr backBox;
    engine::ObjectPtr backProgress;  // the fill; its `mask` (the kit's mask picture, scaled 4
                                     // times) follows the cursor
    GroupPtr cursor;  // holds the pictures "default" and "over"
    engine::ObjectPtr cursorDefault, cursorOver;

    double value = 0;
    double _scrollWidth = 0;  // the length of travel in points
    SliderListener _onListener;
    bool isFocus = false;     // the cursor is held
    double offsetX = 0;       // touch x minus cursor x when the cursor was taken

    // Clamps to 0..100 and stores it; p = travel x value / 100 - travel / 2 becomes the
    // fill's mask x and the cursor's x.
    void setValue(double v);
    double getValue() const { return value; }
    void setScrollWidth(double w);

    // The cursor's touch listener; never handled.
    bool onCursorTouch(engine::TouchEvent& e);
};
using SliderBarPtr = std::shared_ptr<SliderBar>;

SliderBarPtr newSliderBar(const SliderBarOptions& o);

}  // namespace ui
