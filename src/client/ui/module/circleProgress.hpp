#pragma once
// CircleProgress: a ring picture in two halves, each uncovered by a turning
// mask; value 0.01 to 100. A wrapper: assigning "value" (setValue, or a transition
// through setProperty) runs the setter.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/ui/consts.hpp"
#include "engine/display.hpp"

namespace ui {

struct CircleProgressOptions {
    std::string path{};           // the ring picture (required)
    double resourceWidth = 0;   // W: the picture's size in pixels
    double resourceHeight = 0;  // H
    double value = 0;
};

class CircleProgress : public engine::Group {
public:
    CircleProgress() { className = "CircleProgress"; }

    // The two halves of the ring, each masked with the kit's mask picture (mirrored
    // horizontally); `mask` of each is the engine's bitmap mask.
    std::shared_ptr<engine::Image> left, right;

    // Clamps to 0.01..100; 3.6 x value degrees: up to 180 the left mask turns to the
    // angle and the right stays at 180; above, the left stays at 180 and the right turns.
    void setValue(double v);
    double getValue() const { return value_; }

    bool setProperty(std::string_view key, double v) override;
    std::optional<double> getProperty(std::string_view key) const override;

private:
    double value_ = 0.01;
};
using CircleProgressPtr = std::shared_ptr<CircleProgress>;

// Made on the stage. Null (and the error logged) for a path that names no image.
CircleProgressPtr newCircleProgress(const CircleProgressOptions& o);

}  // namespace ui
