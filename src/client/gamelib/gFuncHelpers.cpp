/*
 * Turns loosely typed JSON and plain numbers into display texts, merged award lists and small
 * computed values. No state is kept between calls: tables, name lookups, the current time and the
 * timers all come in as arguments. Text builders share one path, in which a row or award is read
 * through the loose helpers, a name is looked up by callback and the pieces are joined. The
 * countdown is the exception in lifetime, since its timer goes on working after the call through
 * values that its callback shares.
 */
#include "client/gamelib/gFuncHelpers.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace gfunc {

namespace {

// A number as a JSON value: whole numbers as integers, others as doubles.
json number(double v) {
    // The finite test comes first because casting NaN or infinity to an integer is undefined. The
    // bound lies just under 2^53, up to which a double holds each whole number exactly. So 3.0
    // becomes 3, while 2.5 stays a double.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) return static_cast<int64_t>(v);
    return v;
}

// Every row of a table, a list or an object (in key order), in turn.
template <class F>
void eachRow(const json& table, F fn) {
    // The type test matters because nlohmann iterates a scalar as one element, the value itself.
    // Object keys sort as text, so "10" comes before "2"; this decides which row is last for
    // callers that keep the last match.
    if (table.is_array() || table.is_object())
        for (const json& row : table) fn(row);
}

template <class F>
void eachRow(const client::cfg::Table& table, F fn) {
    for (const json& row : table) fn(row);
}

// The count of rows, walked from 1 up to the first missing one.
size_t rowCount(const client::cfg::Table& table) {
    // Rows 1, 2 and 4 give 2: a gap ends the walk, and rows behind it do not count.
    size_t n = 0;
    while (!table.at(n + 1).is_null()) ++n;
    return n;
}

// Reads the kind at position 1, the id at 2 and the count at 4. With servant name "A", format name
// "B" and separator "+", a kind-3 award of count 5 reads "AB+5".
std::string awardText(const json& award, const FormatName& formatName, std::string_view separator,
                      const NameById* servantName, const NameById* wifeName) {
    std::string s;
    double kind = loose::numAt(award, 1);
    double id = loose::numAt(award, 2);
    // Both tests are needed: the pointer is null for the short text form, and the function behind
    // it may itself be empty, which would throw when called.
    if (kind == 3 && servantName && *servantName) s += (*servantName)(id);
    if (kind == 4 && wifeName && *wifeName) s += (*wifeName)(id);
    if (formatName) s += formatName(award);
    s += separator;
    s += numText(loose::numAt(award, 4));
    return s;
}

std::string awardsText(const json& awards, const FormatName& formatName, std::string_view separator,
                       const NameById* servantName, const NameById* wifeName) {
    std::string out;
    bool first = true;
    for (const json& a : loose::list(awards)) {
        if (!first) out += "、";
        first = false;
        out += awardText(a, formatName, separator, servantName, wifeName);
    }
    return out;
}

// Compares plain ASCII ranges, so the result does not depend on the locale. Taking an unsigned
// char keeps the bytes of UTF-8 characters at 128 and above, where they fall in no class.
bool inClass(char cls, unsigned char c) {
    switch (cls) {
        case 'd': return c >= '0' && c <= '9';
        case 'a': return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case 'l': return c >= 'a' && c <= 'z';
        case 'u': return c >= 'A' && c <= 'Z';
        case 'w': return inClass('d', c) || inClass('a', c);
        case 'x': return inClass('d', c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        // The range from tab to carriage return also covers newline, vertical tab and form feed.
        case 's': return c == ' ' || (c >= '\t' && c <= '\r');
        default: return false;
    }
}

}  // namespace

void forEach(engine::Group* group, const std::function<void(int, engine::DisplayObject&)>& fn) {
    if (!common::isExist(group) || !fn) return;
    // The copied pointers keep a child alive even if fn removes it. Such a child is still visited
    // under its first index, and children added meanwhile are not visited.
    std::vector<engine::ObjectPtr> kids = group->children();  // fn may change the group
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i]) fn(static_cast<int>(i + 1), *kids[i]);
}

std::string getAwardToStr(const json& awards, const FormatName& formatName, std::string_view separator) {
    // Null name sources switch the prefixes off, so kinds 3 and 4 are written like the other
    // kinds.
    return awardsText(awards, formatName, separator, nullptr, nullptr);
}

std::string getAwardToFullStr(const json& awards, const FormatName& formatName, const NameById& servantName,
                              const NameById& wifeName, std::string_view separator) {
    return awardsText(awards, formatName, separator, &servantName, &wifeName);
}

json conbineFormat(const json& awards) {
    struct Entry {
        double kind, id, sub, count;
    };
    std::vector<Entry> merged;
    for (const json& a : loose::list(awards)) {
        Entry e{loose::numAt(a, 1), loose::numAt(a, 2), loose::numAt(a, 3), loose::numAt(a, 4)};
        // Clearing the sub-kind before the search is what lets kind-1 awards merge: {1, 5, 9, 10}
        // and {1, 5, 2, 3} become {1, 5, 0, 13}.
        if (e.kind == 1) e.sub = 0;
        bool found = false;
        // A linear search over the merged entries keeps the order of first appearance, which a
        // sorted map would lose.
        for (Entry& m : merged) {
            if (m.kind == e.kind && m.id == e.id && m.sub == e.sub) {
                m.count += e.count;
                found = true;
                break;
            }
        }
        if (!found) merged.push_back(e);
    }
    json out = json::array();
    for (const Entry& m : merged) out.push_back(json::array({number(m.kind), number(m.id), number(m.sub), number(m.count)}));
    return out;
}

Point calPoint(double count, double max, double lastTime, double interval, double now) {
    // The negated comparisons also catch NaN, and an interval of zero or less returns here before
    // it could be a divisor.
    if (!(count < max) || !(interval > 0)) return {count, lastTime};
    double elapsed = now - lastTime;
    // Also covers a clock that stands before lastTime, where elapsed is negative and no point may
    // be taken away.
    if (elapsed < interval) return {count, lastTime};
    // With count 3, maximum 5, lastTime 100, interval 60 and now 250, elapsed is 150 and n is 2.
    // The result is 5 points at time 220, so the 30 left over still count towards a next point.
    double n = std::floor(elapsed / interval);
    double c = std::min(count + n, max);
    // At the maximum the time moves on too: callers read a time here, never a count.
    return {c, lastTime + n * interval};
}

double getPlat(double areaType, double basecount) { return areaType - basecount; }

std::string getPlatString(double areaType, double basecount) { return numText(getPlat(areaType, basecount)) + "区"; }

MapDetail splitMapDetailID(std::string_view id) {
    auto part = [&](size_t from, size_t len) -> double {
        // substr throws when the start lies past the end, so short ids are caught here. A length
        // running past the end is merely clipped: "0120503" gives 12, 5 and 3, and "012" gives 12,
        // 0 and 0.
        if (from >= id.size()) return 0;
        return loose::num(json(std::string(id.substr(from, len))), 0);
    };
    return {part(0, 3), part(3, 2), part(5, 2)};
}

std::string getPointName(std::string_view id, const client::cfg::Table& mapTable, const client::cfg::Table& strongholdTable) {
    MapDetail d = splitMapDetailID(id);
    double mapID = d.mapID;
    double stronghold = d.strongholdID;
    size_t maps = rowCount(mapTable);
    const json* row = nullptr;
    // With 30 maps, map id 31 takes row 30. An empty table skips this branch, as there is no last
    // row to fall back on.
    if (mapID > static_cast<double>(maps) && maps > 0) {
        row = &mapTable.at(maps);
        mapID = loose::num(loose::get(*row, "mapID"), static_cast<double>(maps));
        // The number shown is that map's maxProgress (its last stronghold row).
        stronghold = 0;
        // The scan does not stop at a match, so a later row of the same map overwrites an earlier
        // one.
        eachRow(strongholdTable, [&](const json& s) {
            if (loose::num(loose::get(s, "mapID"), -1) == mapID) stronghold = loose::num(loose::get(s, "maxProgress"), 0);
        });
    } else if (mapID >= 1) {
        row = &mapTable.at(static_cast<size_t>(mapID));
    }
    // Map id 0 selects no row and leaves the name empty, but the number and brackets are still
    // written.
    std::string name = row ? loose::str(*row, "name") : "";
    return numText(mapID) + "." + name + "(" + numlib::numToCh(stronghold) + ")";
}

bool isStringMatch(std::string_view text, std::string_view pattern) {
    // Exactly three bytes are accepted, so "%d" or an anchored pattern gives false whatever the
    // text is.
    if (pattern.size() != 3 || pattern[0] != '%' || (pattern[2] != '*' && pattern[2] != '+')) return false;
    char cls = pattern[1];
    if (std::string_view("dalwuxs").find(cls) == std::string_view::npos) return false;  // unknown class
    // The first match starts at the first position where the pattern matches: with "*"
    // always at 1; the whole text is matched only when every byte is in the class.
    if (pattern[2] == '+' && text.empty()) return false;
    for (unsigned char c : text)
        if (!inClass(cls, c)) return false;
    return true;
}

bool isCheck(const json& value) {
    // Booleans are turned away before conversion, so true cannot pass as the number 1. Fractions
    // such as 0.5 do pass.
    std::optional<double> v = value.is_boolean() ? std::nullopt : loose::toNumber(value);
    return v && *v > 0 && *v < numlib::MaxInt;
}

std::string getChatTime(const client::Timelib& timelib, std::string_view dateText) {
    std::optional<double> t = timelib.stringToNum(dateText);
    return t ? timelib.getTimePass(*t) : std::string();
}

engine::TimerHandle displayCountdown(engine::Timers& timers, const CountdownOptions& o) {
    auto format = o.format ? o.format : std::function<std::string(double)>(&client::Timelib::format);
    if (auto t = o.txtObj.lock(); t && !t->isDead()) t->setText(format(o.iCountSeconds));
    // Written as a negation so that NaN also ends here instead of starting a timer.
    if (!(o.iCountSeconds > 0)) {
        if (o.isCallback && o.onComplete) o.onComplete();
        return nullptr;
    }
    auto value = std::make_shared<double>(o.iCountSeconds);
    // The callback must be able to cancel its own timer, but the handle exists only after
    // performWithDelay returns. It therefore shares this slot, which is filled afterwards. The
    // weak pointer keeps the callback from owning the timer that owns it.
    auto self = std::make_shared<std::weak_ptr<engine::TimerRecord>>();
    std::weak_ptr<engine::Text> txt = o.txtObj;
    auto onComplete = o.onComplete;
    engine::TimerHandle h = timers.performWithDelay(
        1000,
        [&timers, value, self, txt, onComplete, format](engine::TimerEvent&) {
            auto t = txt.lock();
            if (!common::isExist(t)) {
                if (auto me = self->lock()) timers.cancel(me);
                return;
            }
            // From 3, the text shows 3 at once and 2, 1, 0 on the next three ticks; the fourth
            // tick completes. The timer is cancelled before onComplete, so the callback finds the
            // countdown already stopped.
            if (*value <= 0) {
                if (auto me = self->lock()) timers.cancel(me);
                if (onComplete) onComplete();
                return;
            }
            *value -= 1;
            t->setText(format(*value));
        },
        0);
    *self = h;
    return h;
}

std::string getSceneUnlockStr(double featureId, const json& sceneUnlockConfig, const UnlockSources& src) {
    const json* found = nullptr;
    eachRow(sceneUnlockConfig, [&](const json& row) {
        // A row without an id reads -1 and so cannot match an ordinary feature id. The pointer
        // kept refers into the caller's table, which outlives this call.
        if (loose::num(loose::get(row, "id"), -1) == featureId) found = &row;
    });
    if (!found) return "";
    const json& cond = loose::get(*found, "condition");
    double type = loose::num(loose::get(cond, "cType"), 0);
    double cNum = loose::num(loose::get(cond, "cNum"), 0);
    if (type == 1) return "官品达" + (src.officeName ? src.officeName(cNum) : std::string());
    if (type == 2) {
        json map = src.mapConfig ? src.mapConfig(cNum) : json();
        return "通关 " + loose::text(loose::get(map, "mapID")) + "." + loose::str(map, "name");
    }
    if (type == 3) return "解锁" + numText(cNum) + "名门客";
    if (type == 4) return "子嗣科举次数达" + numText(cNum) + "次";
    if (type == 5) return "拥有" + numText(cNum) + "个子嗣";
    return "";
}

}  // namespace gfunc
