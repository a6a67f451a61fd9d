#pragma once
// Rank rows: every ranking the city buildings and the battles receive is a list of short
// positional rows in ranking order plus a separate record of the player's own place. A
// row's place is its position in the list (1 for the first); the client never sorts,
// filters or renumbers. Values keep what the server sent for display and are read as
// numbers (numbers or numeric text) for formatting. The display rules shared by every
// list screen are here too.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/mappedTable.hpp"

namespace client::rankRow {

using json = nlohmann::json;

// A value as sent (shown unchanged) and as a number (0 when it reads as none).
struct Value {
    json raw;
    double num = 0;
    static Value of(const json& v);
    // The value as sent: texts unchanged, numbers by the number-text rule.
    std::string text() const;
};

// The player lists of the rankings building ("120100": `influence`, `point`, `favor`).
struct PlayerRow {
    int64_t place = 0;
    std::string nickName;
    int64_t officeLV = 0;
    Value value;           // power, the stage's map progress code, or intimacy
    int64_t userID = 0;
    int64_t honorID = 0;   // power list only
    json honor;            // [5] as sent: it names an image only as a whole number
};
std::vector<PlayerRow> readPlayerList(const json& rows, bool withHonor);
inline std::vector<PlayerRow> readInfluence(const json& rows) { return readPlayerList(rows, true); }
inline std::vector<PlayerRow> readPoint(const json& rows) { return readPlayerList(rows, false); }
inline std::vector<PlayerRow> readFavor(const json& rows) { return readPlayerList(rows, false); }

// The cross-server power list ("200100" `fluence`).
struct CrossPowerRow {
    int64_t place = 0;
    json areaType;
    std::string nickName;
    Value power;
    int64_t userID = 0;
};
std::vector<CrossPowerRow> readFluence(const json& rows);

// The cross-server alliance list ("200100" `alliance`).
struct CrossAllianceRow {
    int64_t place = 0;
    json areaType;
    std::string name;
    Value power;  // absent counts as 0
    int64_t level = 0;
    int64_t allianceID = 0;
    std::string leaderName;
    int64_t memberCount = 0;
};
std::vector<CrossAllianceRow> readCrossAlliance(const json& rows);

// The battle and trade lists: raid points (`score`) and kills (`kill`) of "140001", the
// raid boss damage of "140200" to "140202" (`rank`), the expedition (`taofaRank` of
// "100304") and the trade (`tradeRank` of "100404"). The live raid boss list also names
// the row's player and title.
struct BattleRow {
    int64_t place = 0;
    std::string nickName;
    Value value;  // score, damage, or the kill time as display text
    int64_t userID = 0;
    int64_t honorID = 0;
};
std::vector<BattleRow> readBattleList(const json& rows);

// A record of the player's own place, never a row of the list: [1] place, [2] value and,
// for the final raid boss list, [3] the award list of that place. The place is shown as
// sent, whatever it is.
struct OwnPlace {
    Value place;
    Value value;
    json awards = json::array();
};
// "140001" `info`, "140202" `info`, the third element of `base` of "140200"/"140201",
// "100304" and "100404" `rank`.
OwnPlace readOwnPlace(const json& record);
// The live raid boss line shows only for a player who has fought (damage not 0).
inline bool ownLineShown(const OwnPlace& own) { return own.value.num != 0; }

// "120100" `rank`: the places in the power, stage and intimacy lists.
struct RankOwnPlaces {
    Value influence, point, favor;
};
RankOwnPlaces readRankOwnPlaces(const json& rank);

// "200100" `info`: [1] [place] of the power list, [2] [alliance name, place]; an empty
// array means not on that list.
struct CrossOwnPlaces {
    std::optional<Value> power;
    struct Alliance {
        std::string name;
        Value place;
    };
    std::optional<Alliance> alliance;
};
CrossOwnPlaces readCrossOwnPlaces(const json& info);

// Worship flags: 1 when the player already worshipped that list today.
std::vector<int64_t> readWorship(const json& worship);

// Shared display rules.
// Places 1 to 3 show a medal instead of a number; none for other places.
std::optional<std::string> medalPath(int64_t place);
// The plain badge under the number of other places: the rankings' player lists have
// their own.
enum class BadgeKind { Battle, PlayerList };
std::string badgePath(BadgeKind kind);
// The colour name matching the medal of places 1 to 3 (first red, second deep yellow,
// third green); none for other places. A screen may use shades of its own.
std::optional<std::string> topColour(int64_t place);
// Power and intimacy of the rankings building: `Y` of numlib.
std::string powerText(const Value& v);
// A stage value: "<map id>.<map name>(<stronghold in Chinese numerals>)".
std::string stageText(const Value& v, const cfg::Table& mapTable, const cfg::Table& strongholdTable);

}  // namespace client::rankRow
