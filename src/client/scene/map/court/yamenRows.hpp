#pragma once
// The court's rows as texts: a notice of the notice board (ticker and list), the kill
// streak banner, a defence row and an enemy row of the visits, and the honour pictures the
// rows name. Each is a pure function of the row, so every variant reads as a table.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace client::yamenRows {

using json = nlohmann::json;

// A run of a line; an empty colour is the line's own.
struct Segment {
    std::string text;
    std::string colour;
    bool operator==(const Segment&) const = default;
};
using Line = std::vector<Segment>;
std::string joined(const Line& line);

// Notice row: [1] userID, [2] name, [3] servant id, [5] opponent, [6] beaten, [7] time,
// [8] 0 some beaten, else all, [9] honour, [10] streak, [11] case kind (5 a chase).
Line noticeTicker(const json& row, const std::string& servantName);
Line noticeListLine(const json& row, const std::string& servantName);
std::string noticeCondition(int64_t kills);
// killInfo: [1] count, [2] name, [3] value.
Line killBanner(const json& killInfo);

// The word of a visit's case kind.
std::string visitKind(int64_t kind);
// Defence row: [1] name, [2] score, [3] servant id, [4] beaten, [5] time, [6] score
// change, [7] kind, [8] 1 all beaten, [9] streak.
struct DefendTexts {
    std::string head;
    Line story;
    Line score;
    std::string streak;  // empty: none to show
};
DefendTexts defendRow(const json& row, const std::string& servantName);
// Enemy row: [1] userID, [2] name, [3] score, [4] office, [5] power, [6] time.
struct EnemyTexts {
    std::string head;
    std::string power;
};
EnemyTexts enemyRow(const json& row);

// An honour id as a reply sends it: only a whole number names a picture.
std::optional<int64_t> honourID(const json& v);
// "assets/image/user/title/<id>.png"; the placeholder for an id that is no whole number.
std::string honourPath(const json& v);
// The palace titles shown on a chase card.
inline bool palaceTitle(int64_t honour) { return honour >= 62 && honour <= 68; }

}  // namespace client::yamenRows
