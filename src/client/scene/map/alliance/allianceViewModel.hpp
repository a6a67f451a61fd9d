#pragma once
// The alliance's view model ("map.allianceView"): the client's copy of the player's
// alliance (base record, membership, terms, notice log, boss raid), mirrored into the
// player record's `alliance`; the request wrapper every alliance request goes through;
// the input checks and position rights; the hall's requests and the boss raid's.
//
// What the hall dialogs and the battle overlay use: `d` (the records), `baseCall` (the
// battles wrap their requests in it), the req* functions below, the checks (`checkField`,
// `checkName`, `isCreate`, `isChange`, `isCheck`), the rights (`hasRight`,
// `getPositionName`), the gates (`getIsOpen`, `getExitCanEnterTime`,
// `checkCanOpenBoss`), `getExchange`, `getBossConfigByBossLV` and the sortie readers
// (`isBattle`, `canBattle`, `getServantStatus`, `getServantOrder`, `getNotCombat`).
//
// A callback runs only after a successful reply whose own acknowledgement ran; a failed
// client check toasts and sends nothing. Replies that arrive after the copy was dropped
// change nothing, so a caller keeps its copy until the reply came.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/netRequest.hpp"
#include "client/scene/map/common/gateModel.hpp"
#include "client/scene/map/common/sortieList.hpp"
#include "engine/scope.hpp"

namespace client {

class ServantModel;

class AllianceViewModel : public GateModel {
public:
    using json = nlohmann::json;
    using Done = std::function<void(const json&)>;
    static constexpr const char* kScene = "map.allianceView";
    static constexpr const char* kEnterCmd = "180000";
    // The alliance boss's sortie list: the restore's attackType; the saved picker order.
    static constexpr int kBossAttackType = 4;
    static constexpr const char* kOrderKey = "raidViewUpDown";
    // Position ids; a smaller id is a higher rank.
    static constexpr int64_t kLeader = 1, kDeputy = 2, kElite = 3, kMember = 4;

    // The alliance and the player's place in it.
    struct AllianceInfo {
        int64_t allianceID = 0;  // 0: the player belongs to no alliance
        std::string name;
        int64_t lv = 1;
        std::string ownerNickName;
        int64_t curMemberNum = 1;
        double totalInfluence = 0;
        std::string declaration;
        std::string notice;  // the internal notice
        std::string VX;
        std::string qq;
        int64_t isOpenBoss = 0;
        int64_t enterNum = 0;
        int64_t isRandom = 0;
        int64_t position = kMember;
        int64_t buildID = 0;
        int64_t isHintAllianceFight = 1;
    };
    // A search reply kept for ten seconds of uptime.
    struct QueryCacheEntry {
        json reply;
        int64_t stamp = 0;  // uptime ms
    };

    struct Data {
        AllianceInfo allianceInfo;
        json positionLimit;  // null while unset; else the `limit` object of the position's row
        double exitTime = 0;
        double createCost = 0;
        double renameCost = 0;
        double coolTime = 0;
        json needContribution = json::array();
        int64_t allianceFightOpenLv = 0;
        int64_t isAssign = 0;
        int64_t myMsgType = 0;
        std::vector<std::pair<int64_t, int64_t>> exchange;  // [exchangeID, times]
        json tRecord = json::array();
        json tBossRecord = json::array();
        json transferList = json::array();
        json transferAttach = json::array();
        std::vector<int64_t> tApplyID;
        std::map<int64_t, QueryCacheEntry> tAllianceQueryCache;
        json bossList = json::array();
        json boss = json::array();
        SortieList servants{kBossAttackType, kOrderKey};
        int upDown = SortieList::kDescending;
    } d;

    // Reads the picker order from the save file.
    explicit AllianceViewModel(Context& c);

    // --- records ---
    void mappingAllianceInfo(const json& info);
    // A missing record maps as an empty one: the no-alliance state.
    void mappintAllianceBaseInfo(const json& aBase = json());
    bool hasReqEnter() const override { return true; }
    void mappingEnter(const json& reply) override;

    // --- the request wrapper ---
    // Puts its acknowledgement in place of the request's (myMsg, then aBase, then the
    // request's own) and hands the request to the transport.
    void baseCall(NetRequest request);
    // "180000"; done gets the reply.
    void reqEnter(Done done) override;

    // --- checks, rights and gates ---
    // Field kinds of checkField.
    enum Field : int { kQQ = 1, kVX = 2, kPassword = 3, kDeclaration = 4, kNotice = 5, kName = 6 };
    bool checkField(std::string_view text, int kind) const;
    // The message of the first field holding a forbidden character, by the labels of the
    // mode ("isCreate": the info-edit form; anything else the creation form).
    std::optional<std::string> checkName(const std::vector<std::string>& fields, std::string_view mode = "") const;
    // The creation form: name, VX, QQ, password, declaration. Nothing (no toast) on a
    // forbidden character; else false at the first failure, true when all pass.
    std::optional<bool> isCreate(const std::vector<std::string>& fields) const;
    // The info-edit form: VX, QQ group, internal notice, declaration.
    bool isChange(const std::vector<std::string>& fields) const;
    // The typed alliance id: ASCII digits only, then 1..2147483647.
    bool isCheck(std::string_view text) const;
    // Takes the keyboard focus away from any text field.
    void keyBoardNil() const;
    bool getIsOpen() const;
    double getExitCanEnterTime() const { return d.exitTime + d.coolTime; }
    std::string getPositionName(std::optional<int64_t> position = std::nullopt) const;
    // A right of positionLimit ("isChangeInfo", "isAllianceClose" ...); false while unset.
    bool hasRight(std::string_view right) const;
    // The least contributionAll of an appointment to the position (0 when not tabled).
    double needContributionFor(int64_t position) const;

    // --- hall requests ---
    struct CreateArgs {
        std::string name, VX, qq, pwd, declaration;
        int64_t isRandom = 1;
    };
    void reqCreateAlliance(const CreateArgs& a, Done done);
    void reqAllianceApply(Done done);
    // done(alliance, request).
    void reqCheck(int64_t allianceID, int64_t queryType, std::function<void(const json&, const json&)> done);
    // done(info of the reply).
    void reqApply(int64_t allianceID, Done done);
    void reqBuild(int64_t buildID, std::function<void()> done);
    // done(noticeAll).
    void reqNotice(Done done);
    // done(request).
    void reqCheckApply(Done done);
    void reqApplyOption(int64_t requestUserID, int64_t opType, Done done);
    void reqIsON(Done done);
    void reqChangeInfo(const std::string& VX, const std::string& qq, const std::string& notice,
                       const std::string& declaration, Done done);
    void reqChangeName(const std::string& name, std::function<void()> done);
    void reqClose(const std::string& pwd, Done done);
    void reqTransferList(Done done);
    // done(assignState[1], assignState[2]); likewise pwdMsg for the two password requests.
    using StateDone = std::function<void(int64_t, const std::string&)>;
    void reqAllianceTransfer(int64_t goalUserID, const std::string& pwd, StateDone done);
    void reqPassWordVerify(const std::string& pwd, StateDone done);
    void reqResetPassWord(const std::string& pwd, StateDone done);
    // done(member).
    void reqMember(Done done);
    // userData: the member's row of the screen's list; its position [6] is rewritten.
    void reqPosition(int64_t goalUserID, int64_t position, json* userData, Done done);
    // memberList: the screen's member rows; the expelled member's row leaves it.
    void reqOut(int64_t goalUserID, json* memberList, Done done);
    void reqQuit(Done done);
    // allianceExchange: the row of the exchange table.
    void reqExchange(const json& allianceExchange, Done done);
    // done(alliance, rank, warRank).
    void reqAllianceRank(std::function<void(const json&, const json&, const json&)> done);
    // done(alliance, member).
    void reqInfo(int64_t allianceID, std::function<void(const json&, const json&)> done);
    // The exchange rows of the alliance's level, and those of the next level offering
    // something the first list does not.
    std::pair<std::vector<json>, std::vector<json>> getExchange() const;
    int64_t exchangeTimes(int64_t exchangeID) const;

    // --- the boss raid ---
    static constexpr int kOpenByWealth = 1, kOpenByGold = 2;
    bool checkCanOpenBoss() const;
    const json& getBossConfigByBossLV(int64_t bossLV) const;
    void reqRaid(std::function<void()> done);
    void reqOpenRaid(int64_t bossLV, int64_t openType, Done done);
    // done(boss).
    void reqEnterRaid(int64_t bossLV, Done done);
    // done(damage).
    void reqBossRank(int64_t bossLV, Done done);
    // done(bossNotice).
    void reqTranNotice(int64_t bossLV, Done done);
    // done(remaining blood, fighting value, bossLV, my).
    using FightDone = std::function<void(double, double, int64_t, const json&)>;
    void reqFight(int64_t bossLV, int64_t servantID, FightDone done);
    std::map<int64_t, int> isBattle() const { return d.servants.isBattle(); }
    std::set<int64_t> canBattle() const { return d.servants.canBattle(); }
    int getServantStatus(int64_t servantID) const { return d.servants.getServantStatus(servantID); }
    std::vector<ServantModel*> getServantOrder(int upDown) const;
    std::vector<int64_t> getNotCombat() const;

private:
    // Sends cmd with guid and the keys through baseCall; ack runs on success.
    void send(const char* cmd, json keys, Done ack);
    void toast(const std::string& text) const;
    void showMyMsg(int64_t type, const json& args) const;
    void deliverQuery(const json& reply, const std::function<void(const json&, const json&)>& done) const;
    bool refuseBeforeExitWait() const;
    void mapTerms(const json& base, size_t count);
    void setPositionLimit(int64_t position);
    const json& positionRow(int64_t position) const;

    engine::Scope scope_;  // replies after the model was dropped change nothing
};

}  // namespace client
