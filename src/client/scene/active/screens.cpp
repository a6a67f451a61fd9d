// The screens of the events, welfare, shop and top-up: one line per screen.
#include "client/scene/active/welfare/activeView_welfare.hpp"
#include "client/scene/active/rankGrowth/atlistRankView.hpp"
#include "client/scene/active/goalTiers/limitAwardView.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/scene/active/rechargeReward/rechargeAwardView.hpp"
#include "client/scene/active/recruiting/recruitingView.hpp"
#include "client/scene/screens.hpp"
#include "client/scene/sharedModels.hpp"

namespace client {

void registerActiveScreens(Context& c) {
    // The models the shared interface asks before these screens exist.
    registerActiveModels(c);
    // Their models are those registered above.
    registerScreen<RechargeAwardView>(c, "active.rechargeAwardView");
    registerScreen<RecruitingView>(c, "active.recruitingView");
    registerScreen<AtlistRankView>(c, AtlistRankView::kName);
    registerScreen<LimitAwardView>(c, LimitAwardView::kName);
    registerScreen<WelfareView>(c, WelfareView::kName);
    registerScreen<MultiActiveView>(c, MultiActiveView::kName);
}

}  // namespace client
