/*
 * Moves a list of clouds from one frame listener, which owns the list but holds the clouds weakly,
 * so a removed cloud is just skipped.
 */
#include "client/scene/cloudDrift.hpp"

#include "client/util/langRandom.hpp"

namespace client {

// `rnd` is kept as a bare pointer, so it must outlive the listener.
void driftClouds(engine::Engine& e, const engine::GroupPtr& owner, std::vector<DriftingCloud> clouds, double half,
                 LangRandom* rnd) {
    auto moving = std::make_shared<std::vector<DriftingCloud>>(std::move(clouds));
    e.loop.addFrameListener(owner, [moving, half, rnd](int64_t) {
        for (DriftingCloud& m : *moving) {
            auto cloud = m.cloud.lock();
            if (!cloud || cloud->isDead()) continue;
            cloud->x += m.speed;
            if (cloud->x > half - 200) {
                cloud->x = -(cloud->width() / 2) - half - 300;
                m.speed = 0.2 + rnd->random();
            }
        }
    });
}

}  // namespace client
