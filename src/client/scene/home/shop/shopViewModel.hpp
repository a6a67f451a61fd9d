#pragma once
// The shop's view model: the bought counts of single goods (table `gift`) and timed packs
// (table `favourable`) from "090100", and the two purchases "090101" and "090102", which
// grant the configured items and take gold and counts from the reply.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"
#include "engine/scope.hpp"

namespace client {

class Context;

class ShopViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kEnterCmd = "090100";
    static constexpr const char* kBuySingleCmd = "090101";
    static constexpr const char* kBuyPackageCmd = "090102";

    explicit ShopViewModel(Context& c) : c_(c) {}

    struct Data {
        std::map<int64_t, double> single;  // giftID -> bought
        double packageMaxBuyTimes = 0;
        double packageBuyTimes = 0;
        std::vector<std::pair<int64_t, double>> favour;  // [giftID, bought], one per pack
    } d;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    // giftData is the `gift` (or `favourable`) row being bought.
    void reqBuySingle(const json& giftData, int64_t giftID, std::function<void(const json&)> done);
    void reqBuyPackage(const json& giftData, int64_t giftID, std::function<void(const json&)> done);

    double getBagLimitNum(int64_t giftID) const;
    // The giftID of the first `favourable` row with the latest end time; 1 for no rows.
    int64_t getOpenBagId() const;

    // The single format of a `gift` row's propFormat (a list of formats counts its first).
    static const json& propFormatOf(const json& giftRow);

private:
    void send(const char* cmd, int64_t giftID, std::function<void(const json&)> ack);
    Context& c_;
    engine::Scope scope_;
};

}  // namespace client
