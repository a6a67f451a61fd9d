/*
 * Keeps the orders still to be verified and runs purchases for the top-up screen. purchaseProduct
 * is a chain of three asynchronous steps, each started from the callback of the one before; it
 * stands outside the class and works with whatever scope it is given. pay() adds the record of
 * bought products to it, kept in the user model's firstRecharge, where isDouble() looks them up.
 */
#include "client/scene/home/topUp/rechargeViewModel.hpp"

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/sdk.hpp"
#include "client/util/loose.hpp"

namespace client {

void RechargeViewModel::reqEnter(std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kEnterCmd},
              {"channelID", c_.sdk ? json(c_.sdk->getChannel()) : json("")},
              {"areaType", c_.runtimeData ? c_.runtimeData->data.areaType : json()}};
    r.ackFunc = scope_.wrap([this, done = std::move(done)](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    });
    c_.gNet->call(std::move(r));
}

void RechargeViewModel::mappingEnter(const json& reply) {
    d.unVerify.clear();
    for (const json& id : loose::list(loose::get(reply, "unVerify"))) {
        std::string text = loose::text(id);
        // Ids with no text are dropped here, so the recheck never sends an empty one.
        if (!text.empty()) d.unVerify.push_back(std::move(text));
    }
}

void RechargeViewModel::recheckOrderList(std::function<void(bool, const json&, const json&)> done) {
    if (d.unVerify.empty()) return;
    json orders = json::array();
    for (const std::string& id : d.unVerify) orders.push_back(id);
    c_.gReq->checkRecharge({{"orderList", orders}},
                           scope_.wrap([this, done = std::move(done)](bool changed, const json& m, const json& y) {
                               // Emptied only once the answer is there, so a request that gets
                               // none leaves the ids in place for another try.
                               d.unVerify.clear();
                               if (done) done(changed, m, y);
                           }));
}

bool RechargeViewModel::isDouble(const json& id) const {
    for (const json& bought : loose::list(c_.userModel->data.firstRecharge))
        if (loose::sameText(bought, id)) return true;
    return false;
}

void purchaseProduct(Context& c, const engine::Scope& scope, int index,
                     std::function<void(const json&, bool, const json&, const json&)> done) {
    if (!c.sdk || !c.gReq) return;
    const auto& products = c.sdk->getProductList();
    if (index < 1 || static_cast<size_t>(index) > products.size()) return;
    // A copy, as the chain goes on after this call has returned.
    const json productID = loose::get(products[static_cast<size_t>(index) - 1], "id");
    Context* cp = &c;
    // The later steps hold the scope by reference, so it has to live until the last callback;
    // pay() passes the model's own.
    c.gReq->reqBefoRecharge(
        {{"index", index}}, scope.wrap([cp, &scope, index, productID, done](const std::string& orderID) {
            cp->sdk->payByIndex({{"index", index}, {"orderID", orderID}}, scope.wrap([cp, &scope, productID, done](const json& paid) {
                // What gets verified is the order list the payment returned, not the order id
                // requested before it.
                cp->gReq->checkRecharge({{"orderList", loose::get(paid, "orderList")}},
                                        scope.wrap([productID, done](bool changed, const json& m, const json& y) {
                                            if (done) done(productID, changed, m, y);
                                        }));
            }));
        }));
}

void RechargeViewModel::pay(int index, std::function<void(bool)> done) {
    purchaseProduct(c_, scope_, index, [this, done](const json& productID, bool changed, const json&, const json&) {
        // Buying a product again must not add its id twice.
        if (!isDouble(productID)) {
            json& list = c_.userModel->data.firstRecharge;
            if (!list.is_array()) list = json::array();
            list.push_back(productID);
        }
        if (done) done(changed);
    });
}

}  // namespace client
