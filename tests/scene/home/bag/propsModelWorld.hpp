#pragma once
// The item bag's view model on the bag's world: empty recipe tables the test fills, and
// recipe rows as the tables hold them.
#include <cstdint>
#include <utility>
#include <vector>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/util/loose.hpp"
#include "scene/home/bag/propsWorld.hpp"

namespace props_model_test {

using json = nlohmann::json;
using client::PropsViewModel;
using props_test::PropsWorld;
using props_test::kNow;

// A recipe row: mixID, type, sort, product, materials, cap, time-limited, window.
inline json recipe(int64_t id, double sort, json materials, int64_t cap = 0, int64_t timed = 0, double start = 0, double end = 0) {
    return {{"mixID", id},     {"configType", id % 3 + 1}, {"sort", sort},      {"productFormat", json::array({{2, 8, 0, 1}})},
            {"materialFormat", std::move(materials)},    {"maxTimes", cap},   {"canTimeout", timed},
            {"aStart", start}, {"aEnd", end}};
}

struct ModelWorld : PropsWorld {
    PropsViewModel m{w.c()};
    ModelWorld() {
        w.c().serverData->data["propsMix"] = json::array();
        w.c().serverData->data["propsMixArea"] = json::array();
    }
    json& general() { return w.c().serverData->data["propsMix"]; }
    json& area() { return w.c().serverData->data["propsMixArea"]; }
    std::vector<int64_t> listed() {
        std::vector<int64_t> ids;
        for (const json& r : m.getCompoundConfig()) ids.push_back(loose::integer(loose::get(r, "mixID")));
        return ids;
    }
    // Enters with a reply, as the first opening does.
    void enter(const json& reply) {
        m.reqEnter([](const json&) {});
        w.reply("050102", reply);
    }
};

}  // namespace props_model_test
