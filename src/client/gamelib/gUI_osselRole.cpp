/*
 * Wraps a skeletal figure in a display group that drives itself from the engine's frame loop. The
 * factory loads and poses the figure, then registers a frame listener; each frame advances the
 * animation and afterwards calls the update listeners. Once the group is no longer under the stage
 * the frame listener is dropped, and putting the group back does not restart it.
 */
#include "client/gamelib/gUI_osselRole.hpp"

#include <algorithm>

namespace client {

OsselRole::~OsselRole() {
    if (frameId_ && e_) e_->loop.removeFrameListener(frameId_);
}

bool OsselRole::setAnimationByName(int track, const std::string& name, bool loop) {
    return figure && figure->setAnimationByName(track, name, loop);
}

int OsselRole::addUpdateListener(UpdateListener fn) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void OsselRole::removeUpdateListener(int id) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        if (it->first == id) {
            // A reverse iterator's base() points one element further on, so it is advanced first
            // to erase the element it refers to.
            listeners_.erase(std::next(it).base());
            return;
        }
    }
}

bool OsselRole::onDisplay() const {
    if (isDead() || !figure || figure->isDead()) return false;
    const engine::DisplayObject* o = this;
    while (o->parent()) o = o->parent();
    return e_ && o == e_->stage.get();
}

void OsselRole::onFrame(int64_t now) {
    if (!onDisplay()) {
        // Gone from the display: the handler ends itself.
        if (e_ && frameId_) e_->loop.removeFrameListener(frameId_);
        frameId_ = 0;
        return;
    }
    const int64_t elapsed = now - last_;
    // Updated even while paused, so that after a five-second pause the figure goes on by one
    // frame's time instead of jumping five seconds.
    last_ = now;
    if (!isAnimation) return;
    figure->update(static_cast<double>(elapsed) / 1000.0);
    // A copy: a listener may remove itself or another.
    const auto listeners = listeners_;
    for (const auto& [id, fn] : listeners)
        if (fn) fn(now);
}

OsselRolePtr newOsselRole(engine::Engine& e, engine::Group* parent, const OsselRoleOptions& o) {
    auto g = std::make_shared<OsselRole>();
    g->e_ = &e;
    engine::insertInto(parent ? parent : e.stage.get(), g);
    g->figure = engine::newSkeletonFigure(g.get(), "assets/bone/" + o.osselName, o.scale);
    g->name = g->figure ? g->figure->name : o.osselName;
    g->x = o.x;
    g->y = o.y;
    // Without a figure the caller still gets a group, but it has no frame listener.
    if (!g->figure) return g;
    g->skeleton = g->figure->skeleton;
    g->state = g->figure->state;
    g->figure->setFlip(false, true);
    if (o.skin) g->figure->setSkin(*o.skin);
    g->figure->setDefaultMix(OsselRole::kMixSeconds);
    g->figure->setAnimationByName(0, "idle", true);
    // Advances "idle" by a second, so the first frame shown is already posed; the animation must
    // be set before this.
    g->figure->update(OsselRole::kPreRollSeconds);
    g->last_ = e.now();
    // A strong pointer would let the loop keep the group alive, and its destructor would never
    // run.
    std::weak_ptr<OsselRole> weak = g;
    g->frameId_ = e.loop.addFrameListener([weak](int64_t now) {
        if (auto self = weak.lock()) self->onFrame(now);
    });
    return g;
}

}  // namespace client
