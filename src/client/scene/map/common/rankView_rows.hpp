#pragma once
// The parts of a ranking row that both list dialogs of the rankings hall draw.
#include <cstdint>
#include <memory>
#include <string>

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/scene/map/common/rankRow.hpp"
#include "client/ui/module/strokeText.hpp"

namespace client::rankView {

// The place badge: a medal for places 1 to 3, else the number on the list's badge.
inline void placeBadge(engine::Group& row, int64_t place, rankRow::BadgeKind kind, double x, double y) {
    if (auto medal = rankRow::medalPath(place)) {
        draw::picture(&row, *medal, x, y, "imgMedal");
        return;
    }
    draw::picture(&row, rankRow::badgePath(kind), x, y, "imgBadge");
    draw::text(&row, std::to_string(place), x, y, 26, {1, 1, 1, 1})->name = "txtPlace";
}

// The same with the number in yellow, 32 pt with a black stroke, on the given badge.
inline void strokedPlaceBadge(engine::Group& row, int64_t place, const std::string& badge, double x, double y) {
    if (const auto medal = rankRow::medalPath(place)) {
        draw::picture(&row, *medal, x, y, "imgMedal");
        return;
    }
    draw::picture(&row, badge, x, y, "imgBadge");
    ui::StrokeTextOptions so;
    so.text = std::to_string(place);
    so.size = 32;
    so.strokeColor = {0, 0, 0, 1};
    so.parent = &row;
    so.x = x;
    so.y = y;
    if (auto t = ui::newStrokeText(so)) {
        t->name = "txtPlace";
        if (const engine::Color* c = GColor::getColor("yellow")) t->fillColor(*c);
    }
}

// A text of the row in its place colour (or the given colour name below place 3).
inline std::shared_ptr<engine::Text> rowText(engine::Group& row, const std::string& s, double x, double y,
                                             int64_t place, double anchorX = 0.5, const char* otherColour = nullptr) {
    auto t = draw::text(&row, s, x, y, 26, {1, 1, 1, 1}, anchorX);
    if (auto colour = rankRow::topColour(place)) draw::colour(*t, *colour);
    else if (otherColour) draw::colour(*t, otherColour);
    return t;
}

}  // namespace client::rankView
