#pragma once
// The boss events (family 8): each event, by its activeID, has a boss fought with event
// props inside a daily window, an exchange of event points, a prop shop and two rankings.
// Reads the event's configuration rows, holds what the server reports of the player's
// state, decides the daily and overall phases on the game clock, and sends the ten
// commands 091300 to 091309. The home strip uses the open test and the entry request on
// an instance of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/scene/active/common/activeModel.hpp"

namespace client {

class PropModel;

class MultiActiveViewModel : public ActiveModel {
public:
    using ActiveModel::ActiveModel;
    static constexpr int64_t kFamily = kBossFamily;
    static constexpr const char* kEnterCmd = "091300";
    static constexpr const char* kIntoCmd = "091301";
    static constexpr const char* kPropCmd = "091302";
    static constexpr const char* kMyInfoCmd = "091303";
    static constexpr const char* kRankListCmd = "091304";
    static constexpr const char* kOnceAwardCmd = "091305";
    static constexpr const char* kAllianceAwardCmd = "091306";
    static constexpr const char* kPrizeCmd = "091307";
    static constexpr const char* kBuyCmd = "091308";
    static constexpr const char* kExchangeCmd = "091309";
    // Claim states of a ranking.
    static constexpr int64_t kUnmet = 1, kClaimable = 2, kClaimed = 3;
    // Time status: before today's start hour, from it until the event's end, after the end.
    static constexpr int kNotYet = 0, kRunning = 1, kOver = 2;
    // Boss status: alive in the window, fallen, chest taken, alive after today's window.
    static constexpr int kAlive = 0, kFallen = 1, kPrized = 2, kDayOver = 3;

    // One count pair [id, count].
    struct Count {
        int64_t id = 0;
        double count = 0;
    };
    // The player's standing in one ranking: the rank as the server gives it (a number or a
    // text) and the claim state.
    struct Standing {
        json rank;
        int64_t state = 0;
    };
    // The own line of a full ranking.
    struct RankLine {
        json rank;
        json score;
        std::string name;  // the player's or the alliance's; "" for none
    };
    struct Data {
        double surIntegral = 0;
        int64_t isPrize = 0;
        std::vector<Count> exchange, buy;
        int64_t selectPropID = 0;
        double txtBloodValue = 0;
        json perDataInfo = json::array();  // [HP, [rank, score], [allianceName, rank, score]]
        json rankOneTopTen = json::array(), allianceRankTopTen = json::array(), todoNotice = json::array();
        json tReward = json::array();
        int64_t isMykill = 0;
        std::string killText;
        Standing myInfo[2];  // personal, alliance
        RankLine myRankInfo;
        json rankList = json::array();
    } d;

    // Shows a short message; the registration wires the shared toast.
    std::function<void(const std::string&)> toast;

    // The family-8 rows with iStart <= now <= iEnd, in no particular order.
    std::vector<json> getAllOpenActive() const;
    // True for every event: the strip decides by getAllOpenActive, the scene by the phases.
    bool getIsOpen(int64_t activeID) const;
    // The `allpowerful` row of the event; null when there is none.
    json getMultiActiveConfig(int64_t activeID) const;
    // The family-8 time row of the event; null when there is none.
    json getMultiActiveTimeConfig(int64_t activeID) const;
    // The lists of the event's first row in `buyItem`, `exchangeItem`, `onceAward` (rankType
    // 1) or `allianceAward` (any other); empty without one.
    json getActivePropConfig(int64_t activeID) const;
    json getActiveExchageConfig(int64_t activeID) const;
    json getListAwardConfig(int64_t activeID, int64_t rankType) const;
    // The `integral` of the prop's shop row; 0 outside the list.
    double getPropHurt(int64_t activeID, int64_t propID) const;
    // The player's props of the shop list, in list order, held at least once.
    std::vector<std::shared_ptr<PropModel>> getStoragePorpList(int64_t activeID) const;
    // The first held prop; none when none is held.
    std::optional<int64_t> propIndex(int64_t activeID) const;
    // Nothing chosen: the first held prop; else the chosen prop while it is held; else none.
    std::optional<int64_t> getSelectPropID(int64_t activeID) const;
    double getBuyPropNum(int64_t propID) const;
    double getExchangeNum(int64_t exchangeID) const;

    // (status, seconds): (2, 0) after aEnd; (0, S - now) before today's start S; else
    // (1, N - now) to the next midnight N.
    std::pair<int, double> getTimeStatus(int64_t activeID) const;
    int getBossStatus(int64_t activeID) const;
    // Inside today's window [S, E]; else the toast of too early or too late, and false.
    bool checkCanDropPropTime(int64_t activeID) const;

    // Points, chest flag and the two count lists of the entry reply.
    void mappingEnter(const json& reply) override;

    void reqPowerfulEnter(const json& params, std::function<void(const json& reply)> callback);
    void reqIntoActive(const json& params, std::function<void()> callback);
    void reqPropAck(const json& params, std::function<void()> callback);
    void reqMyInfo(const json& params, std::function<void()> callback);
    void reqlookRankListDetails(const json& params, std::function<void(const json& reply)> callback);
    void reqOnceAward(const json& params, std::function<void()> callback);
    void reqAllianceAward(const json& params, std::function<void()> callback);
    void reqAllclothingAward(const json& params, std::function<void()> callback);
    // params {activityID, propID, format}: the cost `format` is not sent.
    void reqBuyItem(const json& params, std::function<void(const json& reply)> callback);
    void reqExchangeItem(const json& params, std::function<void()> callback);

    // The standing of ranking 1 or 2; none for another number.
    Standing* standing(int64_t rankType);

private:
    json listOf(const char* table, const char* field, int64_t activeID) const;
    void mapFight(const json& reply);
    void reqClaim(const char* cmd, int64_t rankType, const json& params, std::function<void()> callback);
    static void raise(std::vector<Count>& counts, int64_t id);
    static double countOf(const std::vector<Count>& counts, int64_t id);
};

}  // namespace client
