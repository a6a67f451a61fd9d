#pragma once
// The battle playback's test world: the battle overlay's world over the source tree with the
// sounds the playback and the award panel play, the game clock on the battle day, a position
// bonus of 10 percent for leaders only, a plan table with a name and a value per plan, and
// helpers that put a battle into the model, build the playback and read its log and panels.
#include <fstream>
#include <string>
#include <vector>

#include "client/scene/map/allianceBattle/allianceFightPlayback.hpp"
#include "harness/soundNames.hpp"
#include "scene/map/allianceBattle/battleRecords.hpp"
#include "scene/map/allianceBattle/fightWorld.hpp"
#include "scene/map/rankings/rankWorld.hpp"

namespace alliance_play_test {

using namespace alliance_fight_test;

struct Sounds : rank_test::Resources {
    Sounds() {
        for (const char* s : {"start.wav", "raidHit.wav", "miracle.wav"})
            std::ofstream(dir.file(std::string("assets/music/common/") + s), std::ios::binary)
                << testing_harness::wavBytes(100);
        std::filesystem::create_directories(dir.path() + "/assets/music/bgm");
        for (const char* s : {"raid.mp3", "raidFight.mp3"})
            std::ofstream(dir.file(std::string("assets/music/bgm/") + s), std::ios::binary)
                << testing_harness::wavBytes(100);
    }
};

// Plans with the names "计策<k>"; plan 2 adds 20 percent, plan 4 takes 20, plan 7 adds 10,
// and plan 8's streak limit is 7.
inline af::PlanConfig namedPlans() {
    af::PlanConfig p = plans();
    p[2].value = 0;
    p[3].value = -20;
    for (size_t k = 0; k < p.size(); ++k) {
        p[k].name = "计策" + std::to_string(k + 1);
        p[k].spriteName = client::AllianceFightViewModel::planSprite(static_cast<int64_t>(k + 1));
    }
    return p;
}
// A team record of the playback: area 1 or 2, the name, [4] the score at stake.
inline json side(int64_t allianceID, const std::string& name, json members, int64_t level = 2, double area = 1) {
    return json::array({area, allianceID, name, level, std::move(members), json::array({0, 0, 3, 0, 5})});
}
// The worked example: L's A (leader, 500) and B (member, 300, plan 2) against R's X (520)
// and Y (90). Servants 1 to 4 are the fixture's.
inline json workedExample() {
    return json::array({side(1001, "L", {member(1, "A", 500, 1, {0, 0, 0, 0}, 1), member(2, "B", 300, 4, {2, 0, 0, 0}, 2)}),
                        side(2002, "R", {member(11, "X", 520, 4, {0, 0, 0, 0}, 3), member(12, "Y", 90, 4, {0, 0, 0, 0}, 4)},
                             4, 2)});
}

struct PlayWorld : Sounds, FightWorld {
    client::AllianceFightView* v = nullptr;
    std::vector<std::string> reports;

    PlayWorld() : Sounds(), FightWorld(options()) {
        // Leaders 10 percent, everyone else nothing, at every level.
        json rows = json::array();
        for (int i = 0; i < 20; ++i) rows.push_back(json::array({10, 0, 0, 0}));
        w.c().serverData->data["positionAdditionDic"] = rows;
        at(kPreOver + 3600);
        v = open(canned("180900_battleDay"));
    }
    engine::NullSound& sound() { return static_cast<engine::NullSound&>(*w.te()->sound); }
    std::vector<std::string> played() { return testing_harness::playedNames(sound()); }
    size_t played(const std::string& name) {
        size_t n = 0;
        for (const auto& s : played()) n += s == name;
        return n;
    }

    // Puts the battle into the model and builds the playback; reports are recorded as
    // "phase nickname" before they reach the log.
    client::AllianceFightPlayback* build(const json& teams, bool skip, int64_t minJoin = 1) {
        if (!v) return nullptr;
        auto& m = v->model();
        m.planConfig = namedPlans();
        m.d.minJoinPerNum = minJoin;
        m.d.tFightList = teams;
        m.calculateFightStream(teams);
        client::AllianceFightPlayback* p = v->createPlaybackScreen(skip, v->overlay());
        if (!p) return nullptr;
        for (int s = 1; s <= 2; ++s)
            if (client::PlaybackFighter* f = p->fighter(s)) {
                auto forward = f->eventListener;
                f->eventListener = [this, forward](const client::PlaybackFighter::Report& r) {
                    reports.push_back(r.phase + " " + r.role->nickName);
                    if (forward) forward(r);
                };
            }
        return p;
    }
    std::string last() const { return reports.empty() ? "" : reports.back(); }
    client::AllianceFightPlayback* playback() { return v ? v->playback() : nullptr; }
    // The log rows after the opening lines, without their numbers.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto* p = playback();
        if (!p) return out;
        const auto& all = p->logRows();
        for (size_t i = 3; i < all.size(); ++i) out.push_back(all[i].substr(all[i].find(". ") + 2));
        return out;
    }
    bool hasRow(const std::string& row) {
        for (const auto& r : rows())
            if (r == row) return true;
        return false;
    }
    // The shown texts of the result panel joined.
    std::string panel() {
        std::string out;
        auto* p = playback();
        if (p && p->resultPanel())
            for (const auto& t : w.shownTexts(p->resultPanel())) out += t;
        return out;
    }
    engine::DisplayObject* in(const std::string& name, engine::DisplayObject* root) { return w.find(name, root); }
    // Steps the virtual clock in frames with the game clock standing still.
    void run(int64_t ms) {
        const double t = w.c().timelib->getCurTime();
        for (int64_t done = 0; done < ms; done += 10) w.advance(std::min<int64_t>(10, ms - done));
        at(t);
    }
};

}  // namespace alliance_play_test
