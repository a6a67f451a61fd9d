#pragma once
// The pure helpers of gFunc: texts of award lists, merging award lists,
// point regeneration, server numbers, campaign progress ids and labels, countdown texts,
// input checks and unlock-condition texts. Data of modules that own it (the player record,
// the configuration and client tables, the route data, the game clock) comes in as
// parameters; the GFunc class and its callers pass those modules' values.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/data/mappedTable.hpp"

#include "engine/display.hpp"
#include "engine/loop.hpp"

namespace client {
class Timelib;
}

namespace gfunc {

using json = nlohmann::json;

// Calls fn with (index, child) for each child of the group, 1 to the number of children;
// nothing when the group no longer exists.
void forEach(engine::Group* group, const std::function<void(int index, engine::DisplayObject& child)>& fn);

// getFormatName of userModel: the display name of one award format.
using FormatName = std::function<std::string(const json& format)>;
// A name of the player record by id (a servant's or a wife's); "" when it has none.
using NameById = std::function<std::string(double id)>;

// For each award: its display name, the separator and the count; joined by "、".
std::string getAwardToStr(const json& awards, const FormatName& formatName, std::string_view separator = "+");
// The same, with the servant's name in front of a kind-3 award and the wife's name in
// front of a kind-4 award (from the player record's servants and wives by id).
std::string getAwardToFullStr(const json& awards, const FormatName& formatName, const NameById& servantName,
                              const NameById& wifeName, std::string_view separator = "+");
// A new list: the sub-kind of every kind-1 award set to 0, then awards of equal kind, id
// and sub-kind summed into one entry {kind, id, sub, total}, in order of first appearance.
json conbineFormat(const json& awards);

// Point regeneration (one point per interval). Below the maximum, n = floor(elapsed /
// interval) whole intervals since lastTime add n points, capped at the maximum, and the
// time moves on by the n intervals. At or above the maximum both come back unchanged.
// `time` is always a game time (lastTime + n intervals), at the maximum too.
struct Point {
    double count = 0;
    double time = 0;
    bool operator==(const Point&) const = default;
};
Point calPoint(double count, double max, double lastTime, double interval, double now);

// The server number shown to players: the area number minus the route data's basecount.
double getPlat(double areaType, double basecount);
// getPlat followed by "区".
std::string getPlatString(double areaType, double basecount);

// Campaign progress id "MMMSSPP": map id (digits 1-3), stronghold id (4-5), progress (6-7);
// a part that is absent or not a number reads 0.
struct MapDetail {
    double mapID = 0, strongholdID = 0, progress = 0;
    bool operator==(const MapDetail&) const = default;
};
MapDetail splitMapDetailID(std::string_view id);
// "<map id>.<map name>(<stronghold id in Chinese numerals>)" from the mapped configuration
// tables `map` (rows by map id) and `mapStronghold`. A map id beyond the last map shows
// the last map, with the `maxProgress` of that map's last stronghold row as number.
std::string getPointName(std::string_view id, const client::cfg::Table& mapTable, const client::cfg::Table& strongholdTable);

// True when the first match of the pattern in the text is the whole text. Patterns are
// one character class with "*" or "+": "%d*" (digits), "%w*" (letters and digits), "%a*",
// "%l*", "%u*", "%x*", "%s*"; any other pattern gives false.
bool isStringMatch(std::string_view text, std::string_view pattern);
// True when the value converts to a number above 0 and below MaxInt (2147483648).
bool isCheck(const json& value);

// getChatTime: `getTimePass` of the game time of a date-and-time text ("%H:%M" for today,
// else "一天前" ... "一周前"); "" when the text is no date.
std::string getChatTime(const client::Timelib& timelib, std::string_view dateText);
// displayCountdown: shows the text of the seconds at once; above 0, a timer every
// 1000 ms counts down by one and shows the new value, and at the tick after the value 0
// has been shown it stops and calls onComplete; it stops silently once the text no
// longer exists. At 0 or less, onComplete runs at once only when isCallback is true.
struct CountdownOptions {
    std::weak_ptr<engine::Text> txtObj;
    double iCountSeconds = 0;
    bool isCallback = false;
    std::function<void()> onComplete;
    std::function<std::string(double)> format;  // empty: `format` of timelib
};
// The timer, or null when none was started.
engine::TimerHandle displayCountdown(engine::Timers& timers, const CountdownOptions& o);

// The unlock condition text of a feature: the last row of the client table
// `sceneUnlockConfig` with that id, by its condition {cType, cNum}: 1 "官品达" + office
// name of level cNum; 2 "通关 " + "<map id>.<map name>" of map cNum; 3 "解锁" cNum "名门客";
// 4 "子嗣科举次数达" cNum "次"; 5 "拥有" cNum "个子嗣"; anything else "" (nothing).
struct UnlockSources {
    std::function<std::string(double officeLV)> officeName;  // getOfficeName of userModel
    std::function<json(double mapID)> mapConfig;             // getCurMapConfig of userModel
};
std::string getSceneUnlockStr(double featureId, const json& sceneUnlockConfig, const UnlockSources& src);

}  // namespace gfunc
