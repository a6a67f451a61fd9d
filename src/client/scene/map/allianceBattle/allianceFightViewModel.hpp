#pragma once
// The alliance battle's view model ("map.allianceFightView"): the state of one opening of
// the battle overlay, the nine battle commands "180900" to "180908", the phase and time
// rules, the texts of the phase views, the award button's rule, the picker's servant order
// and check types, the position bonus, the plan table and the plans' speech lines.
//
// Every request but the enter goes through `baseCall` of the hall's model (`allianceModel`,
// given by the opener); the enter goes through a hall model loaded afresh. A callback runs
// after a successful reply, once the model is updated; a refused client check toasts and
// sends nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/mappedTable.hpp"
#include "client/scene/map/allianceBattle/allianceFightStream.hpp"
#include "client/scene/viewModel.hpp"
#include "engine/scope.hpp"

namespace client {

class AllianceViewModel;
class Context;

class AllianceFightViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    using Done = std::function<void(const json&)>;
    static constexpr const char* kScene = "map.allianceFightView";
    static constexpr const char* kHallScene = "map.allianceView";
    static constexpr const char* kEnterCmd = "180900";
    // No opponent.
    static constexpr int64_t kNoEnemy = -999;
    // A war rank that is not a number.
    static constexpr double kUnranked = 10000;
    static constexpr double kHalfDay = 43200, kClaimWindow = 129600;
    // The kinds of the award the client leaves to the server: alliance experience and wealth.
    static constexpr int64_t kAllianceExp = 13, kAllianceWealth = 14;

    // A run of a multi-colour text: a palette colour name, or none for the paragraph's.
    struct TextRun {
        std::string text;
        std::string colour;
        bool operator==(const TextRun&) const = default;
    };
    using Text = std::vector<TextRun>;

    struct Data {
        std::shared_ptr<AllianceViewModel> allianceModel;
        int upDown = 0;  // the picker: 0 power descending, 1 ascending
        double totalFightValue = 0;
        double enemyDistrict = 0;
        int64_t enemyAllicaneID = 0;
        std::string enemyAllicaneName;
        int64_t enemyAllicaneLv = 0;
        json enemyAllicaneFightRank = 0;
        int64_t enemyAllicaneState = 0;
        int64_t enemyAllicaneSendNum = 0;
        double openFightTime = 0;
        double calcResultTime = 0;
        std::vector<int64_t> openFightWeekNum;
        json myAllianceFightRank = 0;  // a rank that is not a number counts as 10000
        int64_t myAllianceJoinNum = 0;
        double myAllianceTotalFightValue = 0;
        int64_t myJoinServantID = 0;
        double myJoinServantFightValue = 0;
        int64_t minJoinPerNum = 0;
        int64_t myAllianceLV = 0;
        size_t myJoinIndex = 0;  // 1-based place of the own row in joinList, 0 none
        json awardGetInfo = json::array();
        json aAwardList = json::array();
        std::vector<int64_t> servantList;
        std::set<int64_t> servantDic;
        json tNotice = json::array();
        std::vector<allianceFight::Duel> tFightStream;
        std::array<std::vector<allianceFight::HurtRow>, 2> tHurtRank;
        bool isLeftWin = false;
        json tFightList = json::array();
        json tFightInfo = json::array();
        json joinList = json::array();
        // Written by the award-info reply for the award panel.
        std::string enemyAllianceName;
        int64_t enemyAllianceLV = 0;
    } d;
    allianceFight::PlanConfig planConfig;
    // The hall's refresh, stored by the overlay's create; run by its close button.
    std::function<void()> refreshExp;

    // Builds planConfig from planDic.
    explicit AllianceFightViewModel(Context& c);

    // --- the plan table
    // Rows of planDic as plan entries, row k giving plan k.
    static allianceFight::PlanConfig planConfigFrom(const cfg::Table& planDic);
    // The sprite the playback shows for a plan ("" for none).
    static std::string planSprite(int64_t planID);
    // The speech lines of a plan; empty for a plan that has none.
    static const std::vector<std::string>& planChats(int64_t planID);

    // --- requests
    bool hasReqEnter() const override { return true; }
    void reqEnter(Done done) override;
    void mappingEnter(const json& reply) override;
    void reqPersonAward(Done done);
    // receiveType 1 the alliance award, 2 the personal award; done(the whole reward).
    void reqGetAward(int64_t receiveType, Done done);
    void reqCheckJoin(Done done);
    // servantID 0 withdraws.
    void reqCheckServant(int64_t servantID, Done done);
    // servantID: the ambush servant of plan 1, else 0; propID: the prop the plan uses.
    void reqUsePlan(int64_t planID, int64_t servantID, int64_t propID, Done done);
    void reqEnterFight(Done done = {});
    // done(notice).
    void reqGetNotice(Done done);
    struct PlaybackKeys {
        int64_t winAllianceID = 0;
        double winAreaType = 0;
        int64_t failAllianceID = 0;
        double failAreaType = 0;
    };
    void reqFightPlayback(const PlaybackKeys& keys, Done done);

    // --- rules
    double getPreOverTime() const;
    Text getPrepareText() const;
    Text getOpenFightText() const;
    int isShowAward() const;
    // The join rows split by position 1 to 4, the own row first in its list.
    std::array<std::vector<json>, 4> joinList() const;
    const std::set<int64_t>& getHadFightServantDic();
    int getCheckType(int64_t servantID) const;
    std::vector<int64_t> getServantOrder(int order) const;
    std::pair<double, double> getVsAllianceFightValue() const;
    int64_t getAllianceAdd(int64_t level, int64_t position) const;
    std::string getPlanChat(int64_t planID) const;
    bool bothIsNormalFight() const;
    int myIsWin() const;
    // Works the battle out from the two team records into tFightStream, tHurtRank and
    // isLeftWin; nothing when either member list is empty.
    void calculateFightStream(const json& teams);

    // --- readers the screens share
    // The own join row, null when the player has none.
    const json& myJoinRow() const;
    // The planID of the own join row (0 without one).
    int64_t myPlanID() const;
    // A rank as a number; anything else counts as 10000.
    static double rankOf(const json& rank);
    // "【<shown area>区】<name>".
    std::string areaLabel(double areaType, const std::string& name) const;
    double now() const;

private:
    AllianceViewModel& hall();
    void send(const char* cmd, json keys, Done ack);
    void mapJoin(const json& send);
    void mapEnemy(const json& enemy, bool forAwardPanel);

    Context& c_;
    engine::Scope scope_;  // replies after the model was dropped change nothing
};

}  // namespace client
