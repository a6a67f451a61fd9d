/*
 * Keeps three production stocks in step with the server: the enter reply fills them, and single or
 * one-key collections then draw on them and book the gains into the user record. Rows run from 1
 * to 3 and map to resource ids 2, 3 and 1 through d.indexToResIndex, so a row number must not be
 * passed where a resource id is wanted. Sending a request changes nothing locally; stocks and
 * totals move in the reply handlers, which then call done with what was gained.
 */
#include "client/scene/home/production/producingViewModel.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/enterRequest.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

ProducingViewModel::ProducingViewModel(Context& c) : c_(c) {
    Context* cp = &c;
    // Captures the context rather than the model, and looks gUI up at each call, so a message
    // raised while there is no UI is dropped instead of crashing.
    toast = [cp](const std::string& text) {
        if (cp->gUI) cp->gUI->toast(text);
    };
}

double ProducingViewModel::now() const { return c_.timelib ? c_.timelib->getCurTime() : 0; }

ProducingViewModel::Row ProducingViewModel::rowOf(const json& r) {
    return {loose::numAt(r, 1), loose::numAt(r, 2), loose::numAt(r, 3)};
}

void ProducingViewModel::reqEnter(std::function<void(const json&)> done) {
    // gotoScene holds the model until the reply.
    sendEnter(*c_.gNet, *this, life_, kEnterCmd, c_.userModel->data.guid, std::move(done));
}

void ProducingViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    // Reply lists are read with positions from 1 while the array starts at 0, hence i + 1.
    for (int i = 0; i < kRows; ++i) d.producing[i] = rowOf(loose::at(info, i + 1));
}

int64_t ProducingViewModel::getResourseIndex(int n) const {
    return n >= 1 && n <= kRows ? d.indexToResIndex[n - 1] : 0;
}

int ProducingViewModel::rowOfResource(int64_t resID) const {
    for (int i = 0; i < kRows; ++i)
        if (d.indexToResIndex[i] == resID) return i + 1;
    return 0;
}

ProducingViewModel::Row* ProducingViewModel::row(int n) { return n >= 1 && n <= kRows ? &d.producing[n - 1] : nullptr; }

double ProducingViewModel::getProducingCool(int n) {
    const Row* r = row(n);
    if (!r) return 0;
    // With a last regeneration at 1000, a cooldown of 60 and the clock at 1020, 40 seconds remain;
    // after 1060 the result is negative.
    return r->lastTime + c_.userModel->getProducingCoolTime() - now();
}

double ProducingViewModel::luckyMultiple() const {
    const json& first = loose::at(loose::list(c_.serverData->table("miracle")), 1);
    return loose::num(first, "multiple", 1);
}

void ProducingViewModel::reqProgress(int64_t typeID, int itemIndex, std::function<void(double, double)> done) {
    // typeID selects the resource to book and itemIndex the row to update, so the caller must pass
    // a matching pair, such as 2 with row 1.
    Row* r = row(itemIndex);
    if (!r || r->count <= 0) {
        toast("次数不足！");
        return;
    }
    UserModel& u = *c_.userModel;
    UserModel::Data& ud = u.data;
    double amount = u.getProducingNumber(typeID);
    if (typeID == 2 && ud.money >= UserModel::getMoneyMax()) return toast("银两已达上限！");
    if (typeID == 3 && ud.food >= UserModel::getFoodMax()) return toast("粮食已达上限！");
    if (typeID == 1) {
        // Each soldier costs one food, so the yield is limited by the food held: a yield of 500
        // with 300 food recruits 300 and later takes 300 food.
        amount = std::min(amount, ud.food);
        if (ud.food <= 0) return toast("粮食不足！");
        if (ud.soldier >= UserModel::getSoldierMax()) return toast("士兵已达上限！");
    }
    NetRequest req;
    req.data = {{"cmd", kProgressCmd}, {"guid", ud.guid}, {"typeID", typeID}};
    // The weak life is tested before this is touched, since the reply may outlive the model.
    // amount is fixed at sending time, and mutable lets a lucky reply scale that copy.
    req.ackFunc = [this, life = std::weak_ptr<int>(life_), typeID, itemIndex, amount, done = std::move(done)](const json& reply) mutable {
        if (life.expired()) return;
        Row* r = row(itemIndex);
        // The row must be replaced first, because the lucky test below reads the value from this
        // reply. It also brings the new count, so nothing is subtracted here.
        if (r) *r = rowOf(loose::get(reply, "info"));
        double multiple = 1;
        if (r && r->lucky > 0 && typeID == 2) {
            multiple = luckyMultiple();
            amount *= multiple;
        }
        UserModel::Data& ud = c_.userModel->data;
        if (typeID == 2) ud.money += amount;
        if (typeID == 3) ud.food += amount;
        if (typeID == 1) {
            ud.soldier += amount;
            ud.food -= amount;
        }
        if (done) done(amount, multiple);
    };
    c_.gNet->call(std::move(req));
}

void ProducingViewModel::reqOneKey(std::function<void(const OneKey&)> done) {
    NetRequest req;
    req.data = {{"cmd", kOneKeyCmd}, {"guid", c_.userModel->data.guid}};
    req.ackFunc = [this, life = std::weak_ptr<int>(life_), done = std::move(done)](const json& reply) {
        if (life.expired()) return;
        const OneKey k = applyOneKey(loose::get(reply, "info"));
        if (done) done(k);
    };
    c_.gNet->call(std::move(req));
}

ProducingViewModel::OneKey ProducingViewModel::applyOneKey(const json& info) {
    OneKey k;
    UserModel::Data& ud = c_.userModel->data;
    const double m = luckyMultiple();
    for (const json& e : loose::list(info)) {
        const int64_t resID = loose::intAt(e, 1);
        const int n = rowOfResource(resID);
        if (n == 0) {
            c_.gDebug->print("producing: one-key entry of unknown resource " + loose::textAt(e, 1) + " skipped");
            continue;
        }
        Row& r = d.producing[n - 1];
        const double before = r.count, gain = loose::numAt(e, 3), left = loose::numAt(e, 4);
        double& flights = k.flights[n - 1];
        if (resID == 2) {
            for (const json& flag : loose::list(loose::at(e, 2))) {
                if (loose::integer(flag) != 1) continue;
                flights += m;
                ++k.lucky;
            }
            flights += before - left - k.lucky;
            ud.money += gain;
        } else if (resID == 3) {
            flights += before - left;
            ud.food += gain;
        } else {
            flights += before - left;
            ud.soldier += gain;
            // Recruits are paid for in food one for one, as in a single collection.
            ud.food -= gain;
        }
        r.count = left;
        r.lastTime = loose::numAt(e, 5);
        k.gains[n - 1] = gain;
    }
    return k;
}

}  // namespace client
