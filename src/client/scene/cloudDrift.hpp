#pragma once
// The low clouds of the hubs: every frame each cloud moves right by its speed; past
// (half - 200) it comes in again at -(its width / 2) - (half + 300) with a new speed, a
// uniform draw from 0.2 to 1.2. The mover ends with its owner (the cloud layer).
#include <memory>
#include <vector>

#include "engine/engine.hpp"

namespace client {

class LangRandom;

struct DriftingCloud {
    std::weak_ptr<engine::DisplayObject> cloud;
    double speed = 0;
};

void driftClouds(engine::Engine& e, const engine::GroupPtr& owner, std::vector<DriftingCloud> clouds, double half,
                 LangRandom* rnd);

}  // namespace client
