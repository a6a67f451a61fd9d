#pragma once
// ShadowText: a text with a drop shadow. Not a wrapper: assigning `text`
// only stores the field; setText changes what is shown.
#include <array>
#include <memory>
#include <string>

#include "client/ui/consts.hpp"
#include "client/ui/functions.hpp"
#include "client/ui/module/group.hpp"

namespace ui {

struct ShadowTextOptions {
    std::string text{};
    std::string font = _DefaultFont;
    double size = 22;
    engine::Color color{1, 1, 1, 1};
    double width = 0, height = 0;  // text box; 0, 0: one line of natural size
    double x = 0, y = 0;
    engine::Color shadowColor{0.5, 0.5, 0.5, 1};
    std::array<double, 2> offset{2, 2};  // [dx, dy] of the shadow
};

class ShadowText : public Group, public OwnAnchor, public OwnFillColor {
public:
    ShadowText() { className = "ShadowText"; }

    std::shared_ptr<engine::Text> shadowObj;
    std::shared_ptr<engine::Text> textObj;
    std::string text;  // the stored field

    // Stores the text and shows it on the text and on the shadow.
    void setText(const std::string& t);
    // The text only; the shadow keeps its colour.
    void setFillColor(double r, double g, double b, double a = 1);
    // The text and the shadow get the anchors.
    void setAnchor(double x, double y) override;
    void fillColor(const engine::Color& c) override { setFillColor(c.r, c.g, c.b, c.a); }
};
using ShadowTextPtr = std::shared_ptr<ShadowText>;

// Made on the stage (the widget has no parent option).
ShadowTextPtr newShadowText(const ShadowTextOptions& o);

}  // namespace ui
