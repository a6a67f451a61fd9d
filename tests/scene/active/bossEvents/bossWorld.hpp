#pragma once
// The boss event 801 on the event screen world: its configuration rows from
// tests/fixtures/boss/event801.json, its time row with today's window from 10 to 22
// o'clock, the scene registered under its name and opened with an entry reply, and the
// readers the boss tests share.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/model/propModel.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/scene/screens.hpp"
#include "scene/active/common/rankScreenWorld.hpp"

namespace boss_test {

using json = nlohmann::json;
using active_test::kMarch14;
using client::MultiActiveView;
using client::MultiActiveViewModel;

constexpr int64_t kEvent = 801;
constexpr int64_t kFree = 36, kPaid = 40;  // the fixture's two props
constexpr double kHour = 3600;
// 2017-03-14: today's start S (10:00), end E (22:00) and the next midnight N.
constexpr double kS = kMarch14 + 10 * kHour, kE = kMarch14 + 22 * kHour, kN = kMarch14 + 24 * kHour;

// The event's time row; its running period ends on the 16th at 05:00, its claims a day later.
inline json bossRow(double aEnd = kN + 2 * 86400 + 5 * kHour, double computeTime = 60, double iEnd = 0) {
    return {{"smallType", kEvent},  {"name", "神兽降临"}, {"title", ""}, {"plain", "击败神兽"},
            {"iStart", kS - 86400}, {"iEnd", iEnd ? iEnd : aEnd + 86400}, {"aStart", kS - 86400},
            {"aEnd", aEnd},         {"pStart", 10},      {"pEnd", 22},  {"computeTime", computeTime}};
}

// The keys of a command besides those the transport adds to every one.
inline std::set<std::string> keysOf(const json& sent) {
    std::set<std::string> out;
    for (auto it = sent.begin(); it != sent.end(); ++it)
        if (it.key() != "session" && it.key() != "hmVer" && it.key() != "cTime") out.insert(it.key());
    return out;
}

struct BossWorld : active_test::ScreenAt {
    std::vector<std::string> toasts;

    explicit BossWorld(const engine::EngineOptions& eo = {}) : ScreenAt(eo) {
        const json tables = testing_harness::ScreenWorld::fixture("boss/event801.json");
        for (auto it = tables.begin(); it != tables.end(); ++it) table(it.key(), it.value());
        setRow(bossRow());
        client::registerScreen<MultiActiveView>(c(), MultiActiveView::kName);
        pin(kS + kHour);
    }
    // Family 8 keyed by activeID.
    void setRow(json row) { family(8, {{std::to_string(kEvent), std::move(row)}}); }
    json row() { return families.back()["activeDetail"][std::to_string(kEvent)]; }
    void changeRow(const char* field, const json& v) {
        json r = row();
        r[field] = v;
        setRow(r);
    }
    // A model as the strip and the scene take it, its toasts recorded here.
    std::shared_ptr<MultiActiveViewModel> bossModel() {
        auto m = model<MultiActiveViewModel>(MultiActiveView::kName);
        if (m) m->toast = [this](const std::string& t) { toasts.push_back(t); };
        return m;
    }
    void hold(int64_t propID, double number) {
        auto& props = user().data.props;
        auto p = std::make_shared<client::PropModel>(&user().env);
        p->setPropID(propID);
        p->number = number;
        props[propID] = p;
    }
    double held(int64_t propID) {
        auto* p = user().prop(propID);
        return p ? p->number : 0;
    }

    // Opens the scene with an entry reply; the scene's model records its toasts too.
    MultiActiveView* openBoss(json enter = testing_harness::ScreenWorld::fixture("server/091300.json")) {
        w.open(MultiActiveView::kName, {{"activeID", kEvent}, {"enterData", std::move(enter)}});
        auto* s = scene();
        if (s) s->model().toast = [this](const std::string& t) { toasts.push_back(t); };
        return s;
    }
    MultiActiveView* scene() { return dynamic_cast<MultiActiveView*>(w.te()->scenes->current()); }
    bool toasted(const std::string& t) {
        for (const auto& s : toasts)
            if (s == t) return true;
        for (const auto& s : w.shownTexts())
            if (s == t) return true;
        return false;
    }
    bool grey(engine::DisplayObject* o) {
        bool g = false;
        if (o) engine::walk(*o, [&g](engine::DisplayObject& d, int) { g = g || d.grayscale; });
        return g;
    }
};

}  // namespace boss_test
