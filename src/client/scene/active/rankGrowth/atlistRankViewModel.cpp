/*
 * Keeps the player's rank and claim state per rank type in d and answers questions by joining them
 * with the event's time rows and ladder tables. The enter reply replaces all states, a top-list
 * reply updates just the rank of its type, and a successful claim updates just the state. The
 * ladder tests read these stored values, so their answers change with each of those replies.
 */
#include "client/scene/active/rankGrowth/atlistRankViewModel.hpp"

#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

void AtlistRankViewModel::reqEnter(std::function<void(const json&)> done) { sendEnter(kEnterCmd, std::move(done)); }

void AtlistRankViewModel::mappingEnter(const json& reply) {
    d.atListinfo.clear();
    for (const json& row : loose::list(loose::get(reply, "info"))) {
        // Reply rows are read by position, counted from 1: [5, 12, 2] stores rank 12 and state 2
        // under type 5. A row whose type is not a number is skipped, and a repeated type keeps its
        // last row.
        const auto type = loose::toNumber(loose::at(row, 1));
        if (!type) continue;
        d.atListinfo[static_cast<int64_t>(*type)] = RankState{loose::at(row, 2), loose::intAt(row, 3)};
    }
}

void AtlistRankViewModel::reqTopList(const char* cmd, int64_t rankType, std::function<void(const json&)> callback) {
    send(cmd, {{"rankType", rankType}}, nullptr, [this, rankType, callback = std::move(callback)](const json& reply) {
        // Cleared when the reply arrives, not when the request is sent, so the former list stays
        // readable until then.
        d.tPlayerData.clear();
        for (const json& r : loose::list(loose::get(reply, "rank")))
            d.tPlayerData.push_back(RankRow{loose::textAt(r, 1), loose::at(r, 3)});
        const json& info = loose::get(reply, "info");
        d.tMyData = MyPlace{loose::at(info, 1), loose::at(info, 2), loose::textAt(info, 3)};
        // Only the rank is written. A type seen for the first time gets an entry in the unclaimed
        // state; a known one keeps its state.
        d.atListinfo[rankType].rank = d.tMyData.rank;
        if (callback) callback(reply);
    });
}

void AtlistRankViewModel::reqPlayerData(int64_t rankType, std::function<void(const json&)> callback) {
    reqTopList(kPlayerRankCmd, rankType, std::move(callback));
}

void AtlistRankViewModel::reqAllianceRank(int64_t rankType, std::function<void(const json&)> callback) {
    reqTopList(kAllianceRankCmd, rankType, std::move(callback));
}

// Shared by both claims, which differ in command and in the state stored on success. Without a
// user record the reward is not applied, but the state still changes and the callback still runs.
void AtlistRankViewModel::reqClaim(const char* cmd, int64_t rankType, int64_t claimed,
                                   std::function<void(const json&)> callback, std::function<void()> failed) {
    UserModel* user = src.user;
    send(
        cmd, {{"rankType", rankType}},
        [user](const json& reply) {
            if (user) user->award(loose::get(reply, "reward"));
        },
        [this, rankType, claimed, callback = std::move(callback)](const json& reply) {
            d.atListinfo[rankType].state = claimed;
            if (callback) callback(loose::get(reply, "reward"));
        },
        std::move(failed));
}

void AtlistRankViewModel::reqGetAtListAward(int64_t rankType, std::function<void(const json&)> callback,
                                            std::function<void()> failed) {
    reqClaim(kAwardCmd, rankType, kClaimed, std::move(callback), std::move(failed));
}

void AtlistRankViewModel::reqAllianceAward(int64_t rankType, std::function<void(const json&)> callback,
                                           std::function<void()> failed) {
    // Type 5 has its own claimed value, 3. Storing 1 here would make checkInRank treat the
    // alliance as not yet settled.
    reqClaim(kAllianceAwardCmd, rankType, kAllianceClaimed, std::move(callback), std::move(failed));
}

std::vector<json> AtlistRankViewModel::getOpenAcctive() const { return time().openRows(kRankGrowthFamily); }

bool AtlistRankViewModel::getIsOpen() const { return time().anyOpen(kRankGrowthFamily); }

json AtlistRankViewModel::getRankActiveConfig(int64_t rankType) const {
    // A smallType that does not read as a number yields an empty optional, which equals no type,
    // so the row is passed over.
    for (json& r : time().rows(kRankGrowthFamily))
        if (loose::toNumber(loose::get(r, "smallType")) == static_cast<double>(rankType)) return std::move(r);
    return nullptr;
}

json AtlistRankViewModel::getRankActiveAwardConfig(int64_t rankType) const {
    return firstRow(rankType == kAllianceType ? "rankGrowth2" : "rankGrowth", "rankType", rankType);
}

int64_t AtlistRankViewModel::ladderDepth(int64_t rankType) const {
    // Held in a local because tiers refers into it. The last tier decides: with max values 1, 3
    // and 10 the depth is 10, so the tiers must be stored in ascending order.
    const json ladder = getRankActiveAwardConfig(rankType);
    const json& tiers = loose::list(loose::get(ladder, "rankDetail"));
    return tiers.empty() ? 0 : loose::integer(loose::get(tiers.back(), "max"));
}

AtlistRankViewModel::RankState AtlistRankViewModel::stateOf(int64_t rankType) const {
    // Looks up without inserting, so asking about an unknown type leaves the stored map unchanged.
    auto it = d.atListinfo.find(rankType);
    return it == d.atListinfo.end() ? RankState{} : it->second;
}

std::optional<double> AtlistRankViewModel::place(const json& rank) {
    // Null, booleans, arrays and objects count as no place; only numbers and strings are
    // converted.
    if (!rank.is_number() && !rank.is_string()) return std::nullopt;
    return loose::toNumber(rank);
}

bool AtlistRankViewModel::checkInRank(const json& rank, double maxPlace, int64_t rankType) const {
    const auto n = place(rank);
    // The limit itself is inside: with maxPlace 10, place 10 passes and 11 does not. A missing
    // place is never inside.
    const bool inside = n && *n <= maxPlace;
    if (rankType != kAllianceType) return inside;
    switch (stateOf(rankType).state) {
        case kAllianceSettled: return inside;
        case kAllianceClaimed: return true;
        default: return false;
    }
}

// A claimed type 5 still passes here, as its state is 3, not 1; refreshRed rules it out by also
// comparing the state.
bool AtlistRankViewModel::checkInRankByRankType(const json& rank, int64_t rankType) const {
    if (stateOf(rankType).state == kClaimed) return false;
    return checkInRank(rank, static_cast<double>(ladderDepth(rankType)), rankType);
}

// For type 5 with depth 10 and place 8, state 2 gives true and state 3 false. The other types go
// by their state alone.
bool AtlistRankViewModel::rankState(int64_t rankType) const {
    const RankState s = stateOf(rankType);
    if (rankType == kAllianceType)
        return s.state == kAllianceSettled && checkInRank(s.rank, static_cast<double>(ladderDepth(rankType)), rankType);
    return s.state == kUnclaimed;
}

}  // namespace client
