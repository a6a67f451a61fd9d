/*
 * Feeds JSON fixtures straight to one ActiveViewModel. The constructor opens the hall and sets the
 * office level and unlock table. After that, sort() passes a whole enter record to mappingEnter,
 * and types() reads back the tab types the model holds, in its order. Call sort() before types(),
 * since it hands the model its list.
 */
#pragma once
// The welfare hall model on the event world: the hall open with one feature locked, and the
// enter record, unlock rows and sign-in table the tests give it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/data/clientData.hpp"
#include "scene/active/common/activeWorld.hpp"

namespace welfare_hall_test {

using namespace active_test;
using client::ActiveViewModel;
using Switch = client::UserModel::Switch;

// Ten slots told apart by position: sign lands at index 1 and the tab list at index 3, so an added
// or dropped filler shifts both meanings.
inline json info(json sign, json sort) {
    return json::array({json::array({0, 0}), std::move(sign), 0, std::move(sort), 0, "123456", 0, 0,
                        json::array({"粉丝页", "https://example.com/page"}), ""});
}
inline json allTypes() { return json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}); }
inline json unlockRow(int64_t id, int64_t cType, double cNum) {
    return {{"id", id}, {"name", "功能" + std::to_string(id)}, {"condition", {{"cType", cType}, {"cNum", cNum}}}, {"text", "简介"}};
}

struct HallWorld : ActiveWorld {
    std::shared_ptr<ActiveViewModel> m = model<ActiveViewModel>("active.activeView");
    HallWorld() {
        welfareOpen();
        user().data.officeLV = 1;
        unlocks(json::array({unlockRow(1, 1, 99)}));  // one feature locked
    }
    void unlocks(json rows) { c().clientData->data["sceneUnlockConfig"] = std::move(rows); }
    void sort(json types) { m->mappingEnter({{"info", info(json::array({1, 1}), std::move(types))}}); }
    std::vector<int64_t> types() {
        std::vector<int64_t> out;
        for (const auto& t : m->getButtonPath()) out.push_back(t.type);
        return out;
    }
    // Row i awards i * 100, counted from 1, so a day can be told by its amount: signRows(3) gives
    // 100, 200 and 300.
    void signRows(size_t n) {
        json rows = json::array();
        for (size_t i = 1; i <= n; ++i) rows.push_back({{"rewardFormat", json::array({json::array({1, 2, 0, i * 100})})}});
        table("signReward", rows);
    }
};

}  // namespace welfare_hall_test
