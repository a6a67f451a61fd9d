// The screens of the home screen and the household: one line per screen.
#include "client/scene/home/homeView.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/scene/home/childViewModel.hpp"
#include "client/scene/home/servantViewModel.hpp"
#include "client/scene/screens.hpp"
#include "client/scene/sharedModels.hpp"

namespace client {

void registerHomeScreens(Context& c) {
    // The models the shared interface asks before these screens exist.
    registerHomeModels(c);
    registerServantViewModel(*c.gFunc, c);
    registerChildViewModel(*c.gFunc, c, *c.gNet);
    registerScreen<HomeView>(c, "home.homeView");
}

}  // namespace client
