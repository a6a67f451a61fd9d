/*
 * Builds outlined text as a group of nine text objects: eight copies in the stroke colour on a
 * circle around one text in the fill colour. newStrokeText inserts the group into its parent, then
 * makes the copies and the text without content. A single setText call at the end fills all nine.
 */
#include "client/ui/module/strokeText.hpp"

#include <cmath>
#include <numbers>

namespace ui {

void StrokeText::setText(const std::string& t) {
    for (auto& s : strokeObjects) s->setText(t);
    if (textObj) textObj->setText(t);
    text_ = t;
}

void StrokeText::setFillColor(double r, double g, double b, double a) {
    if (textObj) textObj->setFillColor(r, g, b, a);
}

void StrokeText::setStrokeColor(double r, double g, double b, double a) {
    for (auto& s : strokeObjects) s->setFillColor(r, g, b, a);
}

void StrokeText::setAnchor(double x, double y) {
    // Inside the class, the member setAnchor hides the free function, hence the ui:: prefix.
    for (auto& s : strokeObjects) ui::setAnchor(s.get(), x, y);
    if (textObj) ui::setAnchor(textObj.get(), x, y);
}

StrokeTextPtr newStrokeText(const StrokeTextOptions& o) {
    auto st = std::make_shared<StrokeText>();
    st->x = o.x;
    st->y = o.y;
    engine::insertInto(o.parent, st);
    engine::TextOptions t;
    t.parent = st.get();
    t.font = o.font;
    t.fontSize = o.size;
    t.width = o.width;
    t.height = o.height;
    // cos and sin leave tiny residues on the axes: at 90 degrees with offset 1, x comes out near
    // 6e-17 and becomes 0.
    auto snap = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
    for (int k = 0; k < 8; ++k) {
        const double a = k * 45 * std::numbers::pi / 180;
        auto s = engine::newText(t);
        s->x = snap(o.offset * std::cos(a));
        s->y = snap(o.offset * std::sin(a));
        s->setFillColor(o.strokeColor);
        st->strokeObjects.push_back(std::move(s));
    }
    st->textObj = engine::newText(t);
    st->textObj->setFillColor(o.color);
    st->setText(o.text);
    return st;
}

}  // namespace ui
