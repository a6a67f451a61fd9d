#pragma once
// scene.active.activeViewModel: the welfare hall. Keeps the enter reply, builds the tab list
// and its order, tells which tabs can be claimed, sends the sign-in, first top-up and VIP
// tier claims, and buys the month and year cards. isOpenVipIcon and getVipAward read only
// the player record, so the home strip asks them without an enter reply.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/active/common/activeModel.hpp"
#include "engine/scope.hpp"

namespace client {

class Context;

class ActiveViewModel : public ActiveModel {
public:
    static constexpr const char* kEnterCmd = "090000";
    static constexpr const char* kSignCmd = "090201";
    static constexpr const char* kFirstChargeCmd = "090300";
    static constexpr const char* kVipCmd = "091100";
    static constexpr int kFirstVipTier = 2, kLastVipTier = 8;
    static constexpr int64_t kFirstChargeServant = 24;
    static constexpr const char* kRedDot = "assets/image/other/red.png";

    // ctx: the channel, the client tables, the game id and the purchase chain; without it
    // the group tab keeps its plain title, nothing is locked and no card can be bought.
    explicit ActiveViewModel(ActiveSources s, Context* ctx = nullptr) : ActiveModel(s), ctx_(ctx) {}

    struct Data {
        json activeInfo = json::array();
        int64_t curDay = 8;
        int64_t isSign = 0;
        std::vector<int64_t> buttonSort;
    } d;

    // One tab: its type, title image, tier and red-dot image ("" for none).
    struct Tab {
        int64_t type = 0;
        std::string title;
        int64_t tier = 1;
        std::string red;
        bool operator==(const Tab&) const = default;
    };
    struct Unlock {
        int64_t kind = 0;  // 3 a servant, 4 a wife
        int64_t id = 0;
    };
    struct UnlockTable {
        std::vector<json> locked, unlocked;
    };

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    std::vector<Tab> getButtonPath() const;
    // 1-based position of the first tab of the type; 1 when there is none.
    size_t getActiveOrder(const json& type) const;
    std::string groupTitle() const;

    int64_t getItemDay(int64_t column) const;
    int64_t getSignDay(int64_t day) const;
    json getSignAwards(int64_t cycleDay) const;

    bool getIsCanGetAward(int64_t type, int64_t tier) const;
    bool getVipAward(int64_t tier) const;
    // -1 first top-up open; 0 none; else the lowest VIP tier not claimed.
    int isOpenVipIcon() const;
    UnlockTable getUnlockTable() const;

    static std::optional<Unlock> vipUnlockFormat(int64_t tier);
    // The award list of the tier's pair in rechargeReward[3]; empty without one.
    json tierAwards(int64_t tier) const;
    // A card tab's end: [3] for the month card (3), [8] for the year card (13).
    double cardEnd(int64_t type) const;
    // The pair of activeInfo[1]: topped up, claimed.
    double firstChargeMark() const { return loose_at(1, 1); }
    double firstChargeClaimed() const { return loose_at(1, 2); }

    void reqSignInfo(std::function<void(const json& reply)> done);
    void reqFirstChargeInfo(std::function<void()> done);
    void reqVIP3(int64_t vipLV, const json& award, std::function<void(int64_t kind, int64_t id)> done);
    // Product 7 (month card) or 8 (year card) through the purchase chain; done(VIP level
    // changed) once the payment is verified. A broken chain calls nothing.
    void reqMonthCardInfo(int rechargeIndex, std::function<void(bool vipChanged)> done);

private:
    double loose_at(size_t i, size_t j) const;
    json& slot(size_t index1);
    json& infoPair(size_t index1);
    Context* ctx_;
    engine::Scope scope_;
};

}  // namespace client
