/*
 * Holds the state of the visits and talks to the server about them. Each request first checks what
 * can be checked locally, then sends a command; its reply updates d and the user's stock before
 * the caller's done runs. A refusal shows a toast and done is not called. Reply callbacks hold a
 * weak reference to alive_ and stop if it has expired, before they touch this. Relief choices are
 * kept in the user's scene data until a visit reply clears them.
 */
#include "client/scene/map/visits/findViewModel.hpp"

#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Ordered from cool to warm; greeting picks by the number of meetings, counted from 1.
constexpr const char* kGreetings[] = {"客气地对你点了点头", "回头对你微微一笑", "对你产生了好感",
                                      "欣然地过来跟你攀谈起来", "含情脉脉地看着你"};
constexpr int64_t kGreetingCount = 5;

// Positions in the loose helpers count from 1, unlike plain json indexing: 1 is the points, 2 the
// time.
FindViewModel::Pair pairOf(const json& v) { return {loose::numAt(v, 1), loose::numAt(v, 2)}; }

// A one-key wife entry's intimacy: favour + 1 as the award format says.
json intimacy(int64_t wifeID) { return json::array({json::array({4, wifeID, 1, 1})}); }

}  // namespace

bool FindViewModel::getIsOpen() const {
    const UserModel::Data& u = c_.userModel->data;
    // Reaching the level is enough. A threshold that is not a number counts as 0.
    return static_cast<double>(u.officeLV) >= loose::num(u.findOpenOfficeLV, 0);
}

int64_t FindViewModel::payloadInt(const json& payload, size_t i) { return loose::intAt(payload, i); }

void FindViewModel::toast(const std::string& text) const {
    if (c_.gUI) c_.gUI->toast(text);
}

double FindViewModel::now() const { return c_.timelib ? c_.timelib->getCurTime() : 0; }

// -1 means no kept choice, so mappintBaseInfo takes the server's values again.
void FindViewModel::resetFindData() {
    c_.userModel->sceneData.findData.autoType = -1;
    c_.userModel->sceneData.findData.autoLuck = -1;
}

// ---------------------------------------------------------------- state

void FindViewModel::reqEnter(std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kEnterCmd}, {"guid", c_.userModel->data.guid}};
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, alive, done = std::move(done)](const json& reply) {
        if (alive.expired()) return;
        mappingEnter(reply);
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

void FindViewModel::mappingEnter(const json& reply) {
    mappintBaseInfo(loose::get(reply, "info"));
    // A reply without wives keeps the meeting counts already known, while one with an empty list
    // clears them.
    if (!reply.is_object() || !reply.contains("wives")) return;
    d.findWife.clear();
    for (const json& w : loose::list(loose::get(reply, "wives"))) {
        const int64_t id = loose::intAt(w, 1);
        // Entries without a valid id are dropped; the second value is the number of meetings.
        if (id > 0) d.findWife.emplace_back(id, loose::intAt(w, 2));
    }
}

void FindViewModel::mappintBaseInfo(const json& info) {
    // Empty info means no news, so nothing is reset to 0.
    if (loose::size(info) == 0) return;
    d.luck = pairOf(loose::at(info, 1));
    d.power = pairOf(loose::at(info, 2));
    const json& times = loose::at(info, 3);
    d.dTimes = loose::numAt(times, 1);
    d.lTimes = loose::numAt(times, 2);
    const json& stock = loose::at(info, 4);
    if (loose::size(stock) >= 2) {
        // The order here is food, then money. The source list in reqRelieve has money first, so
        // the two must not share a reader.
        c_.userModel->data.food = loose::numAt(stock, 1);
        c_.userModel->data.money = loose::numAt(stock, 2);
    }
    const UserModel::SceneData::FindData& kept = c_.userModel->sceneData.findData;
    const json& stored = loose::at(info, 5);
    // A choice kept on this client wins over the stored one: kept 50 and stored 30 give 50, kept
    // -1 gives 30. If neither exists, the current value stays.
    d.autoLuck = kept.autoLuck != -1 ? kept.autoLuck : loose::numAt(stored, 1, d.autoLuck);
    d.autoType = kept.autoType != -1 ? static_cast<int64_t>(kept.autoType) : loose::intAt(stored, 2, d.autoType);
}

double FindViewModel::physicalMax() const { return c_.userModel->getPhysicalMax(); }

// Brings both pairs up to the present. The returned time is stored with the count, so the next
// call carries on from there; one reading of the clock serves both.
void FindViewModel::regenerate() {
    const double t = now();
    const gfunc::Point luck = gfunc::calPoint(d.luck.points, kLuckMax, d.luck.time, d.luckCoolTime, t);
    d.luck = {luck.count, luck.time};
    const gfunc::Point power = gfunc::calPoint(d.power.points, physicalMax(), d.power.time, d.physicsCoolTime, t);
    d.power = {power.count, power.time};
}

// ---------------------------------------------------------------- prices and tests

std::optional<double> FindViewModel::getNeedValue(std::optional<int64_t> reliefType) {
    // Everything but gold, an absent type included, is priced by the reliefs counted in dTimes:
    // one step for the first, two for the second, and so on.
    if (reliefType != kGold) return kReliefStep * (1 + d.dTimes);
    // Lifts a negative luck to 0 in the model itself, not just for the lookup.
    if (d.luck.points < 0) d.luck.points = 0;
    for (const json& row : loose::list(c_.serverData->table("findLuckGold"))) {
        const json& mn = loose::get(row, "min");
        const json& mx = loose::get(row, "max");
        if (!loose::toNumber(mn) || !loose::toNumber(mx)) continue;
        // Both ends of a band are included and the first matching row wins. Luck outside every
        // band gives no price.
        if (loose::num(mn) <= d.luck.points && d.luck.points <= loose::num(mx)) return loose::num(row, "luckGold", 0);
    }
    return std::nullopt;
}

// Plays the whole run through without changing the model. A visit takes 2 luck, a relief gives 2
// and makes the next one a step dearer. With luck 10, threshold 10, 3 energy and dTimes 0, the
// reliefs cost 1, 2 and 3 steps, so the total is 6 times kReliefStep.
double FindViewModel::getNeedValueOne() const {
    double luck = d.luck.points, total = 0, step = kReliefStep * (1 + d.dTimes);
    const double threshold = d.autoLuck;
    auto relieve = [&] {
        while (luck < threshold) {
            total += step;
            step += kReliefStep;
            luck += 2;
        }
    };
    for (double e = 0; e < d.power.points; ++e) {
        relieve();
        luck -= 2;
    }
    // Luck is topped up after the last visit too, which is the third relief in that example.
    relieve();
    return total;
}

std::optional<std::string> FindViewModel::reliefRefusal(double price) const {
    const UserModel::Data& u = c_.userModel->data;
    // Type 1 lets either stock pay, so it refuses only when both fall short: at price 100, money
    // 120 and food 40 pass, though type 3 would refuse. Type 0 relieves nothing and is never
    // refused.
    switch (d.autoType) {
    case 2: if (u.money < price) return "银两不足，无法赈灾！"; break;
    case 3: if (u.food < price) return "粮食不足，无法赈灾！"; break;
    case 1: if (u.food < price && u.money < price) return "资源不足，无法赈灾！"; break;
    default: break;
    }
    return std::nullopt;
}

bool FindViewModel::checkCanLook() const {
    if (d.luck.points < 2) {
        toast("运势小于2，无法寻访");
        return false;
    }
    // With auto relief chosen, the stock must cover one relief at the current price, whatever the
    // luck threshold is.
    if (auto no = reliefRefusal(kReliefStep * (1 + d.dTimes))) {
        toast(*no);
        return false;
    }
    return true;
}

void FindViewModel::setAutoType(bool money, bool food) {
    // Both give 1, money alone 2, food alone 3, neither 0; reliefRefusal and the server commands
    // use the same codes.
    d.autoType = money && food ? 1 : money ? 2 : food ? 3 : 0;
    // Kept so that the next info from the server does not overwrite the choice before a visit has
    // used it.
    c_.userModel->sceneData.findData.autoType = static_cast<double>(d.autoType);
}

void FindViewModel::setAutoLuck(double value) {
    d.autoLuck = value;
    c_.userModel->sceneData.findData.autoLuck = value;
}

double FindViewModel::freeLuck() const { return loose::num(c_.userModel->getVipConfig(), "freeLuck", 0); }

// ---------------------------------------------------------------- commands

void FindViewModel::reqReward(std::function<void(const json&)> done) {
    if (!checkCanLook()) return;
    NetRequest r;
    r.data = {{"cmd", kRewardCmd}, {"guid", c_.userModel->data.guid}, {"autoType", d.autoType}, {"autoLuck", d.autoLuck}};
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, alive, done = std::move(done)](const json& reply) {
        if (alive.expired()) return;
        const json& reward = loose::get(reply, "reward");
        d.fType = loose::intAt(reward, 1);
        const json& payload = loose::at(reward, 2);
        // A payload that is no array becomes an empty one, so the loops and lookups on the award
        // still work.
        d.award = payload.is_array() ? payload : json::array();
        // Must precede mappintBaseInfo below, or the old choice would win over the values in this
        // reply.
        resetFindData();
        UserModel& user = *c_.userModel;
        if (d.fType == kWife) {
            const int64_t id = wifeOf(d.award);
            // Only a wife who is already unlocked gains intimacy here. A locked one is left to
            // marryAnimation.
            if (const WifeModel* w = user.wife(id); w && w->isLock == 0) user.award(intimacy(id));
        } else if (d.fType == kGain) {
            user.award(d.award);
        } else if (d.fType == kLoss) {
            // Turns the fourth field negative in the stored award, so that award() subtracts: 5
            // becomes -5. The popup then reads the negative amount as well. Plain json indexing
            // counts from 0, hence 3.
            for (json& f : d.award)
                if (f.is_array() && f.size() >= 4) f[3] = -loose::num(f[3]);
            user.award(d.award);
        }
        // Comes after the awards, so the food and money the server reports replace the amounts
        // worked out locally.
        mappintBaseInfo(loose::get(reply, "info"));
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

void FindViewModel::reqOneReward(std::function<void(const json&, const UnlockList&)> done) {
    const double total = getNeedValueOne();
    // Without auto relief, luck alone must carry all the energy at 2 per visit: luck 5 with 3
    // points is refused, luck 6 passes.
    if (d.autoType == 0 && d.luck.points - 2 * d.power.points < 0) {
        toast("运势小于" + numText(2 * d.power.points) + "，无法一键寻访");
        return;
    }
    if (auto no = reliefRefusal(total)) {
        toast(*no);
        return;
    }
    NetRequest r;
    r.data = {{"cmd", kOneRewardCmd}, {"guid", c_.userModel->data.guid}, {"autoType", d.autoType}, {"autoLuck", d.autoLuck}};
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, alive, done = std::move(done)](const json& reply) {
        if (alive.expired()) return;
        resetFindData();
        UnlockList unlock;
        UserModel& user = *c_.userModel;
        const json& reward = loose::get(reply, "reward");
        for (const json& entry : loose::list(reward)) {
            const int64_t kind = loose::intAt(entry, 1);
            const json& payload = loose::at(entry, 2);
            if (kind == kWife) {
                const int64_t id = wifeOf(payload);
                WifeModel* w = user.wife(id);
                // Flag 0 is a mere liking and changes nothing on the user. Otherwise a locked wife
                // is unlocked, and one who is unlocked or not found is handled as an intimacy
                // gain.
                if (flagOf(payload) == 0) {
                    unlock.push_back({kLiking, id});
                } else if (w && w->isLock != 0) {
                    w->setUnLock();
                    unlock.push_back({kGaveHerself, id});
                } else {
                    user.award(intimacy(id));
                    unlock.push_back({kIntimacy, id});
                }
            } else if (kind == kGain) {
                user.award(payload);
            } else if (kind == kLoss) {
                // The payload is const here, so the loss goes through reduce rather than by
                // flipping signs as reqReward does.
                user.reduce(payload);
            }
        }
        mappintBaseInfo(loose::get(reply, "info"));
        if (done) done(reward, unlock);
    };
    c_.gNet->call(std::move(r));
}

void FindViewModel::reqRelieve(int64_t reliefType, std::function<void(double)> done) {
    NetRequest r;
    r.data = {{"cmd", kRelieveCmd}, {"guid", c_.userModel->data.guid}, {"reliefType", reliefType}};
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, alive, done = std::move(done)](const json& reply) {
        if (alive.expired()) return;
        UserModel::Data& u = c_.userModel->data;
        const json& source = loose::get(reply, "source");
        // A shorter list leaves the stock untouched, so a partial reply cannot set it to 0.
        if (loose::size(source) >= 3) {
            u.money = loose::numAt(source, 1);
            u.food = loose::numAt(source, 2);
            u.gold = loose::numAt(source, 3);
        }
        const json& info = loose::get(reply, "info");
        const double luck = loose::numAt(loose::at(info, 1), 1, d.luck.points);
        // Worked out before the old luck is overwritten; done receives the gain, so 40 going to 42
        // passes 2. Values missing from the reply keep their current state, and the regeneration
        // times are not changed.
        const double delta = luck - d.luck.points;
        d.luck.points = luck;
        d.power.points = loose::numAt(loose::at(info, 2), 1, d.power.points);
        const json& times = loose::at(info, 3);
        d.dTimes = loose::numAt(times, 1, d.dTimes);
        d.lTimes = loose::numAt(times, 2, d.lTimes);
        if (done) done(delta);
    };
    c_.gNet->call(std::move(r));
}

void FindViewModel::reqProp(int64_t propID, std::function<void(const json&)> done) {
    const PropModel* pill = c_.userModel->prop(kEnergyProp);
    if (!pill || pill->number < 1) {
        toast("体力丹不足");
        return;
    }
    NetRequest r;
    r.data = {{"cmd", kPropCmd}, {"guid", c_.userModel->data.guid}, {"propID", propID}};
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, alive, done = std::move(done)](const json& reply) {
        if (alive.expired()) return;
        // The reply carries the number left, not the number used; without it the count stays.
        if (PropModel* p = c_.userModel->prop(kEnergyProp)) p->number = loose::numAt(loose::get(reply, "prop"), 1, p->number);
        d.power.points = loose::numAt(loose::at(loose::get(reply, "info"), 2), 1, d.power.points);
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

// ---------------------------------------------------------------- meetings

std::string FindViewModel::greeting(int64_t count) {
    // Counts outside 1 to 5 take the nearest greeting: 0 gives the first, 7 the fifth.
    return kGreetings[std::clamp<int64_t>(count, 1, kGreetingCount) - 1];
}

// refreshFlag 0 counts a new meeting, up to 5; any other value repeats the present greeting. A
// wife not yet listed is added with 1, whatever the flag.
std::string FindViewModel::getChat(int refreshFlag, int64_t wifeID) {
    for (auto& [id, count] : d.findWife) {
        if (id != wifeID) continue;
        if (refreshFlag == 0) count = std::min<int64_t>(count + 1, kGreetingCount);
        return greeting(count);
    }
    d.findWife.emplace_back(wifeID, 1);
    return greeting(1);
}

// Finds where the outcome takes place and its texts. Missing arguments fall back to the last
// reply. A wife is looked up by id, while other kinds draw a random row.
FindViewModel::Build FindViewModel::getFindbuild(std::optional<int64_t> fType, std::optional<int64_t> wifeID) const {
    const int64_t kind = fType.value_or(d.fType);
    const json& rows = loose::list(loose::get(c_.clientData->table("findType"), std::to_string(kind)));
    auto build = [](const json& row, json person) {
        Build b;
        b.place = loose::integer(loose::get(row, "place"));
        b.person = std::move(person);
        b.bMarry = loose::str(row, "bMarry");
        b.aMarry = loose::str(row, "aMarry");
        return b;
    };
    if (kind == kWife) {
        const int64_t id = wifeID.value_or(wifeOf(d.award));
        for (const json& row : rows)
            if (loose::integer(loose::get(row, "name")) == id) return build(row, id);
        // A wife without a row still keeps her id; the other fields stay at their defaults.
        Build none;
        none.person = id;
        return none;
    }
    if (rows.empty()) return {};
    const double n = static_cast<double>(rows.size());
    // The draw counts from 1, so 1 is taken off below. Without a generator the first row is used,
    // and the clamp keeps an odd draw inside the list.
    const auto pick = static_cast<size_t>(c_.langRandom ? c_.langRandom->random(n) : 1);
    const json& row = rows[std::clamp<size_t>(pick, 1, rows.size()) - 1];
    return build(row, loose::get(row, "name"));
}

void FindViewModel::marryAnimation(int64_t place, const json& wifeID) {
    (void)place;
    // Goes on only if the last visit's award was a wife with flag 1, the id matches hers and she
    // is still locked. Another popup or an unlocked wife therefore starts no animation.
    if (d.fType != kWife || flagOf(d.award) != 1) return;
    const int64_t id = wifeOf(d.award);
    if (loose::integer(wifeID) != id) return;
    WifeModel* w = c_.userModel->wife(id);
    if (!w || w->isLock == 0) return;
    if (c_.gUI) c_.gUI->marryAnimations(id);
    w->setUnLock();
}

}  // namespace client
