// The screens of the city map and its buildings: one line per screen.
#include "client/scene/placeholderView.hpp"
#include "client/scene/screens.hpp"

namespace client {

void registerMapScreens(Context& c) {
    // Screens the home screen opens that are not built yet.
    for (const char* name : {"map.mapView", "map.archiveView"}) registerPlaceholder(c, name);
}

}  // namespace client
