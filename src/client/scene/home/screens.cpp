// The screens of the home screen and the household: one line per screen.
#include "client/scene/screens.hpp"

namespace client {

void registerHomeScreens(Context& c) {
    (void)c;
}

}  // namespace client
