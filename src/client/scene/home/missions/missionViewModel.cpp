/*
 * Holds the day's mission progress and claims in `d` and answers queries about them by row
 * position. mappingEnter rebuilds `d` from the enter reply, the two claim requests then change it
 * in place, and the queries work out their answers anew from `d` and the tables, so no sorted list
 * has to be kept in step. Positions count from 1 in table order while `d.mission` is keyed by
 * missionID; state() links the two.
 */
#include "client/scene/home/missions/missionViewModel.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/enterRequest.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

MissionViewModel::MissionViewModel(Context& c) : MissionViewModel(*c.gNet, *c.userModel, *c.serverData) {}

const cfg::Table& MissionViewModel::missions() const { return loose::list(server_.table("mission")); }
const cfg::Table& MissionViewModel::chests() const { return loose::list(server_.table("missionActive")); }

const json& MissionViewModel::missionRow(size_t pos) const { return loose::at(missions(), pos); }

void MissionViewModel::reqEnter(std::function<void(const json&)> done) {
    sendEnter(net_, *this, weak_from_this().lock(), kEnterCmd, user_.data.guid, std::move(done));
}

// Works in two passes: table rows first get their starting progress, unclaimed, then the reply's
// entries replace whole records by ID. A mission the reply leaves out thus keeps its `initGoal`.
void MissionViewModel::mappingEnter(const json& reply) {
    d = {};
    const cfg::Table& rows = missions();
    for (size_t pos = 1; pos <= rows.size(); ++pos) {
        const json& row = rows[pos - 1];
        // A row without a missionID goes by its position; state() uses the same fallback, and the
        // two must agree or the lookup misses.
        const int64_t id = loose::integer(loose::get(row, "missionID"), static_cast<int64_t>(pos));
        d.mission[id] = {id, loose::num(row, "initGoal", 0), 0};
    }
    for (const json& m : loose::list(loose::get(reply, "mission"))) {
        const int64_t id = loose::intAt(m, 1);
        d.mission[id] = {id, loose::numAt(m, 2), loose::intAt(m, 3)};
    }
    const json& active = loose::get(reply, "active");
    d.curActive = loose::numAt(active, 1);
    for (const json& goal : loose::list(loose::at(active, 2))) d.active.insert(loose::num(goal));
}

MissionViewModel::MissionState MissionViewModel::state(size_t pos) const {
    const int64_t id = loose::integer(loose::get(missionRow(pos), "missionID"), static_cast<int64_t>(pos));
    auto it = d.mission.find(id);
    return it == d.mission.end() ? MissionState{id, 0, 0} : it->second;
}

// The claimed mark is tested first, since a claimed mission may still meet its goal and would read
// as claimable again. With goal 5, progress 4 is Open and 5 is Claimable.
MissionViewModel::State MissionViewModel::stateOf(size_t pos) const {
    const MissionState s = state(pos);
    if (s.claimed == 1) return State::Claimed;
    return s.progress >= loose::num(missionRow(pos), "goal", 0) ? State::Claimable : State::Open;
}

// Filters once per state, which keeps table order inside each group. States Open, Claimable,
// Claimed, Claimable give all = {2, 4, 1, 3} and claimable = {2, 4}.
MissionViewModel::SortedIndex MissionViewModel::getSortMissionIndex() const {
    SortedIndex out;
    const size_t n = missions().size();
    for (State want : {State::Claimable, State::Open, State::Claimed})
        for (size_t pos = 1; pos <= n; ++pos)
            if (stateOf(pos) == want) out.all.push_back(pos);
    for (size_t pos = 1; pos <= n; ++pos)
        if (stateOf(pos) == State::Claimable) out.claimable.push_back(pos);
    return out;
}

// True when nothing is waiting to be claimed; redDotTest relies on that sense.
bool MissionViewModel::missionIsGet() const { return getSortMissionIndex().claimable.empty(); }

std::string MissionViewModel::getAwardToStr(const json& awards) const {
    std::string out;
    bool first = true;
    for (const json& a : loose::list(awards)) {
        if (!first) out += "、";
        first = false;
        const int64_t kind = loose::intAt(a, 1);
        if (kind == 1 || kind == 2) out += user_.getFormatName(a) + "+" + numText(loose::numAt(a, 4));
    }
    return out;
}

std::string MissionViewModel::rewardText(size_t pos) const {
    const json& row = missionRow(pos);
    const double points = loose::num(row, "acitvePoint", 0);
    const std::string awards = getAwardToStr(loose::get(row, "rewardFormat"));
    if (points != 0) return "活跃点+" + numText(points) + "、" + awards;
    return awards;
}

// Clears the flag but never raises it. The size test keeps index 7 inside the array.
void MissionViewModel::redDotTest() {
    json& flags = user_.sceneData.isAddRed;
    if (missionIsGet() && flags.is_array() && flags.size() >= kRedDot) flags[kRedDot - 1] = 0;
}

void MissionViewModel::reqGetMissionAward(int64_t missionID, std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kMissionCmd}, {"guid", user_.data.guid}, {"missionID", missionID}};
    // Holding `self` keeps a shared model alive as long as the handler exists, because the handler
    // writes through `this`.
    r.ackFunc = [this, self = weak_from_this().lock(), missionID, done = std::move(done)](const json& reply) {
        (void)self;
        const json& info = loose::get(reply, "info");
        d.curActive += loose::numAt(info, 1);
        user_.award(loose::list(loose::at(info, 2)));
        // The mark has to be set before redDotTest, which looks for claimable missions in `d`;
        // otherwise the mission just claimed could still count as waiting.
        auto it = d.mission.find(missionID);
        if (it != d.mission.end())
            it->second.claimed = 1;
        else
            d.mission[missionID] = {missionID, 0, 1};
        redDotTest();
        if (done) done(reply);
    };
    net_.call(std::move(r));
}

void MissionViewModel::reqGetActiveAward(double goal, std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kActiveCmd}, {"guid", user_.data.guid}, {"goal", goal}};
    r.ackFunc = [this, self = weak_from_this().lock(), goal, done = std::move(done)](const json& reply) {
        (void)self;
        const json awards = loose::list(loose::get(reply, "info"));
        d.active.insert(goal);
        user_.award(awards);
        redDotTest();
        if (done) done(awards);
    };
    net_.call(std::move(r));
}

// Counts the chests reached, then interpolates from the last one reached to the next. With goals
// {20, 40, 60}, positions {100, 200, 300} and width 400, activity 30 lies halfway from 100 to 200:
// 150, or 37.5 percent.
double activeBarFill(const std::vector<double>& goals, const std::vector<double>& positions, double barWidth,
                     double curActive) {
    const size_t count = std::min(goals.size(), positions.size());
    if (count == 0 || barWidth <= 0) return 0;
    size_t n = 0;
    while (n < count && goals[n] <= curActive) ++n;
    if (n >= count) return 100;
    const double g0 = n == 0 ? 0 : goals[n - 1];
    const double x0 = n == 0 ? 0 : positions[n - 1];
    const double g1 = goals[n];
    // The last stretch runs to the bar's end, not to the last chest's position: in the same
    // example activity 50 gives 200 + 200 * 10 / 20 = 300, or 75 percent.
    const double x1 = n + 1 >= count ? barWidth : positions[n];
    const double span = g1 - g0;
    const double pos = span > 0 ? x0 + (x1 - x0) * (curActive - g0) / span : x0;
    return std::clamp(pos / barWidth * 100, 0.0, 100.0);
}

}  // namespace client
