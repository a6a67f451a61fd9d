/*
 * Keeps the player's progress and claimed goals per goal type and decides from them what is
 * claimed and what earns a red dot. mappingEnter fills the map from the enter reply, and a
 * successful claim appends to it, so the views can ask again without another enter request. The
 * ladders of goals come from the `activeLimit` table and the open periods from ActiveTime; neither
 * is stored here.
 */
#include "client/scene/active/goalTiers/limitAwardViewModel.hpp"

#include <algorithm>

#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

void LimitAwardViewModel::reqEnter(std::function<void(const json&)> done) { sendEnter(kEnterCmd, std::move(done)); }

void LimitAwardViewModel::mappingEnter(const json& reply) {
    for (const json& row : loose::list(loose::get(reply, "info"))) {
        const auto type = loose::toNumber(loose::at(row, 1));
        // A row without a numeric goal type has no key to be stored under.
        if (!type) continue;
        Progress p;
        p.value = loose::numAt(row, 2);
        for (const json& g : loose::list(loose::at(row, 3)))
            if (auto v = loose::toNumber(g)) p.claimed.push_back(*v);
        // Replaces the whole entry of that type: the row [3, 500, [100, 300]] gives type 3 the
        // value 500 with 100 and 300 claimed. Types the reply does not list keep what they had.
        d.limit[static_cast<int64_t>(*type)] = std::move(p);
    }
}

void LimitAwardViewModel::reqGetLimitRank(int64_t limitType, std::function<void(const json&)> callback) {
    send(kRankCmd, {{"limitType", limitType}}, nullptr, [this, callback = std::move(callback)](const json& reply) {
        // Both lists are stored before the callback runs, because the ranking popup opened from it
        // reads them from `d`.
        d.limitRank = loose::list(loose::get(reply, "rank"));
        d.limitInfo = loose::list(loose::get(reply, "info"));
        if (callback) callback(reply);
    });
}

void LimitAwardViewModel::reqGetLimitAward(int64_t limitType, double goal, std::function<void(const json&)> callback) {
    UserModel* user = src.user;
    send(
        kAwardCmd, {{"limitType", limitType}, {"goal", goal}},
        [user](const json& reply) {
            if (user) user->award(loose::get(reply, "reward"));
        },
        [this, limitType, goal, callback = std::move(callback)](const json& reply) {
            // Appended before the callback, so a view that asks for the claimed state or the red
            // dot from there sees the new claim. The entry is created when the type had none.
            d.limit[limitType].claimed.push_back(goal);
            if (callback) callback(loose::get(reply, "reward"));
        });
}

std::vector<json> LimitAwardViewModel::getOpenAcctive() const { return time().openRows(kGoalTierFamily); }

bool LimitAwardViewModel::getIsOpen() const { return time().anyOpen(kGoalTierFamily); }

json LimitAwardViewModel::getLimitActiveConfig(int64_t limitType) const {
    return firstRow("activeLimit", "acitveType", limitType);
}

LimitAwardViewModel::Progress LimitAwardViewModel::progressOf(int64_t limitType) const {
    auto it = d.limit.find(limitType);
    // Returned by value and without adding an entry, so the call can stay const.
    return it == d.limit.end() ? Progress{} : it->second;
}

bool LimitAwardViewModel::isClaimed(const Progress& p, double goal) {
    // Exact comparison of doubles: the goal sent and stored by a claim is the table's own number,
    // not a computed one.
    return std::find(p.claimed.begin(), p.claimed.end(), goal) != p.claimed.end();
}

bool LimitAwardViewModel::getIsGetAward(int64_t limitType, size_t tier) const {
    // The ladder of the row of that goal type, wherever the row stands in the table.
    const json cfg = getLimitActiveConfig(limitType);
    const auto goal = loose::toNumber(loose::get(loose::at(loose::get(cfg, "reward"), tier), "goal"));
    return goal && isClaimed(progressOf(limitType), *goal);
}

bool LimitAwardViewModel::getRed(const json& row) {
    const int64_t type = loose::integer(loose::get(row, "smallType"));
    const json cfg = getLimitActiveConfig(type);
    // A reference into the map, so a missing type gets its default entry here; this is why the
    // method is not const.
    const Progress& p = d.limit.try_emplace(type).first->second;
    for (const json& tier : loose::list(loose::get(cfg, "reward"))) {
        const double goal = loose::num(tier, "goal", 0);
        // The first unclaimed tier alone decides. With goals 100, 300, 500 and progress 350,
        // having claimed 100 gives true because 300 is reached; having claimed 100 and 300 gives
        // false because 500 is not.
        if (!isClaimed(p, goal)) return goal <= p.value;
    }
    return false;
}

std::string LimitAwardViewModel::getLimitActiveDate(const json& row) const {
    const auto start = ActiveTime::timeOf(row, "aStart"), end = ActiveTime::timeOf(row, "aEnd");
    if (!start || !end) return {};
    return time().monthDayRange(*start, *end);
}

}  // namespace client
