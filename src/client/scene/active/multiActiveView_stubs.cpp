// Stand-ins for the scene's pages that are not built yet: each logs its call. Delete a
// stand-in when its page is built; the file goes with the last one.
#include "client/scene/active/multiActiveView.hpp"

namespace client {

engine::GroupPtr MultiActiveView::createMainView(int64_t activeID) {
    c_.engine.log.line("multiActiveView.createMainView " + std::to_string(activeID));
    return nullptr;
}

engine::GroupPtr MultiActiveView::activeView(const json& params) {
    c_.engine.log.line("multiActiveView.activeView " + params.dump());
    return nullptr;
}

}  // namespace client
