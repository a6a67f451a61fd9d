// Stand-ins for the parts of the alliance scene that are not built yet: each logs its
// call and shows nothing. Each goes when its module lands.
#include "client/scene/map/allianceView.hpp"

#include <string>

#include "client/ui/functions.hpp"

namespace client {

namespace {

void notBuilt(const char* name) { ui::print(std::string("alliance: ") + name + " is not built yet"); }

}  // namespace

// The boss raid.
void AllianceView::bossListView() { notBuilt("bossListView"); }

}  // namespace client
