#pragma once
// Progress: a bar picture that shrinks horizontally toward one edge with a
// value of 0.01 to 100. A wrapper: assigning "value" (setValue, or a transition through
// setProperty) runs the setter.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "client/ui/functions.hpp"
#include "client/ui/module/group.hpp"

namespace ui {

struct ProgressOptions {
    ImageSource path{};  // the bar picture (required)
    double value = 100;
    std::optional<double> width{};  // full bar width; absent: the picture's width
    int direction = 0;            // 0: pinned at the left edge; 1: at the right edge
    engine::Group* parent = nullptr;
};

class Progress : public Group, public OwnAnchor, public OwnFillColor {
public:
    Progress() { className = "Progress"; }

    engine::ObjectPtr img;  // the bar picture
    int direction = 0;
    double barWidth = 0;  // the full width of the bar

    // Clamps to 0.01..100, scales the bar by value / 100 and stores the value.
    void setValue(double v);
    double getValue() const { return value_; }
    // Clamps to 0..100, stores it at once and tweens the bar's scale there over `ms`,
    // then calls onComplete.
    void transitionToValue(double v, int64_t ms, std::function<void()> onComplete = {});
    // The group's origin lies at the fraction x along the full bar; the bar's vertical
    // anchor becomes y.
    void setAnchor(double x, double y) override;
    void setFillColor(double r, double g, double b, double a = 1);
    void fillColor(const engine::Color& c) override { setFillColor(c.r, c.g, c.b, c.a); }

    bool setProperty(std::string_view key, double v) override;
    std::optional<double> getProperty(std::string_view key) const override;

private:
    double value_ = 100;
};
using ProgressPtr = std::shared_ptr<Progress>;

ProgressPtr newProgress(const ProgressOptions& o);

}  // namespace ui
