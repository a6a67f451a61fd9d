#pragma once
// layout: placing display objects in rows and columns. The row and column
// functions take a position, optionally the gap in points between neighbours (it may be
// negative; 0 without it), then the objects in order; absent objects (null) are skipped.
// Widths and heights are scaled by the objects' signed scales.
#include <initializer_list>
#include <vector>

#include "engine/display.hpp"

namespace layout {

using Objects = std::vector<engine::DisplayObject*>;

// setAnchor of the widget kit, plain form: nothing for nothing; a group
// anchors by its children (anchorChildren) and then takes the anchors.
void setAnchor(engine::DisplayObject* obj, double x, double y);

// Anchors (0, 0.5); the row of scaled widths and gaps is centred on x.
void centerInX(double x, double gap, const Objects& objs);
inline void centerInX(double x, const Objects& objs) { centerInX(x, 0, objs); }
// The same row ending at x.
void leftInX(double x, double gap, const Objects& objs);
inline void leftInX(double x, const Objects& objs) { leftInX(x, 0, objs); }
// Anchors (0, 0.5); the row starts at x and runs to the right.
void rightInX(double x, double gap, const Objects& objs);
inline void rightInX(double x, const Objects& objs) { rightInX(x, 0, objs); }
// Vertical anchor 0 (horizontal left alone); the column is centred on y, first on top.
void centerInY(double y, double gap, const Objects& objs);
inline void centerInY(double y, const Objects& objs) { centerInY(y, 0, objs); }
// Vertical anchor 0; the column starts at y and runs down.
void bottomInY(double y, double gap, const Objects& objs);
inline void bottomInY(double y, const Objects& objs) { bottomInY(y, 0, objs); }

// Puts a right under b: a.y = b.y + b.h * (|b.yScale| - b.anchorY) + a.h * (|a.yScale| - a.anchorY).
void bottom(engine::DisplayObject* a, engine::DisplayObject* b);
// Gives a the x and y of b.
void samePos(engine::DisplayObject* a, engine::DisplayObject* b);
void setY(double y, const Objects& objs);
void setX(double x, const Objects& objs);
// Anchors (0.5, 0.5) at the middle of the content area (_MW, _MH).
void center(engine::DisplayObject* obj);

}  // namespace layout
