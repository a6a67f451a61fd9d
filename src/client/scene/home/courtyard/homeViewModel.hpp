#pragma once
// The home screen's view model: the enter request "030100", which fills the red-dot flags,
// the salary flag, the claimed VIP tiers and the main-quest record of the run and unlocks
// the wives it names; the courtyard's speech bubbles; the main-quest claim "070200".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

struct NetCaller;
class UserModel;

class HomeViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kEnterCmd = "030100";
    static constexpr const char* kMainMissionCmd = "070200";

    // Courtyard figures (2 is none).
    enum Figure : int { kButler = 1, kAdvisor = 3, kBeauty = 4, kMatchmaker = 5, kChildren = 6 };

    struct Chat {
        bool show = false;
        std::string text;
    };

    HomeViewModel(NetCaller& net, UserModel& user, std::function<void(const std::string&)> log = {})
        : net_(net), user_(user), log_(std::move(log)) {}

    bool hasReqEnter() const override { return true; }
    // Sends "030100"; on the reply maps it and calls back with the whole reply.
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    // The flags of the last enter reply: the very array of the run's red-dot flags, so a
    // refresh written into either is seen by both.
    const json& centerButtonTip() const;
    // The wives the last enter reply named that the record holds, in its order.
    const std::vector<int64_t>& unLockWives() const { return unLockWives_; }

    // Whether a figure shows its speech bubble, and with which text.
    Chat getIsNeedShowChat(int figure) const;

    // 1 for the target pairs {2, 11}, {2, 12} and {2, 29}; else 0.
    static int isLight(const json& pair);
    // Claims the current main quest: applies the awards of the record held now, stores the
    // next record and calls back with true when one of them unlocked a servant (kind 3, sub 17).
    void reqMainMission(std::function<void(bool unlockedServant)> callback);

    // Entry n (from 1) of a flags array; 0 when absent or not a number.
    static int64_t flag(const json& flags, size_t n);

private:
    NetCaller& net_;
    UserModel& user_;
    std::function<void(const std::string&)> log_;
    std::vector<int64_t> unLockWives_;
};

}  // namespace client
