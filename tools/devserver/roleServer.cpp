// The game commands of the development server that change a role, answered from its record
// (roleRecord.hpp): what a screen shows as spent or gained is taken from or given to the
// record, by the configuration tables the server serves and the figures the client
// computes from them, and every total a reply carries is the record's. The rest of a reply
// stays canned (its counts of stocks, red dots and other players).
#include <algorithm>
#include <cmath>
#include <string>

#include "clientMirror.hpp"
#include "devServer.hpp"

namespace devserver {

namespace rr = roleRecord;

namespace {

double num(const json& v, double def = 0) { return v.is_number() ? v.get<double>() : def; }
double numAt(const json& list, size_t i, double def = 0) {
    return list.is_array() && i < list.size() ? num(list[i], def) : def;
}
// Reads an id sent as a JSON integer or as a string of digits. 0 stands for a missing or unusable
// value, so callers treat it as no id.
int64_t intOf(const json& request, const char* key) {
    if (!request.is_object()) return 0;
    auto it = request.find(key);
    if (it == request.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number()) return 0;  // no id has a fraction
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        // At most 15 digits are accepted, so stoll below cannot overflow and throw. A sign or a
        // space also makes the value 0.
        if (s.empty() || s.size() > 15 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        return std::stoll(s);
    }
    return 0;
}
// Hands back a copy, or null when the key is missing or v is no object, so calls can be nested
// without checks. Changes to the result do not reach the record.
json field(const json& v, const char* key) { return v.is_object() ? v.value(key, json()) : json(); }
// Gives the loops something to iterate: anything but an array, null included, becomes an empty
// list.
json listOf(const json& v) { return v.is_array() ? v : json::array(); }
json refused(const std::string& msg) { return {{"stat", 0}, {"msg", msg}}; }
json played(json reply) {
    if (!reply.is_object()) reply = json::object();
    reply["stat"] = 1;
    return reply;
}
// An award format given as itself or as a list whose first entry is the format.
json oneFormat(const json& f) { return f.is_array() && !f.empty() && f[0].is_array() ? f[0] : f; }

// The first row of a mapped table whose field has the value.
template <class Table>
json rowWhere(const Table& table, const char* key, double value) {
    for (const json& row : table)
        if (row.is_object() && num(row.value(key, json())) == value) return row;
    // Becomes a JSON null, which callers detect with is_object().
    return nullptr;
}

// A per-role mark kept beside the record ("mailRead", "missions" ...).
json& mark(json& role, const char* key, json init) {
    // operator[] adds a missing key as null, and null is what tells a new mark from a stored one.
    // The returned reference stays valid while other keys are added to the role, since the JSON
    // object is a std::map. The initial value is an argument, so it is worked out on each call
    // even when the mark exists.
    json& m = role[key];
    if (m.is_null()) m = std::move(init);
    return m;
}

bool listed(const json& list, const json& value) {
    // JSON numbers compare by value here, so a stored 5 also matches 5.0.
    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Supplies the two lookups that awards need. Both functions capture this, so the result must not
// outlive the server.
roleRecord::Tables DevServer::recordTables() {
    rr::Tables t;
    t.isProp = [this](int64_t id) { return rowWhere(mirror().table("props"), "propID", static_cast<double>(id)).is_object(); };
    t.newServant = [this](int64_t id) -> json {
        const json row = rowWhere(mirror().table("servants"), "servantID", static_cast<double>(id));
        // The null tells the award code to add no servant.
        if (!row.is_object()) return nullptr;
        json books = json::array(), skills = json::array(), halos = json::array();
        // An entry may be a group of book ids or a single id: [[1, 2], 3] gives the books [1, 1],
        // [2, 1] and [3, 1], each at level 1.
        for (const json& group : listOf(row.value("books", json())))
            for (const json& book : group.is_array() ? group : json::array({group}))
                if (book.is_number()) books.push_back(json::array({book, 1}));
        // Of a skill entry only the first element, the id, is kept.
        for (const json& s : listOf(row.value("skills", json())))
            if (s.is_array() && !s.empty()) skills.push_back(json::array({s[0], 1}));
        for (const json& h : listOf(row.value("halo", json())))
            if (h.is_number()) halos.push_back(json::array({h, 1}));
        // The order must match the Servant positions: level 1, no pills, the books, honour 1, no
        // book or skill experience, then skills and halos.
        return json::array({id, 1, json::array(), books, 1, 0, 0, skills, halos});
    };
    return t;
}

// Answers one game command by changing the role and filling in the canned reply. The branches are
// tried in order and the first match returns; a refusal is a reply with stat 0. The marks kept
// beside the record are set up on the way down, so a late command also creates the earlier ones.
// An empty optional means that no branch took the command, which differs from a refusal. The
// record must have passed through roleRecord::ensure, as some branches index into its parts
// directly.
std::optional<json> DevServer::playRole(const std::string& cmd, json& role, const json& request, const json& canned) {
    const rr::Tables tables = recordTables();
    const int64_t t = gameTime();
    auto award = [&](const json& list) { rr::award(role, list, t, tables); };
    auto reduce = [&](const json& list) { rr::reduce(role, list, t, tables); };
    auto number = [&](rr::Base b) { return rr::number(role, b); };
    auto setNumber = [&](rr::Base b, double v) { rr::setNumber(role, b, v); };
    // Worked out at the call, from the login reply with the role's present record in it, so
    // changes made earlier in the command count.
    auto figures = [&] { return mirror().figures(rr::loginReply(role, loginFixture())); };
    // A branch replaces just the fields the record decides; the others go out as canned.
    json reply = canned.is_object() ? canned : json::object();

    // The tutorial step saved and the unlock notices shown come back with the next login.
    if (cmd == "010103") {
        setNumber(rr::kGuide, static_cast<double>(intOf(request, "guideID")));
        return played(reply);
    }
    if (cmd == "010105") {
        const int64_t scene = intOf(request, "sceneID");
        json& shown = role["lock"][2];
        // Scene 0 means the request named none, and a scene already noted is not added twice, so
        // the list does not grow on repeats.
        if (scene > 0 && !listed(shown, json(scene))) shown.push_back(scene);
        return played(reply);
    }

    // Home: the main quest held is the one the last enter or claim answered.
    if (cmd == "030100") {
        // The canned mission is taken on the first enter only. Afterwards the stored quest
        // overrides it, so entering again does not undo a claim.
        json& quest = mark(role, "mission", field(canned, "mission"));
        reply["mission"] = quest;
        return played(reply);
    }
    if (cmd == "070200") {
        // A claim may come before any enter, so the enter's fixture supplies the first quest. This
        // is a copy, because role["mission"] is replaced below while the reward is still read from
        // the old quest.
        const json quest = mark(role, "mission", field(fixture("030100"), "mission"));
        // Position 0 set to 1 means no quest is left, and position 2 must be 1 for the present one
        // to be claimable.
        if (numAt(quest, 0) == 1) return refused("主线任务已全部完成");
        if (numAt(quest, 2) != 1) return refused("任务尚未完成");
        award(quest.is_array() && quest.size() > 6 ? quest[6] : json::array());
        // The canned answer's mission becomes the quest held, so the next claim is judged by that
        // one.
        role["mission"] = field(canned, "mission");
        reply["mission"] = role["mission"];
        return played(reply);
    }
    // The salary the palace shows.
    if (cmd == "030101") {
        const json sly = fixture("091200").value("sly", json::array());
        // Only the first format of `sly` is paid, wrapped in a list because award takes lists.
        if (sly.is_array() && !sly.empty() && sly[0].is_array()) award(json::array({sly[0]}));
        return played(reply);
    }

    // Production: one collection yields the attribute of its resource.
    if (cmd == "030201") {
        const int64_t type = intOf(request, "typeID");
        // Must come first, since the choice below would treat any type other than 1 and 2 as type
        // 3.
        if (type < 1 || type > 3) return refused("参数错误");
        const ClientMirror::Figures f = figures();
        double amount = type == 1 ? f.charm : type == 2 ? f.brains : f.political;
        const json row = field(canned, "info");
        // A canned row with a positive third entry marks a multiplied yield. A table row without
        // "multiple" leaves the amount as it was, because the default is 1.
        if (type == 2 && numAt(row, 2) > 0) amount *= num(field(mirror().row("miracle", 1), "multiple"), 1);
        if (type == 1) {
            // Soldiers are paid for in food one for one and limited by it: charm 500 with 300 food
            // gives 300 soldiers and leaves no food.
            amount = std::min(amount, number(rr::kFood));
            if (number(rr::kFood) <= 0) return refused("粮食不足！");
            setNumber(rr::kSoldier, number(rr::kSoldier) + amount);
            setNumber(rr::kFood, number(rr::kFood) - amount);
        } else {
            const rr::Base b = type == 2 ? rr::kMoney : rr::kFood;
            setNumber(b, number(b) + amount);
        }
        return played(reply);
    }
    if (cmd == "030202") {
        for (const json& e : listOf(field(canned, "info"))) {
            // An entry holds the resource type at position 0 and the amount at position 2. Type 1
            // adds soldiers and takes the same amount of food; types 2 and 3 simply add.
            const double gain = numAt(e, 2);
            switch (static_cast<int64_t>(numAt(e, 0))) {
            case 2: setNumber(rr::kMoney, number(rr::kMoney) + gain); break;
            case 3: setNumber(rr::kFood, number(rr::kFood) + gain); break;
            case 1:
                setNumber(rr::kSoldier, number(rr::kSoldier) + gain);
                setNumber(rr::kFood, number(rr::kFood) - gain);
                break;
            default: break;
            }
        }
        return played(reply);
    }

    // Court affairs: the answer's award as the screen computes it, for the affair last shown.
    if (cmd == "030300") {
        // Remembered because the answer command names just the answer, not the affair or question
        // it belongs to.
        role["affairs"] = field(canned, "affairs");
        return played(reply);
    }
    if (cmd == "030301") {
        // A copy, since role["affairs"] is replaced at the end of this branch. Without an earlier
        // enter, the enter's fixture supplies the affair.
        const json affairs = mark(role, "affairs", field(fixture("030300"), "affairs"));
        // The affair shown carries the affair's id at position 2 and the question's at position 3.
        const double affairsID = numAt(affairs, 2), questionID = numAt(affairs, 3);
        json answer;
        const json kind = rowWhere(mirror().table("affairs"), "affairsID", affairsID);
        for (const json& q : listOf(field(kind, "question")))
            if (num(field(q, "questionID")) == questionID)
                for (const json& a : listOf(field(q, "answer")))
                    if (num(field(a, "answerID")) == static_cast<double>(intOf(request, "answerID"))) answer = a;
        // When no answer matches, the canned reward stays in the reply and is the one awarded
        // below.
        if (answer.is_object()) {
            const ClientMirror::Figures f = figures();
            const double lv = number(rr::kOfficeLV);
            const double attr = affairsID == 1 ? f.brains : affairsID == 2 ? f.political : f.charm;
            // At office level 5 with an attribute of 1000 this is 5000 + 0.1 * 5 * 1000 = 5500.
            // Affairs outside 1 to 3 give 0.
            const double v = affairsID >= 1 && affairsID <= 3 ? std::floor(5000 + 0.1 * lv * attr) : 0;
            json shown = json::array();
            for (json copy : listOf(field(answer, "rewardFormat"))) {
                if (copy.is_array() && copy.size() >= 4 && numAt(copy, 0) == 1) {
                    const double id = numAt(copy, 1);
                    // Resources 1 to 3 take the computed amount and resource 5 the office level.
                    // Any other format keeps the count from the table.
                    if (id >= 1 && id <= 3) copy[3] = rr::numberValue(v);
                    if (id == 5) copy[3] = rr::numberValue(lv);
                }
                shown.push_back(std::move(copy));
            }
            reply["reward"] = shown;
        }
        // The award is read back from the reply, so the record gains exactly what the screen is
        // told.
        award(listOf(field(reply, "reward")));
        // The canned reply brings the next affair, and the next answer is looked up in that one.
        role["affairs"] = field(canned, "affairs");
        return played(reply);
    }

    // Office promotion: the next office's merit is spent.
    if (cmd == "030400") {
        const double lv = number(rr::kOfficeLV);
        // Looks up the office above the present one: at level 3 it is row 4. No such row means the
        // top is reached.
        const json next = mirror().row("office", static_cast<int64_t>(lv) + 1);
        if (!next.is_object()) return refused("已达最高官品");
        const double need = num(field(next, "exp"));
        if (number(rr::kExp) < need) return refused("政绩不足，无法升官！");
        setNumber(rr::kOfficeLV, lv + 1);
        // Only the merit needed is spent: 120 held and 100 needed leave 20 towards the following
        // office.
        setNumber(rr::kExp, number(rr::kExp) - need);
        // Wife 1 comes with the first promotion.
        if (lv == 1) {
            json& wives = role["wives"];
            bool has = false;
            for (const json& w : wives)
                if (numAt(w, 0) == 1) has = true;
            // A wife already in the list is left alone, so her row keeps its values and no
            // duplicate appears.
            if (!has) wives.push_back(json::array({1, 0, json::array()}));
        }
        const int64_t unlock = static_cast<int64_t>(num(field(next, "unLockServantID")));
        // Format {3, id, 17, 1} is the one that lets a servant join; it does nothing if the
        // servant is already held.
        if (unlock > 0) award(json::array({json::array({3, unlock, 17, 1})}));
        reply["info"] = json::array({role["base"][rr::kOfficeLV], role["base"][rr::kExp]});
        return played(reply);
    }

    // Mail: a mail's attachments are given when it is first read.
    json& mailRead = mark(role, "mailRead", json::array());
    if (cmd == "080100") {
        json rows = listOf(field(canned, "mail"));
        // The canned list does not know what this role has read, so position 5, the read flag, is
        // set from the role's own mark.
        for (json& m : rows)
            if (m.is_array() && m.size() > 5 && listed(mailRead, m[0])) m[5] = 1;
        reply["mail"] = rows;
        return played(reply);
    }
    if (cmd == "080101") {
        const int64_t id = intOf(request, "mailID");
        json mail;
        for (const json& m : listOf(field(fixture("080100"), "mail")))
            if (m.is_array() && m.size() > 5 && numAt(m, 0) == static_cast<double>(id)) mail = m;
        if (mail.is_null()) return refused("邮件不存在");
        // Opening a read mail again succeeds but gives nothing. A mail counts as read by the
        // fixture's flag or by the role's mark.
        if (numAt(mail, 5) == 1 || listed(mailRead, mail[0])) return played(reply);
        // Marked before the attachments are given, so the next request for this mail ends at the
        // test above.
        mailRead.push_back(mail[0]);
        award(listOf(mail[3]));
        return played(reply);
    }

    // Servants.
    json& servantExp = mark(role, "servantExp", json::object());
    // The experience paid towards a servant's next level. The first request for a servant copies
    // its value from the fixture into the mark, and from then on the mark decides. A servant the
    // fixture lacks starts at 0.
    auto expOf = [&](int64_t id) {
        const std::string key = std::to_string(id);
        if (!servantExp.contains(key))
            for (const json& r : listOf(field(fixture("040100"), "servant")))
                if (numAt(r, 0) == static_cast<double>(id)) servantExp[key] = r.size() > 1 ? r[1] : json(0);
        return num(servantExp.value(key, json(0)));
    };
    if (cmd == "040100") {
        json rows = json::array();
        // The rows follow the servants the role holds, not those in the canned reply, so a newly
        // joined servant is listed as well.
        for (const json& s : listOf(role["servant"])) {
            const int64_t id = static_cast<int64_t>(numAt(s, 0));
            rows.push_back(json::array({id, rr::numberValue(expOf(id))}));
        }
        reply["servant"] = rows;
        return played(reply);
    }
    const int64_t servantID = intOf(request, "servantID");
    // Points into the role's servant list, or is null. It may become invalid if a servant is
    // added, so nothing should use it after an award that can do that.
    json* s = servantID > 0 ? rr::servant(role, servantID) : nullptr;
    auto honorRow = [&](double honorID) { return mirror().row("servantHonor", static_cast<int64_t>(honorID)); };
    // Covers 040101 to 040106, whose branches dereference s without a test of their own. Comparing
    // as text works because these codes have equal length. Other commands pass through with s
    // null.
    if (cmd.rfind("0401", 0) == 0 && cmd <= "040106" && !s) return refused("门客未解锁");
    if (cmd == "040101") {
        // One level a press: the silver the panel shows, or all there is towards it.
        const double lv = numAt(*s, rr::kSLv);
        // The cap comes from the row of the servant's honour. If that gives none, the present
        // level is the cap and the upgrade is refused.
        const double cap = num(field(honorRow(numAt(*s, rr::kSHonor)), "maxServantLV"), lv);
        const json next = mirror().row("servantLV", static_cast<int64_t>(lv) + 1);
        if (lv >= cap || !next.is_object()) return refused("已达等级上限！");
        const double paid = expOf(servantID);
        // What is still owed for the level. It is held at zero in case more has been paid than the
        // table asks.
        const double rest = std::max(0.0, num(field(next, "exp")) - paid);
        const double money = number(rr::kMoney);
        if (money <= 0) return refused("银两不足，无法升级");
        const std::string key = std::to_string(servantID);
        // Say the level costs 1000 and 400 is paid, so 600 is owed. With 700 silver the level
        // rises, 100 remains and the paid amount restarts at 0. With 250 the silver goes to 0 and
        // 650 counts as paid.
        if (money >= rest) {
            setNumber(rr::kMoney, money - rest);
            (*s)[rr::kSLv] = rr::numberValue(lv + 1);
            servantExp[key] = 0;
        } else {
            setNumber(rr::kMoney, 0);
            servantExp[key] = rr::numberValue(paid + money);
        }
        // Both paths above have written servantExp[key], so the reply shows the stored totals.
        reply["info"] = json::array({(*s)[rr::kSLv], servantExp[key], role["base"][rr::kMoney], 0});
        return played(reply);
    }
    // Dereferences s, so it may be called only in branches behind the test for an unlocked
    // servant. The pointer leads into the servant's row, which lets the caller raise the level in
    // place.
    auto bookOf = [&](int64_t bookID) -> json* {
        json& books = (*s)[rr::kSBooks];
        if (!books.is_array()) return nullptr;
        for (json& b : books)
            if (numAt(b, 0) == static_cast<double>(bookID)) return &b;
        return nullptr;
    };
    if (cmd == "040102" || cmd == "040103") {
        json* book = bookOf(intOf(request, "bookID"));
        if (!book) return refused("书籍不存在");
        while (book->size() < 2) book->push_back(1);
        const double lv = numAt(*book, 1);
        const double cap = num(field(honorRow(numAt(*s, rr::kSHonor)), "maxBookLV"), lv);
        if (lv >= cap) return refused("书籍已达等级上限");
        // Two ways to raise a book by one level: 040102 uses up one prop, the other command spends
        // the servant's book experience.
        if (cmd == "040102") {
            const int64_t propID = intOf(request, "propID");
            if (rr::propCount(role, propID) < 1) return refused("道具不足");
            reduce(json::array({json::array({2, propID, 0, 1})}));
            (*book)[1] = rr::numberValue(lv + 1);
            // The count is read after the cost was taken, so the client gets what is left.
            reply["info"] = json::array({(*book)[1], rr::numberValue(rr::propCount(role, propID))});
        } else {
            const json bookRow = rowWhere(mirror().table("books"), "bookID", numAt(*book, 0));
            // The price depends on the book's star, not on its level.
            const json cost = rowWhere(mirror().table("bookExp"), "star", num(field(bookRow, "star")));
            // With -1 as the default, a book without a price is refused instead of being upgraded
            // for nothing.
            const double need = num(field(cost, "exp"), -1);
            if (need < 0 || numAt(*s, rr::kSBookExp) < need) return refused("书籍经验不足");
            (*s)[rr::kSBookExp] = rr::numberValue(numAt(*s, rr::kSBookExp) - need);
            (*book)[1] = rr::numberValue(lv + 1);
            reply["info"] = json::array({(*book)[1], (*s)[rr::kSBookExp]});
        }
        return played(reply);
    }
    if (cmd == "040104") {
        const double honor = numAt(*s, rr::kSHonor);
        const json next = honorRow(honor + 1);
        if (!next.is_object()) return refused("已达最高爵位");
        const json need = listOf(field(next, "needFormat"));
        // Has to come before reduce, which takes the costs without checking that they are held.
        if (!rr::holds(role, need)) return refused("材料不足");
        reduce(need);
        (*s)[rr::kSHonor] = rr::numberValue(honor + 1);
        reply["reward"] = listOf(field(next, "rewardFormat"));
        // The reward can add a servant and so move the rows; s is not used after this.
        award(reply["reward"]);
        return played(reply);
    }
    if (cmd == "040105") {
        const int64_t skillID = intOf(request, "skillType");
        json& skills = (*s)[rr::kSSkills];
        json* skill = nullptr;
        if (skills.is_array())
            for (json& k : skills)
                if (numAt(k, 0) == static_cast<double>(skillID)) skill = &k;
        if (!skill) return refused("技能不存在");
        while (skill->size() < 2) skill->push_back(1);
        const double lv = numAt(*skill, 1);
        const json costs = listOf(field(mirror().row("servantSkill", skillID), "expList"));
        if (static_cast<size_t>(lv) >= costs.size() + 1 || lv < 1) return refused("技能已达等级上限");
        // The list is indexed by the present level, counted from 0: going from level 2 to 3 costs
        // the entry at index 2.
        const double need = numAt(costs, static_cast<size_t>(lv));
        if (numAt(*s, rr::kSSkillExp) < need) return refused("技能经验不足");
        (*s)[rr::kSSkillExp] = rr::numberValue(numAt(*s, rr::kSSkillExp) - need);
        (*skill)[1] = rr::numberValue(lv + 1);
        // Sends the whole skill list, with the new level already in it.
        reply["info"] = json::array({(*s)[rr::kSSkillExp], skills});
        return played(reply);
    }
    if (cmd == "040106") {
        const int64_t haloID = intOf(request, "haloID");
        json& halos = (*s)[rr::kSHalos];
        json* halo = nullptr;
        if (halos.is_array())
            for (json& h : halos)
                if (numAt(h, 0) == static_cast<double>(haloID)) halo = &h;
        if (!halo) return refused("光环不存在");
        while (halo->size() < 2) halo->push_back(0);
        // A halo row without a level counts as level 0, whereas a book or skill row without one
        // counts as level 1.
        const double lv = numAt(*halo, 1);
        const json levels = field(mirror().row("servantHalo", haloID), "haloLVConfig");
        // The entry at the present level describes the next step. With three entries, level 2 uses
        // the last one and level 3 finds none, which is refused below.
        const json level = levels.is_array() && static_cast<size_t>(lv) < levels.size() ? levels[static_cast<size_t>(lv)] : json();
        if (!level.is_object()) return refused("光环已达等级上限");
        const json cost = oneFormat(field(level, "upgradeFormat"));
        // A step without a cost gives an empty list here, which holds accepts and reduce ignores.
        const json costs = cost.is_array() && !cost.empty() ? json::array({cost}) : json::array();
        if (!rr::holds(role, costs)) return refused("材料不足");
        reduce(costs);
        (*halo)[1] = rr::numberValue(lv + 1);
        return played(reply);
    }

    // Items: the use takes the props and gives what the canned reply lists.
    if (cmd == "050100") {
        const int64_t propID = intOf(request, "propID");
        // A missing or zero number means one item, so the cost cannot be nothing.
        const double n = std::max<int64_t>(intOf(request, "num"), 1);
        if (rr::propCount(role, propID) < n) return refused("道具不足");
        reduce(json::array({json::array({2, propID, 0, rr::numberValue(n)})}));
        const json info = field(canned, "info");
        const json gains = info.is_array() && info.size() > 1 ? listOf(info[1]) : json::array();
        award(gains);
        // Counted after both the cost and the gains, so the total is right even if the gains
        // include the same prop.
        reply["info"] = json::array({rr::numberValue(rr::propCount(role, propID)), gains});
        return played(reply);
    }
    if (cmd == "050101") {
        // Mix type 2 selects the area recipes; any other value, or none, selects the ordinary
        // ones.
        const json recipe = rowWhere(mirror().table(intOf(request, "mixType") == 2 ? "propsMixArea" : "propsMix"),
                                     "mixID", static_cast<double>(intOf(request, "mixID")));
        if (!recipe.is_object()) return refused("配方不存在");
        const double times = std::max<int64_t>(intOf(request, "mixTimes"), 1);
        json materials = json::array();
        for (json f : listOf(field(recipe, "materialFormat"))) {
            // The materials are scaled before they are checked: 3 of a prop for 4 mixes asks for
            // 12. The loop works on copies, so the recipe keeps its counts.
            if (f.is_array() && f.size() >= 4) f[3] = rr::numberValue(numAt(f, 3) * times);
            materials.push_back(std::move(f));
        }
        if (!rr::holds(role, materials)) return refused("材料不足！");
        reduce(materials);
        json product = oneFormat(field(recipe, "productFormat"));
        // The product is scaled by the same factor, so one request for several mixes equals as
        // many single ones.
        if (product.is_array() && product.size() >= 4) product[3] = rr::numberValue(numAt(product, 3) * times);
        award(json::array({product}));
        reply["info"] = product;
        return played(reply);
    }

    // Daily missions, their chests and the achievements, each claimed once.
    json& missions = mark(role, "missions", json::object());
    // The claims the canned enter shows are the record's first.
    if (cmd.rfind("0701", 0) == 0 && !missions.contains("points")) {
        // Runs once for a role, on its first command of this group, so a claim sent before the
        // list was opened still meets the right starting state.
        const json enter = fixture("070100");
        // `active` holds the points at position 0 and the list of chests already opened at
        // position 1.
        const json active = listOf(field(enter, "active"));
        missions["points"] = numAt(active, 0);
        missions["claimed"] = json::array();
        for (const json& m : listOf(field(enter, "mission")))
            if (numAt(m, 2) == 1) missions["claimed"].push_back(m[0]);
        missions["chests"] = listOf(active.size() > 1 ? active[1] : json());
    }
    if (cmd == "070100") {
        json rows = json::array();
        for (json m : listOf(field(canned, "mission"))) {
            // The canned flag is overwritten both ways: claimed missions show 1, all others 0.
            if (m.is_array() && m.size() >= 3) m[2] = listed(missions["claimed"], m[0]) ? 1 : 0;
            rows.push_back(std::move(m));
        }
        reply["mission"] = rows;
        reply["active"] = json::array({missions["points"], missions["chests"]});
        return played(reply);
    }
    if (cmd == "070101") {
        const int64_t id = intOf(request, "missionID");
        const json row = rowWhere(mirror().table("mission"), "missionID", static_cast<double>(id));
        if (!row.is_object()) return refused("任务不存在");
        if (listed(missions["claimed"], json(id))) return refused("已领取");
        // The table gives the starting progress, and the fixture's row for the mission, if there
        // is one, replaces it.
        double progress = num(field(row, "initGoal"));
        for (const json& m : listOf(field(fixture("070100"), "mission")))
            if (numAt(m, 0) == static_cast<double>(id)) progress = numAt(m, 1);
        if (progress < num(field(row, "goal"))) return refused("任务尚未完成");
        // Stored as an integer, the form in which the test above looks it up.
        missions["claimed"].push_back(id);
        const double points = num(field(row, "acitvePoint"));
        missions["points"] = rr::numberValue(num(missions.value("points", json(0))) + points);
        const json gains = listOf(field(row, "rewardFormat"));
        award(gains);
        reply["info"] = json::array({rr::numberValue(points), gains});
        return played(reply);
    }
    if (cmd == "070102") {
        // A chest is identified by the points it needs, so the goal serves both as its key and as
        // its threshold.
        const int64_t goal = intOf(request, "goal");
        const json row = rowWhere(mirror().table("missionActive"), "goal", static_cast<double>(goal));
        if (!row.is_object()) return refused("宝箱不存在");
        if (listed(missions["chests"], json(goal))) return refused("已领取");
        // Points are compared but not spent: with 60 points, the chests at 20 and at 60 can both
        // be opened.
        if (num(missions.value("points", json(0))) < static_cast<double>(goal)) return refused("活跃度不足");
        missions["chests"].push_back(goal);
        reply["info"] = listOf(field(row, "rewardFormat"));
        award(reply["info"]);
        return played(reply);
    }
    // Keyed by the achievement's id as text; the value is the highest tier claimed.
    json& achieved = mark(role, "achieved", json::object());
    if (cmd == "110100") {
        json rows = listOf(field(canned, "info"));
        for (size_t i = 0; i < rows.size(); ++i) {
            // The rows carry no id that is used here: an achievement's id is its place in the list
            // counted from 1, so row 0 is "1".
            const std::string key = std::to_string(i + 1);
            if (!rows[i].is_array() || rows[i].size() < 3) continue;
            if (achieved.contains(key)) {
                // What the record knows overrides the canned tier; otherwise the canned tier
                // becomes the record's first value.
                rows[i][2] = achieved[key];
            } else {
                achieved[key] = rows[i][2];
            }
        }
        reply["info"] = rows;
        return played(reply);
    }
    if (cmd == "110101") {
        const int64_t id = intOf(request, "achieveID"), index = intOf(request, "index");
        const json enter = listOf(field(fixture("110100"), "info"));
        // The id is checked against the list before 1 is subtracted. An id outside it gives a null
        // record, which reads as progress 0.
        const json record = id >= 1 && static_cast<size_t>(id) <= enter.size() ? enter[static_cast<size_t>(id) - 1] : json();
        const std::string key = std::to_string(id);
        // If the list has not been opened yet, no mark exists and the fixture's tier counts.
        const double claimed = achieved.contains(key) ? num(achieved[key]) : numAt(record, 2);
        const json tiers = listOf(field(mirror().row("achieve", id), "reward"));
        if (index < 1 || static_cast<size_t>(index) > tiers.size()) return refused("成就不存在");
        // Tiers up to the highest claimed count as claimed: with 2 stored, 1 and 2 are refused and
        // 3 goes on to the next test.
        if (static_cast<double>(index) <= claimed) return refused("已领取");
        const json tier = tiers[static_cast<size_t>(index) - 1];
        // The tier's "rewardID" serves as the goal here: the progress at position 1 of the record
        // must reach it.
        if (numAt(record, 1) < num(field(tier, "rewardID"))) return refused("成就尚未达成");
        achieved[key] = index;
        const json gains = listOf(field(tier, "rewardFormat"));
        award(gains);
        reply["info"] = json::array({record.is_array() && record.size() > 1 ? record[1] : json(0), index, gains});
        return played(reply);
    }

    // The shop: the price in gold, the goods given.
    json& shop = mark(role, "shop", json{{"single", json::object()}});
    if (cmd == "090100") {
        // The canned count is taken once; after that the role's own purchases carry it on.
        if (!shop.contains("packages")) shop["packages"] = numAt(field(canned, "two"), 1);
        json one = json::array();
        for (json g : listOf(field(canned, "one"))) {
            // The goods' id as JSON text is the key, so id 7 becomes "7". The purchase branch has
            // to build the same key.
            const std::string key = g.is_array() && !g.empty() ? g[0].dump() : "";
            if (!key.empty() && !shop["single"].contains(key)) shop["single"][key] = g.size() > 1 ? g[1] : json(0);
            // The canned number of purchases gives way to the one on record.
            if (!key.empty() && g.size() > 1) g[1] = shop["single"][key];
            one.push_back(std::move(g));
        }
        reply["one"] = one;
        json two = listOf(field(canned, "two"));
        while (two.size() < 2) two.push_back(0);
        two[1] = shop["packages"];
        reply["two"] = two;
        return played(reply);
    }
    if (cmd == "090101" || cmd == "090102") {
        const bool single = cmd == "090101";
        const double giftID = static_cast<double>(intOf(request, "giftID"));
        // Single goods and packages have separate tables, so the same giftID may name different
        // things in the two commands.
        const json gift = rowWhere(mirror().table(single ? "gift" : "favourable"), "giftID", giftID);
        if (!gift.is_object()) return refused("商品不存在");
        const double cost = num(field(gift, "cost"));
        // Checked before anything changes, so a refused purchase leaves gold and counts as they
        // were.
        if (number(rr::kGold) < cost) return refused("元宝不足");
        setNumber(rr::kGold, number(rr::kGold) - cost);
        double count = 0;
        if (single) {
            award(json::array({oneFormat(field(gift, "propFormat"))}));
            // giftID is a double, which would print as "7.0". Turning it into a whole number first
            // gives "7", the key the shop list uses.
            const std::string key = rr::numberValue(giftID).dump();
            count = num(shop["single"].value(key, json(0))) + 1;
            shop["single"][key] = rr::numberValue(count);
        } else {
            award(listOf(field(gift, "giftFormat")));
            // A package bought before the shop was opened continues from the fixture's count: 2
            // there makes this the third.
            count = num(shop.value("packages", json(numAt(field(fixture("090100"), "two"), 1)))) + 1;
            shop["packages"] = rr::numberValue(count);
        }
        reply["info"] = json::array({role["base"][rr::kGold], rr::numberValue(count)});
        return played(reply);
    }

    // Children: a rename costs 20 gold (naming is free), a seat the price of the next one.
    json& children = mark(role, "children", json::object());
    // Copies the children's names from the fixture on first use. The explicit json& matters:
    // without it the lambda would return a copy and a new name would be lost.
    auto childNames = [&]() -> json& {
        if (!children.contains("names")) {
            children["names"] = json::object();
            for (const json& c : listOf(field(fixture("150100"), "child")))
                if (c.is_array() && c.size() > 1) children["names"][c[0].dump()] = c[1];
        }
        return children["names"];
    };
    // Takes the number of seats from the fixture on first use; afterwards the stored number,
    // raised by each purchase, is returned.
    auto seats = [&] {
        if (!children.contains("seats")) children["seats"] = numAt(field(fixture("150100"), "info"), 0);
        return num(children["seats"]);
    };
    if (cmd == "150100") {
        json info = listOf(field(canned, "info"));
        if (info.empty()) info.push_back(0);
        info[0] = rr::numberValue(seats());
        reply["info"] = info;
        return played(reply);
    }
    if (cmd == "150101") {
        const std::string key = std::to_string(intOf(request, "childID"));
        const json name = request.value("nickName", json(""));
        json& names = childNames();
        // A child counts as named only when the stored name is a non-empty string, so the first
        // name costs nothing and the next one costs gold.
        const bool renaming = names.contains(key) && names[key].is_string() && !names[key].get<std::string>().empty();
        if (renaming) {
            if (number(rr::kGold) < 20) return refused("元宝不足");
            setNumber(rr::kGold, number(rr::kGold) - 20);
        }
        // A name that is no string is stored as empty, so the child still counts as unnamed.
        names[key] = name.is_string() ? name : json("");
        reply["info"] = json::array({role["base"][rr::kGold]});
        return played(reply);
    }
    if (cmd == "150104") {
        const double n = seats();
        // Rows of this table are plain numbers, the prices. With 3 seats, row 4 is the price of
        // the fourth, and a missing row means there are no more seats.
        const json& next = mirror().row("childSeat", static_cast<int64_t>(n) + 1);
        if (!next.is_number()) return refused("位置已达上限！");
        const double price = num(next);
        if (number(rr::kGold) < price) return refused("元宝不足");
        setNumber(rr::kGold, number(rr::kGold) - price);
        children["seats"] = rr::numberValue(n + 1);
        reply["info"] = json::array({role["base"][rr::kGold]});
        return played(reply);
    }

    // The city map's totals.
    if (cmd == "160100" || cmd == "160101" || cmd == "160104" || cmd == "160103") {
        json info = field(canned, "info");
        if (cmd == "160103") {
            const int64_t type = intOf(request, "reliefType");
            const json visits = field(fixture("160100"), "info");
            const double dTimes = numAt(visits.is_array() && visits.size() > 2 ? visits[2] : json(), 0);
            if (type == 2 || type == 3) {
                const rr::Base b = type == 2 ? rr::kMoney : rr::kFood;
                // The price grows with the count in the fixture's visit state: 20000 at 0, 60000
                // at 2. Type 2 pays in money and type 3 in food; other types take nothing here.
                const double price = 20000 * (1 + dTimes);
                if (number(b) < price) return refused("资源不足！");
                setNumber(b, number(b) - price);
            }
            // Built after the payment, so it shows what is left.
            reply["source"] = json::array({role["base"][rr::kMoney], role["base"][rr::kFood], role["base"][rr::kGold]});
        }
        // The visits' state carries the stock of food and money.
        if (info.is_array() && info.size() > 3 && info[3].is_array() && info[3].size() >= 2) {
            // Food comes before money here, the reverse of `source` above.
            info[3][0] = role["base"][rr::kFood];
            info[3][1] = role["base"][rr::kMoney];
            reply["info"] = info;
        }
        return played(reply);
    }
    if (cmd == "100101" || cmd == "100102") {
        award(listOf(field(canned, "randReward")));
        award(listOf(field(canned, "sourceReward")));
        json info = listOf(field(canned, "info"));
        if (info.empty()) info.push_back(0);
        // Set after both awards, so soldiers lost or gained in them are in the total.
        info[0] = role["base"][rr::kSoldier];
        reply["info"] = info;
        return played(reply);
    }
    if (cmd == "120101") {
        json info = listOf(field(canned, "info"));
        while (info.size() < 2) info.push_back(0);
        // The rank at position 0 of the canned reply selects the row with the gold. A rank without
        // a row gives 0 and the gold stays the same.
        const double gain = num(field(mirror().row("rank", static_cast<int64_t>(numAt(info, 0))), "gold"));
        setNumber(rr::kGold, number(rr::kGold) + gain);
        info[1] = role["base"][rr::kGold];
        reply["info"] = info;
        return played(reply);
    }
    if (cmd == "040202") {
        // The first value is the number of entries in the college fixture's list. It is used once;
        // later purchases raise the stored number.
        json& college = mark(role, "college", json{{"seats", listOf(field(fixture("040200"), "info")).size()}});
        const double n = num(college["seats"]);
        // Asks for the seat after those owned: with 2 seats, row 3 holds the price.
        const json row = mirror().row("collegeSeat", static_cast<int64_t>(n) + 1);
        if (!row.is_object()) return refused("席位已满");
        const double price = num(field(row, "gold"));
        if (number(rr::kGold) < price) return refused("元宝不足");
        setNumber(rr::kGold, number(rr::kGold) - price);
        college["seats"] = rr::numberValue(n + 1);
        reply["info"] = json::array({role["base"][rr::kGold]});
        return played(reply);
    }
    // Cross-server chat is the game server's: one horn a message.
    if (cmd == "170101") {
        // The horn is checked before the message goes out but taken only after the chat has
        // accepted it, so a rejected message costs nothing.
        if (rr::propCount(role, 129) < 1) return refused("道具不足！");
        // The request is rebuilt in the chat command's own form, where the text is called
        // msgContext and not msgContent.
        json sent = chatCommand({{"cmd", "0001_CT"},
                          {"session", request.value("session", json(""))},
                          {"chatType", 1},
                          {"msgContext", request.value("msgContent", json(""))},
                          {"loadTime", request.value("loadTime", json(""))}});
        // The chat's own refusal is passed on unchanged, message included.
        if (sent.value("stat", 0) != 1) return sent;
        reduce(json::array({json::array({2, 129, 0, 1})}));
        return played(sent);
    }
    // No branch matched. Marks set up on the way down remain in the role.
    return std::nullopt;
}

}  // namespace devserver
