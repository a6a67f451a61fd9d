// The battle model's state, the plan table and the nine battle requests.
#include "client/scene/map/allianceBattle/allianceFightViewModel.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

AllianceFightViewModel::AllianceFightViewModel(Context& c) : c_(c) {
    isPop = true;
    // Without server data the plan table stays empty. Each plan then reads as an empty entry, so
    // percentages count as 0 and the streak limit is 5.
    if (c_.serverData) planConfig = planConfigFrom(c_.serverData->table("planDic"));
}

// The row's place in the table is its planID, so a row is added even when its fields are missing;
// skipping one would shift all later plans. The type decides where the value goes: type 1 with 20
// gives value 20 and winNum 5, type 2 with 3 gives value 0 and winNum 8.
allianceFight::PlanConfig AllianceFightViewModel::planConfigFrom(const cfg::Table& planDic) {
    allianceFight::PlanConfig out;
    const cfg::Table& rows = loose::list(planDic);
    for (size_t k = 1; k <= rows.size(); ++k) {
        const json& row = loose::at(rows, k);
        const int64_t type = loose::integer(loose::get(row, "planType"));
        const int64_t value = loose::integer(loose::get(row, "value"));
        allianceFight::PlanEntry e;
        e.name = loose::str(row, "name");
        e.value = type == 1 ? value : 0;
        e.winNum = 5 + (type == 2 ? value : 0);
        e.spriteName = planSprite(static_cast<int64_t>(k));
        out.push_back(std::move(e));
    }
    return out;
}

// An empty name means the plan has no status picture, which includes the ambush plan 1.
std::string AllianceFightViewModel::planSprite(int64_t planID) {
    switch (planID) {
    case 2: return "status_light";
    case 3: return "status_light1";
    case 4: return "status_poison";
    case 7: return "status_fire";
    case 8: return "status_combo";
    default: return "";
    }
}

// The lists are static, so the returned reference stays valid. Plans without lines, such as 0, 5
// and 6, share the empty list.
const std::vector<std::string>& AllianceFightViewModel::planChats(int64_t planID) {
    static const std::vector<std::string> kNone;
    static const std::vector<std::string> k1{"想不到吧！还有一个！", "呔，吃我一计闷棍！"};
    static const std::vector<std::string> k2{"你还敢与我一战吗？", "吾之所向，无往不利！"};
    static const std::vector<std::string> k3{"杀！杀他个片甲不留！", "看我神威！无坚不摧！"};
    static const std::vector<std::string> k4{"兵不厌诈！", "无形装逼，最为致命！"};
    static const std::vector<std::string> k7{"破釜沉舟！", "陷阵之至，有死无生！"};
    static const std::vector<std::string> k8{"这将是一场屠杀。", "谁能挡我？！", "我还不能倒下！"};
    switch (planID) {
    case 1: return k1;
    case 2: return k2;
    case 3: return k3;
    case 4: return k4;
    case 7: return k7;
    case 8: return k8;
    default: return kNone;
    }
}

std::string AllianceFightViewModel::getPlanChat(int64_t planID) const {
    const auto& lines = planChats(planID);
    // Must come before the clamp, whose upper bound would otherwise be 0 and lie below its lower
    // bound of 1.
    if (lines.empty()) return "";
    size_t pick = 1;
    // The draw is used as a 1-based number and clamped to the list before 1 is taken off for the
    // index. Without a random source the first line is used.
    if (c_.langRandom) pick = static_cast<size_t>(c_.langRandom->random(static_cast<double>(lines.size())));
    return lines[std::clamp<size_t>(pick, 1, lines.size()) - 1];
}

// ---------------------------------------------------------------- requests

AllianceViewModel& AllianceFightViewModel::hall() {
    // The model is resolved on first use and then kept in d. The cast gives null for a model of
    // another type, and an empty hall model then takes its place, so the returned reference is
    // valid.
    if (!d.allianceModel && c_.gFunc)
        d.allianceModel = std::dynamic_pointer_cast<AllianceViewModel>(c_.gFunc->getModel(kHallScene));
    if (!d.allianceModel) d.allianceModel = std::make_shared<AllianceViewModel>(c_);
    return *d.allianceModel;
}

// Builds the common part of a request, cmd and guid, then copies the extra keys beside it; a key
// of the same name would replace the common one. The handler goes through scope_ because the
// handlers passed in here capture this.
void AllianceFightViewModel::send(const char* cmd, json keys, Done ack) {
    NetRequest r;
    r.data = {{"cmd", cmd}, {"guid", c_.userModel->data.guid}};
    for (auto& [k, v] : keys.items()) r.data[k] = v;
    r.ackFunc = scope_.wrap(std::move(ack));
    hall().baseCall(std::move(r));
}

void AllianceFightViewModel::reqEnter(Done done) {
    // A hall model of its own, kept alive by the reply's handler until it comes.
    std::shared_ptr<AllianceViewModel> fresh;
    if (c_.gFunc) fresh = std::dynamic_pointer_cast<AllianceViewModel>(c_.gFunc->getModel(kHallScene));
    if (!fresh) fresh = std::make_shared<AllianceViewModel>(c_);
    NetRequest r;
    r.data = {{"cmd", kEnterCmd}, {"guid", c_.userModel->data.guid}};
    // Captures no this and is not wrapped in scope_, so the reply does not depend on this model.
    // It stores nothing either: done gets the raw reply, and mappingEnter has to be called to take
    // it over.
    r.ackFunc = [fresh, done](const json& reply) {
        if (done) done(reply);
    };
    fresh->baseCall(std::move(r));
}

// Name and level go into one of two separate pairs of fields, so the award panel's opponent does
// not overwrite the pair from the enter reply. The district, ID, rank, state and number sent are
// shared, and the later call wins.
void AllianceFightViewModel::mapEnemy(const json& enemy, bool forAwardPanel) {
    d.enemyDistrict = loose::numAt(enemy, 1);
    d.enemyAllicaneID = loose::intAt(enemy, 2);
    if (forAwardPanel) {
        d.enemyAllianceName = loose::textAt(enemy, 3);
        d.enemyAllianceLV = loose::intAt(enemy, 4);
    } else {
        d.enemyAllicaneName = loose::textAt(enemy, 3);
        d.enemyAllicaneLv = loose::intAt(enemy, 4);
    }
    d.enemyAllicaneFightRank = loose::at(enemy, 5);
    d.enemyAllicaneState = loose::intAt(enemy, 6);
    d.enemyAllicaneSendNum = loose::intAt(enemy, 7);
}

// Replaces the enter state and can run again, which is why the weekday list is cleared first.
// Missing lists become empty ones.
void AllianceFightViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    const json& times = loose::at(info, 1);
    // The opening time is the sum of both entries, while the second alone is the calculation time:
    // {5000, 600} gives 5600 and 600.
    d.openFightTime = loose::numAt(times, 1) + loose::numAt(times, 2);
    d.calcResultTime = loose::numAt(times, 2);
    d.openFightWeekNum.clear();
    for (const json& w : loose::list(loose::at(info, 2))) d.openFightWeekNum.push_back(loose::integer(w));
    d.myAllianceJoinNum = loose::intAt(info, 3);
    d.myAllianceTotalFightValue = loose::numAt(info, 4);
    d.myJoinServantID = loose::intAt(info, 5);
    d.myJoinServantFightValue = loose::numAt(info, 6);
    d.myAllianceFightRank = loose::at(info, 7);
    d.minJoinPerNum = loose::intAt(info, 8);
    const json& lv = loose::at(info, 9);
    // A reply without a level falls back to the hall's own alliance data, which may load the hall
    // model.
    d.myAllianceLV = lv.is_null() ? hall().d.allianceInfo.lv : loose::integer(lv);
    mapEnemy(loose::get(reply, "enemy"), false);
    const json& status = loose::get(reply, "status");
    d.awardGetInfo = status.is_array() ? status : json::array();
    d.tNotice = loose::list(loose::get(reply, "notice"));
}

// The state is stored before done runs, so a panel opened from done can read it from the model. A
// status that is no list clears awardGetInfo.
void AllianceFightViewModel::reqPersonAward(Done done) {
    send("180901", json::object(), [this, done](const json& reply) {
        const json& status = loose::get(reply, "status");
        d.awardGetInfo = status.is_array() ? status : json::array();
        d.aAwardList = loose::list(loose::get(reply, "reward"));
        mapEnemy(loose::get(reply, "enemy"), true);
        if (done) done(reply);
    });
}

void AllianceFightViewModel::reqGetAward(int64_t receiveType, Done done) {
    // The award time may come as text.
    if (now() <= loose::numAt(d.awardGetInfo, 1)) {
        if (c_.gUI) c_.gUI->toast("盟战尚未开始！");
        return;
    }
    send("180902", {{"receiveType", receiveType}}, [this, done](const json& reply) {
        const json& status = loose::get(reply, "status");
        // Unlike in reqPersonAward, a missing status leaves the former one in place.
        if (status.is_array()) d.awardGetInfo = status;
        const json& reward = loose::list(loose::get(reply, "reward"));
        // Two lists are kept apart: own is credited to the player, while done gets the full reward
        // for display. If all entries belong to the alliance, own stays empty and nothing is
        // credited.
        json own = json::array();
        for (const json& a : reward) {
            const int64_t kind = loose::intAt(a, 1), id = loose::intAt(a, 2);
            // Alliance experience and wealth are the alliance's, not the player's.
            if (kind == 1 && (id == kAllianceExp || id == kAllianceWealth)) continue;
            own.push_back(a);
        }
        if (!own.empty()) c_.userModel->award(own);
        if (done) done(reward);
    });
}

// Derives the total power and the player's place from the list. myJoinIndex is 1-based, 0 meaning
// not in the list, and the first match counts: user IDs {7, 9, 4} with the player as 9 give 2.
void AllianceFightViewModel::mapJoin(const json& send) {
    d.joinList = loose::list(send);
    d.totalFightValue = 0;
    d.myJoinIndex = 0;
    const int64_t me = c_.userModel->data.userID;
    for (size_t i = 1; i <= d.joinList.size(); ++i) {
        const json& row = loose::at(d.joinList, i);
        d.totalFightValue += loose::numAt(row, 5);
        if (d.myJoinIndex == 0 && loose::intAt(row, 1) == me) d.myJoinIndex = i;
    }
}

void AllianceFightViewModel::reqCheckJoin(Done done) {
    send("180903", json::object(), [this, done](const json& reply) {
        mapJoin(loose::get(reply, "send"));
        d.servantList.clear();
        for (const json& id : loose::list(loose::get(reply, "servant"))) d.servantList.push_back(loose::integer(id));
        if (done) done(reply);
    });
}

// A positive servantID sends that servant; 0 withdraws the player. The alliance's total and count
// are taken from the returned list, so they include what other members did meanwhile.
void AllianceFightViewModel::reqCheckServant(int64_t servantID, Done done) {
    send("180904", {{"servantID", servantID}}, [this, servantID, done](const json& reply) {
        mapJoin(loose::get(reply, "send"));
        d.myAllianceTotalFightValue = d.totalFightValue;
        d.myAllianceJoinNum = static_cast<int64_t>(d.joinList.size());
        // A reference into the hall's model, so the hint flag changes there and not in a copy.
        auto& info = hall().d.allianceInfo;
        if (servantID > 0) {
            d.myJoinServantID = servantID;
            const ServantModel* s = c_.userModel->servant(servantID);
            // The power comes from the player's own servant and is 0 when the model does not know
            // it.
            d.myJoinServantFightValue = s ? s->getFightValue() : 0;
            info.isHintAllianceFight = 1;
        } else {
            // Overrides what mapJoin found, so that reqUsePlan cannot write a plan into a row
            // after a withdrawal.
            d.myJoinIndex = 0;
            d.myJoinServantID = 0;
            d.myJoinServantFightValue = 0;
            info.isHintAllianceFight = 0;
        }
        if (done) done(reply);
    });
}

// Updates the line-up and the item count locally once the reply is there, without asking for the
// list again. With a myJoinIndex of 0 no row is touched, but the item is still deducted.
void AllianceFightViewModel::reqUsePlan(int64_t planID, int64_t servantID, int64_t propID, Done done) {
    send("180905", {{"planID", planID}, {"servantID", servantID}}, [this, propID, done](const json& reply) {
        if (d.myJoinIndex >= 1 && d.myJoinIndex <= d.joinList.size()) {
            json& row = d.joinList[d.myJoinIndex - 1];
            if (row.is_array()) {
                while (row.size() < 6) row.push_back(nullptr);
                // Index 5 is the sixth field, the plan of a member row. Shorter rows are padded
                // with null first: one of five fields gets one null, which the plan then replaces.
                row[5] = loose::get(reply, "plan");
            }
        }
        if (PropModel* p = c_.userModel->prop(propID)) p->number -= 1;
        if (done) done(reply);
    });
}

void AllianceFightViewModel::reqEnterFight(Done done) {
    send("180906", json::object(), [this, done](const json& reply) {
        d.tFightInfo = loose::list(loose::get(reply, "info"));
        const json& team = loose::get(reply, "team");
        d.tFightList = loose::list(team);
        const json& side2 = loose::at(d.tFightList, 2);
        const size_t own = loose::size(allianceFight::members(loose::at(d.tFightList, 1)));
        // Without fighters on both sides there is nothing to calculate, and the own side wins if
        // it reached the minimum: with a minimum of 3, three members win and two do not. The
        // stream and ranking keep their former contents here.
        if (own == 0 || loose::size(side2) == 0 || loose::size(allianceFight::members(side2)) == 0)
            d.isLeftWin = static_cast<int64_t>(own) >= d.minJoinPerNum;
        else
            calculateFightStream(d.tFightList);
        if (done) done(reply);
    });
}

void AllianceFightViewModel::reqGetNotice(Done done) {
    send("180907", json::object(), [this, done](const json& reply) {
        d.tNotice = loose::list(loose::get(reply, "notice"));
        // done gets the notice list itself, not the whole reply as in most other requests.
        if (done) done(d.tNotice);
    });
}

// The keys name the battle by its winner and loser. The reply brings the two team records, and the
// duels are worked out from them again, replacing the teams, stream and ranking held in d.
void AllianceFightViewModel::reqFightPlayback(const PlaybackKeys& k, Done done) {
    json keys = {{"winAllianceID", k.winAllianceID},
                 {"winAreaType", k.winAreaType},
                 {"failAllianceID", k.failAllianceID},
                 {"failAreaType", k.failAreaType}};
    send("180908", std::move(keys), [this, done](const json& reply) {
        d.tFightList = loose::list(loose::get(reply, "send"));
        calculateFightStream(d.tFightList);
        if (done) done(reply);
    });
}

void AllianceFightViewModel::calculateFightStream(const json& teams) {
    const auto bonus = [this](int64_t level, int64_t position) { return getAllianceAdd(level, position); };
    // The lambda becomes a temporary BonusTable that lives until this statement ends, which is
    // long enough because the result holds no reference to it.
    allianceFight::FightResult r = allianceFight::calculateFightStream(teams, planConfig, bonus);
    // Returns before anything is assigned, so a battle that did not run leaves the former stream,
    // ranking and outcome unchanged.
    if (!r.ran) return;
    d.tFightStream = std::move(r.tFightStream);
    d.tHurtRank = std::move(r.tHurtRank);
    d.isLeftWin = r.isLeftWin;
}

}  // namespace client
