#pragma once
// Where the tests of the hubs tap an unlock notice's hole: its centre and its four corners,
// 2 points inside its edges, and one point 4 points below it, outside the hole.
#include <string>
#include <utility>
#include <vector>

#include "client/gamelib/guideOverlay.hpp"
#include "engine/display.hpp"

namespace hole_test {

struct HolePoint {
    const char* name;
    double fx, fy;  // -1 .. 1 across the hole; |fy| above 1 lies outside
    bool inside;
};

inline const std::vector<HolePoint>& holePoints() {
    static const std::vector<HolePoint> points = {
        {"centre", 0, 0, true},       {"topLeft", -1, -1, true},     {"topRight", 1, -1, true},
        {"bottomLeft", -1, 1, true},  {"bottomRight", 1, 1, true},   {"below", 0, 2, false},
    };
    return points;
}

inline engine::Point at(const client::GuideAction::Area& a, const HolePoint& p) {
    if (!p.inside) return {a.x, a.y + a.height / 2 + 4};
    return {a.x + p.fx * (a.width / 2 - 2), a.y + p.fy * (a.height / 2 - 2)};
}

// Every notice with every point.
inline std::vector<std::pair<int64_t, HolePoint>> casesOf(std::initializer_list<int64_t> notices) {
    std::vector<std::pair<int64_t, HolePoint>> out;
    for (int64_t n : notices)
        for (const HolePoint& p : holePoints()) out.emplace_back(n, p);
    return out;
}

inline std::string caseName(const std::pair<int64_t, HolePoint>& c) {
    return "notice" + std::to_string(c.first) + "_" + c.second.name;
}

}  // namespace hole_test
