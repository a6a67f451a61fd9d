#pragma once
// Team records and member rows of the alliance battle for tests, a plan table with one
// entry per plan, and digests of a battle's stream and ranking that read in one line.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/map/allianceBattle/allianceFightStream.hpp"

namespace alliance_fight_test {

using json = nlohmann::json;
namespace af = client::allianceFight;

// A member row; the nickname doubles as the userID's key in the digests.
inline json member(int64_t userID, const std::string& nick, json power, int64_t position = 4,
                   json plan = json::array({0, 0, 0, 0}), int64_t servantID = 0) {
    return json::array({userID, position, nick, servantID ? servantID : userID * 10, std::move(power), std::move(plan)});
}
inline json team(int64_t allianceID, json members, int64_t level = 1) {
    return json::array({1, allianceID, "盟" + std::to_string(allianceID), level, std::move(members), json::object()});
}
inline json battle(json side1, json side2) { return json::array({team(1, std::move(side1)), team(2, std::move(side2))}); }
// A team of `n` members of one power at level 3, "m0" to "m<n-1>", servants 1 to 4 in turn:
// a long stream of duels for the playback's screens and benchmarks.
inline json crowdTeam(int64_t allianceID, const std::string& name, size_t n, int64_t power) {
    json members = json::array();
    for (size_t i = 0; i < n; ++i) {
        const int64_t k = static_cast<int64_t>(i);
        members.push_back(member(allianceID * 10000 + k, "m" + std::to_string(i), power, 4, json::array({0, 0, 0, 0}),
                                 1 + k % 4));
    }
    return json::array({1, allianceID, name, 3, std::move(members), json::object()});
}

// Plans 2, 3, 4 and 7 add (or take, plan 4) a percentage; plan 8 lengthens the streak by 2.
inline af::PlanConfig plans() {
    af::PlanConfig p(8);
    p[1].value = 20;
    p[2].value = 30;
    p[3].value = -20;
    p[6].value = 10;
    p[7].winNum = 7;
    return p;
}
// The leader gets 10 percent, everyone else nothing.
inline af::BonusTable leaderTen() {
    return [](int64_t, int64_t position) -> int64_t { return position == 1 ? 10 : 0; };
}

// "a 500/550/550": nickname (with "#servant" once an ambush servant fights), then fields 7 to 9.
inline std::string fighter(const af::Snapshot& s, const json& teams) {
    std::string out = s.nickName;
    // The servant differs from the row's own once the ambush servant took over.
    for (const json& t : teams)
        for (const json& m : t[4])
            if (m[0] == s.userID && m[3] != s.servantID) out += "#" + std::to_string(s.servantID);
    return out + " " + std::to_string(s.initBlood) + "/" + std::to_string(s.curBlood) + "/" + std::to_string(s.maxBlood);
}
inline std::vector<std::string> duels(const af::FightResult& r, const json& teams) {
    std::vector<std::string> out;
    for (const auto& d : r.tFightStream) out.push_back(fighter(d[0], teams) + " | " + fighter(d[1], teams));
    return out;
}
// "a 1/550, b 1/60 | x 0/520, y 1/90": kills/damage per row, in ranking order.
inline std::string ranking(const af::FightResult& r) {
    std::string out;
    for (int s = 0; s < 2; ++s) {
        if (s) out += " | ";
        bool first = true;
        for (const auto& row : r.tHurtRank[s]) {
            out += (first ? "" : ", ") + row.name + " " + std::to_string(row.killNum) + "/" + std::to_string(row.totalHurt);
            first = false;
        }
    }
    return out;
}

}  // namespace alliance_fight_test
