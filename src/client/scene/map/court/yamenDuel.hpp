#pragma once
// One court duel as the server draws it: from the seed, both fighters and the player's
// bonuses, the first striker and every blow, drawn through the battle generator in the
// server's order (one first-strike draw, then a critical draw and a factor per blow), all
// in doubles. The replay only plays this list.
#include <cstdint>
#include <functional>
#include <vector>

namespace client {

class FightRandom;

struct DuelFighter {
    double lv = 0;
    double totalBookAttr = 0;
    double critRatio = 0;  // percent
    double critAdd = 0;    // percent
    double curHP = 0;
};

struct DuelBlow {
    int attacker = 1;  // 1 the player's servant, 2 the enemy's
    double draw = 0;   // the critical draw, 1..10000
    bool critical = false;
    double factor = 1;
    double damage = 0;
    double bloodAfter = 0;  // the defender's
};

struct Duel {
    int firstStriker = 1;
    std::vector<DuelBlow> blows;
    int64_t steps = 0;  // generator steps taken
};

// Fighter one strikes first when draw(100) is at most levelOne * 100 / (levelOne + levelTwo).
bool isFightFirst(double levelOne, double levelTwo, const std::function<double(double)>& draw);

// A fight that cannot end (no damage) stops after this many blows.
inline constexpr size_t kMaxDuelBlows = 2000;

// Seeds the generator and plays the fight to a fighter's blood 0.
Duel playDuel(FightRandom& rng, double seed, const DuelFighter& one, const DuelFighter& two, double fightAdd,
              double skillAdd);

}  // namespace client
