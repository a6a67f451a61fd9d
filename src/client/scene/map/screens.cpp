// The screens of the city map and its buildings: one line per screen.
#include "client/scene/screens.hpp"

namespace client {

void registerMapScreens(Context& c) {
    (void)c;
}

}  // namespace client
