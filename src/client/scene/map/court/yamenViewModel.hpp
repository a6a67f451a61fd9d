#pragma once
// The court duels' view model ("map.yamenView"): the court's state as the replies left it
// (the day's cases, the running case with both sides, the last fight and its seed, the
// combo reward, the boards and logs), the eleven court commands 130100-130110 and the
// small rules the court screens share (duel state, servant order, combo thresholds, buff
// prices, first strike, hurt texts). Everything is decided on the server.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/map/common/gateModel.hpp"
#include "engine/scope.hpp"

namespace client {

class ServantModel;

class YamenViewModel : public GateModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kScene = "map.yamenView";
    static constexpr const char* kEnterCmd = "130100";
    static constexpr const char* kRivalCmd = "130101";
    static constexpr const char* kPreFightCmd = "130102";
    static constexpr const char* kReadyCmd = "130103";
    static constexpr const char* kFightCmd = "130104";
    static constexpr const char* kBuffCmd = "130105";
    static constexpr const char* kAwardCmd = "130106";
    static constexpr const char* kVisitCmd = "130107";
    static constexpr const char* kNoticeCmd = "130108";
    static constexpr const char* kRankCmd = "130109";
    static constexpr const char* kEnemyCmd = "130110";
    static constexpr const char* kNoRival = "暂时未获取对手，请稍后再试！";
    static constexpr const char* kCaseRunning = "已有门客正在战斗中！";
    static constexpr int64_t kFightLevel = 60;
    static constexpr size_t kAwardCards = 6;

    // A fighter of the last fight: a servant object with the duel's fields.
    struct Fighter {
        std::shared_ptr<ServantModel> servant;
        int64_t servantID = 0;
        int64_t lv = 0;
        double curHP = 0, maxHP = 0;
        json books = json::array();   // [book id, level] pairs
        int64_t _bookNum = 0;
        json _books = json::array();
        double _totalBookAttr = 0;
        double _critRatio = 0;  // percent
        double _critAdd = 0;    // percent
    };
    // An enemy servant of the running case: [1] id (0 once beaten), [2] level, [3] card.
    struct EnemyServant {
        int64_t servantID = 0;
        int64_t lv = 0;
        std::optional<int64_t> cardBg;  // only a whole number names a card background
    };
    struct MyInfo {
        double fightAdd = 0, skillAdd = 0;
        double curHP = 0, maxHP = 0;
        double star = 0;
        int64_t buyLevel = 0;
        json buff = json::array();  // three [kind, percent] pairs by tier
        std::shared_ptr<ServantModel> sModel;
    };
    struct EnemyInfo {
        std::string name;
        std::vector<EnemyServant> servants;
        int64_t deadServantNum = 0;
        int64_t servantNum = 0;
        double yamenIntegral = 0;
    };
    struct EffectInfo {
        double seed = 0;
        json result = json::array();  // [1] book experience, [2] score change, [3] stars
        json books = json::array();
    };
    struct FightData {
        Fighter roleOne, roleTwo;
    };
    struct FightInfo {
        MyInfo myInfo;
        EnemyInfo enemyInfo;
        EffectInfo fighgEffectInfo;
        int64_t fightEnemyIndex = 0;
        FightData fightData;
    };

    struct Data {
        int64_t myServantID = 0;
        int64_t noReadVisitNum = 0;
        int64_t fightTimes = 0;
        double nextFightTime = 0;
        int64_t haveAccept = 0;
        double yamenIntegral = 0;
        int64_t fightType = 0;
        int64_t haveReceive = 0;
        int64_t lastCombo = 0;
        std::vector<int64_t> hadFightList;
        json noticeInfo = json::array();
        int64_t noticeConditions = 0;
        int64_t normalTimes = 4;
        int64_t propTimes = 0;
        json enemyInfo = json::array();
        json defendInfo = json::array();
        json killInfo = json::array();
        json chaseInfo = json::array();
        json tAward = nullptr;
        double myRank = 0, myScore = 0;
        json playerRank = json::array();
        std::string enemyName;
        int64_t enemyUserID = 0;
        std::optional<json> isCallData;
        int64_t isCallPreparations = 0;
        bool isYaMenShow = false;
        json myDetails = json::object(), enemyDetails = json::object();
        int64_t fightOver = 0;
        json sequence = nullptr;
        FightInfo fightInfo;
    } d;

    using GateModel::GateModel;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    void reqRival(std::function<void()> done);
    void reqEnterPreFight(std::function<void()> done);
    struct ReadyArgs {
        int64_t fightType = 1;
        int64_t enemyUserID = 0;
        int64_t servantID = 0;
    };
    void reqReady(ReadyArgs a, std::function<void()> done);
    // done(the case is over).
    void reqFight(int64_t index, std::function<void(bool)> done, std::function<void()> failed = {});
    void reqBuff(int64_t index, std::function<void(const json&)> done);
    // failed: the request was refused or lost.
    void reqAward(std::function<void(const json&)> done, std::function<void()> failed = {});
    void reqVisit(std::function<void(const json&)> done);
    // failed: the request was refused or lost.
    void reqNotice(std::function<void(const json&)> done, std::function<void()> failed = {});
    void reqRank(std::function<void(const json&)> done);
    void reqEnemy(int64_t goalUserID, std::function<void(const json&)> done);

    void mappingPreFightData(const json& reply);
    void mappingMyServantModel(const json& record);
    bool mappingFightData(const json& reply);

    int getState() const;
    bool getIsOpen() const;
    std::string getHaveAccept() const;
    std::set<int64_t> isBattle() const;
    std::vector<int64_t> getServantOrder() const;
    std::vector<int64_t> getServantChase() const { return getServantOrder(); }
    int64_t getCurNeedWinNum(int64_t kills) const;
    bool isShowHint(int64_t kills) const;
    json getAwardTable(int64_t kills);
    json getTempAttribute(int64_t tier) const;
    bool buffEnough(int64_t tier) const;
    static bool getIsFightFirst(double levelOne, double levelTwo, const std::function<double(double)>& draw);
    std::string getHurtText();
    std::string getVisitTime(double time) const;
    const json& getEnemyListTimes();
    const json& getDefendListTimes();
    static bool isCheck(const std::string& text);
    // A typed player number: decimal digits only, 1 to 2147483647; none otherwise.
    static std::optional<int64_t> playerNumber(const std::string& text);
    // A whole number as a reply sends it; none for text, fractions and the like.
    static std::optional<int64_t> wholeNumber(const json& v);

    // The hurt texts, in their order.
    static const std::vector<std::string>& hurtTexts();
    // The ticket prop of a case kind (0: none) and its question line.
    static int64_t ticketProp(int64_t fightType);
    static const char* ticketQuestion(int64_t fightType);

private:
    void send(const char* cmd, json extra, std::function<void(const json&)> ack, std::function<void()> failed = {});
    void sendReady(const ReadyArgs& a, int64_t prop, std::function<void()> done);
    void toast(const std::string& text) const;
    std::shared_ptr<ServantModel> newServant(int64_t id) const;

    int64_t lastHurt_ = 0;  // none yet
    engine::Scope scope_;   // replies after the model was unloaded change nothing
};

}  // namespace client
