// Awards and costs of the player record: award lists {kind, id, sub, count}.
#include <algorithm>
#include <cmath>

#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// NaN and infinities become 0. The clamp to 9e18 either way keeps the value inside the int64_t
// range, so the cast stays defined. Fractions are cut toward zero: 2.7 gives 2 and -2.7 gives -2.
int64_t toInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int64_t>(std::clamp(v, -9e18, 9e18));
}

// A balance stops at 0 instead of going negative: 30 with a count of -50 gives 0, not -20.
double floorAdd(double have, double count) { return std::max(0.0, have + count); }

// The gaps in these ranges matter: awardOne gives 9 to 12 and 17 meanings of their own, so they
// must not be taken for pills.
bool isPillCode(int64_t sub) {
    return (sub >= 1 && sub <= 8) || (sub >= 13 && sub <= 16) || (sub >= 18 && sub <= 21);
}

}  // namespace

void UserModel::award(const json& list) {
    for (const json& f : loose::list(list)) awardOne(f, loose::numAt(f, 4));
}

// Costs take the same path as awards with the count negated. Nothing here checks that the player
// can afford them; a cost above the balance just empties the balances that go through floorAdd.
void UserModel::reduce(const json& list) {
    for (const json& f : loose::list(list)) awardOne(f, -loose::numAt(f, 4));
}

// The count comes as an argument, not from the entry's fourth position, because reduce passes it
// with the opposite sign.
void UserModel::awardOne(const json& format, double count) {
    // A non-finite count would spoil every total it was added to, so it becomes 0 and the entry
    // still runs.
    if (!std::isfinite(count)) count = 0;
    const int64_t kind = loose::intAt(format, 1);
    const int64_t id = loose::intAt(format, 2);
    const int64_t sub = loose::intAt(format, 3);
    switch (kind) {
    case 1:
        switch (id) {
        case 1: data.soldier = floorAdd(data.soldier, count); break;
        case 2: data.money = floorAdd(data.money, count); break;
        case 3: data.food = floorAdd(data.food, count); break;
        case 4: data.gold = floorAdd(data.gold, count); break;
        // From here on the sums have no floor at 0, unlike the four balances above.
        case 5: data.exp += count; break;
        case 6: data.officeLV += toInt(count); break;
        case 11: data.honorID = toInt(count); break;  // the count is the title prop id
        case 12:
            data.alliance.contribution += count;
            data.alliance.contributionAll += count;
            break;
        case 13: data.alliance.exp += count; break;
        case 14: data.alliance.wealth += count; break;
        default: break;  // shown only, or taken out by their features
        }
        break;
    case 2: {
        PropModel* p = prop(id);
        if (!p) break;
        p->number += count;
        // Each change of the number, a reduction included, restarts the time from which propEnd
        // works out the expiry.
        p->getTime = now();
        if (isHonorSay(id) && sceneData.propSceneEnterData && sceneData.propSceneEnterData->is_object()) {
            json& decl = (*sceneData.propSceneEnterData)["decl"];
            // The declarations must be an object before a key can be looked up or added. An entry
            // already there for this prop is kept.
            if (!decl.is_object()) decl = json::object();
            const std::string key = std::to_string(id);
            if (!decl.contains(key)) decl[key] = "";
        }
        break;
    }
    case 3: {
        ServantModel* s = servant(id);
        if (!s) break;
        // An owned servant takes pills, levels and experience; a locked one reacts only to sub 17,
        // so growth awarded before the unlock is dropped.
        if (s->isLock == 0) {
            if (isPillCode(sub)) {
                // The sub code is only a position in this table. The pill is stored under the
                // row's propID, so two codes whose rows share a propID add to the same pill.
                const json& pill = loose::at(clientData_.table("servantPropsIndex"), static_cast<size_t>(sub));
                const int64_t pillID = loose::integer(loose::get(pill, "propID"));
                // This leaves the switch, so a code without a usable row changes nothing.
                if (pillID <= 0) break;
                auto it = std::find_if(s->props.begin(), s->props.end(),
                                       [&](const ServantModel::Pill& pp) { return pp.propID == pillID; });
                // The list holds one entry per propID: a second award of 3 to a pill with count 2
                // makes it 5, and only a new pill is appended.
                if (it != s->props.end())
                    it->count += toInt(count);
                else
                    s->props.push_back(ServantModel::Pill{pillID, toInt(count)});
            } else if (sub == 9) {
                s->lv += toInt(count);
            } else if (sub == 10) {
                s->exp += count;
            } else if (sub == 11) {
                s->bookExp += count;
            } else if (sub == 12) {
                s->skillExp += count;
            }
        } else if (sub == 17) {
            // The count plays no part in an unlock.
            unLockServant(id);
        }
        break;
    }
    case 4: {
        WifeModel* w = wife(id);
        if (!w || w->isLock != 0) break;
        if (sub == 1) {
            w->favor += count;
            // Wife skills open at favor thresholds, so a changed favor can change which bonuses
            // callSkill lends. Charm and exp are not read there and need no such step.
            initWifeAdd();
        } else if (sub == 2) {
            w->charm += count;
        } else if (sub == 3) {
            w->exp += count;
        }
        break;
    }
    case 5: break;  // no effect on the record
    case 6:
        if (id == 1) data.moneyLV += toInt(count);
        else if (id == 2) data.foodLV += toInt(count);
        break;
    default:
        // An unknown kind is logged and skipped, and the rest of the list is still applied.
        writeLog("award: unknown kind " + loose::textAt(format, 1, "none") + " ignored");
        break;
    }
}

void UserModel::unLockServant(int64_t servantID) {
    ServantModel* s = servant(servantID);
    if (!s) return;
    s->isLock = 0;
    auto& list = data.unLockServantList;
    // The id enters both lists only the first time, so repeating the unlock neither duplicates it
    // nor raises the red marker again.
    if (std::find(list.begin(), list.end(), servantID) == list.end()) {
        list.push_back(servantID);
        data.needShowServantRed.push_back(servantID);
    }
}

bool UserModel::isHonorSay(int64_t propID) { return propID >= 62 && propID <= 66; }

// Only the soldier, money, food, gold and exp balances and prop numbers are answered. Other
// entries give 0, so a 0 does not prove that the player has none.
double UserModel::getCurNumber(const json& format) const {
    const int64_t kind = loose::intAt(format, 1);
    const int64_t id = loose::intAt(format, 2);
    if (kind == 1) {
        switch (id) {
        case 1: return data.soldier;
        case 2: return data.money;
        case 3: return data.food;
        case 4: return data.gold;
        case 5: return data.exp;
        default: return 0;
        }
    }
    if (kind == 2)
        if (const PropModel* p = prop(id)) return p->number;
    return 0;
}

std::string UserModel::getFormatName(const json& format) const {
    const int64_t kind = loose::intAt(format, 1);
    const int64_t id = loose::intAt(format, 2);
    const int64_t sub = loose::intAt(format, 3);
    // A negative id would wrap to a huge position when cast to size_t, so it is raised to 0 first.
    // The other lookups below do the same.
    if (kind == 1) return loose::str(loose::at(clientData_.table("baseAttr"), static_cast<size_t>(std::max<int64_t>(id, 0))), "name");
    if (kind == 2) {
        // The player's own prop record supplies the name when there is one; the configured row is
        // the fallback.
        if (const PropModel* p = prop(id)) return p->name;
        return loose::str(serverData_.row("props", static_cast<size_t>(std::max<int64_t>(id, 0))), "name");
    }
    if (kind == 3) {
        if (isPillCode(sub)) {
            const json& pill = loose::at(clientData_.table("servantPropsIndex"), static_cast<size_t>(sub));
            if (pill.is_null()) return "";
            const int64_t spec = loose::integer(loose::get(pill, "specialtyID"));
            const std::string specName =
                loose::str(serverData_.row("specialty", static_cast<size_t>(std::max<int64_t>(spec, 0))), "name");
            // The bonus shown is the pill's value times the count: value 5 with count 3 ends in
            // "+15".
            return specName + "属性+" + numText(loose::num(pill, "value", 0) * loose::numAt(format, 4));
        }
        switch (sub) {
        case 9: return "等级";
        case 10: return "经验";
        case 11: return "书籍经验";
        case 12: return "技能经验";
        default: break;
        }
        // Codes that are neither pills nor 9 to 12, such as the unlock code 17, are shown by the
        // servant's name.
        if (const ServantModel* s = servant(id)) return s->name;
        return loose::str(serverData_.row("servants", static_cast<size_t>(std::max<int64_t>(id, 0))), "name");
    }
    if (kind == 4) {
        switch (sub) {
        case 1: return "亲密度";
        case 2: return "魅力值";
        case 3: return "红颜经验";
        default: return "";
        }
    }
    return "";
}

// The caller supplies the value that belongs to the kind; only the threshold is chosen here. Kinds
// without a threshold are allowed.
bool UserModel::checkLimit(int64_t kind, double value) {
    double threshold = 0;
    switch (kind) {
    case 1: threshold = 10; break;  // collect all production: office rank
    case 2: threshold = 2; break;   // batch visits: VIP level
    case 3: threshold = 5; break;   // train all children: child seats
    case 4: threshold = 3; break;   // summon wives: VIP level
    case 5: threshold = 4; break;   // punish all prisoners: prisoners reached
    case 6: threshold = 5; break;   // complete all academy seats: academy seats
    default: return true;
    }
    // Reaching the threshold is enough: for kind 1, 10 passes and 9 does not.
    return !(value < threshold);
}

}  // namespace client
