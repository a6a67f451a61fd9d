#pragma once
// The flight of a bought item: its icon with count (taps off) rises from a screen point,
// falls to the bottom edge while it drifts to near the centre, and fades; each flight has a
// group of its own at the back of the view's effect layer "gEffectGroup", made on the first
// flight and brought to the front on each.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"

namespace client {

class Context;

struct Flight {
    engine::GroupPtr layer, group;
};

// Up 80 in 100 ms (out-quint); from 100 ms down to y 1334 in 350 ms (in-cubic); across to
// 375 - half the icon's width + a random whole number in [-100, 100] in 450 ms (in-cubic);
// from 300 ms the alpha to 0 in 200 ms, then the flight's group goes.
Flight flyIcon(Context& c, engine::Group& view, const nlohmann::json& format, double x, double y);

}  // namespace client
