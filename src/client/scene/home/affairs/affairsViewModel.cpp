/*
 * Keeps the affairs record and works out what the screen shows from it. Replies to the enter
 * request and to answers both pass through setAffairs(), which overwrites the whole record.
 * Between replies the record also changes locally: addAffairsTimes() when a wait is over and
 * reqUseProp() when items were used. The answer and item callbacks watch life_ weakly, so they do
 * not touch a model that has been destroyed.
 */
#include "client/scene/home/affairs/affairsViewModel.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/enterRequest.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

// The order is that of the values in the reply, so it must not be changed alone: [3, 10000, 2, 7]
// means lastTimes 3, coolTime 10000, affairsID 2 and questionID 7.
const std::vector<std::string>& AffairsViewModel::affairsFields() {
    static const std::vector<std::string> names = {"lastTimes", "coolTime", "affairsID", "questionID"};
    return names;
}

AffairsViewModel::AffairsViewModel(Context& c) : c_(c) {}

void AffairsViewModel::reqEnter(std::function<void(const json&)> done) {
    // gotoScene holds the model until the reply.
    sendEnter(*c_.gNet, *this, life_, kEnterCmd, c_.userModel->data.guid, std::move(done));
}

void AffairsViewModel::mappingEnter(const json& reply) { setAffairs(loose::get(reply, "affairs")); }

json AffairsViewModel::fieldMapping(const std::vector<std::string>& names, const json& values) {
    json record = json::object();
    // loose::at counts from 1, hence i + 1 for the name at index i.
    for (size_t i = 0; i < names.size(); ++i) record[names[i]] = loose::at(values, i + 1);
    return record;
}

void AffairsViewModel::setAffairs(const json& values) {
    const json r = fieldMapping(affairsFields(), values);
    affairs.lastTimes = loose::num(r, "lastTimes", 0);
    affairs.coolTime = loose::num(r, "coolTime", 0);
    affairs.affairsID = loose::integer(loose::get(r, "affairsID"));
    affairs.questionID = loose::integer(loose::get(r, "questionID"));
}

PropModel* AffairsViewModel::getAddTimesPropModel() const { return c_.userModel->prop(addTimesPropID); }

const json& AffairsViewModel::getQuestionConfig() const {
    // Static, so the reference returned for a missing question stays valid after the call.
    static const json kNone;
    for (const json& kind : loose::list(c_.serverData->table("affairs"))) {
        if (loose::integer(loose::get(kind, "affairsID")) != affairs.affairsID) continue;
        for (const json& q : loose::list(loose::get(kind, "question")))
            if (loose::integer(loose::get(q, "questionID")) == affairs.questionID) return q;
    }
    return kNone;
}

// Works on copies and leaves the config's formats as they are. The affair's kind sets the amount:
// at office level 5 with a producing number of 2000 it is 5000 + 0.1 * 5 * 2000 = 6000.
json AffairsViewModel::getAnswerAward(const json& answer) const {
    UserModel& u = *c_.userModel;
    const double lv = static_cast<double>(u.data.officeLV);
    double v = 0;
    switch (affairs.affairsID) {
    case 1: v = std::floor(5000 + 0.1 * lv * u.getProducingNumber(2)); break;
    case 2: v = std::floor(5000 + 0.1 * lv * u.getProducingNumber(3)); break;
    case 3: v = std::floor(5000 + 0.1 * lv * u.getProducingNumber(1)); break;
    default: v = 0; break;
    }
    json shown = json::array();
    for (const json& f : loose::list(loose::get(answer, "rewardFormat"))) {
        json copy = f;
        // Only formats of type 1 are changed: IDs 1 to 3 get the amount above, ID 5 gets the
        // office level. Others keep the configured count. The size check guards copy[3], the
        // fourth value.
        if (copy.is_array() && copy.size() >= 4 && loose::intAt(copy, 1) == 1) {
            const int64_t id = loose::intAt(copy, 2);
            if (id >= 1 && id <= 3) copy[3] = v;
            if (id == 5) copy[3] = lv;
        }
        shown.push_back(std::move(copy));
    }
    return shown;
}

double AffairsViewModel::interval() const {
    const json& entry = loose::at(loose::list(c_.clientData->table("producing")), 4);
    const double cool = loose::num(entry, "cool", kDefaultCool);
    // A cool of 0 or less is replaced too, so the interval stays positive and addAffairsTimes()
    // moves the clock forward.
    return cool > 0 ? cool : kDefaultCool;
}

// coolTime is the moment the running wait began. With 1800 between affairs, a start at 10000 and
// the time at 11000, 800 seconds are left; a negative result means the wait is over.
double AffairsViewModel::getAffairsCoolTime() const {
    return interval() + affairs.coolTime - (c_.timelib ? c_.timelib->getCurTime() : 0);
}

void AffairsViewModel::addAffairsTimes() {
    affairs.lastTimes += 1;
    // Moves the start by a whole interval instead of setting it to now, so time that ran over
    // counts towards the next affair.
    affairs.coolTime += interval();
}

double AffairsViewModel::cap() const { return c_.userModel->getProducingMax(4); }

void AffairsViewModel::reqProgressAffairs(int64_t answerID, std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kAnswerCmd}, {"guid", c_.userModel->data.guid}, {"answerID", answerID}};
    r.ackFunc = [this, life = std::weak_ptr<int>(life_), done = std::move(done)](const json& reply) {
        // Checked before any member is used, because the captured this does not keep the model
        // alive.
        if (life.expired()) return;
        setAffairs(loose::get(reply, "affairs"));
        const json reward = loose::list(loose::get(reply, "reward"));
        // The awards are booked before the callback, so a screen that redraws in it shows the new
        // amounts.
        c_.userModel->award(reward);
        if (done) done(reward);
    };
    c_.gNet->call(std::move(r));
}

void AffairsViewModel::reqUseProp(std::function<void()> done, int n) {
    c_.gReq->reqUseProp({{"propID", addTimesPropID}, {"num", n}, {"attach", ""}},
                        [this, life = std::weak_ptr<int>(life_), n, done = std::move(done)](const json&, const json&) {
                            if (life.expired()) return;
                            // The reply's contents are not read here; the amount asked for is
                            // added to the stock.
                            affairs.lastTimes += n;
                            if (done) done();
                        });
}

}  // namespace client
