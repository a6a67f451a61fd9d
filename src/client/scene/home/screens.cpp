// The screens of the home screen and the household: one line per screen.
#include "client/gamelib/gNet.hpp"
#include "client/scene/home/affairs/affairsView.hpp"
#include "client/scene/home/children/childView.hpp"
#include "client/scene/home/children/childViewModel.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/home/mail/mailView.hpp"
#include "client/scene/home/marriage/marriageView.hpp"
#include "client/scene/home/missions/missionView.hpp"
#include "client/scene/home/production/producingView.hpp"
#include "client/scene/home/bag/propsView.hpp"
#include "client/scene/home/topUp/rechargeView.hpp"
#include "client/scene/home/servants/servantView.hpp"
#include "client/scene/home/shop/shopView.hpp"
#include "client/scene/home/profile/userView.hpp"
#include "client/scene/home/wives/wifeView.hpp"
#include "client/scene/screens.hpp"
#include "client/scene/sharedModels.hpp"

namespace client {

// Ties each screen's name to its view type and, where one is given, its view model type. Other
// code opens screens by these strings: the servant screen's close button asks gotoScene() for
// "home.homeView", so a renamed screen needs its callers changed too.
void registerHomeScreens(Context& c) {
    // The models the shared interface asks before these screens exist.
    registerHomeModels(c);
    // The child screen's model is registered by its own function, which also takes the network
    // object. That is why ChildView is registered below with its view type alone.
    registerChildViewModel(*c.gFunc, c, *c.gNet);
    registerScreen<HomeView>(c, "home.homeView");
    registerScreen<UserView, UserViewModel>(c, "home.userView");
    registerScreen<ProducingView, ProducingViewModel>(c, "home.producingView");
    registerScreen<AffairsView, AffairsViewModel>(c, "home.affairsView");
    registerScreen<RechargeView, RechargeViewModel>(c, "home.rechargeView");
    registerScreen<ShopView, ShopViewModel>(c, "home.shopView");
    registerScreen<MailView, MailViewModel>(c, "home.mailView");
    registerScreen<MissionView, MissionViewModel>(c, "home.missionView");
    registerScreen<WifeView, WifeViewModel>(c, "home.wifeView");
    registerScreen<ChildView>(c, "home.childView");
    // ServantView asks GFunc for its model by name when it is constructed, and makes a
    // ServantViewModel itself if it gets none or one of another type.
    registerScreen<ServantView, ServantViewModel>(c, "home.servantView");
    registerScreen<PropsView, PropsViewModel>(c, "home.propsView");
    registerScreen<MarriageView, MarriageViewModel>(c, "home.marriageView");
}

}  // namespace client
