#include "client/scene/sharedModels.hpp"

#include "client/modules.hpp"
#include "client/scene/active/activeModels.hpp"
#include "client/scene/home/homeViewModel.hpp"

namespace client {

void registerSharedViewModels(Context& c, NetCaller* net) {
    if (!c.gFunc) return;
    Context* cp = &c;
    auto transport = [cp, net]() -> NetCaller* { return net ? net : cp->gNet.get(); };
    auto sources = [cp, transport] {
        ActiveSources s;
        s.server = cp->serverData.get();
        s.user = cp->userModel.get();
        s.net = transport();
        return s;
    };
    c.gFunc->registerModel("home.homeView", [cp, transport]() -> ViewModelPtr {
        NetCaller* n = transport();
        if (!n || !cp->userModel) return nullptr;
        return std::make_shared<HomeViewModel>(*n, *cp->userModel);
    });
    c.gFunc->registerModel("active.rechargeAwardView", [sources] { return std::make_shared<RechargeAwardViewModel>(sources()); });
    c.gFunc->registerModel("active.atlistRankView", [sources] { return std::make_shared<AtlistRankViewModel>(sources()); });
    c.gFunc->registerModel("active.limitAwardView", [sources] { return std::make_shared<LimitAwardViewModel>(sources()); });
    c.gFunc->registerModel("active.recruitingView", [sources] { return std::make_shared<RecruitingViewModel>(sources()); });
    c.gFunc->registerModel("active.activeView", [sources] { return std::make_shared<ActiveViewModel>(sources()); });
    c.gFunc->registerModel("active.multiActiveView", [sources] { return std::make_shared<MultiActiveViewModel>(sources()); });
}

}  // namespace client
