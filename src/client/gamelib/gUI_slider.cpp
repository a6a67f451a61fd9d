/*
 * Builds a horizontal slider from three images and turns a finger's drag into a value between 0
 * and 1. Both public constructors end in build, which works out the widths before it calls
 * setValue, because place derives the mask and knob positions from them. onTouch goes the other
 * way and derives value from the knob's x. The listener hears only drags, not values set from
 * code.
 */
#include "client/gamelib/gUI_slider.hpp"

#include <algorithm>

#include "client/ui/init.hpp"

namespace client {

// With width 480 and margins 10 and 40, fillWidth is 470 and the travel 440: value 0.25 puts the
// mask at 117.5 and the knob at 110 - 220 = -110.
void Slider::place() {
    if (_imgProgress) _imgProgress->mask.x = fillWidth * value;
    if (_imgCircle) _imgCircle->x = value * _iWidthCircle - _iWidthCircle / 2;
}

void Slider::setValue(double v) {
    value = std::clamp(v, 0.0, 1.0);
    place();
}

bool Slider::onTouch(engine::TouchEvent& e) {
    if (isDead() || !_imgCircle) return false;
    auto local = contentToLocal(e.x, e.y);
    if (!local) return false;
    if (e.phase == engine::Phase::Began) {
        focused_ = true;
        // Keeps the distance between knob and finger, so the knob doesn't jump to the finger when
        // first touched.
        offset_ = _imgCircle->x - local->x;
        if (e_) e_->stage->setFocus(_imgCircle.get(), e.id);
        return true;
    }
    if (!focused_) return false;
    if (e.phase == engine::Phase::Moved) {
        const double x = std::clamp(local->x + offset_, -_iWidthBg, _iWidthBg);
        _imgCircle->x = x;
        // Inverse of place: x -110 with a travel of 440 gives (-110 + 220) / 440 = 0.25. The test
        // avoids dividing by a zero travel.
        value = _iWidthCircle > 0 ? (x + _iWidthBg) / _iWidthCircle : 0;
        if (_imgProgress) _imgProgress->mask.x = fillWidth * value;
        if (listener) listener({"moved"});
        return true;
    }
    focused_ = false;
    if (e_) e_->stage->setFocus(nullptr, e.id);
    return true;
}

SliderPtr GUISlider::build(const SliderOptions& o, const char* track, const char* fill, const char* knob,
                           double fillMargin, double travelMargin) {
    auto s = std::make_shared<Slider>();
    s->name = "slider";
    s->e_ = &e_;
    engine::insertInto(o.parent ? o.parent : e_.stage.get(), s);
    s->x = ui::_MW;
    s->y = ui::_MH;
    s->listener = o.listener;
    ui::Sprite9ImageOptions so;
    so.path = o.progressBgPath.value_or(track);
    so.width = o.width;
    so.parent = s.get();
    if (auto bg = ui::newSprite9Image(so)) {
        bg->name = "imgBg";
        s->_imgBg = bg;
    }
    s->fillWidth = o.width - fillMargin;
    so.path = o.progressPath.value_or(fill);
    so.width = s->fillWidth;
    if (auto f = ui::newSprite9Image(so)) {
        f->name = "imgProgress";
        f->mask.path = Slider::kMask;
        s->_imgProgress = f;
    }
    s->_iWidthCircle = o.width - travelMargin;
    s->_iWidthBg = s->_iWidthCircle / 2;
    auto k = engine::newImage(s.get(), o.circlePath.value_or(knob));
    k->name = "imgCircle";
    // The knob belongs to the slider, so a strong pointer in its listener would keep both alive
    // for good.
    std::weak_ptr<Slider> weak = s;
    k->addEventListener("touch", engine::TouchListener([weak](engine::TouchEvent& e) {
        auto self = weak.lock();
        return self && self->onTouch(e);
    }));
    s->_imgCircle = k;
    s->setValue(o.value);
    return s;
}

SliderPtr GUISlider::newSlider(const SliderOptions& o) {
    return build(o, "assets/image/progress/progress2_bg1.png", "assets/image/progress/progress2.png",
                 "assets/image/other/whitePoint.png", 10, 40);
}

SliderPtr GUISlider::newSliderNew(const SliderOptions& o) {
    return build(o, "assets/image/progress/progress16_bg.png", "assets/image/progress/progress19.png",
                 "assets/image/other/whitePoint2.png", 0, 20);
}

}  // namespace client
