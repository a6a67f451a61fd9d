#pragma once
// The event models the residence's icon strip asks: which events run, their red dots, the
// welfare hall's offer, and the boss events with their entry request. Each is the view
// model of its event screen; the rank-growth, goal-tier, recharge-reward and recruiting
// models have modules of their own, gathered here.
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/active/activeModel.hpp"
#include "client/scene/active/atlistRankViewModel.hpp"
#include "client/scene/active/limitAwardViewModel.hpp"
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

// scene.active.multiActiveViewModel: the boss events.
class MultiActiveViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    static constexpr int64_t kFamily = kBossFamily;
    static constexpr const char* kEnterCmd = "091300";
    std::vector<nlohmann::json> getAllOpenActive() const;
    bool getIsOpen(int64_t activeID) const;
    // The `allpowerful` row of the event; null when there is none.
    nlohmann::json getMultiActiveConfig(int64_t activeID) const;
    void reqPowerfulEnter(const nlohmann::json& params, std::function<void(const nlohmann::json& reply)> callback);
};

}  // namespace client
