/*
 * Computes a whole duel up front from a seed: one draw picks the first striker, then the fighters
 * alternate blows until one has no blood left or the blow limit is reached. The order and number
 * of generator calls are part of the result, so an added, dropped or moved draw changes everything
 * after it.
 */
#include "client/scene/map/court/yamenDuel.hpp"

#include <algorithm>
#include <cmath>

#include "client/util/fightRandom.hpp"

namespace client {

bool isFightFirst(double levelOne, double levelTwo, const std::function<double(double)>& draw) {
    const double sum = levelOne + levelTwo;
    // Levels 30 and 10 give p = 75, so a draw of 75 or less lets fighter one begin. Two levels of
    // 0 give p = 0.
    const double p = sum != 0 ? levelOne * 100 / sum : 0;
    const double v = draw ? draw(100) : 100;
    return v <= p;
}

Duel playDuel(FightRandom& rng, double seed, const DuelFighter& one, const DuelFighter& two, double fightAdd,
              double skillAdd) {
    Duel d;
    rng.randomseed(seed);
    auto next = [&rng, &d](double n) {
        ++d.steps;
        return rng.randomNext(n);
    };
    d.firstStriker = isFightFirst(one.lv, two.lv, next) ? 1 : 2;
    double blood[3] = {0, one.curHP, two.curHP};
    const DuelFighter* fighter[3] = {nullptr, &one, &two};
    int a = d.firstStriker;
    while (d.blows.size() < kMaxDuelBlows) {
        const int def = 3 - a;
        const DuelFighter& A = *fighter[a];
        DuelBlow b;
        b.attacker = a;
        // With totalBookAttr 10 the base is 1100; a fightAdd of 20 raises it to 1320, for fighter
        // one only.
        double damage = 200 + 90 * A.totalBookAttr;
        if (a == 1) damage = damage * (1 + fightAdd / 100);
        b.draw = next(10000);
        b.critical = b.draw <= A.critRatio * 100;
        if (b.critical) {
            damage = damage * (1 + A.critAdd / 100);
            if (a == 1) damage = damage * (1 + skillAdd / 100);
        }
        // randomFloat does not go through next, so its step is counted by hand.
        ++d.steps;
        b.factor = rng.randomFloat(0.9, 1.1);
        b.damage = std::floor(damage * b.factor);
        blood[def] = std::max(blood[def] - b.damage, 0.0);
        b.bloodAfter = blood[def];
        d.blows.push_back(b);
        // The negated test also ends the fight when the blood is not a number.
        if (!(blood[def] > 0)) break;
        a = def;
    }
    return d;
}

}  // namespace client
