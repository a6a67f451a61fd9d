#pragma once
// The boss event's rank rewards popup on the boss world: opened at a time with the own
// standings, and helpers that read its claim bar, tabs and tier cards.
#include <algorithm>
#include <string>
#include <vector>

#include "scene/active/bossEvents/bossWorld.hpp"

namespace boss_rank_test {

using namespace boss_test;

inline const double kAEnd = bossRow()["aEnd"].get<double>();
inline const double kIEnd = kAEnd + 86400;

struct RankAward : BossWorld {
    engine::DisplayObject* popup = nullptr;
    // The popup at time t with the standings {rank, state} of both rankings.
    void openAt(double t, json my = json::array({json::array({3, 2}), json::array({2, 2})})) {
        pin(t);
        ASSERT_NE(openBoss(), nullptr);
        auto& m = scene()->model();
        for (size_t i = 0; i < 2; ++i) m.d.myInfo[i] = {my[i][0], my[i][1].get<int64_t>()};
        popup = scene()->createRankAwardView(kEvent).get();
        ASSERT_NE(popup, nullptr);
    }
    engine::DisplayObject* bar() { return w.find("gBottom", popup); }
    std::string label() { return text("txtClaimLabel", bar()); }
    std::string time() { return text("txtClaimTime", bar()); }
    bool claimEnabled() { return enabled("btnClaim", bar()); }
    bool tab(int n) { return w.tapName("btn", w.find("gTab" + std::to_string(n), popup)); }
    int64_t evaluations() {
        const int64_t* n = popup->field<int64_t>("evaluations");
        return n ? *n : 0;
    }
    // The tier cards from the top.
    std::vector<engine::DisplayObject*> cards() {
        auto out = w.te().findAllByName("tierCard", popup);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->y < b->y; });
        return out;
    }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (auto* card : cards()) {
            auto* o = w.find("gRankLabel", card);
            const std::string kind = *o->field<std::string>("kind");
            const std::string* t = o->field<std::string>("text");
            out.push_back(t ? kind + ":" + *t : kind);
        }
        return out;
    }
};

}  // namespace boss_rank_test
