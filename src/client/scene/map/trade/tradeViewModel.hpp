#pragma once
// The trade's view model ("map.tradeView"): the state of one visit, the five trade
// commands and their replies, and the data the screens draw from: the route geometry
// (city places, boat legs, boat sheet, view placement) and the battle show's classes and
// coin places. A battle counts as won exactly when a reply moves the current city on.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/mappedTable.hpp"
#include "client/scene/map/common/gateModel.hpp"
#include "engine/scope.hpp"

namespace client {

class TradeViewModel : public GateModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "map.tradeView";
    static constexpr const char* kEnterCmd = "100400";
    static constexpr const char* kFightCmd = "100401";
    static constexpr const char* kOneKeyEnterCmd = "100402";
    static constexpr const char* kOneKeyFightCmd = "100403";
    static constexpr const char* kRankCmd = "100404";
    static constexpr const char* kNoOneKeyMoney = "银两不足一键通商！";
    static constexpr int64_t kCities = 200, kBlockCities = 20;
    static constexpr double kBlockHeight = 2668, kScreenHeight = 1334;
    static constexpr double kMsPerPoint = 7;

    struct Data {
        int64_t curMap = 1;
        double score = 1;
        int64_t hisMaxMapNum = 0;
        int64_t oneKeyNeedWave = 0;
        int64_t maxMapNum = 0;
        double myScore = 0;
        double myMoney = 0;
        json nextAward = json::array();
        int isWin = 1;
        double awardScore = 0;
        double useMoney = 0;
        json awardWin = json::array();
        double refTime = 0;
        std::optional<std::vector<double>> oneKeyData;  // the one-key cost list
    } d;

    using GateModel::GateModel;

    // The office level is above 9.
    bool getIsOpen() const;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    // Reads `info` when the reply has it; the day boundary is taken in every case.
    void mappingEnter(const json& reply) override;

    void reqFight(int64_t tradeID, std::function<void(const json&)> done);
    // The cost list, asked once until the next battle; an empty one is refused with a toast.
    void reqEnterOneKey(std::function<void()> done);
    // done gets the number of cities advanced.
    void reqOneKeyFight(int64_t levelNum, std::function<void(int64_t)> done);
    void reqRank(std::function<void(const json&)> done);

    // The day has turned since the last reply: the refresh time is not later than now.
    bool dayTurned() const;

    // The city table, and the row of a city (null when the table has none).
    const cfg::Table& getCityConfig() const;
    const json& city(int64_t n) const;

    // ---- route geometry
    struct Point {
        double x = 0, y = 0;
    };
    struct Segment {
        double x = 0, y = 0;
        int state = 0, tState = 0;
        double objX = 0, objY = 0;
        int objState = 0;
        double angle = 0, objAngle = 0;
        bool isMoveMap = false;
    };
    struct BoatFrame {
        const char* name;
        double x, y, width, height;
    };
    static constexpr const char* kBoatSheet = "assets/image/scene/trade/boat/boat.png";
    static constexpr double kBoatSheetWidth = 128, kBoatSheetHeight = 256;

    static const std::array<Point, 20>& getCityPoint();
    // Legs 0..20.
    static const std::vector<std::vector<Segment>>& getBoatTravelInfo();
    static const std::array<BoatFrame, 5>& getBoatSheetInfo();
    // The rotation of a boat in that pose going from start to end (degrees, clockwise).
    static double countCuttingAngle(Point start, Point end, int pose);

    // The current city as drawn: 1..200.
    static int64_t drawnCity(int64_t curMap);
    // The block of a drawn city, and a block-0 y moved into it.
    static int64_t block(int64_t city);
    static double getMapY(double y, int64_t city);
    // Where a city stands in its block's content.
    static Point cityPlace(int64_t n);
    // The view offset of a current city: a screen height per ten cities, the harbour at 1.
    static double viewOffset(int64_t city);
    // The centres of the two background copies.
    static std::array<double, 2> backgroundCentres(int64_t city);
    // The straight-line time of a segment.
    static int64_t segmentMs(const Segment& s);

    // ---- battle show
    enum Status : int { kClearWin = 1, kNarrowWin = 2, kClearLoss = 3, kNarrowLoss = 4 };
    static int getAnimationsStatus(bool won, double mySilver, double citySilver);
    // The player's and the city's counter times of a class.
    static std::array<int64_t, 2> counterMs(int status);
    static const std::array<Point, 30>& getAdjustPos();
    // Swaps each position in turn with one drawn through langRandom.
    template <class T>
    void disruptionOfOrder(std::vector<T>& list) const;
    // One pan's coin places in their order: the place and its start offset.
    struct CoinPlace {
        int place = 0;  // 1..30
        double startDx = 0;
    };
    std::vector<CoinPlace> coinPlaces() const;
    // A whole number from m to n through langRandom.
    double draw(double m, double n) const;

private:
    void send(const char* cmd, json extra, std::function<void(const json&)> ack);
    engine::Scope scope_;  // replies after the model is gone change nothing
};

template <class T>
void TradeViewModel::disruptionOfOrder(std::vector<T>& list) const {
    const double n = static_cast<double>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const auto j = static_cast<size_t>(draw(1, n)) - 1;
        if (j < list.size()) std::swap(list[i], list[j]);
    }
}

}  // namespace client
