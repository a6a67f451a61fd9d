#pragma once
// The top-up screen's view model: the orders the recharge server still holds unverified
// ("000001_R"), their verification on opening, and the purchase chain of one product
// (order "000003_R", the channel's payment, verification "990100").
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"
#include "engine/scope.hpp"

namespace client {

class Context;

// The purchase chain of product `index` of the channel's list: the order ("000003_R"), the
// channel's payment, the verification ("990100"), each step wrapped in `scope`; then
// done(product id, VIP level changed, month-card end, year-card end). An index outside the
// list, or a broken chain, calls nothing.
void purchaseProduct(Context& c, const engine::Scope& scope, int index,
                     std::function<void(const nlohmann::json& productID, bool vipChanged,
                                        const nlohmann::json& monthEnd, const nlohmann::json& yearEnd)>
                         done);

class RechargeViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kEnterCmd = "000001_R";

    explicit RechargeViewModel(Context& c) : c_(c) {}

    struct Data {
        std::vector<std::string> unVerify;  // order ids still to verify
    } d;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    // Verifies every id of unVerify in one request; empties it on success and passes on
    // (VIP level changed, month-card end, year-card end). Nothing at all for an empty list.
    void recheckOrderList(std::function<void(bool vipChanged, const json& monthEnd, const json& yearEnd)> done);
    // The product was bought before, so its first-purchase badge no longer shows.
    bool isDouble(const json& id) const;
    // The purchase chain of product `index` (1 to 6); after the verification the product's
    // id joins firstRecharge, then done(VIP level changed). A broken chain calls nothing.
    void pay(int index, std::function<void(bool vipChanged)> done);

private:
    Context& c_;
    engine::Scope scope_;
};

}  // namespace client
