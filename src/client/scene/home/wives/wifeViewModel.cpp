/*
 * Keeps the wives screen's data in step with the server and answers the questions the screen asks
 * of it. The request methods send a command through gNet; when the reply comes, they write it into
 * the shared user record and the model's own state d, and then call done, so a callback sees the
 * updated values. Gains are worked out as the new total from the reply minus the stored one. The
 * remaining methods read that record and the config tables to give lists, costs, texts and red-dot
 * checks.
 */
#include "client/scene/home/wives/wifeViewModel.hpp"

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

std::string withPercent(double amount, bool percent) { return numText(amount) + (percent ? "%" : ""); }

}  // namespace

// The base of every request here; callers add their own fields such as wifeID or propID to the
// returned object before sending it.
json WifeViewModel::request(const char* cmd) const { return {{"cmd", cmd}, {"guid", c_.userModel->data.guid}}; }

// Element 1 goes in first and element 2 second, each falling back to 0, so a missing pair resets
// the energy rather than keeping the old value.
WifeViewModel::Energy WifeViewModel::readEnergy(const json& pair) {
    return {loose::numAt(pair, 1, 0), loose::numAt(pair, 2, 0)};
}

void WifeViewModel::reqEnter(std::function<void(const json&)> done) {
    NetRequest r;
    r.data = request(kEnterCmd);
    // Holding a shared pointer in the callback keeps the model alive until the reply is handled,
    // even if the screen has closed meanwhile. This needs the model to be owned by a shared_ptr;
    // otherwise self is null and holds nothing. The other requests do the same.
    auto self = weak_from_this().lock();
    r.ackFunc = [this, self, done = std::move(done)](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

// A reply that is not an object changes nothing. Rows update wives already in the record and never
// create one; an unknown id is logged and skipped.
void WifeViewModel::mappingEnter(const json& reply) {
    if (!reply.is_object()) return;
    UserModel& user = *c_.userModel;
    user.initUnlockWife(loose::list(loose::get(reply, "unLock")));
    d.randomSubpoena.energy = readEnergy(loose::get(reply, "energy"));
    for (const json& row : loose::list(loose::get(reply, "wivies"))) {
        WifeModel* w = user.wife(loose::intAt(row, 1));
        if (!w) {
            if (c_.gDebug) c_.gDebug->print("wives enter: wife " + loose::textAt(row, 1, "none") + " is not in the record");
            continue;
        }
        // The current value is the fallback, so a column the row lacks leaves that field as it
        // was.
        w->charm = loose::numAt(row, 2, w->charm);
        w->place = loose::numAt(row, 3, w->place);
        w->exp = loose::numAt(row, 4, w->exp);
    }
}

// Stores the children a summons or visit brought. The raw rows replace those of the previous call,
// so an empty list clears them. With several valid children all are stored, but out carries the
// sex and id of the last one.
void WifeViewModel::bear(WifeModel* mother, const json& rows, Outcome& out) {
    d.childinfo = loose::list(rows);
    for (const json& row : d.childinfo) {
        auto child = std::make_shared<ChildModel>(&c_.userModel->env);
        child->initData(row);
        // A row without a positive id yields no child and leaves out untouched.
        if (child->childID <= 0) continue;
        // Without a mother in the record the child goes straight into the user's map under its id.
        if (mother)
            mother->addChild(child);
        else
            c_.userModel->data.childs[child->childID] = child;
        out.sex = child->sex;
        out.childID = child->childID;
    }
}

void WifeViewModel::reqRandomSubpoena(int64_t imageID, std::function<void(const Outcome&)> done) {
    NetRequest r;
    r.data = request(kSummonCmd);
    r.data["imageID"] = imageID;
    auto self = weak_from_this().lock();
    r.ackFunc = [this, self, done = std::move(done)](const json& reply) {
        const json& energy = loose::get(reply, "energy");
        d.miracle = loose::numAt(energy, 4, 0);
        // The server picks the wife, so her id must be stored before the lookup below; getIndex
        // also finds her through it.
        d.randomSubpoena.wifeID = loose::intAt(energy, 2, d.randomSubpoena.wifeID);
        Outcome out;
        WifeModel* w = c_.userModel->wife(d.randomSubpoena.wifeID);
        if (w) {
            // The reply holds the new total, not the gain. With 120 stored and 150 received,
            // expGain is 30; the subtraction has to come before w->exp is overwritten.
            const double total = loose::numAt(energy, 3, w->exp);
            out.expGain = total - w->exp;
            w->exp = total;
        }
        d.randomSubpoena.energy = readEnergy(loose::at(energy, 1));
        bear(w, loose::get(reply, "child"), out);
        if (done) done(out);
    };
    c_.gNet->call(std::move(r));
}

void WifeViewModel::reqRecoverEnergy(int64_t propID, std::function<void(const json&)> done) {
    NetRequest r;
    r.data = request(kRestoreCmd);
    r.data["propID"] = propID;
    auto self = weak_from_this().lock();
    r.ackFunc = [this, self, done = std::move(done)](const json& reply) {
        c_.userModel->award(json::array({json::array({2, kEnergyProp, 0, -1})}));
        d.randomSubpoena.energy = readEnergy(loose::get(reply, "energy"));
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

void WifeViewModel::reqOnekeySubpoena(std::function<void()> done) {
    NetRequest r;
    r.data = request(kOneKeyCmd);
    auto self = weak_from_this().lock();
    r.ackFunc = [this, self, done = std::move(done)](const json& reply) {
        d.randomSubpoena.energy = readEnergy(loose::get(reply, "energy"));
        // The experience rows are only kept here; the wives' exp stays at its old value until
        // addWifeExp is called.
        d.expInfo = loose::list(loose::get(reply, "exp"));
        if (done) done();
    };
    c_.gNet->call(std::move(r));
}

void WifeViewModel::reqSexualBeauty(int64_t wifeID, int64_t imageID, std::function<void(const Outcome&)> done) {
    NetRequest r;
    r.data = request(kVisitCmd);
    r.data["wifeID"] = wifeID;
    r.data["imageID"] = imageID;
    auto self = weak_from_this().lock();
    r.ackFunc = [this, self, wifeID, done = std::move(done)](const json& reply) {
        const json& info = loose::get(reply, "info");
        d.miracle = loose::numAt(info, 4, 0);
        Outcome out;
        UserModel& user = *c_.userModel;
        WifeModel* w = user.wife(wifeID);
        if (w) {
            // Favour and experience arrive as new totals, and both gains are taken before the
            // record is overwritten. If the wife is not in the record, out keeps its default
            // gains, while gold is still updated.
            const double exp = loose::numAt(info, 3, w->exp), favor = loose::numAt(info, 1, w->favor);
            out.expGain = exp - w->exp;
            out.favorGain = favor - w->favor;
            w->favor = favor;
            w->exp = exp;
        }
        user.data.gold = loose::numAt(info, 2, user.data.gold);
        bear(w, loose::get(reply, "child"), out);
        user.initWifeAdd();
        if (done) done(out);
    };
    c_.gNet->call(std::move(r));
}

void WifeViewModel::reqGrantRewardBeauty(int64_t wifeID, int64_t propID, std::function<void(double, double)> done) {
    NetRequest r;
    r.data = request(kGiftCmd);
    r.data["wifeID"] = wifeID;
    r.data["propID"] = propID;
    auto self = weak_from_this().lock();
    r.ackFunc = [this, self, wifeID, propID, done = std::move(done)](const json& reply) {
        const json& info = loose::get(reply, "info");
        UserModel& user = *c_.userModel;
        double favorGain = 0, charmGain = 0;
        if (WifeModel* w = user.wife(wifeID)) {
            const double favor = loose::numAt(info, 1, w->favor), charm = loose::numAt(info, 3, w->charm);
            favorGain = favor - w->favor;
            charmGain = charm - w->charm;
            w->favor = favor;
            w->charm = charm;
        }
        // Element 2 is the number of gifts left, so it replaces the stored number instead of being
        // subtracted from it.
        if (PropModel* p = user.prop(propID)) p->number = loose::numAt(info, 2, p->number);
        user.initWifeAdd();
        if (done) done(favorGain, charmGain);
    };
    c_.gNet->call(std::move(r));
}

// The index counts from 1. An index of 0 or past the last skill, or an unknown wife, returns
// without sending anything and without calling done. The reply's content is not read: the level
// rises by one and needExp is taken off locally, so needExp must be the cost of the next level.
void WifeViewModel::reqUpSkill(int64_t wifeID, double favor, size_t index, double needExp, std::function<void()> done) {
    (void)favor;
    WifeModel* w = c_.userModel->wife(wifeID);
    if (!w || index < 1 || index > w->skill.size()) return;
    NetRequest r;
    r.data = request(kSkillCmd);
    r.data["wifeID"] = wifeID;
    r.data["skillID"] = w->skill[index - 1].skillID;
    auto self = weak_from_this().lock();
    r.ackFunc = [this, self, wifeID, index, needExp, done = std::move(done)](const json&) {
        WifeModel* wife = c_.userModel->wife(wifeID);
        // Looked up and checked again because the record may have changed between sending and the
        // reply.
        if (wife && index <= wife->skill.size()) {
            wife->exp -= needExp;
            wife->skill[index - 1].lv += 1;
        }
        c_.userModel->initWifeAdd();
        if (done) done();
    };
    c_.gNet->call(std::move(r));
}

WifeViewModel::Lists WifeViewModel::getDeblockBeauty() const {
    Lists out;
    for (const auto& [id, w] : c_.userModel->data.wives) {
        if (!w) continue;
        (w->isLock == 0 ? out.married : out.unmarried).push_back(id);
    }
    return out;
}

// Position of the last summoned wife among the married ones, counted from 1: with married ids 3,
// 7, 9 and wife 7 the result is 2. A result of 0 means she is not in the list.
size_t WifeViewModel::getIndex() const {
    const auto married = getDeblockBeauty().married;
    for (size_t i = 0; i < married.size(); ++i)
        if (married[i] == d.randomSubpoena.wifeID) return i + 1;
    return 0;
}

std::string WifeViewModel::getWifeText(int64_t wifeID) const {
    const WifeModel* w = c_.userModel->wife(wifeID);
    if (!w) return "";
    const auto lines = w->getAllSpeackText();
    // Must come before the draw, since an empty list has no line to pick.
    if (lines.empty()) return "";
    const int64_t k = c_.userModel->env.draw(1, static_cast<int64_t>(lines.size()));
    return lines[static_cast<size_t>(k - 1)];
}

bool WifeViewModel::getAwardRed() const {
    for (int64_t id : d.grandRewardProps)
        if (const PropModel* p = c_.userModel->prop(id); p && p->number > 0) return true;
    return false;
}

// Applies the rows kept by reqOnekeySubpoena. They hold totals, so applying them twice gives the
// same result.
void WifeViewModel::addWifeExp() {
    for (const json& row : loose::list(d.expInfo))
        if (WifeModel* w = c_.userModel->wife(loose::intAt(row, 1))) w->exp = loose::numAt(row, 2, w->exp);
}

// True as soon as one skill is below its top level, has its favour requirement met and has an
// affordable next level. Experience equal to the cost is enough; a level without a cost in the
// table does not count.
bool WifeViewModel::isAddSkillLv(int64_t wifeID) const {
    const WifeModel* w = c_.userModel->wife(wifeID);
    if (!w) return false;
    for (const WifeModel::Skill& s : w->skill) {
        if (s.lv >= s.maxLV || s.favor > w->favor) continue;
        auto cost = skillCost(s.skillType, s.lv + 1);
        if (cost && *cost <= w->exp) return true;
    }
    return false;
}

// The order matters: skillEffect picks a text by its number counted from 1, so 1 gives the first
// entry and 11 the last.
const std::vector<std::string>& WifeViewModel::getAddArrt() {
    static const std::vector<std::string> texts{"武力属性",       "智力属性",       "政治属性",       "魅力属性",
                                                "全部属性",       "武力、智力属性", "武力、政治属性", "武力、魅力属性",
                                                "智力、政治属性", "智力、魅力属性", "政治、魅力属性"};
    return texts;
}

// The new count and time are written back, so the next call carries on from this one instead of
// counting the same span again.
WifeViewModel::Energy WifeViewModel::tickEnergy() {
    Energy& e = d.randomSubpoena.energy;
    const double now = c_.timelib ? c_.timelib->getCurTime() : 0;
    const gfunc::Point p = gfunc::calPoint(e.count, energyMax(), e.time, kEnergyInterval, now);
    e.count = p.count;
    e.time = p.time;
    return e;
}

double WifeViewModel::energyMax() const { return c_.userModel->getEnergy(); }

// Ten times the favour up to the cap; a favour of 3 costs 30 as long as the cap is not lower.
double WifeViewModel::visitCost(double favor) { return std::min(favor * 10, kVisitCostCap); }

// Looks up the skill type first and the level within it; the result is empty when no numeric cost
// is found.
std::optional<double> WifeViewModel::skillCost(int64_t skillType, int64_t level) const {
    const json& byType = rowAt(c_.serverData->table("wifeSkillExp"), skillType);
    const json& entry = rowAt(byType, level);
    return loose::toNumber(loose::at(entry, 2));
}

// The amount is per level and is multiplied by the level given, which need not be the skill's own.
// An amount of 3 at level 4 with text number 1 and the percent mark gives "武力属性增加12%" after the
// servant's name. An unknown servant or a number outside the list leaves that part blank.
std::string WifeViewModel::skillEffect(const WifeModel::Skill& s, int64_t level) const {
    const json& e = s.effectFormat;
    const ServantModel* servant = c_.userModel->servant(loose::intAt(e, 2));
    const int64_t set = loose::intAt(e, 3);
    const auto& sets = getAddArrt();
    const std::string setText = set >= 1 && set <= static_cast<int64_t>(sets.size()) ? sets[static_cast<size_t>(set - 1)] : "";
    const double amount = loose::numAt(e, 6) * static_cast<double>(level);
    return (servant ? servant->name : "") + setText + "增加" + withPercent(amount, loose::numAt(e, 4) == 2);
}

double WifeViewModel::miracleMultiple() const {
    const cfg::Table& table = c_.serverData->table("miracle");
    json row = rowAt(table, kMiracleKind);
    // A row whose miracleID matches overrides the one found by key; if several match, the last
    // visited wins.
    forEachRow(table, [&row](const json& r) {
        if (loose::integer(loose::get(r, "miracleID")) == kMiracleKind) row = r;
    });
    const double m = loose::num(row, "multiple", 1);
    // Never below 1, so a configured 0.5 gives 1 and a missing value also gives 1.
    return m >= 1 ? m : 1;
}

}  // namespace client
