#pragma once
// The banquets' view model ("map.feastView"): the player's attendances and own banquet,
// the street slots, the banquet shown in the hall with its guests, the search result, the
// messages, the score ranking and the points shop; the eleven banquet commands and the
// questions the screens ask (may the player sit, is a seat the player's, what does a
// banquet score, is a text a player number).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/map/common/gateModel.hpp"

namespace client {

class FeastViewModel : public GateModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "map.feastView";
    static constexpr const char* kEnterCmd = "190100";
    static constexpr const char* kIntoExchangeCmd = "190101";
    static constexpr const char* kRefExchangeCmd = "190102";
    static constexpr const char* kExchangeCmd = "190103";
    static constexpr const char* kVisitMessageCmd = "190104";
    static constexpr const char* kInquireCmd = "190105";
    static constexpr const char* kIntoFeastCmd = "190106";
    static constexpr const char* kJoinFeastCmd = "190107";
    static constexpr const char* kOpenFeastCmd = "190108";
    static constexpr const char* kRankListCmd = "190109";
    static constexpr const char* kGoMyFeastCmd = "190110";
    static constexpr int64_t kMaxInt = 2147483648LL;
    // Ways of attending: 4 wrecks the banquet.
    static constexpr int64_t kSabotage = 4;

    using GateModel::GateModel;

    // One banquet of a street slot; feastType 0 or less: none.
    struct Entry {
        std::string name;  // "" once the slot's banquet is over
        int64_t userID = 0;
        double feastType = 0;
        double openTime = 0;
        int64_t nameMark = 0;  // 1: a family banquet's name in blue1
    };
    struct Slot {
        int64_t id = 0;
        Entry current, previous;
    };
    // A seated guest.
    struct Guest {
        std::string name;
        int64_t seat = 0;
        int64_t userID = 0;
        double joinType = 0;
        int64_t figureID = 0, officeLV = 0, honorID = 0;
    };
    // The banquet shown in the hall.
    struct FeastInfo {
        std::string name;
        double feastType = 0;
        int64_t userID = 0;
        double openTime = 0;
        int64_t figureID = 0, officeLV = 0, honorID = 0;
    };
    struct JoinFeastInfo {
        std::vector<double> joinNumList;  // [1] allowed, [2] used
        int64_t isOpenFeast = 0;
        double openFeastTime = 0;
        double visitIsRed = 0;
    };
    struct ShopRow {
        int64_t index = 0, exchangeID = 0;
        double discount = 10;  // tenths
        int64_t exchanged = 0;
    };
    struct ExchangeInfo {
        double surTotal = 0;
        std::vector<double> refreshInfo, exchangeRefNumInfo;
    };
    struct InquireInfo {
        json info = json::array();  // [host name, feastType, seats taken, open time]
        int64_t userID = 0;
    };
    struct Leave {
        std::string name;
        double joinType = 0;
    };
    struct RankRow {
        std::string name, score;
    };
    struct Data {
        JoinFeastInfo joinFeastInfo;
        std::vector<Slot> feastList;
        ExchangeInfo exchangeInfo;
        std::vector<ShopRow> exchangeList;
        InquireInfo inquireInfo;
        FeastInfo feastInfo;
        std::vector<Guest> tNotice;
        json myFeastListInfo = json::array(), myEnemyListInfo = json::array(), myGuestListInfo = json::array();
        json myRankInfo = json::array();  // [rank, score]
        std::vector<RankRow> feastScoreRank;
        std::vector<double> result;
        std::vector<Leave> leave;
    } d;

    // ---- gate and queries

    // The office level is above 4.
    bool getIsOpen() const;
    // The feastBase row of a whole-number kind at its place; null for none.
    const json& getFeastConfig(double feastType) const;
    std::string getFeastTypeName(double feastType) const;
    // joinFormat and holdScore of the first feastJoin row of that way; none when none matches.
    std::optional<std::pair<json, double>> getFeastTotal(double joinType) const;
    // The score of tNotice: the sum of each guest's holdScore.
    double getFeastCalInfo() const;
    bool getIsCanJoin(int64_t hostUserID) const;
    // False when the seat is the player's.
    bool getIsOccupy(int64_t seat) const;
    bool getIsFeastOver(int64_t slotID) const;
    // Decimal digits only, 1 to 2147483647.
    static bool isCheck(const std::string& text);
    // The number of a text that passes isCheck.
    static std::optional<int64_t> playerNumber(const std::string& text);
    bool isChange(int64_t index) const;
    double getDiscountValue(int64_t index) const;
    // By shop index: the goods record and the price record.
    std::pair<std::map<int64_t, json>, std::map<int64_t, json>> getExchangeProp() const;
    // Remaining attendances and the allowance.
    double remainingJoins() const;
    double allowedJoins() const;
    // The seat's guest; null for a free seat.
    const Guest* guestAt(int64_t seat) const;
    // The player's own banquet reported over and settled.
    bool isSettled() const { return !d.result.empty() && d.result.front() == 1; }

    // The first record of an award-format value (a record or a list of records); null for none.
    static const json& firstRecord(const json& format);
    // The value as a list of records.
    static json recordList(const json& format);
    // The whole number of a kind or way as drawn in a picture's path; none for anything else.
    static std::optional<int64_t> wholeNumber(double v);

    // ---- requests

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;
    void reqIntoExchange(std::function<void(const json&)> done);
    void reqRefExchange(int64_t iType, std::function<void(const json&)> done);
    void reqExchange(int64_t exchangeID, int64_t exchangeIndex, std::function<void(const json&)> done);
    void reqVisitMessage(std::function<void(const json&)> done);
    void reqInquire(int64_t userID, std::function<void()> done);
    void reqIntoFeast(int64_t userID, double openTime, std::optional<int64_t> deskID, std::function<void()> done);
    struct JoinArgs {
        int64_t deskIndex = 0;
        int64_t iFoodType = 0;
        int64_t userID = 0;
        double holdTime = 0;
        json consumeFormort = json::array();
    };
    void reqJoinFeast(const JoinArgs& a, std::function<void(int ok, const json& award)> done);
    void reqOpenFeast(int64_t feastType, double costGold, const json& costProp, std::function<void(const json&)> done);
    void reqRankList(std::function<void(const json&)> done);
    void reqGoMyFeast(std::function<void()> done);

private:
    using Ack = std::function<void(const json&)>;
    void send(json data, Ack ack);
    void mapShop(const json& reply);
    void mapHall(const json& reply);
    void mapFeastList(const json& list);
    // Replies that come after the model is gone change nothing of it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
