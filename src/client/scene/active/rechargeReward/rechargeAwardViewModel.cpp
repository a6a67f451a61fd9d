/*
 * Keeps the recharge amounts and claimed tiers that the enter reply brings, and derives from them
 * which tiers can be claimed. mappingEnter fills the state, the two claim requests append to it
 * after a success, and the red dot and tier queries read it on each call, so nothing derived is
 * cached. The tier tables come from the server data and are walked in row order, with positions
 * counted from 1.
 */
#include "client/scene/active/rechargeReward/rechargeAwardViewModel.hpp"

#include <algorithm>

#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Elements that do not convert to a number are dropped, so the result can be shorter than the
// input.
std::vector<double> numbers(const json& list) {
    std::vector<double> out;
    for (const json& v : loose::list(list))
        if (auto n = loose::toNumber(v)) out.push_back(*n);
    return out;
}

// Without server data this gives the shared empty table, so the loops below run zero times and
// need no null check.
const cfg::Table& tiers(const ServerData* server, const char* table) {
    return server ? loose::list(server->table(table)) : cfg::Table::emptyList();
}

}  // namespace

void RechargeAwardViewModel::reqEnter(std::function<void(const json&)> done) { sendEnter(kEnterCmd, std::move(done)); }

// Both claimed lists are replaced whole, so tiers appended by claims since the last enter give way
// to the server's list and are not doubled.
void RechargeAwardViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    d.rechargeRebateData = Rebate{loose::numAt(info, 1), numbers(loose::at(info, 2))};
    const json& day = loose::get(reply, "day");
    d.rechargeRMB = loose::numAt(day, 1);
    d.rechargeLevel = numbers(loose::at(day, 2));
}

void RechargeAwardViewModel::reqRechargeAward(double rmb, std::function<void(const json&)> onDone) {
    UserModel* user = src.user;
    send(
        kDayAwardCmd, {{"rmb", rmb}},
        [user](const json& reply) {
            if (user) user->award(loose::get(reply, "reward"));
        },
        [this, rmb, onDone = std::move(onDone)](const json& reply) {
            // Recorded before onDone runs, so a page that redraws in its callback already sees
            // this tier as claimed.
            d.rechargeLevel.push_back(rmb);
            if (onDone) onDone(reply);
        });
}

void RechargeAwardViewModel::reqRechargeRebateGetAward(double rmb, std::function<void(const json&)> onDone) {
    UserModel* user = src.user;
    send(
        kRebateAwardCmd, {{"rmb", rmb}},
        [user](const json& reply) {
            const json& reward = loose::get(reply, "reward");
            // award takes a list of records, while this reply holds a single record that is itself
            // an array, hence the extra wrapping. Anything but an array is skipped.
            if (user && reward.is_array()) user->award(json::array({reward}));
        },
        [this, rmb, onDone = std::move(onDone)](const json& reply) {
            d.rechargeRebateData.claimed.push_back(rmb);
            if (onDone) onDone(reply);
        });
}

bool RechargeAwardViewModel::checkDayRechargeOpen() const { return time().anyOpen(kDayRechargeFamily); }

bool RechargeAwardViewModel::checkRechargeRebateOpen() const { return time().anyOpen(kRebateFamily); }

bool RechargeAwardViewModel::getIsOpen() const { return checkRechargeRebateOpen() || checkDayRechargeOpen(); }

bool RechargeAwardViewModel::claimable(double rmb, double amount, const std::vector<double>& claimed) {
    // An amount equal to the tier counts as reached. With 100 topped up and 30 claimed, tier 30 is
    // false, 100 is true and 300 is false.
    return rmb <= amount && std::find(claimed.begin(), claimed.end(), rmb) == claimed.end();
}

bool RechargeAwardViewModel::isAddRed() const {
    const Rebate& r = d.rechargeRebateData;
    for (const json& row : tiers(src.server, "activityRecharge"))
        if (auto rmb = loose::toNumber(loose::get(row, "RMB")); rmb && claimable(*rmb, r.total, r.claimed)) return true;
    return false;
}

bool RechargeAwardViewModel::isAddRedEvery() const {
    for (const json& row : tiers(src.server, "activityDayRecharge"))
        if (auto rmb = loose::toNumber(loose::get(row, "RMB")); rmb && claimable(*rmb, d.rechargeRMB, d.rechargeLevel))
            return true;
    return false;
}

std::vector<size_t> RechargeAwardViewModel::getOpenActiveIndexs() const {
    std::vector<size_t> out;
    const bool running = checkDayRechargeOpen();
    const cfg::Table& rows = tiers(src.server, "activityDayRecharge");
    // Positions come out ascending. If only rows 1 and 3 of three are `isDaily`, the result is {1,
    // 3} while the event is closed and {1, 2, 3} while it runs.
    for (size_t i = 0; i < rows.size(); ++i)
        if (running || loose::isTrue(loose::get(rows[i], "isDaily"))) out.push_back(i + 1);
    return out;
}

bool RechargeAwardViewModel::getIsPreAward(size_t position) const {
    // Also catches 0, so the unsigned position - 1 below cannot wrap. Position 3 looks up row 2's
    // RMB among the claimed tiers.
    if (position <= 1) return true;
    const auto rmb = loose::toNumber(loose::get(loose::at(tiers(src.server, "activityDayRecharge"), position - 1), "RMB"));
    return rmb && std::find(d.rechargeLevel.begin(), d.rechargeLevel.end(), *rmb) != d.rechargeLevel.end();
}

size_t RechargeAwardViewModel::isHadNextLevel(size_t position) const {
    // 0 can mean "none" because positions start at 1. With 8 rows, 7 gives 8 and 8 gives 0.
    return position + 1 <= tiers(src.server, "activityDayRecharge").size() ? position + 1 : 0;
}

std::string RechargeAwardViewModel::getDateStr(double start, double end) const {
    return time().monthDayRange(start, end);
}

}  // namespace client
