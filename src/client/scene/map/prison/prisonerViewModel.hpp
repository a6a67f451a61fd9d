#pragma once
// The prison's view model ("map.prisonerView"): the captured prisoners and those of every
// campaign map built from the map table and the campaign progress, the enter and
// punishment commands ("100200", "100201", "100202" for one-key) with the last reply's
// figures, the gate the city map asks, and the texts of the prison's popups.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/map/common/gateModel.hpp"

namespace client {

// One prisoner as the prison shows him; made from the configuration, never sent.
struct PrisonerEntry {
    int64_t prisonerID = 0;
    std::string name;
    int64_t imageID = 0;        // the map row's bossID; 17 for the special prisoner
    double needPrestige = 0;    // prestige of one punishment
    double maxTimes = 0;        // punishments he takes in a day
    nlohmann::json rewardFormat = nlohmann::json::array();
};

class PrisonerViewModel : public GateModel, public std::enable_shared_from_this<PrisonerViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "map.prisonerView";
    static constexpr const char* kEnterCmd = "100200";
    static constexpr const char* kFightCmd = "100201";
    static constexpr const char* kOneKeyCmd = "100202";
    static constexpr int64_t kSpecialID = 10, kSpecialImage = 17;
    static constexpr int64_t kOneKeyLimit = 5;  // checkLimit kind: prisoners captured
    static constexpr const char* kOneKeyLocked = "解锁条件：解锁第4个囚犯";

    using GateModel::GateModel;

    struct Data {
        double prestige = 0;
        int64_t prisonerID = 0;  // current prisoner, from 1; one past the last: all punished
        double fightTimes = 0;
        std::vector<PrisonerEntry> hadPrisonerConfig, allPrisonerConfig;
        std::vector<json> prisonerMaps;  // filled by the gate
    } d;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    // Copies info[1..3] into prestige, prisonerID and fightTimes.
    void mappingEnter(const json& reply) override;
    // Punishes the current prisoner ("100202" with one-key on); done gets the awards won,
    // already applied to the player record.
    void reqFight(std::function<void(const json& awards)> done);

    void progressHadPrisonerConfig();
    // At least one campaign map before the current one holds a prisoner.
    bool getIsOpen();
    // The first campaign map row, in map order, whose prisonerID is not 0; null for none.
    json getFirstPrisonerMap() const;
    // mapPrisoner row n, or the table's last row; null without a table.
    const json& getPrisonerConfig(int64_t n) const;
    // Entry k (from 1) of the captured list; null past it.
    const PrisonerEntry* hadEntry(int64_t k) const;
    // The current prisoner is the special one (past every campaign prisoner).
    bool isSpecialCurrent() const {
        return d.prisonerID > static_cast<int64_t>(d.allPrisonerConfig.size());
    }
    // The current prisoner's health in per cent, floored to two decimals; 0 for a maxTimes
    // of 0 or less.
    double health() const;

    // "X（Y）" -> "X", "（Y）"; "X(Y)" -> "X", "(Y)"; a name without brackets stays one line.
    static std::vector<std::string> getSplitName(const std::string& name);
    // The names of the possible rewards, equal entries once, joined by "、".
    std::string getAwardToStr(const json& awards) const;

private:
    PrisonerEntry entryOf(int64_t prisonerID, int64_t imageID) const;
    void mappingFight(const json& reply);
    // A reply that comes after the model is gone maps nothing into it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
