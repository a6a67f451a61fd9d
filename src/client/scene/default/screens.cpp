// The screens of the account and server entry: one line per screen.
#include "client/scene/default/login/loginView.hpp"
#include "client/scene/default/serverArea/routeView.hpp"
#include "client/scene/default/serverArea/routeViewModel.hpp"
#include "client/scene/default/story/storyView.hpp"
#include "client/scene/screens.hpp"

namespace client {

void registerDefaultScreens(Context& c) {
    registerScreen<LoginView>(c, "default.loginView");
    registerScreen<RouteView, RouteViewModel>(c, "default.routeView");
    registerScreen<StoryView>(c, "default.storyView");
}

}  // namespace client
