#pragma once
// The recharge reward events: the rebate (family 3), whose tiers of `activityRecharge` return
// gold once for the total topped up during the event, and the daily recharge (family 5),
// whose tiers of `activityDayRecharge` pay once a day for today's amount. A tier is known by
// its `RMB` value. Holds the amounts and claimed tiers of the enter reply, sends the claims,
// and answers open, red dots and the daily tiers on offer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/scene/active/common/activeModel.hpp"

namespace client {

class RechargeAwardViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    static constexpr const char* kEnterCmd = "090001";
    static constexpr const char* kDayAwardCmd = "090801";
    static constexpr const char* kRebateAwardCmd = "090901";

    struct Rebate {
        double total = 0;             // topped up during the rebate event, in yuan
        std::vector<double> claimed;  // `RMB` of the rebate tiers claimed
    };
    struct Data {
        double rechargeRMB = 0;            // topped up today, in yuan
        std::vector<double> rechargeLevel;  // `RMB` of the daily tiers claimed today
        Rebate rechargeRebateData;
    } d;

    bool hasReqEnter() const override { return true; }
    // "090001"; on success maps the reply and calls back with it.
    void reqEnter(std::function<void(const json&)> done) override;
    // `info` [event total, claimed rebate tiers] and `day` [today's amount, claimed daily
    // tiers] replace all three fields.
    void mappingEnter(const json& reply) override;
    // "090801": the daily tier's `rmb` is appended to rechargeLevel and the reply's award
    // list applied; the callback gets the reply.
    void reqRechargeAward(double rmb, std::function<void(const json& reply)> onDone);
    // "090901": the rebate tier's `rmb` is appended to the claimed rebate tiers and the
    // reply's one award record applied; the callback gets the reply.
    void reqRechargeRebateGetAward(double rmb, std::function<void(const json& reply)> onDone);

    // A family-5 or family-3 row runs (aStart < now < aEnd); getIsOpen: either does.
    bool checkDayRechargeOpen() const;
    bool checkRechargeRebateOpen() const;
    bool getIsOpen() const;
    // Some rebate tier (shown or not) is reached and unclaimed: the rebate tab's red dot.
    bool isAddRed() const;
    // Some daily tier (offered or not) is reached and unclaimed today: the daily tab's.
    bool isAddRedEvery() const;
    // The 1-based positions of the daily tiers on offer: `isDaily` rows always, the others
    // while the daily recharge runs.
    std::vector<size_t> getOpenActiveIndexs() const;
    // The daily tier before the position is claimed today; the first has none before it
    // and is never held back.
    bool getIsPreAward(size_t position) const;
    // position + 1 when the daily table has that row, else 0.
    size_t isHadNextLevel(size_t position) const;
    // "03月14日-03月20日".
    std::string getDateStr(double start, double end) const;

    // A tier is claimable: its RMB is reached and not yet claimed.
    static bool claimable(double rmb, double amount, const std::vector<double>& claimed);
};

}  // namespace client
