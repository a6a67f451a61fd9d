#pragma once
// The parts of a ranking row that both list dialogs of the rankings hall draw.
#include <cstdint>
#include <memory>
#include <string>

#include "client/gamelib/gUI_draw.hpp"
#include "client/scene/map/rankRow.hpp"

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

// A text of the row in its place colour (or the given colour name below place 3).
inline std::shared_ptr<engine::Text> rowText(engine::Group& row, const std::string& s, double x, double y,
                                             int64_t place, double anchorX = 0.5, const char* otherColour = nullptr) {
    auto t = draw::text(&row, s, x, y, 26, {1, 1, 1, 1}, anchorX);
    if (auto colour = rankRow::topColour(place)) draw::colour(*t, *colour);
    else if (otherColour) draw::colour(*t, otherColour);
    return t;
}

}  // namespace client::rankView
