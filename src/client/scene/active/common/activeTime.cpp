/*
 * Looks up event rows in the `activeTime` table and tests them against the game clock. Lookups go
 * through detailOf, which finds the family's entry and hands back its rows by reference; rows()
 * then copies out the usable ones, and openRows and anyOpen filter those with isOpenAt. The clock
 * comes from ActiveSources on each call, so two calls may give different answers. The date texts
 * and the daily window need the Timelib clock itself and come back empty without it.
 */
#include "client/scene/active/common/activeTime.hpp"

#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr double kHour = 3600;
constexpr size_t kYearBytes = 3;  // "年" in UTF-8

// The activeDetail of the family's entry; null when the family has none.
const json& detailOf(const ServerData* server, int64_t family) {
    // Static, because the function returns a reference and a local null would be gone by the time
    // the caller reads it.
    static const json none;
    if (!server) return none;
    const cfg::Table& table = server->table("activeTime");
    if (!table.is_array() && !table.is_object()) return none;
    for (const json& entry : table)
        if (entry.is_object() && loose::integer(loose::get(entry, "activeType")) == family)
            return loose::get(entry, "activeDetail");
    return none;
}

}  // namespace

double ActiveSources::now() const {
    if (time) return time->getCurTime();
    return user && user->services.curTime ? user->services.curTime() : 0;
}

std::string ActiveSources::guid() const { return user ? user->data.guid : std::string(); }

std::optional<double> ActiveTime::timeOf(const json& row, const char* field) {
    return loose::toNumber(loose::get(row, field));
}

std::vector<json> ActiveTime::rows(int64_t family) const {
    std::vector<json> out;
    const json& detail = detailOf(s_.server, family);
    if (!detail.is_array() && !detail.is_object()) return out;
    // Works for arrays and keyed objects alike, since iterating an object yields its values;
    // entries that are not objects are dropped.
    for (const json& r : detail)
        if (r.is_object()) out.push_back(r);
    return out;
}

json ActiveTime::bossRow(int64_t activeID) const {
    const json& detail = detailOf(s_.server, kBossFamily);
    const std::string key = std::to_string(activeID);
    if (detail.is_object()) {
        auto it = detail.find(key);
        if (it != detail.end() && it->is_object()) return *it;
    }
    // Reached also by a keyed table whose key did not match, so a row is still found by its own
    // activeID field.
    if (!detail.is_array() && !detail.is_object()) return nullptr;
    for (const json& r : detail)
        if (r.is_object() && loose::text(loose::get(r, "activeID")) == key) return r;
    return nullptr;
}

bool ActiveTime::isOpenAt(int64_t family, const json& row, double t) {
    auto within = [&](const char* from, const char* to, bool inclusive) {
        const auto a = timeOf(row, from), b = timeOf(row, to);
        if (!a || !b) return false;
        // The strict form leaves out both ends: with bounds 100 and 200, t = 100 is open for
        // family 1 but closed for family 3.
        return inclusive ? *a <= t && t <= *b : *a < t && t < *b;
    };
    switch (family) {
        case 1:
        case 2:
        case 4:
        case 6:
        case 7: return within("aStart", "iEnd", true);
        case 3:
        case 5: return within("aStart", "aEnd", false);
        case 8: return within("iStart", "iEnd", true);
        default: return false;
    }
}

std::vector<json> ActiveTime::openRows(int64_t family) const {
    std::vector<json> out;
    // One reading of the clock, so that all rows are judged at the same moment.
    const double t = s_.now();
    // Moving out is harmless to the table, because rows() returned copies.
    for (json& r : rows(family))
        if (isOpenAt(family, r, t)) out.push_back(std::move(r));
    return out;
}

bool ActiveTime::anyOpen(int64_t family) const {
    const double t = s_.now();
    for (const json& r : rows(family))
        if (isOpenAt(family, r, t)) return true;
    return false;
}

std::optional<ActiveTime::Window> ActiveTime::dailyWindow(const json& row) const {
    const auto from = timeOf(row, "pStart"), to = timeOf(row, "pEnd");
    if (!s_.time || !from || !to) return std::nullopt;
    const double midnight = s_.time->get24Sec();
    // With pStart 20 and pEnd 22 the window runs from M - 14400 to M - 7200; an hour of 24 is M
    // itself.
    return Window{midnight - (24 - *from) * kHour, midnight - (24 - *to) * kHour};
}

std::string ActiveTime::formatDayHour(double t) const { return s_.time ? s_.time->formatDayHour(t) : std::string(); }

std::string ActiveTime::formatDate(double t) const { return s_.time ? s_.time->formatDate(t) : std::string(); }

std::string ActiveTime::monthDayRange(double start, double end) const {
    const std::string a = formatDate(start), b = formatDate(end);
    // The year part ends with "年", found in the start text.
    const size_t year = a.find("年");
    if (year == std::string::npos) return {};
    // For "2017年12月30日" the mark is found at byte 4, so the cut is at 7 and "12月30日" is left. The
    // end text is cut at the same byte.
    const size_t cut = year + kYearBytes;
    // substr throws when the offset is past the end, hence the size test on the second text.
    return a.substr(cut) + "-" + (b.size() > cut ? b.substr(cut) : std::string());
}

std::string ActiveTime::countdown(double seconds) { return Timelib::format(seconds); }

}  // namespace client
