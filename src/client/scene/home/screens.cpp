// The screens of the home screen and the household: one line per screen.
#include "client/gamelib/gNet.hpp"
#include "client/scene/home/affairsView.hpp"
#include "client/scene/home/childView.hpp"
#include "client/scene/home/childViewModel.hpp"
#include "client/scene/home/homeView.hpp"
#include "client/scene/home/mailView.hpp"
#include "client/scene/home/marriageView.hpp"
#include "client/scene/home/missionView.hpp"
#include "client/scene/home/producingView.hpp"
#include "client/scene/home/propsView.hpp"
#include "client/scene/home/rechargeView.hpp"
#include "client/scene/home/servantView.hpp"
#include "client/scene/home/shopView.hpp"
#include "client/scene/home/userView.hpp"
#include "client/scene/home/wifeView.hpp"
#include "client/scene/screens.hpp"
#include "client/scene/sharedModels.hpp"

namespace client {

void registerHomeScreens(Context& c) {
    // The models the shared interface asks before these screens exist.
    registerHomeModels(c);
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
    registerScreen<ServantView, ServantViewModel>(c, "home.servantView");
    registerScreen<PropsView, PropsViewModel>(c, "home.propsView");
    registerScreen<MarriageView, MarriageViewModel>(c, "home.marriageView");
}

}  // namespace client
