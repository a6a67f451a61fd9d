#pragma once
// The event models the residence's icon strip asks: which events run, their red dots, the
// welfare hall's offer, and the boss events with their entry request. Each is the view
// model of its event screen; the rank-growth, goal-tier, recharge-reward, recruiting and
// boss-event models have modules of their own, gathered here.
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/active/activeModel.hpp"
#include "client/scene/active/atlistRankViewModel.hpp"
#include "client/scene/active/limitAwardViewModel.hpp"
#include "client/scene/active/multiActiveViewModel.hpp"
#include "client/scene/active/rechargeAwardViewModel.hpp"
#include "client/scene/active/recruitingViewModel.hpp"

namespace client {

// scene.active.activeViewModel: the welfare hall.
class ActiveViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    static constexpr int kFirstVipTier = 2, kLastVipTier = 8;
    // -1 first top-up open; 0 none; else the lowest VIP tier not claimed.
    int isOpenVipIcon() const;
    bool getVipAward(int64_t tier) const;
};

}  // namespace client
