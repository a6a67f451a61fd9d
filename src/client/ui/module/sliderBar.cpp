/*
 * Turns drags on the cursor into a value from 0 to 100 and places the cursor and the fill's mask
 * to match. Positions count from the middle of the travel, from minus half to plus half of
 * _scrollWidth. During a drag onCursorTouch converts the position to a value, lets setValue place
 * the parts and then calls the listener; setValue by itself does not notify it.
 */
#include "client/ui/module/sliderBar.hpp"

#include <algorithm>

#include "client/ui/consts.hpp"
#include "engine/engine.hpp"

namespace ui {

void SliderBar::setValue(double v) {
    value = std::clamp(v, 0.0, 100.0);
    // Travel 200 and value 75 give 150 - 100 = 50; value 0 gives -100.
    const double p = _scrollWidth * value / 100 - _scrollWidth / 2;
    if (backProgress) backProgress->mask.x = p;
    if (cursor) cursor->x = p;
}

void SliderBar::setScrollWidth(double w) {
    _scrollWidth = w;
    setValue(value);
}

bool SliderBar::onCursorTouch(engine::TouchEvent& e) {
    auto setFocus = [&](engine::DisplayObject* o) {
        if (engine::Engine::hasCurrent()) engine::Engine::current().stage->setFocus(o, e.id);
    };
    if (e.phase == engine::Phase::Began) {
        isFocus = true;
        setFocus(cursor.get());
        // Remembering where the cursor was grabbed keeps it from jumping to the touch point on the
        // first move.
        offsetX = e.x - cursor->x;
        if (cursorOver) cursorOver->isVisible = true;
        return false;
    }
    if (!isFocus) return false;
    if (e.phase == engine::Phase::Moved) {
        const double half = _scrollWidth / 2;
        const double x = std::clamp(e.x - offsetX, -half, half);
        // Inverse of the formula in setValue: travel 200 and x 50 give 150 / 200 * 100 = 75. A
        // travel of 0 yields 0 rather than a division by zero.
        const double v = _scrollWidth > 0 ? std::clamp((x + half) / _scrollWidth * 100, 0.0, 100.0) : 0.0;
        setValue(v);
        // Calling a copy keeps the function alive even if the listener replaces _onListener while
        // it runs.
        if (auto fn = _onListener) fn(SliderEvent{value, this});
        return false;
    }
    if (cursorOver) cursorOver->isVisible = false;
    isFocus = false;
    setFocus(nullptr);
    return false;
}

SliderBarPtr newSliderBar(const SliderBarOptions& o) {
    return detail::guarded<SliderBar>("newSliderBar", [&](SliderBarPtr& s) {
        s = std::make_shared<SliderBar>();
        engine::insertInto(o.parent, s);
        s->_onListener = o.onListener;
        s->backBox = parseImage(o.backBox, s.get());
        s->insert(s->backBox);
        s->backBox->x = s->backBox->y = 0;
        s->backProgress = parseImage(o.backProgress, s.get());
        s->insert(s->backProgress);
        s->backProgress->x = s->backProgress->y = 0;
        s->cursor = ui::newGroup(s.get());
        s->cursor->name = "cursor";
        s->cursorDefault = parseImage(o.cursorDefault, s->cursor.get());
        s->cursor->insert(s->cursorDefault);
        s->cursorOver = parseImage(o.cursorOver, s->cursor.get());
        s->cursor->insert(s->cursorOver);
        s->cursorOver->isVisible = false;
        s->backProgress->mask.path = kMaskPath;
        s->backProgress->mask.xScale = s->backProgress->mask.yScale = 4;
        s->backProgress->mask.x = 0;
        // A raw pointer, because the slider owns the cursor and the cursor holds this listener:
        // capturing the shared pointer would form an ownership cycle.
        SliderBar* self = s.get();
        s->cursor->addEventListener("touch",
                                    engine::TouchListener([self](engine::TouchEvent& e) { return self->onCursorTouch(e); }));
        s->cursor->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
        // The travel must be known before setValue, which would otherwise place every value at 0.
        s->_scrollWidth = s->width();
        s->setValue(o.value);
    });
}

}  // namespace ui
