// The screens of the home screen and the household: one line per screen.
#include "client/scene/home/homeView.hpp"
#include "client/scene/screens.hpp"

namespace client {

void registerHomeScreens(Context& c) {
    registerScreen<HomeView>(c, "home.homeView");
}

}  // namespace client
