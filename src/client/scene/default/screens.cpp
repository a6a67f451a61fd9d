// The screens of the account and server entry: one line per screen.
#include "client/scene/default/loginView.hpp"
#include "client/scene/default/routeView.hpp"
#include "client/scene/default/routeViewModel.hpp"
#include "client/scene/default/storyView.hpp"
#include "client/scene/screens.hpp"

namespace client {

void registerDefaultScreens(Context& c) {
    registerScreen<LoginView>(c, "default.loginView");
    registerScreen<RouteView, RouteViewModel>(c, "default.routeView");
    registerScreen<StoryView>(c, "default.storyView");
}

}  // namespace client
