#pragma once
// The battle model on the battle world: the model of the hall, the canned enter with the
// counts of both sides, texts flattened with their colours, and plan rows.
#include <cstdint>
#include <string>

#include "scene/map/allianceBattle/fightWorld.hpp"

namespace alliance_fight_model_test {

using namespace alliance_fight_test;
using client::AllianceFightViewModel;
using Text = AllianceFightViewModel::Text;

struct ModelWorld : FightWorld {
    AllianceFightViewModel m{w.c()};
    ModelWorld() { m.d.allianceModel = hall; }
    // The canned enter, then the counts of both sides and the opponent.
    void entered(int64_t mine, int64_t theirs, int64_t enemy) {
        m.mappingEnter(canned("180900"));
        m.d.myAllianceJoinNum = mine;
        m.d.enemyAllicaneSendNum = theirs;
        m.d.enemyAllicaneID = enemy;
    }
    // Joins the runs of a text, the coloured ones in brackets.
    static std::string flat(const Text& t) {
        std::string out;
        for (const auto& r : t) out += r.colour.empty() ? r.text : "{" + r.text + "|" + r.colour + "}";
        return out;
    }
};

inline json planRow(int64_t id, int64_t type, int64_t value, int64_t isShow = 1) {
    return {{"planID", id}, {"name", "计" + std::to_string(id)}, {"planName", ""}, {"planType", type},
            {"value", value}, {"propID", 100 + id}, {"isShow", isShow}};
}

}  // namespace alliance_fight_model_test
