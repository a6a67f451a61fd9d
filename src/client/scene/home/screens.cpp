// The screens of the home screen and the household: one line per screen.
#include "client/scene/home/homeView.hpp"
#include "client/scene/screens.hpp"
#include "client/scene/sharedModels.hpp"

namespace client {

void registerHomeScreens(Context& c) {
    // The models the shared interface asks before these screens exist.
    registerHomeModels(c);
    registerScreen<HomeView>(c, "home.homeView");
}

}  // namespace client
