#pragma once
// StrokeText: a text with an outline made of eight copies around it. A
// wrapper: its text is assigned through setText, which changes all nine texts.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/consts.hpp"
#include "client/ui/functions.hpp"
#include "client/ui/module/group.hpp"

namespace ui {

struct StrokeTextOptions {
    std::string text{};
    std::string font = _DefaultFont;
    double size = 22;
    engine::Color color{1, 1, 1, 1};
    engine::Color strokeColor{0.5, 0.5, 0.5, 1};
    double offset = 1;               // distance of each outline copy from the text
    double width = 0, height = 0;    // text box; 0, 0: one line of natural size
    double x = 0, y = 0;
    engine::Group* parent = nullptr;  // none: the stage
};

class StrokeText : public Group, public OwnAnchor, public OwnFillColor {
public:
    StrokeText() { className = "StrokeText"; }

    std::vector<std::shared_ptr<engine::Text>> strokeObjects;  // at 0, 45, ..., 315 degrees
    std::shared_ptr<engine::Text> textObj;

    // Sets the text of the eight copies and of the text, and stores it.
    void setText(const std::string& t);
    const std::string& getText() const { return text_; }
    // The text only; the outline keeps its colour.
    void setFillColor(double r, double g, double b, double a = 1);
    void setStrokeColor(double r, double g, double b, double a = 1);
    // All nine texts get the anchors.
    void setAnchor(double x, double y) override;
    void fillColor(const engine::Color& c) override { setFillColor(c.r, c.g, c.b, c.a); }

private:
    std::string text_;
};
using StrokeTextPtr = std::shared_ptr<StrokeText>;

StrokeTextPtr newStrokeText(const StrokeTextOptions& o);

}  // namespace ui
