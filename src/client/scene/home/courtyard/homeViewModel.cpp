/*
 * Asks the server for the home screen's state and for the main-quest claim, and writes the replies
 * into the user's sceneData. mappingEnter stores the flags that centerButtonTip and
 * getIsNeedShowChat read later, so bubbles stay hidden until an enter reply has arrived. It also
 * gathers the wives whose stories the screen plays. The claim works on the quest record that an
 * earlier reply stored, then replaces that record.
 */
#include "client/scene/home/courtyard/homeViewModel.hpp"

#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

// flag is a position in the enter reply's info array, counted from 1; the bubble shows when that
// entry is 1.
struct Bubble {
    int figure;
    size_t flag;
    const char* text;
};
// The matchmaker follows entry 7 and the children entry 6; entry 5 is the map's.
constexpr Bubble kBubbles[] = {
    {HomeViewModel::kButler, 1, "大人尚有资产可打理"},
    {HomeViewModel::kAdvisor, 3, "有政务等大人审批"},
    {HomeViewModel::kBeauty, 4, "相公，还不来看我？"},
    {HomeViewModel::kMatchmaker, 7, "老爷，有新消息啦~ "},
    {HomeViewModel::kChildren, 6, "爹爹~~"},
};

}  // namespace

// A nested list, such as the VIP tiers in entry 19, reads as 0 here and never reaches
// loose::integer.
int64_t HomeViewModel::flag(const json& flags, size_t n) {
    const json& v = loose::at(flags, n);
    return v.is_array() || v.is_object() ? 0 : loose::integer(v);
}

void HomeViewModel::reqEnter(std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kEnterCmd}, {"guid", user_.data.guid}};
    r.ackFunc = [this, done = std::move(done)](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    };
    net_.call(std::move(r));
}

void HomeViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    // Cleared first, so that a second enter reply replaces the list instead of adding to it.
    unLockWives_.clear();
    for (const json& id : loose::list(loose::get(reply, "wives"))) {
        const int64_t wifeID = loose::integer(id);
        WifeModel* w = user_.wife(wifeID);
        if (!w) {
            if (log_) log_("home enter: wife " + loose::text(id) + " is not in the record; skipped");
            continue;
        }
        w->setUnLock();
        unLockWives_.push_back(wifeID);
    }
    UserModel::SceneData& sd = user_.sceneData;
    // Anything but an array becomes an empty one, so later flag reads give 0.
    sd.isAddRed = info.is_array() ? info : json::array();
    sd.isGetSalary = flag(info, 2);
    const json& vip = loose::at(info, 19);
    sd.vipWelfare = vip.is_array() ? vip : json::array();
    const json& mission = loose::get(reply, "mission");
    sd.mainMission = mission.is_array() ? mission : json::array();
}

const json& HomeViewModel::centerButtonTip() const { return user_.sceneData.isAddRed; }

HomeViewModel::Chat HomeViewModel::getIsNeedShowChat(int figure) const {
    // With entry 3 at 1 the advisor speaks; at 0 or 2 he is silent. A figure without a row, such
    // as 2, is silent too.
    for (const Bubble& b : kBubbles)
        if (b.figure == figure) return flag(centerButtonTip(), b.flag) == 1 ? Chat{true, b.text} : Chat{};
    return {};
}

int HomeViewModel::isLight(const json& pair) {
    const int64_t a = loose::intAt(pair, 1), b = loose::intAt(pair, 2);
    return a == 2 && (b == 11 || b == 12 || b == 29) ? 1 : 0;
}

void HomeViewModel::reqMainMission(std::function<void(bool)> callback) {
    NetRequest r;
    r.data = {{"cmd", kMainMissionCmd}, {"guid", user_.data.guid}};
    UserModel* user = &user_;
    // The handler holds the user and not this view model, so it doesn't depend on the view model
    // still being there.
    r.ackFunc = [user, callback](const json& reply) {
        // The reply carries no award list: the one held before it is applied.
        const json awards = loose::list(loose::at(user->sceneData.mainMission, 7));
        bool unlocked = false;
        // An entry [3, 5, 17] counts as a servant; [3, 17, 5] doesn't, because the sub kind is
        // read from the third place.
        for (const json& a : awards)
            if (loose::intAt(a, 1) == 3 && loose::intAt(a, 3) == 17) unlocked = true;
        user->award(awards);
        const json& next = loose::get(reply, "mission");
        user->sceneData.mainMission = next.is_array() ? next : json::array();
        if (callback) callback(unlocked);
    };
    net_.call(std::move(r));
}

}  // namespace client
