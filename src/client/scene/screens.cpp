/*
 * Registers the screens of all four groups on one context, group by group.
 */
#include "client/scene/screens.hpp"

namespace client {

void registerScreens(Context& c) {
    registerDefaultScreens(c);
    registerHomeScreens(c);
    registerMapScreens(c);
    registerActiveScreens(c);
}

}  // namespace client
