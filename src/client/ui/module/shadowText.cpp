/*
 * Keeps two text objects in one group, made from the same options, and passes text and anchor
 * changes on to both but later fill colours to textObj alone.
 */
#include "client/ui/module/shadowText.hpp"

namespace ui {

void ShadowText::setText(const std::string& t) {
    text = t;
    if (textObj) textObj->setText(t);
    if (shadowObj) shadowObj->setText(t);
}

void ShadowText::setFillColor(double r, double g, double b, double a) {
    if (textObj) textObj->setFillColor(r, g, b, a);
}

void ShadowText::setAnchor(double x, double y) {
    // Both objects take the same anchors, so the shadow stays displaced by the offset given at
    // creation.
    if (textObj) ui::setAnchor(textObj.get(), x, y);
    if (shadowObj) ui::setAnchor(shadowObj.get(), x, y);
}

ShadowTextPtr newShadowText(const ShadowTextOptions& o) {
    auto st = std::make_shared<ShadowText>();
    st->x = o.x;
    st->y = o.y;
    engine::insertInto(nullptr, st);
    st->text = o.text;
    engine::TextOptions t;
    t.parent = st.get();
    t.text = o.text;
    t.font = o.font;
    t.fontSize = o.size;
    t.width = o.width;
    t.height = o.height;
    st->shadowObj = engine::newText(t);
    st->shadowObj->setFillColor(o.shadowColor);
    st->shadowObj->x = o.offset[0];
    st->shadowObj->y = o.offset[1];
    st->textObj = engine::newText(t);
    st->textObj->setFillColor(o.color);
    return st;
}

}  // namespace ui
