#pragma once
// The expedition's view model ("map.taofaView"): the day's ladder of waves as the last
// reply left it (the wave, its enemies, the gains of a win, the sweep threshold and its
// cost list), the five expedition commands, the gate the city map asks, and the crowd
// battle's figure lists. Everything is decided on the server; this keeps one visit's state.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/map/common/crowdBattle.hpp"
#include "client/scene/map/common/gateModel.hpp"
#include "engine/scope.hpp"

namespace client {

class TaofaViewModel : public GateModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kScene = "map.taofaView";
    static constexpr const char* kEnterCmd = "100300";
    static constexpr const char* kFightCmd = "100301";
    static constexpr const char* kOneKeyCmd = "100302";
    static constexpr const char* kOneKeyFightCmd = "100303";
    static constexpr const char* kRankCmd = "100304";
    static constexpr int64_t kOpenMapID = 80;
    static constexpr const char* kNoOneKeySoldier = "士兵不足一键讨伐！";

    struct Npc {
        int64_t npcID = 0;
        double soldier = 0;
        json awardFormat = json::array();
        double npcPower = 0;
    };

    struct Data {
        int64_t curWaveNum = 3;
        int64_t maxWaveNum = 200;
        int64_t hisMaxWaveNum = 0;
        int64_t oneKeyNeedWave = 0;
        double score = 0, userExp = 0;  // what a win at the current wave gives
        double myScore = 0;
        std::vector<Npc> npcList;
        // Soldiers to push through wave curWaveNum + k - 1; absent until fetched.
        std::optional<std::vector<double>> oneKeyData;
        double npcCurSoldier = 0;
        json awardWin = json::array();
        std::array<double, 2> awardExpAndScore{0, 0};  // [0] experience, [1] score gained
        int isWin = 0;
        double refTime = 0;  // the next local midnight when the last reply was mapped
    } d;

    using GateModel::GateModel;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    // enemyID: the card's place in npcList (1-based).
    void reqFight(int64_t enemyID, std::function<void()> done);
    // Fetches the cost list once; done only when it is not empty.
    void reqEnterOneKey(std::function<void()> done);
    // done(waves won).
    void reqOneKeyFight(int64_t iWaveNum, std::function<void(int64_t)> done);
    // done(reply): `rank` the own place, `taofaRank` the rows.
    void reqFightRank(std::function<void(const json&)> done);

    // Whether the campaign has passed map 80, and that map's id.
    std::pair<bool, int64_t> getIsOpen() const;
    const json& getNpcConfig(int64_t npcID) const;
    RoleFigures getRoleFigure(double mySoldier, double enemySoldier) const;

    // The shown state is from before the last midnight.
    bool isExpired() const;
    bool isOneKeyOpen() const { return d.oneKeyNeedWave <= d.hisMaxWaveNum; }
    bool isCleared() const { return d.curWaveNum > d.maxWaveNum; }
    // The sweep range: first and last wave of the held cost list (last < first when none).
    int64_t oneKeyFirst() const { return d.curWaveNum; }
    int64_t oneKeyLast() const;
    // The cost of pushing through wave w; none outside the range.
    std::optional<double> oneKeyCost(int64_t wave) const;

    // An enemy row of a reply's `list`: [1] npcID, [2] soldiers, [3] award list, [4] force.
    static Npc readNpc(const json& row);

private:
    void send(const char* cmd, json extra, std::function<void(const json&)> ack);
    void toast(const char* text) const;

    engine::Scope scope_;  // replies after the model was unloaded change nothing
};

}  // namespace client
