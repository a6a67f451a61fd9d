#pragma once
// The alliance scene's test world: the scene registered afresh so that every hall call
// site records its call instead of opening its dialog, enter replies made from parts, and
// readers of what the hall shows.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "client/scene/map/alliance/allianceView.hpp"
#include "scene/map/alliance/allianceWorld.hpp"
#include "client/ui/module/inputField.hpp"

namespace hall_test {

using json = nlohmann::json;
using alliance_test::aBase;

// A call of the hall; kind and done are those of a celebration.
struct Call {
    std::string name;
    int kind = 0;
    std::function<void()> done{};
};

// The membership record: isRandom, notice, position, contribution, contributionAll,
// buildID, isOpenBoss, isHintAllianceFight.
inline json info(int64_t position, int64_t buildID = 1, int64_t isOpenBoss = 0, int64_t hint = 1) {
    return json::array({1, "每日建设", position, 30, 120, buildID, isOpenBoss, hint});
}
// The terms: exit time, creation cost, rename cost, cool time, contributions, battle level.
inline json terms(double exitTime = 0, double coolTime = 86400, int64_t fightLv = 3) {
    return json::array({exitTime, 500, 200, coolTime, json::array(), fightLv});
}
inline json member(int64_t position, json base = aBase(1001, "青云"), json extra = json::object()) {
    json r = {{"stat", 1}, {"info", info(position)}, {"aBase", std::move(base)}, {"base", terms()}};
    for (auto& [k, v] : extra.items()) r[k] = v;
    return r;
}

struct HallWorld : alliance_test::AllianceWorld {
    std::vector<Call> calls;

    HallWorld() {
        client::Context* cp = &w.c();
        w.te()->scenes->registerScene(client::AllianceView::kModule, [this, cp] {
            auto v = std::make_shared<client::AllianceView>(*cp);
            watch(*v);
            return v;
        });
    }
    void watch(client::AllianceView& v) {
        auto& k = v.calls();
        auto rec = [this](const char* n) { return [this, n] { calls.push_back({n}); }; };
        k.showJoinGreeting = rec("joinedView");
        k.showAllianceRanking = rec("allianceRankView");
        k.showPasswordReset = rec("resetPasswordView");
        k.openManageMenu = rec("manageView");
        k.openBuildPanel = rec("buildView");
        k.openMemberList = rec("memberView");
        k.openExchange = rec("exchangeView");
        k.openBossRaid = rec("bossListView");
        k.showAllianceCelebration = [this](client::AllianceEffectOptions o) {
            calls.push_back({"allianceEffectView", o.iEffectType, o.ionComplete});
        };
    }
    size_t called(const std::string& name) const {
        return static_cast<size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
    }
    std::vector<int> celebrations() const {
        std::vector<int> out;
        for (const Call& c : calls)
            if (c.name == "allianceEffectView") out.push_back(c.kind);
        return out;
    }

    client::AllianceView* view() {
        return dynamic_cast<client::AllianceView*>(w.te()->scenes->loaded(client::AllianceView::kModule));
    }
    // Opens the scene and answers its enter request.
    client::AllianceView* open(const json& enter) {
        w.open(client::AllianceView::kName);
        if (!w.reply("180000", enter)) return nullptr;
        w.advance(1);
        return view();
    }
    engine::DisplayObject* hall() { return w.find("gHall"); }
    engine::DisplayObject* noAlliance() { return w.find("gNoAlliance"); }
    // The text of a named text below the root; "?" when there is none.
    std::string textOf(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "?";
    }
    // Types into a named field of the kit.
    void type(const std::string& name, const std::string& text, engine::DisplayObject* root = nullptr) {
        auto* f = dynamic_cast<ui::InputField*>(w.find(name, root));
        ASSERT_NE(f, nullptr) << name;
        f->setText(text);
    }
};

}  // namespace hall_test
