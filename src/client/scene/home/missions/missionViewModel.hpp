#pragma once
// The daily missions' view model: the mission states of "070100" over the `mission`
// table, the day's activity and the chests claimed; the mission claim "070101" and the
// chest claim "070102", after each of which red-dot flag 8 goes out when no mission is
// left to claim.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/mappedTable.hpp"
#include "client/scene/viewModel.hpp"

namespace client {

struct NetCaller;
class UserModel;
class ServerData;
class Context;

class MissionViewModel : public ViewModel, public std::enable_shared_from_this<MissionViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kEnterCmd = "070100";
    static constexpr const char* kMissionCmd = "070101";
    static constexpr const char* kActiveCmd = "070102";
    static constexpr size_t kRedDot = 8;
    // The activity award shown after a mission's rewards: resource 7, display only.
    static json activeAward(double points) { return json::array({1, 7, 0, points}); }

    struct MissionState {
        int64_t missionID = 0;
        double progress = 0;
        int64_t claimed = 0;
    };
    enum class State { Claimable, Open, Claimed };

    MissionViewModel(NetCaller& net, UserModel& user, const ServerData& server)
        : net_(net), user_(user), server_(server) {}
    explicit MissionViewModel(Context& c);

    struct Data {
        std::map<int64_t, MissionState> mission;  // by missionID
        double curActive = 0;
        std::set<double> active;  // goals of the chests claimed
    } d;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    // The configuration rows (`mission` and `missionActive`).
    const cfg::Table& missions() const;
    const cfg::Table& chests() const;
    // The row and state of a mission position (from 1); a row missing from the table is null.
    const json& missionRow(size_t pos) const;
    MissionState state(size_t pos) const;
    State stateOf(size_t pos) const;

    struct SortedIndex {
        std::vector<size_t> all;        // claimable, open, claimed; each in row order
        std::vector<size_t> claimable;  // claimable alone
    };
    SortedIndex getSortMissionIndex() const;
    bool missionIsGet() const;
    // Kind 1 and 2 awards as name + "+" + count, others empty pieces, joined by "、".
    std::string getAwardToStr(const json& awards) const;
    // "活跃点+<points>、" + the award text when the mission gives points, else the award text.
    std::string rewardText(size_t pos) const;

    // On the reply: points and awards credited, the mission claimed, the red-dot test, done.
    void reqGetMissionAward(int64_t missionID, std::function<void(const json& reply)> done);
    // On the reply: the chest claimed, its awards credited, the red-dot test, done(awards).
    void reqGetActiveAward(double goal, std::function<void(const json& awards)> done);

private:
    void redDotTest();
    NetCaller& net_;
    UserModel& user_;
    const ServerData& server_;
};

// The activity bar's fill in percent of its width: chests by goal (rising) at positions
// along the bar; between the reached chest and the next one in proportion, the bar's end
// past the last-but-one; a span of equal goals stays at the reached chest.
double activeBarFill(const std::vector<double>& goals, const std::vector<double>& positions, double barWidth,
                     double curActive);

}  // namespace client
