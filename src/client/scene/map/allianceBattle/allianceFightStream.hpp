#pragma once
// The alliance battle worked out on the client from the two team records the server
// sends: the fight stream (one record per duel), each side's damage ranking and the
// outcome. A pure function of the records, the plan table and the position bonus; exact
// whole-number arithmetic, no random draws, so every client replays the same battle.
//
// Team record: [1] area, [2] allianceID, [3] name, [4] level, [5] member rows, [6] the
// leader's look. Member row: [1] userID, [2] position, [3] nickname, [4] servantID,
// [5] power, [6] plan {[1] planID, [2] -, [3] ambush servantID, [4] ambush power}.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace client::allianceFight {

// One entry of the plan table, by planID.
struct PlanEntry {
    std::string name;
    int64_t value = 0;   // percent of power (plans of type 1), else 0
    int64_t winNum = 5;  // streak limit: 5, plus the table value for plans of type 2
    std::string spriteName;
};
// Entry k - 1 is plan k; a planID outside the table reads as an empty entry.
using PlanConfig = std::vector<PlanEntry>;
const PlanEntry& planEntry(const PlanConfig& plans, int64_t planID);

// The position bonus in percent of a level and position; a missing entry counts as 0.
using BonusTable = std::function<int64_t(int64_t level, int64_t position)>;

// The plan record of a member: planID 0 when absent.
struct Plan {
    int64_t planID = 0;
    nlohmann::json second = nullptr;  // kept as sent, not read
    int64_t ambushServantID = 0;
    int64_t ambushPower = 0;
    static Plan from(const nlohmann::json& record);
    nlohmann::json toJson() const;
};

// A fighter as it stands just before a duel is decided.
struct Snapshot {
    int64_t userID = 0;
    std::string nickName;
    int64_t allianceLV = 0;
    int64_t positionID = 0;
    int64_t servantID = 0;
    Plan plan;
    int64_t initBlood = 0;  // raw power
    int64_t curBlood = 0;   // blood this duel starts with
    int64_t maxBlood = 0;   // blood at entry
    // The nine fields in order.
    nlohmann::json toJson() const;
};
using Duel = std::array<Snapshot, 2>;  // {side 1, side 2}

struct HurtRow {
    std::string name;
    int64_t killNum = 0;
    int64_t totalHurt = 0;
    int64_t userID = 0;
};

struct FightResult {
    std::vector<Duel> tFightStream;
    std::array<std::vector<HurtRow>, 2> tHurtRank;
    bool isLeftWin = false;
    bool ran = false;  // false: a side had no members and nothing was worked out
};

// Member rows of a team record (an empty list when absent); a row that is no list reads
// as a member of power 0.
const nlohmann::json& members(const nlohmann::json& team);
// The sum of the members' power, without bonuses or ambush servants.
int64_t rawTotal(const nlohmann::json& team);
// floor(a * b / 100), rounded towards minus infinity.
int64_t percentOf(int64_t a, int64_t b);

// teams: {side 1, side 2}. Never runs on an empty member list (ran stays false).
FightResult calculateFightStream(const nlohmann::json& teams, const PlanConfig& plans, const BonusTable& bonus);

}  // namespace client::allianceFight
