// The screens of the events, welfare, shop and top-up: one line per screen.
#include "client/scene/screens.hpp"

namespace client {

void registerActiveScreens(Context& c) {
    (void)c;
}

}  // namespace client
