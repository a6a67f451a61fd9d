/*
 * Builds the root group on the stage, creating loadingGroup after alertGroup because a later child
 * is drawn above an earlier one.
 */
#include "client/gamelib/mainGroup.hpp"

namespace client {

MainGroup MainGroup::create(engine::Group& stage) {
    MainGroup g;
    g.root = engine::newGroup(&stage);
    g.root->name = "_MainGroup";
    g.alertGroup = engine::newGroup(g.root.get());
    g.alertGroup->name = "alertGroup";
    g.loadingGroup = engine::newGroup(g.root.get());
    g.loadingGroup->name = "loadingGroup";
    return g;
}

}  // namespace client
