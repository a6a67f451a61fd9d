#pragma once
// The raid's view model ("map.raidView"): the event state of one visit (points balance,
// shop purchases, the boss's state and rankings, the wave record and the last wave
// attack), the eight raid commands, the day table the city map also reads, and the
// sortie rules of both stages with the suggested servant.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/map/common/gateModel.hpp"
#include "client/scene/map/common/rankRow.hpp"
#include "client/scene/map/common/sortieList.hpp"
#include "engine/scope.hpp"

namespace client {

class ServantModel;

class RaidViewModel : public GateModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kScene = "map.raidView";
    static constexpr const char* kEnterCmd = "140000";
    static constexpr const char* kRankCmd = "140001";
    static constexpr const char* kExchangeCmd = "140002";
    static constexpr const char* kIntoCropsCmd = "140100";
    static constexpr const char* kAttackCropsCmd = "140101";
    static constexpr const char* kBossCmd = "140200";
    static constexpr const char* kBossFightCmd = "140201";
    static constexpr const char* kDamageCmd = "140202";
    static constexpr const char* kOrderKey = "raidViewUpDown";
    // The stages by view number; the restore's attackType is the view number plus one.
    static constexpr int kWaveView = 1, kBossView = 2;
    // Resource ids of raid points and raid score in award formats (kind 1).
    static constexpr int64_t kPointID = 8, kScoreID = 9;

    // One battle-log entry of the wave stage.
    struct BattleLog {
        std::string name;
        int64_t wave = 0;
        json award = json::array();
        int64_t honorID = 0;  // a number or numeric text; 0 for none
    };
    // The wave record (intoCropsData): [1] wave, [2] damage dealt to it, [3] the wave
    // stage's sortie list (held in `waveServants`), [4] the battle log.
    struct CropsData {
        int64_t wave = 0;
        double damage = 0;
        std::vector<BattleLog> log;
    };
    // The last wave attack: the record after it and its result.
    struct AttackResult {
        double flag = 0;  // 0: the wave still stands
        double points = 0;
        json awards = json::array();
    };
    struct AttackCropsData {
        CropsData attackInfo;
        AttackResult attackResult;
    };
    struct BossBlood {
        std::optional<double> left;  // absent until a boss reply names it
        double maximum = 0;
    };
    struct BossKiller {
        std::string name;  // "" for nobody
        rankRow::Value participants{0, 0};
    };
    struct Exchange {
        int64_t sort = 0;
        double times = 0;
    };
    // The three parts of an award list: raid points, raid score and the rest in order.
    struct AwardSplit {
        double points = 0;
        double score = 0;
        json rest = json::array();
    };
    // adkValue: (flag, damage, percent of hit points left).
    struct AttackOutcome {
        double flag = 0;
        double damage = 0;
        double percent = 0;
    };

    struct Data {
        double myPoint = 0;
        std::vector<Exchange> exchange;
        rankRow::Value bossRank{0, 0};
        json bossAward = json::array();
        BossKiller bossKiller;
        BossBlood bossBlood;
        rankRow::OwnPlace myInfo;
        SortieList servantInfo{kBossView + 1, kOrderKey};
        std::vector<rankRow::BattleRow> bossDamageRank;
        double getPoint = 0;
        int64_t killBoss = 0;
        int showRank = 0;
        bool hadCall140202 = false;
        rankRow::Value myDamageRank{0, 0}, myDamage{0, 0};
        std::vector<rankRow::BattleRow> damageRank;
        rankRow::Value myRank{0, 0}, myScore{0, 0};
        std::vector<rankRow::BattleRow> scoreRank, killRank;
        CropsData intoCropsData;
        SortieList waveServants{kWaveView + 1, kOrderKey};  // intoCropsData[3]
        AttackCropsData attackCropsData;
        int upDown = SortieList::kDescending;
    } d;

    // Reads the picker order from the save file.
    explicit RaidViewModel(Context& c);

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    void reqRank(std::function<void(const json&)> done);
    void reqExchange(int64_t sort, std::function<void(const json&)> done);
    void reqIntoCrops(std::function<void(const json&)> done);
    void reqAttackCrops(int64_t legionID, int64_t servantID, std::function<void(const json&)> done);
    // Nothing is sent once the boss is known dead: done(null) at once.
    void reqBoss(std::function<void(const json&)> done);
    // done receives the reply's award list (info[4]).
    void reqBossFight(int64_t servantID, std::function<void(const json&)> done);
    // Once per visit; later calls answer from the held ranking at once.
    void reqDamage(std::function<void()> done);

    // Game times: [0] end of today, [1] one second after its start, [2]..[3] the wave
    // window, [4]..[5] the boss window. A stage whose row is missing or whose hours lie
    // outside 0..24 has no window (both times at the start of today).
    std::array<double, 6> getStartOverTimeTable() const;

    static AwardSplit getIntergralNunInReward(const json& list);
    // sort -> times bought.
    std::map<int64_t, double> getHadExchangeDic() const;
    // The price of the shop article at row n after t purchases, and what is left of it.
    double exchangePrice(int64_t sort) const;
    double exchangeLeft(int64_t sort) const;
    static double priceOf(double needIntegral, double mutiple, double times);

    // The sortie rules of a stage (1 waves, 2 boss).
    SortieList& sortieList(int view);
    const SortieList& sortieList(int view) const;
    std::map<int64_t, int> isBattle(int view) const { return sortieList(view).isBattle(); }
    std::set<int64_t> canBattle(int view) const { return sortieList(view).canBattle(); }
    int getServantStatus(int64_t servantID, int view) const { return sortieList(view).getServantStatus(servantID); }
    std::vector<ServantModel*> getServantOrder(int view, int order) const;
    // Flips upDown and writes it to the save file at once.
    void toggleUpDown();
    // {suggested servant id}, {0} when none. iCurCustoms: the wave to finish (0: none).
    std::vector<int64_t> getNotCombat(int iViewID, int64_t iCurCustoms = 0) const;
    AttackOutcome adkValue(int64_t servantID, int64_t wave) const;
    static int getPage(int64_t killBoss) { return killBoss == 0 ? 1 : 3; }

    // Configuration rows; null rows when absent.
    const json& legionRow(int64_t wave) const;
    int64_t legionCount() const;
    double legionPower(int64_t wave) const;

private:
    void send(const char* cmd, json extra, std::function<void(const json&)> ack);
    void mapBossBase(const json& reply);
    static CropsData readCrops(const json& info);

    engine::Scope scope_;  // replies after the model was dropped change nothing
};

}  // namespace client
