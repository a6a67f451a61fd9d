/*
 * Fetches the ranking lists, sends the worship requests and keeps the results in d, where the view
 * reads them. Each reply handler holds a weak pointer to alive_ and leaves d alone once that has
 * expired. The worship handlers credit gold or merit to the user model before this test, through a
 * pointer to the context, so the reward counts even when the model is gone. The lists must be
 * fetched before a worship, because its target is drawn from them.
 */
#include "client/scene/map/rankings/rankViewModel.hpp"

#include <memory>

#include "client/context.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

const std::vector<rankRow::PlayerRow>* RankViewModel::localList(int64_t rankType) const {
    switch (rankType) {
        case kPower: return &d.influence;
        case kStage: return &d.point;
        case kIntimacy: return &d.favor;
        default: return nullptr;
    }
}

const rankRow::Value* RankViewModel::localRank(int64_t rankType) const {
    switch (rankType) {
        case kPower: return &d.influenceRank;
        case kStage: return &d.pointRank;
        case kIntimacy: return &d.favorRank;
        default: return nullptr;
    }
}

int64_t* RankViewModel::localWorship(int64_t rankType) {
    switch (rankType) {
        case kPower: return &d.influenceWorship;
        case kStage: return &d.pointWorship;
        case kIntimacy: return &d.favorWorship;
        default: return nullptr;
    }
}

int64_t RankViewModel::localWorshipOf(int64_t rankType) const {
    // The cast only lets this const method reuse the switch of localWorship; the flag is read, not
    // written.
    const int64_t* flag = const_cast<RankViewModel*>(this)->localWorship(rankType);
    return flag ? *flag : 0;
}

int64_t RankViewModel::crossWorshipOf(int64_t tab) const {
    const auto& w = d.crossRank.worship;
    // Tabs count from 1 and the vector from 0, so tab 2 reads w[1]. The lower bound is tested
    // first, since a negative tab would turn into a huge index in the cast.
    return tab >= 1 && static_cast<size_t>(tab) <= w.size() ? w[static_cast<size_t>(tab - 1)] : 0;
}

void RankViewModel::toast(const std::string& text) const {
    if (c_.gUI) c_.gUI->toast(text);
}

void RankViewModel::reqLocalRank(std::function<void()> done) {
    NetRequest r;
    r.data = {{"cmd", kLocalCmd}, {"guid", c_.userModel->data.guid}};
    // The handler may outlive this model, so it tests the weak pointer before it touches any
    // member.
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, alive, done = std::move(done)](const json& reply) {
        if (alive.expired()) return;
        d.influence = rankRow::readInfluence(loose::get(reply, "influence"));
        d.point = rankRow::readPoint(loose::get(reply, "point"));
        d.favor = rankRow::readFavor(loose::get(reply, "favor"));
        const rankRow::RankOwnPlaces own = rankRow::readRankOwnPlaces(loose::get(reply, "rank"));
        d.influenceRank = own.influence;
        d.pointRank = own.point;
        d.favorRank = own.favor;
        const json& worship = loose::get(reply, "worship");
        // The reply's places 1, 2 and 3 follow the order of kPower, kStage and kIntimacy.
        d.influenceWorship = loose::intAt(worship, 1);
        d.pointWorship = loose::intAt(worship, 2);
        d.favorWorship = loose::intAt(worship, 3);
        if (done) done();
    };
    c_.gNet->call(std::move(r));
}

// Keeps players from worshipping themselves by moving to a neighbour. In a list of 5, own place 3
// and draw 3 give 4, while own place 5 and draw 5 give 4. In a list of 1 with the own place drawn,
// the result is 0, meaning nobody.
size_t RankViewModel::worshipPlace(size_t length, const rankRow::Value& ownPlace, size_t drawn) {
    if (length == 0 || drawn < 1 || drawn > length) return 0;
    // A place sent as text never equals the drawn number.
    if (!ownPlace.raw.is_number() || ownPlace.num != static_cast<double>(drawn)) return drawn;
    if (drawn + 1 <= length) return drawn + 1;
    return drawn - 1;
}

std::optional<rankRow::PlayerRow> RankViewModel::getWorship(int64_t rankType) const {
    const auto* list = localList(rankType);
    const auto* own = localRank(rankType);
    if (!list || !own || list->empty()) return std::nullopt;
    const auto drawn = static_cast<size_t>(c_.langRandom->random(static_cast<double>(list->size())));
    // A draw outside the list also comes back as 0, so the index below stays within the list.
    const size_t place = worshipPlace(list->size(), *own, drawn);
    if (place == 0) return std::nullopt;
    return (*list)[place - 1];
}

void RankViewModel::reqWorship(int64_t rankType,
                               std::function<void(const json& reply, const rankRow::PlayerRow& row)> done) {
    const auto row = getWorship(rankType);
    if (!row) {
        toast(kNobodyText);
        return;
    }
    NetRequest r;
    r.data = {{"cmd", kWorshipCmd}, {"guid", c_.userModel->data.guid}, {"rankType", rankType}, {"userID", row->userID}};
    std::weak_ptr<bool> alive = alive_;
    Context* cp = &c_;
    // The row is copied, so done gets the player who was really sent, even if the lists are
    // fetched again before the reply.
    const rankRow::PlayerRow drawn = *row;
    r.ackFunc = [this, cp, alive, rankType, drawn, done = std::move(done)](const json& reply) {
        const json& info = loose::get(reply, "info");
        // Gold is set from the reply, even when the screen has gone; a reply without it
        // leaves the purse as it is.
        double gained = 0;
        if (const auto gold = loose::toNumber(loose::at(info, 2))) {
            // The reply carries the new total, not the gain: a purse of 500 and a reply of 800
            // give a gain of 300.
            gained = *gold - cp->userModel->data.gold;
            cp->userModel->data.gold = *gold;
        }
        if (alive.expired()) return;
        if (int64_t* flag = localWorship(rankType)) *flag = 1;
        d.iGetGold = gained;
        d.miracle = loose::numAt(info, 4);
        if (done) done(reply, drawn);
    };
    c_.gNet->call(std::move(r));
}

void RankViewModel::reqCrossRank(std::function<void()> done) {
    NetRequest r;
    r.data = {{"cmd", kCrossCmd}, {"guid", c_.userModel->data.guid}};
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, alive, done = std::move(done)](const json& reply) {
        if (alive.expired()) return;
        d.crossRank.fluence = rankRow::readFluence(loose::get(reply, "fluence"));
        d.crossRank.alliance = rankRow::readCrossAlliance(loose::get(reply, "alliance"));
        d.crossRank.worship = rankRow::readWorship(loose::get(reply, "worship"));
        const json& info = loose::get(reply, "info");
        d.crossRank.info = info.is_array() ? info : json::array();
        if (done) done();
    };
    c_.gNet->call(std::move(r));
}

// rankType selects the list and iType the worship flag to set. A rankType other than the two
// cross-server ones counts as an empty list and ends in the notice.
void RankViewModel::reqCrossWorship(int64_t rankType, int64_t iType, std::function<void(const WorshipResult&)> done) {
    const auto& cr = d.crossRank;
    const size_t n = rankType == kCrossPower ? cr.fluence.size() : rankType == kCrossAlliance ? cr.alliance.size() : 0;
    if (n == 0) {
        toast(kNobodyCrossText);
        return;
    }
    const auto drawn = static_cast<size_t>(c_.langRandom->random(static_cast<double>(n)));
    // A draw out of range falls back to the first row instead of giving up as the local worship
    // does. The own entry is not skipped here.
    const size_t i = drawn >= 1 && drawn <= n ? drawn - 1 : 0;
    json id, aType;
    if (rankType == kCrossPower) {
        id = cr.fluence[i].userID;
        aType = cr.fluence[i].areaType;
    } else {
        id = cr.alliance[i].allianceID;
        aType = cr.alliance[i].areaType;
    }
    NetRequest r;
    r.data = {{"cmd", kCrossWorshipCmd}, {"guid", c_.userModel->data.guid}, {"rankType", rankType},
              {"id", id},                {"aType", aType}};
    std::weak_ptr<bool> alive = alive_;
    Context* cp = &c_;
    r.ackFunc = [this, cp, alive, iType, done = std::move(done)](const json& reply) {
        const json& info = loose::get(reply, "info");
        const double merit = loose::numAt(info, 1);
        // Merit comes as an amount to add, unlike the gold of a local worship, which comes as a
        // total.
        cp->userModel->data.exp += merit;
        if (alive.expired()) return;
        const json& w = loose::get(reply, "worship");
        // The leading 0 takes the miracle's place, so the reply's places 1 to 5 move to 2 to 6 and
        // merit becomes the 7th.
        WorshipResult result = json::array(
            {0, loose::at(w, 1), loose::at(w, 2), loose::at(w, 3), loose::at(w, 4), loose::at(w, 5), merit});
        if (iType >= 1 && iType <= kCrossTabs) {
            auto& flags = d.crossRank.worship;
            // The list of flags may be shorter than the tab: with an empty list, tab 2 gives {0,
            // 1}.
            if (flags.size() < static_cast<size_t>(iType)) flags.resize(static_cast<size_t>(iType), 0);
            flags[static_cast<size_t>(iType - 1)] = 1;
        }
        if (done) done(result);
    };
    c_.gNet->call(std::move(r));
}

}  // namespace client
