#include "client/scene/sharedModels.hpp"

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/activeModels.hpp"
#include "client/scene/home/courtyard/homeViewModel.hpp"
#include "client/tools/timelib.hpp"

namespace client {

namespace {

std::function<NetCaller*()> transport(Context& c, NetCaller* net) {
    Context* cp = &c;
    return [cp, net]() -> NetCaller* { return net ? net : cp->gNet.get(); };
}

}  // namespace

void registerHomeModels(Context& c, NetCaller* net) {
    if (!c.gFunc) return;
    Context* cp = &c;
    c.gFunc->registerModel("home.homeView", [cp, n = transport(c, net)]() -> ViewModelPtr {
        NetCaller* caller = n();
        if (!caller || !cp->userModel) return nullptr;
        return std::make_shared<HomeViewModel>(*caller, *cp->userModel, [cp](const std::string& line) {
            if (cp->gDebug) cp->gDebug->print(line);
        });
    });
}

void registerActiveModels(Context& c, NetCaller* net) {
    if (!c.gFunc) return;
    Context* cp = &c;
    auto sources = [cp, n = transport(c, net)] {
        ActiveSources s;
        s.server = cp->serverData.get();
        s.user = cp->userModel.get();
        s.net = n();
        s.time = cp->timelib.get();
        return s;
    };
    c.gFunc->registerModel("active.rechargeAwardView", [sources] { return std::make_shared<RechargeAwardViewModel>(sources()); });
    c.gFunc->registerModel("active.atlistRankView", [sources] { return std::make_shared<AtlistRankViewModel>(sources()); });
    c.gFunc->registerModel("active.limitAwardView", [sources] { return std::make_shared<LimitAwardViewModel>(sources()); });
    c.gFunc->registerModel("active.recruitingView", [sources] { return std::make_shared<RecruitingViewModel>(sources()); });
    c.gFunc->registerModel("active.activeView", [sources, cp] { return std::make_shared<ActiveViewModel>(sources(), cp); });
    c.gFunc->registerModel("active.multiActiveView", [cp, sources] {
        auto m = std::make_shared<MultiActiveViewModel>(sources());
        m->toast = [cp](const std::string& text) {
            if (cp->gUI) cp->gUI->toast(text);
        };
        return m;
    });
}

}  // namespace client
