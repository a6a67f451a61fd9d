#pragma once
// The residence's view model; so far the main-quest pieces the banner uses.
#include <functional>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

struct NetCaller;
class UserModel;

class HomeViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kMainMissionCmd = "070200";

    HomeViewModel(NetCaller& net, UserModel& user) : net_(net), user_(user) {}

    // 1 for the target pairs {2, 11}, {2, 12} and {2, 29}; else 0.
    static int isLight(const json& pair);
    // Claims the current main quest: applies its awards, stores the next record and calls
    // back with true when one of the awards unlocked a servant (kind 3, sub 17).
    void reqMainMission(std::function<void(bool unlockedServant)> callback);

private:
    NetCaller& net_;
    UserModel& user_;
};

}  // namespace client
