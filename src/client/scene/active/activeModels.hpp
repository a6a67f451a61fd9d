#pragma once
// The event models the residence's icon strip asks: which events run, their red dots, the
// welfare hall's offer, and the boss events with their entry request. Each is the view
// model of its event screen, to be extended by that screen.
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

struct NetCaller;
class UserModel;
class ServerData;

// What the event models read: the configuration tables, the player record and game time.
struct ActiveSources {
    const ServerData* server = nullptr;
    UserModel* user = nullptr;
    NetCaller* net = nullptr;

    double now() const;
    // The time rows of one event family (activeType); empty when there are none.
    std::vector<nlohmann::json> rows(int64_t family) const;
    // A row is shown (aStart <= now <= iEnd), or running (aStart < now < aEnd).
    bool shown(const nlohmann::json& row) const;
    bool running(const nlohmann::json& row) const;
};

class ActiveModel : public ViewModel {
public:
    explicit ActiveModel(ActiveSources s) : src(s) {}
    ActiveSources src;
};

// scene.active.rechargeAwardViewModel: rebate (3) or daily recharge (5) running.
class RechargeAwardViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    bool getIsOpen() const;
};

// scene.active.atlistRankViewModel: rank growth (1) shown.
class AtlistRankViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    bool getIsOpen() const;
};

// scene.active.limitAwardViewModel: goal tiers (2) shown.
class LimitAwardViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    bool getIsOpen() const;
};

// scene.active.recruitingViewModel: the recruiting families 4, 6 and 7.
class RecruitingViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    // Remembers openType in data.
    bool getIsOpen(int64_t openType);
    // The event's servant is still locked and the player holds its first unlock cost.
    bool getIsAddRed(int64_t openType) const;
};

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
    static constexpr int64_t kFamily = 8;
    static constexpr const char* kEnterCmd = "091300";
    std::vector<nlohmann::json> getAllOpenActive() const;
    bool getIsOpen(int64_t activeID) const;
    // The `allpowerful` row of the event; null when there is none.
    nlohmann::json getMultiActiveConfig(int64_t activeID) const;
    void reqPowerfulEnter(const nlohmann::json& params, std::function<void(const nlohmann::json& reply)> callback);

private:
    // A reply that comes after the model is gone is not mapped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
