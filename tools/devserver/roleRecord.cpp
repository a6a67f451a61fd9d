/*
 * Edits a role's JSON record in place: numbers are addressed by their position in `base`,
 * servants, props and wives by the id at the start of their row. ensure comes first, since later
 * code relies on the parts being arrays. award and reduce both feed awardOne, which picks what to
 * change from kind, id and sub; reduce merely turns the count's sign. Neither refuses a cost the
 * role cannot pay, so callers ask holds or propCount beforehand.
 */
#include "roleRecord.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace devserver::roleRecord {

namespace {

// The parts of the login reply the record keeps.
constexpr const char* kParts[] = {"base", "servant", "props", "wives", "child", "lock", "fuli", "map"};

double num(const json& v, double def = 0) { return v.is_number() ? v.get<double>() : def; }

double at(const json& list, size_t i, double def = 0) {
    return list.is_array() && i < list.size() ? num(list[i], def) : def;
}

int64_t whole(const json& list, size_t i) { return static_cast<int64_t>(at(list, i)); }

// The base position of a resource id of kind 1; none for the ids the record does not hold.
std::optional<Base> resource(int64_t id) {
    switch (id) {
    case 1: return kSoldier;
    case 2: return kMoney;
    case 3: return kFood;
    case 4: return kGold;
    case 5: return kExp;
    case 6: return kOfficeLV;
    default: return std::nullopt;
    }
}

// The attribute pill of a sub code: 1-8 the 500- and 1000-point pills (props 5-12),
// 13-16 the 100-point ones (49-52), 18-21 the 5000-point ones (110-113).
int64_t pillProp(int64_t code) {
    if (code >= 1 && code <= 8) return code + 4;
    if (code >= 13 && code <= 16) return code + 36;
    if (code >= 18 && code <= 21) return code + 92;
    // 0 stands for no pill, so the caller can use the result as its condition.
    return 0;
}

// The pointer leads into the list itself, so appending to that list may invalidate it.
json* row(json& list, int64_t id) {
    if (!list.is_array()) return nullptr;
    for (json& r : list)
        if (r.is_array() && !r.empty() && num(r[0]) == static_cast<double>(id)) return &r;
    return nullptr;
}

void addAt(json& list, size_t i, double count) {
    if (!list.is_array()) return;
    while (list.size() <= i) list.push_back(0);
    // A missing or non-numeric entry counts as 0 before the addition.
    list[i] = numberValue(num(list[i]) + count);
}

void awardOne(json& role, const json& f, int64_t now, const Tables& tables) {
    if (!f.is_array() || f.size() < 4) return;
    const int64_t kind = whole(f, 0), id = whole(f, 1), sub = whole(f, 2);
    const double count = at(f, 3);
    switch (kind) {
    case 1: {
        if (id == 11) {
            setNumber(role, kHonorID, count);  // the count is the title prop id
        } else if (const auto pos = resource(id)) {
            double v = number(role, *pos) + count;
            // Resources 1 to 4 stop at zero: 30 held and a count of -50 leave 0. Experience and
            // office level have no such floor.
            if (id <= 4) v = std::max(v, 0.0);
            setNumber(role, *pos, v);
        }
        break;
    }
    case 2: {
        json* p = prop(role, id);
        if (!p && tables.isProp && tables.isProp(id)) {
            // The row starts with count 0 because the shared addition below puts the count in.
            role["props"].push_back(json::array({id, 0, now}));
            // Taken after the push, which may have moved the rows.
            p = &role["props"].back();
        }
        if (!p) break;
        addAt(*p, 1, count);
        (*p)[2] = now;
        break;
    }
    case 3: {
        json* s = servant(role, id);
        if (!s) {
            // A locked servant only joins.
            if (sub != 17 || !tables.newServant) break;
            json made = tables.newServant(id);
            if (made.is_array() && !made.empty()) role["servant"].push_back(std::move(made));
            break;
        }
        // Sub 17 for a servant already held matches none of these branches, so a second unlock
        // changes nothing.
        if (const int64_t pill = pillProp(sub)) {
            json& pills = (*s)[kSPills];
            if (!pills.is_array()) pills = json::array();
            if (json* pair = row(pills, pill)) {
                addAt(*pair, 1, count);
            } else {
                pills.push_back(json::array({pill, numberValue(count)}));
            }
        } else if (sub == 9) {
            addAt(*s, kSLv, count);
        } else if (sub == 10) {
            // This experience lives outside the servant row, in an object keyed by the id as text.
            json& exp = role["servantExp"];
            if (!exp.is_object()) exp = json::object();
            const std::string key = std::to_string(id);
            exp[key] = numberValue(num(exp.value(key, json(0))) + count);
        } else if (sub == 11) {
            addAt(*s, kSBookExp, count);
        } else if (sub == 12) {
            addAt(*s, kSSkillExp, count);
        }
        break;
    }
    case 4:
        if (sub == 1)
            if (json* w = row(role["wives"], id)) addAt(*w, 1, count);
        break;
    case 6:
        if (id == 1) setNumber(role, kMoneyLV, number(role, kMoneyLV) + count);
        if (id == 2) setNumber(role, kFoodLV, number(role, kFoodLV) + count);
        break;
    default:
        break;
    }
}

}  // namespace

json numberValue(double value) {
    // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing: 5.0 is stored
    // as 5, 2.5 stays as it is.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
        return static_cast<int64_t>(value);
    return value;
}

void ensure(json& role, const json& loginFixture) {
    if (!role.is_object()) role = json::object();
    // Must be read before the loop, which gives the role a `base` in either case.
    const bool fresh = !role.contains("base") || !role["base"].is_array();
    for (const char* part : kParts) {
        if (role.contains(part) && role[part].is_array()) continue;
        const json& from = loginFixture.is_object() ? loginFixture.value(part, json()) : json();
        role[part] = from.is_array() ? from : json::array();
    }
    json& base = role["base"];
    while (base.size() < kBaseSize) base.push_back(0);
    // `lock` needs three entries, the last a list, because the unlock notices are appended to it.
    json& lock = role["lock"];
    while (lock.size() < 3) lock.push_back(lock.size() == 2 ? json::array() : json(0));
    if (!lock[2].is_array()) lock[2] = json::array();
    // The steps below run just once for a role, when its `base` has been newly copied; later they
    // would overwrite progress.
    if (!fresh) return;
    base[kUserID] = role.value("userID", json(0));
    base[kNickName] = role.value("nickName", json(""));
    base[kFigureID] = role.value("figureID", json(1));
    // What the top-up stand-in of older servers kept beside the record.
    const std::pair<const char*, Base> legacy[] = {
        {"gold", kGold}, {"vipLV", kVipLV}, {"RMB", kRMB}, {"firstRecharge", kFirstRecharge}};
    for (const auto& [key, pos] : legacy) {
        if (!role.contains(key)) continue;
        base[pos] = role[key];
        // Erased once moved, so that the value has a single home in `base`.
        role.erase(key);
    }
}

json loginReply(const json& role, const json& loginFixture) {
    // Starts from the fixture, so parts of the reply that the record does not keep stay in it.
    json r = loginFixture.is_object() ? loginFixture : json::object();
    for (const char* part : kParts)
        if (role.contains(part)) r[part] = role[part];
    return r;
}

double number(const json& role, Base pos) {
    const auto it = role.find("base");
    return it == role.end() ? 0 : at(*it, pos);
}

void setNumber(json& role, Base pos, double value) {
    json& base = role["base"];
    if (!base.is_array()) base = json::array();
    while (base.size() <= pos) base.push_back(0);
    base[pos] = numberValue(value);
}

json* servant(json& role, int64_t servantID) { return row(role["servant"], servantID); }

json* prop(json& role, int64_t propID) { return row(role["props"], propID); }

double propCount(const json& role, int64_t propID) {
    // find is used because the role is const: operator[] on a const object must not be given a
    // missing key.
    const auto it = role.find("props");
    if (it == role.end() || !it->is_array()) return 0;
    for (const json& r : *it)
        if (r.is_array() && !r.empty() && num(r[0]) == static_cast<double>(propID)) return at(r, 1);
    return 0;
}

void award(json& role, const json& list, int64_t now, const Tables& tables) {
    if (!list.is_array()) return;
    for (const json& f : list) awardOne(role, f, now, tables);
}

void reduce(json& role, const json& list, int64_t now, const Tables& tables) {
    if (!list.is_array()) return;
    for (const json& f : list) {
        if (!f.is_array() || f.size() < 4) continue;
        json negated = f;
        // A cost of 3 becomes -3 in a copy; the caller's list, often a table's own, stays
        // unchanged.
        negated[3] = numberValue(-at(f, 3));
        awardOne(role, negated, now, tables);
    }
}

bool holds(const json& role, const json& list) {
    // No list means no cost, so it counts as held.
    if (!list.is_array()) return true;
    for (const json& f : list) {
        if (!f.is_array() || f.size() < 4) continue;
        const int64_t kind = whole(f, 0), id = whole(f, 1);
        const double count = at(f, 3);
        // The range test comes before the dereference: resource has a position for each id from 1
        // to 5.
        if (kind == 1 && id >= 1 && id <= 5 && number(role, *resource(id)) < count) return false;
        if (kind == 2 && propCount(role, id) < count) return false;
    }
    return true;
}

}  // namespace devserver::roleRecord
