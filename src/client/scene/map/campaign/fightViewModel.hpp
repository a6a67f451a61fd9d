#pragma once
// The campaign's view model ("map.fightView"): the map progress record of the player
// record, the enemy record of the current stronghold, the boss's sortie list and the
// picker order; the campaign tables as the screens read them; the four campaign commands
// turning each reply into its result kind, the enemy strength, the boss's hit points and
// the story marker.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/map/common/crowdBattle.hpp"
#include "client/scene/map/common/sortieList.hpp"
#include "client/scene/viewModel.hpp"
#include "engine/scope.hpp"

namespace client {

class Context;
class ServantModel;

class FightViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kScene = "map.fightView";
    static constexpr const char* kEnterCmd = "100100";
    static constexpr const char* kFightCmd = "100101";
    static constexpr const char* kBossCmd = "100102";
    static constexpr const char* kPassDramaCmd = "100103";
    static constexpr const char* kOrderKey = "fightViewUpDown";
    static constexpr int kAttackType = 1;

    // Result kinds of getJumType.
    enum Kind : int { kLost = 1, kStep = 2, kStronghold = 3, kChapter = 4 };

    struct Data {
        // [1] mapNPC row of the enemy leader, [2] soldiers (or the boss's hit points) left,
        // [3] story marker MMMSS of the stronghold whose story was last shown.
        json npc = json::array();
        SortieList servants{kAttackType, kOrderKey};
    } d;

    // Reads the picker order from the save file.
    explicit FightViewModel(Context& c);

    bool hasReqEnter() const override { return true; }
    // Sends "100100" unless every chapter is passed (then calls back with null at once).
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    using FightDone = std::function<void(int kind, const json& awards)>;
    using BossDone = std::function<void(int kind, const json& awards, double hitPointsLeft, double damage)>;
    void reqFight(FightDone done);
    void reqBoss(int64_t servantID, BossDone done);
    void reqPassDrama(std::function<void()> done);

    // The map progress record and its parts.
    const json& getCurMap() const;
    // [1] as 7 characters (a number sent without its leading zeros is padded).
    std::string mapDetailID() const;
    int64_t mapID() const;
    int64_t strongholdID() const;
    int64_t progress() const;
    // Every chapter passed: [2] above the number of chapter rows.
    bool allPassed() const;

    // Table readers; null rows when absent.
    const json& getCurMapConfg() const;
    const json& getPreCurMapConfg() const;
    const json& getStrongholdConfig(int64_t mapID, int64_t strongholdID) const;
    const json& getCurStrongholdConfig() const { return getStrongholdConfig(mapID(), strongholdID()); }
    const json& getNpcConfig(int64_t n) const;

    // The current step's full enemy soldiers S and the force shown.
    double getCurProgressSoldier() const;
    double getCurProgressForce() const;
    // The boss's full hit points: initSoldier of the stronghold of [1]'s first five digits.
    double getBossBlood() const;
    // Bars 0..100 of a value against a full amount; 0 for a full amount of 0 or less.
    static double barValue(double value, double full);
    double enemyBar() const { return barValue(npcLeft(), getCurProgressSoldier()); }
    double playerBar() const;
    double bossBar() const { return barValue(npcLeft(), getBossBlood()); }
    double npcLeft() const;

    // 1 nothing moved, 2 the progress, 3 the stronghold, 4 the chapter (largest wins).
    int getJumType(const json& newMap) const;

    // The story marker as (chapter, stronghold).
    std::pair<int64_t, int64_t> getPassID() const;
    // The story of the current stronghold is due: its chapter has a story and differs
    // from the marker.
    bool isStoryDue() const;

    // The marker of a stronghold on a chapter picture: its offset from the picture's
    // centre; nothing for a picture or stronghold without a layout.
    static std::optional<std::pair<double, double>> getGCenterPoint(int64_t imageID, int64_t strongholdID);

    // The crowd battle's figure lists of the two soldier counts.
    RoleFigures getRoleFigure(double mySoldier, double enemySoldier) const;

    // Fixed texts.
    static const std::vector<std::string>& fightDialogues();
    static const std::vector<std::string>& bossChats();
    static const std::vector<std::string>& getWarmHintText();
    // One line drawn at random (langRandom).
    std::string getFightDialogue() const;
    std::string getBossChat() const;

    // The boss's sortie list (Part of the sortie module).
    std::map<int64_t, int> isBattle() const { return d.servants.isBattle(); }
    std::set<int64_t> canBattle() const { return d.servants.canBattle(); }
    int getServantStatus(int64_t servantID) const { return d.servants.getServantStatus(servantID); }
    std::vector<ServantModel*> getServantOrder(int order) const;
    std::vector<int64_t> getNotCombat() const;
    int upDown() const { return d.servants.upDown; }

private:
    // Applies randReward then sourceReward and gives both in one list.
    json applyAwards(const json& reply);
    void setSoldier(const json& reply);
    void send(const char* cmd, json extra, std::function<void(const json&)> ack);

    Context& c_;
    engine::Scope scope_;  // replies after the model was unloaded change nothing
    mutable std::map<std::pair<int64_t, int64_t>, size_t> strongholdIndex_;  // built on first use
};

void registerFightViewModel(Context& c);

}  // namespace client
