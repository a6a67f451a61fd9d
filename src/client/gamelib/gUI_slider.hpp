#pragma once
// gUI's amount sliders: a track, a fill masked to the value and a knob the finger drags.
// newSlider and newSliderNew differ only in their pictures and margins.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/ui/module/group.hpp"
#include "engine/engine.hpp"

namespace client {

struct SliderEvent {
    std::string phase;  // "moved"
};

struct SliderOptions {
    std::optional<std::string> progressBgPath{}, progressPath{}, circlePath{};
    double width = 480;
    std::function<void(const SliderEvent&)> listener{};
    double value = 0;
    engine::Group* parent = nullptr;
};

class Slider : public ui::Group {
public:
    static constexpr const char* kMask = "ui/assets/mask.jpg";
    Slider() { className = "Slider"; }

    double value = 0;
    engine::ObjectPtr _imgCircle, _imgProgress, _imgBg;
    double _iWidthBg = 0;      // half the knob's travel
    double _iWidthCircle = 0;  // the knob's travel
    double fillWidth = 0;
    std::function<void(const SliderEvent&)> listener;

    // Holds v between 0 and 1 and places the fill's mask and the knob.
    void setValue(double v);

private:
    friend class GUISlider;
    void place();
    bool onTouch(engine::TouchEvent& e);
    engine::Engine* e_ = nullptr;
    bool focused_ = false;
    double offset_ = 0;  // knob x minus finger x
};
using SliderPtr = std::shared_ptr<Slider>;

class GUISlider {
public:
    explicit GUISlider(engine::Engine& e) : e_(e) {}
    SliderPtr newSlider(const SliderOptions& o);
    SliderPtr newSliderNew(const SliderOptions& o);

private:
    SliderPtr build(const SliderOptions& o, const char* track, const char* fill, const char* knob, double fillMargin,
                    double travelMargin);
    engine::Engine& e_;
};

}  // namespace client
