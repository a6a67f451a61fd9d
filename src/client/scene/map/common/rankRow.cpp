/*
 * Turns the server's positional arrays into typed rows and own-place records, then maps places and
 * values to image paths, colour names and texts. The list readers pass a small field reader to
 * readRows, which walks the list and numbers the rows. The own-place readers each take a single
 * record instead and never look at a list. Nothing here keeps state, so the functions can be
 * called in any order.
 */
#include "client/scene/map/common/rankRow.hpp"

#include "client/gamelib/gFuncHelpers.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client::rankRow {

Value Value::of(const json& v) { return {v, loose::num(v, 0)}; }

std::string Value::text() const { return loose::text(raw); }

namespace {

// Calls read(row, place) for every entry in list order; an entry that is no row keeps
// its place with empty fields, so the places after it stay true.
template <class Row, class Read>
std::vector<Row> readRows(const json& rows, Read read) {
    std::vector<Row> out;
    int64_t place = 0;
    for (const json& r : loose::list(rows)) {
        Row row;
        row.place = ++place;
        // The place is already set here: in [row, null, row] the null keeps place 2 with default
        // fields and the last row gets 3.
        if (r.is_array()) read(r, row);
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace

std::vector<PlayerRow> readPlayerList(const json& rows, bool withHonor) {
    return readRows<PlayerRow>(rows, [withHonor](const json& r, PlayerRow& row) {
        row.nickName = loose::textAt(r, 1);
        row.officeLV = loose::intAt(r, 2);
        row.value = Value::of(loose::at(r, 3));
        row.userID = loose::intAt(r, 4);
        // Position 5 is stored twice, as an integer and as sent, because the integer alone does
        // not show what form the value had. Without withHonor they stay 0 and null.
        if (withHonor) {
            row.honorID = loose::intAt(r, 5);
            row.honor = loose::at(r, 5);
        }
    });
}

std::vector<CrossPowerRow> readFluence(const json& rows) {
    return readRows<CrossPowerRow>(rows, [](const json& r, CrossPowerRow& row) {
        row.areaType = loose::at(r, 1);
        row.nickName = loose::textAt(r, 2);
        row.power = Value::of(loose::at(r, 4));
        row.userID = loose::intAt(r, 5);
    });
}

std::vector<CrossAllianceRow> readCrossAlliance(const json& rows) {
    return readRows<CrossAllianceRow>(rows, [](const json& r, CrossAllianceRow& row) {
        row.areaType = loose::at(r, 1);
        row.name = loose::textAt(r, 2);
        const json& power = loose::at(r, 3);
        // Value::of would keep the null in raw; storing 0 there too makes text() format a number.
        row.power = power.is_null() ? Value{0, 0} : Value::of(power);
        row.level = loose::intAt(r, 4);
        row.allianceID = loose::intAt(r, 5);
        row.leaderName = loose::textAt(r, 7);
        row.memberCount = loose::intAt(r, 8);
    });
}

std::vector<BattleRow> readBattleList(const json& rows) {
    return readRows<BattleRow>(rows, [](const json& r, BattleRow& row) {
        row.nickName = loose::textAt(r, 1);
        row.value = Value::of(loose::at(r, 3));
        row.userID = loose::intAt(r, 4);
        row.honorID = loose::intAt(r, 5);
    });
}

OwnPlace readOwnPlace(const json& record) {
    OwnPlace own;
    own.place = Value::of(loose::at(record, 1));
    own.value = Value::of(loose::at(record, 2));
    const json& awards = loose::at(record, 3);
    // Anything but an array leaves the default empty array, so awards can be iterated without a
    // type check.
    if (awards.is_array()) own.awards = awards;
    return own;
}

RankOwnPlaces readRankOwnPlaces(const json& rank) {
    return {Value::of(loose::at(rank, 1)), Value::of(loose::at(rank, 2)), Value::of(loose::at(rank, 3))};
}

CrossOwnPlaces readCrossOwnPlaces(const json& info) {
    CrossOwnPlaces own;
    const json& power = loose::at(info, 1);
    // A missing or non-array entry counts like an empty array: the optional stays unset, which
    // differs from a place that reads as 0.
    if (power.is_array() && !power.empty()) own.power = Value::of(loose::at(power, 1));
    const json& alliance = loose::at(info, 2);
    if (alliance.is_array() && !alliance.empty())
        own.alliance = CrossOwnPlaces::Alliance{loose::textAt(alliance, 1), Value::of(loose::at(alliance, 2))};
    return own;
}

std::vector<int64_t> readWorship(const json& worship) {
    std::vector<int64_t> out;
    // Entries are converted, not dropped, so each flag keeps its position in the list.
    for (const json& f : loose::list(worship)) out.push_back(loose::integer(f));
    return out;
}

std::optional<std::string> medalPath(int64_t place) {
    if (place < 1 || place > 3) return std::nullopt;
    return "assets/image/other/rank" + std::to_string(place) + ".png";
}

std::string badgePath(BadgeKind kind) {
    return kind == BadgeKind::PlayerList ? "assets/image/bg/bg68.png" : "assets/image/other/rank4.png";
}

std::optional<std::string> topColour(int64_t place) {
    switch (place) {
        case 1: return "red";
        case 2: return "deepYellow";
        case 3: return "green";
        default: return std::nullopt;
    }
}

// Formats num, so a value that reads as no number is shown as 0 would be.
std::string powerText(const Value& v) { return numlib::Y(v.num); }

std::string stageText(const Value& v, const cfg::Table& mapTable, const cfg::Table& strongholdTable) {
    std::string code = v.text();
    // A code sent as a number lost its leading zeros.
    if (v.raw.is_number() && code.size() < 7) code.insert(0, 7 - code.size(), '0');
    return gfunc::getPointName(code, mapTable, strongholdTable);
}

}  // namespace client::rankRow
