#pragma once
// The rankings building's view model ("map.rankView"): the local power, stage and intimacy
// lists of "120100" with the daily worship "120101" for gold, and the cross-server power and
// alliance lists of "200100" with their worship "200101" for merit. No enter request: each
// list set is fetched when its door opens.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/map/common/rankRow.hpp"
#include "client/scene/viewModel.hpp"

namespace client {

class Context;

class RankViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "map.rankView";
    static constexpr const char* kLocalCmd = "120100";
    static constexpr const char* kWorshipCmd = "120101";
    static constexpr const char* kCrossCmd = "200100";
    static constexpr const char* kCrossWorshipCmd = "200101";
    static constexpr const char* kNobodyText = "无可膜拜的人";
    static constexpr const char* kNobodyCrossText = "暂时无可膜拜对象！";
    // Rank types of the worship commands.
    static constexpr int64_t kPower = 1, kStage = 2, kIntimacy = 3, kCrossPower = 4, kCrossAlliance = 5;
    static constexpr int64_t kCrossTabs = 2;

    explicit RankViewModel(Context& c) : c_(c) {}

    struct CrossRank {
        std::vector<rankRow::CrossPowerRow> fluence;
        std::vector<rankRow::CrossAllianceRow> alliance;
        std::vector<int64_t> worship;  // [1] power, [2] alliance
        json info = json::array();     // own places as sent
    };
    struct Data {
        std::vector<rankRow::PlayerRow> influence, point, favor;
        rankRow::Value influenceRank{0, 0}, pointRank{0, 0}, favorRank{0, 0};
        int64_t influenceWorship = 0, pointWorship = 0, favorWorship = 0;
        double iGetGold = 0;
        double miracle = 0;
        CrossRank crossRank;
    } d;

    // What the popup shows after a cross-server worship: [1] miracle (0), [2] worship level,
    // [3] office level, [4] figure id, [5] name, [6] honour, [7] merit.
    using WorshipResult = json;

    void reqLocalRank(std::function<void()> done);
    // The row to worship in local list rankType (1..3); nothing when there is nobody.
    std::optional<rankRow::PlayerRow> getWorship(int64_t rankType) const;
    // The draw rule on its own: the list length, the own place as sent and the drawn place
    // (1..length) give the place worshipped; 0 for nobody. A place that is no number never
    // equals the draw.
    static size_t worshipPlace(size_t length, const rankRow::Value& ownPlace, size_t drawn);
    void reqWorship(int64_t rankType, std::function<void(const json& reply, const rankRow::PlayerRow& row)> done);

    void reqCrossRank(std::function<void()> done);
    void reqCrossWorship(int64_t rankType, int64_t iType, std::function<void(const WorshipResult&)> done);

    // The list, own place and worship flag of a local rank type; null for another type.
    const std::vector<rankRow::PlayerRow>* localList(int64_t rankType) const;
    const rankRow::Value* localRank(int64_t rankType) const;
    int64_t* localWorship(int64_t rankType);
    int64_t localWorshipOf(int64_t rankType) const;
    // worship[tab] of crossRank; 0 when absent.
    int64_t crossWorshipOf(int64_t tab) const;

private:
    void toast(const std::string& text) const;
    Context& c_;
    // A reply that comes after the model is gone changes nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
