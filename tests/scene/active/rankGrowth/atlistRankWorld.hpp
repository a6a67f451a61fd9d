#pragma once
// The rank-growth screens' world: a running period of rank type 1 (T..T+10, statistics to
// T+15, claims to T+30), its ladder tables, and helpers that open the list and the detail
// page and read the page's slot.
#include "client/scene/active/rankGrowth/atlistRankView.hpp"
#include "scene/active/common/rankScreenWorld.hpp"

namespace rankgrowth_test {

using namespace active_test;
using client::AtlistRankView;
using client::AtlistRankViewModel;

// Running T..T+10, statistics to T+15, claims to T+30.
inline constexpr double kStart = kT, kEnd = kT + 10, kCompute = 5, kIEnd = kT + 30;

inline json tiers(int n, int rewards) {
    json list = json::array();
    for (int i = 0; i < n; ++i) {
        json formats = json::array();
        for (int r = 0; r < rewards; ++r) formats.push_back({2, 5, 0, r + 1});
        list.push_back({{"min", i * 5 + 1}, {"max", i * 5 + 5}, {"rewardFormat", formats}});
    }
    return list;
}

inline json allianceTiers(int leader, int member) {
    auto formats = [](int n) {
        json f = json::array();
        for (int r = 0; r < n; ++r) f.push_back({2, 5, 0, 1});
        return f;
    };
    return json::array({{{"min", 1},
                         {"max", 10},
                         {"getAllianceRankreward",
                          {{{"position", 1}, {"rewardFormat", formats(leader)}},
                           {{"position", 4}, {"rewardFormat", formats(member)}}}}}});
}

struct RankScreen : ScreenAt {
    explicit RankScreen(int64_t type = 1) {
        json row = timeRow(type, kStart - 100, kStart, kEnd, kIEnd);
        row["computeTime"] = kCompute;
        family(1, json::array({row}));
        table("rankGrowth", json::array({{{"rankType", type}, {"rankDetail", tiers(2, 4)}}}));
        table("rankGrowth2", json::array({{{"rankType", 5}, {"rankDetail", allianceTiers(2, 5)}}}));
    }
    // The list at t with the own state of rank type `type`.
    void list(double t, int64_t type, json rank, int64_t state) {
        pin(t);
        openScene(AtlistRankView::kName, "090700", {{"info", json::array({json::array({type, rank, state})})}});
    }
    // The list, then the detail page, at t.
    void page(double t, int64_t type, json rank, int64_t state) {
        list(t, type, std::move(rank), state);
        ASSERT_TRUE(w.tapName("btnEnter"));
        w.advance(2);
        ASSERT_NE(w.find("rankActiveView"), nullptr);
    }
    AtlistRankView* scene() { return dynamic_cast<AtlistRankView*>(w.te()->scenes->current()); }
    engine::DisplayObject* pageRoot() { return w.find("rankActiveView"); }
    std::string slot() { return text("txtSlot", pageRoot()); }
    bool grey(const std::string& name, engine::DisplayObject* root = nullptr) {
        engine::DisplayObject* o = w.find(name, root);
        bool g = false;
        if (o) engine::walk(*o, [&g](engine::DisplayObject& d, int) { g = g || d.grayscale; });
        return g;
    }
};

}  // namespace rankgrowth_test
