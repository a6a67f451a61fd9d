/*
 * Tells which quest targets light up and claims the main quest, paying the awards of the stored
 * record when the reply comes and then storing the next one.
 */
#include "client/scene/home/homeViewModel.hpp"

#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

int HomeViewModel::isLight(const json& pair) {
    const int64_t a = loose::intAt(pair, 1), b = loose::intAt(pair, 2);
    return a == 2 && (b == 11 || b == 12 || b == 29) ? 1 : 0;
}

void HomeViewModel::reqMainMission(std::function<void(bool)> callback) {
    NetRequest r;
    r.data = {{"cmd", kMainMissionCmd}, {"guid", user_.data.guid}};
    UserModel* user = &user_;
    r.ackFunc = [user, callback](const json& reply) {
        const json awards = loose::list(loose::at(user->sceneData.mainMission, 7));
        // awards is a copy, so it stays whole when mainMission is overwritten below.
        user->award(awards);
        bool unlocked = false;
        for (const json& a : awards)
            if (loose::intAt(a, 1) == 3 && loose::intAt(a, 3) == 17) unlocked = true;
        const json& next = loose::get(reply, "mission");
        user->sceneData.mainMission = next.is_array() ? next : json::array();
        // Runs last, so the callback already finds the next quest in sceneData.
        if (callback) callback(unlocked);
    };
    net_.call(std::move(r));
}

}  // namespace client
