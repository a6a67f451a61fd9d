#pragma once
// _MainGroup: the display root above every scene, with alertGroup (failure boxes) and,
// above it, loadingGroup (the loading overlay).
#include "engine/display.hpp"

namespace client {

struct MainGroup {
    engine::GroupPtr root;
    engine::GroupPtr alertGroup;
    engine::GroupPtr loadingGroup;

    // A group on the stage's top holding the two groups.
    static MainGroup create(engine::Group& stage);
};

}  // namespace client
