/*
 * Sends the shop's three commands and keeps the purchase counts in d in step with the replies.
 * Entering replaces d as a whole, while a purchase patches it: it grants the items read from the
 * config row, takes the gold and a counter from the reply's info list, and only then calls the
 * caller's callback, which so sees the new state.
 */
#include "client/scene/home/shop/shopViewModel.hpp"

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

void ShopViewModel::reqEnter(std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kEnterCmd}, {"guid", c_.userModel->data.guid}};
    r.ackFunc = scope_.wrap([this, done = std::move(done)](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    });
    c_.gNet->call(std::move(r));
}

void ShopViewModel::mappingEnter(const json& reply) {
    // Emptied first, so an id absent from the new reply doesn't linger. The pairs are read with
    // positions counted from 1.
    d.single.clear();
    for (const json& pair : loose::list(loose::get(reply, "one")))
        d.single[loose::intAt(pair, 1)] = loose::numAt(pair, 2);
    const json& two = loose::get(reply, "two");
    d.packageMaxBuyTimes = loose::numAt(two, 1);
    d.packageBuyTimes = loose::numAt(two, 2);
    d.favour.clear();
    for (const json& pair : loose::list(loose::get(reply, "favour")))
        d.favour.emplace_back(loose::intAt(pair, 1), loose::numAt(pair, 2));
}

const nlohmann::json& ShopViewModel::propFormatOf(const json& giftRow) {
    const json& f = loose::get(giftRow, "propFormat");
    // A list such as [[2, 7, 1], [2, 8, 1]] has an array at position 1, which is returned; a flat
    // [2, 7, 1] has a number there and is returned whole.
    return loose::at(f, 1).is_array() ? loose::at(f, 1) : f;
}

void ShopViewModel::send(const char* cmd, int64_t giftID, std::function<void(const json&)> ack) {
    NetRequest r;
    r.data = {{"cmd", cmd}, {"guid", c_.userModel->data.guid}, {"giftID", giftID}};
    r.ackFunc = scope_.wrap(std::move(ack));
    c_.gNet->call(std::move(r));
}

void ShopViewModel::reqBuySingle(const json& giftData, int64_t giftID, std::function<void(const json&)> done) {
    // A copy, since the reply comes later, when the caller's row may be gone.
    const json format = propFormatOf(giftData);
    send(kBuySingleCmd, giftID, [this, format, giftID, done = std::move(done)](const json& reply) {
        c_.userModel->award(json::array({format}));
        const json& info = loose::get(reply, "info");
        // The current gold is the fallback, so a reply without the number changes nothing.
        c_.userModel->data.gold = loose::numAt(info, 1, c_.userModel->data.gold);
        d.single[giftID] = loose::numAt(info, 2, d.single[giftID]);
        if (done) done(reply);
    });
}

void ShopViewModel::reqBuyPackage(const json& giftData, int64_t giftID, std::function<void(const json&)> done) {
    const json formats = loose::list(loose::get(giftData, "giftFormat"));
    send(kBuyPackageCmd, giftID, [this, formats, giftID, done = std::move(done)](const json& reply) {
        c_.userModel->award(formats);
        const json& info = loose::get(reply, "info");
        c_.userModel->data.gold = loose::numAt(info, 1, c_.userModel->data.gold);
        d.packageBuyTimes = loose::numAt(info, 2, d.packageBuyTimes);
        bool found = false;
        for (auto& [id, bought] : d.favour) {
            if (id != giftID) continue;
            bought += 1;
            found = true;
            break;
        }
        // A pack bought for the first time has no pair yet and starts at 1.
        if (!found) d.favour.emplace_back(giftID, 1);
        if (done) done(reply);
    });
}

double ShopViewModel::getBagLimitNum(int64_t giftID) const {
    for (const auto& [id, bought] : d.favour)
        if (id == giftID) return bought;
    return 0;
}

int64_t ShopViewModel::getOpenBagId() const {
    const cfg::Table& rows = loose::list(c_.serverData->table("favourable"));
    if (rows.empty()) return 1;
    double latest = 0;
    bool any = false;
    for (const json& row : rows) {
        const double end = loose::num(row, "endTime", 0);
        // The flag makes the first row set latest whatever its value, so the second pass compares
        // with an end time some row really has. For 100, 300, 300 it stops at the second row.
        if (!any || end > latest) latest = end;
        any = true;
    }
    for (const json& row : rows)
        if (loose::num(row, "endTime", 0) == latest) return loose::integer(loose::get(row, "giftID"), 1);
    return 1;
}

}  // namespace client
