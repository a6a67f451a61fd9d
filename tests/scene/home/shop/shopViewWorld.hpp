/*
 * Gives the shop tests wares whose every field is known, so lists, prices and limits can be worked
 * out by hand. The constructor fixes the clock and empties both tables; a test adds rows, then
 * open() shows the screen and answers its enter request, and packTab() and buy() tap what is
 * there. Rows go in before open(), since the lists are filled from them.
 */
#pragma once
// The shop on the shop world at a fixed game time: empty goods and pack tables the test
// fills with rows, and helpers that open the shop, switch to the packs and buy.
#include <memory>
#include <string>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/tools/timelib.hpp"
#include "scene/home/shop/shopWorld.hpp"

namespace shop_view_test {

using json = nlohmann::json;
using client::ShopView;
using client::ShopViewModel;
using shop_test::ShopWorld;

inline constexpr double kNow = 50000000;

// Ware id grants one of prop 10 + id, so ware 1 gives prop 11. The default window spans kNow,
// which puts the row on sale.
inline json giftRow(int id, double cost, double buyTimes, int vip, double start = kNow - 100, double end = kNow + 100) {
    return {{"giftID", id}, {"propFormat", json::array({2, 10 + id, 0, 1})}, {"startTime", start}, {"endTime", end},
            {"cost", cost}, {"buyTimes", buyTimes}, {"vip", vip}, {"sort", id}};
}

// Unlike propFormat above, giftFormat is a list of formats. A buyTimes of -1 means no limit for
// this pack.
inline json packRow(int id, double cost, double buyTimes, int vip, json formats = json::array({json::array({2, 30, 0, 1})}),
             double start = kNow - 100, double end = kNow + 100) {
    return {{"giftID", id},         {"name", "特惠礼包" + std::to_string(id)}, {"giftFormat", formats},
            {"cost", cost},         {"startTime", start},                      {"endTime", end},
            {"sort", id},           {"buyTimes", buyTimes},                    {"vip", vip}};
}

struct Shop : ShopWorld {
    Shop() {
        w.c().timelib->setCurTime(kNow);
        table("gift") = json::array();
        table("favourable") = json::array();
    }
    // By default nothing has been bought, and 5 packs are allowed in total with 0 used.
    bool open(const json& reply = {{"one", json::array()}, {"two", json::array({5, 0})}, {"favour", json::array()}}) {
        w.open(ShopView::kName);
        return w.reply("090100", reply);
    }
    bool packTab() { return w.tapName("btn", w.find("gPackage")); }
    bool buy(const std::string& item) { return w.tapName("btn", w.find(item)); }
    bool toastShown(const std::string& t) { return shows(t); }
    std::shared_ptr<ShopViewModel> model() {
        return std::dynamic_pointer_cast<ShopViewModel>(w.c().gFunc->getModel(ShopView::kName));
    }
};

}  // namespace shop_view_test
