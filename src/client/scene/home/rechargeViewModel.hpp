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
