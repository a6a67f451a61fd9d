/*
 * Places display objects by writing their anchors and positions. The row and column functions
 * differ only in the start point they compute: the centred and end-aligned forms first measure the
 * total length, then pass the shifted start to the shared placing loop. Nothing is remembered
 * between calls, so a later change of size or scale needs a new call.
 */
#include "client/tools/layout.hpp"

#include <cmath>

#include "engine/engine.hpp"

namespace layout {

namespace {
double scaledWidth(const engine::DisplayObject& o) { return o.width() * o.xScale; }
double scaledHeight(const engine::DisplayObject& o) { return o.height() * o.yScale; }

double rowLength(double gap, const Objects& objs) {
    double len = 0;
    int n = 0;
    for (auto* o : objs) {
        if (!o) continue;
        len += scaledWidth(*o);
        ++n;
    }
    // Gaps lie only between counted objects: widths 30 and 50 with gap 10 give 90. An empty list
    // gives 0 rather than minus one gap.
    return n > 0 ? len + (n - 1) * gap : 0;
}

double columnLength(double gap, const Objects& objs) {
    double len = 0;
    int n = 0;
    for (auto* o : objs) {
        if (!o) continue;
        len += scaledHeight(*o);
        ++n;
    }
    return n > 0 ? len + (n - 1) * gap : 0;
}

// Anchors (0, 0.5), the first object at x, each next one after the previous.
void row(double x, double gap, const Objects& objs) {
    double at = x;
    for (auto* o : objs) {
        if (!o) continue;
        setAnchor(o, 0, 0.5);
        o->x = at;
        // With x 100, widths 30 and 50 and gap 10, the objects land at 100 and 140.
        at = o->x + scaledWidth(*o) + gap;
    }
}

void column(double y, double gap, const Objects& objs) {
    double at = y;
    for (auto* o : objs) {
        if (!o) continue;
        // The object's own anchorX is passed back in, so only the vertical anchor changes.
        setAnchor(o, o->anchorX, 0);
        o->y = at;
        at = o->y + scaledHeight(*o) + gap;
    }
}
}  // namespace

void setAnchor(engine::DisplayObject* obj, double x, double y) {
    if (!obj) return;
    // Widgets with a setAnchor of their own (Progress, ShadowText, StrokeText,
    // Sprite9Image) will be called here once the widget kit gives them a hook; until
    // then every object takes the plain form.
    if (obj->isGroup()) static_cast<engine::Group*>(obj)->anchorChildren = true;
    obj->anchorX = x;
    obj->anchorY = y;
}

// For x 100 and a row length of 90, the row starts at 55 and ends at 145.
void centerInX(double x, double gap, const Objects& objs) { row(x - rowLength(gap, objs) / 2, gap, objs); }
void leftInX(double x, double gap, const Objects& objs) { row(x - rowLength(gap, objs), gap, objs); }
void rightInX(double x, double gap, const Objects& objs) { row(x, gap, objs); }
void centerInY(double y, double gap, const Objects& objs) { column(y - columnLength(gap, objs) / 2, gap, objs); }
void bottomInY(double y, double gap, const Objects& objs) { column(y, gap, objs); }

void bottom(engine::DisplayObject* a, engine::DisplayObject* b) {
    if (!a || !b) return;
    // At scale 1 with both vertical anchors 0.5, b at y 100 with height 40 and a with height 20
    // give 100 + 20 + 10 = 130, so a's top edge meets b's bottom edge at 120.
    a->y = b->y + b->height() * (std::fabs(b->yScale) - b->anchorY) + a->height() * (std::fabs(a->yScale) - a->anchorY);
}

void samePos(engine::DisplayObject* a, engine::DisplayObject* b) {
    if (!a || !b) return;
    a->x = b->x;
    a->y = b->y;
}

void setY(double y, const Objects& objs) {
    for (auto* o : objs)
        if (o) o->y = y;
}

void setX(double x, const Objects& objs) {
    for (auto* o : objs)
        if (o) o->x = x;
}

void center(engine::DisplayObject* obj) {
    if (!obj) return;
    setAnchor(obj, 0.5, 0.5);
    obj->x = engine::Engine::kDesignWidth / 2;
    obj->y = engine::Engine::kDesignHeight / 2;
}

}  // namespace layout
