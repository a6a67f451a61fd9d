#pragma once
// A role's record on the development server, kept in the state file: the parts of the
// role-login reply that change while playing (`base`, `servant`, `props`, `wives`, `child`,
// `lock`, `fuli`, `map`), taken from the login fixture when the role is made, and what the
// server answers from it (servant experience, the main quest, mails read, missions,
// achievements and shop purchases claimed). Gains and costs are applied to it as the client
// applies them to its player record.
#include <cstddef>
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

namespace devserver::roleRecord {

using json = nlohmann::json;

// Positions in `base` (the login reply's order).
enum Base : size_t {
    kUserID = 0,
    kNickName = 1,
    kFigureID = 2,
    kVipLV = 3,
    kOfficeLV = 4,
    kFoodLV = 5,
    kMoneyLV = 6,
    kSoldier = 7,
    kMoney = 8,
    kFood = 9,
    kGold = 10,
    kExp = 11,
    kRMB = 12,
    kFirstRecharge = 13,
    kGuide = 15,
    kHonorID = 17,
    kBaseSize = 20,
};

// Positions of a servant row [servantID, lv, pills, books, honorID, bookExp, skillExp,
// skills, halos].
enum Servant : size_t { kSLv = 1, kSPills = 2, kSBooks = 3, kSHonor = 4, kSBookExp = 5, kSSkillExp = 6, kSSkills = 7, kSHalos = 8 };

// Gives the role the record parts it lacks, from the login fixture; a role of an older
// state file keeps its id, name, figure and what the top-up stand-in credited.
void ensure(json& role, const json& loginFixture);
// The login fixture with the role's record in it.
json loginReply(const json& role, const json& loginFixture);

double number(const json& role, Base at);
void setNumber(json& role, Base at, double value);
// A whole number is kept as one in the JSON.
json numberValue(double value);

json* servant(json& role, int64_t servantID);
json* prop(json& role, int64_t propID);
double propCount(const json& role, int64_t propID);

// What the record needs of the tables: whether a prop or servant id exists (the client's
// record holds every one of the tables, locked or at 0), and a new servant's row.
struct Tables {
    std::function<bool(int64_t propID)> isProp;
    std::function<json(int64_t servantID)> newServant;
};

// Applies an award list (award formats {kind, id, sub, count}) as the client's record does;
// now stamps a prop's getTime.
void award(json& role, const json& list, int64_t now, const Tables& tables);
// The costs of a list: every format applied with its count negated.
void reduce(json& role, const json& list, int64_t now, const Tables& tables);
// Whether the role holds at least the count of every format of the list (resources 1 to 5
// and props; anything else counts as held).
bool holds(const json& role, const json& list);

}  // namespace devserver::roleRecord
