// The screens of the city map and its buildings: one line per screen.
#include "client/scene/map/archiveView.hpp"
#include "client/scene/map/fightViewModel.hpp"
#include "client/scene/placeholderView.hpp"
#include "client/scene/screens.hpp"

namespace client {

void registerMapScreens(Context& c) {
    // Screens the home screen opens that are not built yet.
    for (const char* name : {"map.mapView"}) registerPlaceholder(c, name);
    registerScreen<ArchiveView, ArchiveViewModel>(c, "map.archiveView");
    // The campaign's model; its screens are not built yet.
    registerFightViewModel(c);
    registerPlaceholder(c, FightViewModel::kScene);
}

}  // namespace client
