/*
 * Finds the open recruiting rows of a family, tells whether one of their servants can be afforded,
 * and sends the recruit request. Rows are asked from the time source on each call; only the last
 * family found open is kept.
 */
#include "client/scene/active/recruiting/recruitingViewModel.hpp"

#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

std::vector<json> RecruitingViewModel::getOpenAcctive(int64_t openType) const { return time().openRows(openType); }

bool RecruitingViewModel::getIsOpen(int64_t openType) {
    if (!time().anyOpen(openType)) return false;
    d.openType = openType;
    return true;
}

bool RecruitingViewModel::getIsAddRed(int64_t openType) const {
    if (!src.user) return false;
    for (const json& r : getOpenAcctive(openType)) {
        const int64_t servantID = loose::integer(loose::get(r, "smallType"));
        const ServantModel* s = src.user->servant(servantID);
        if (!s || s->isLock != 1) continue;
        const json cfg = firstRow("servants", "servantID", servantID);
        // Positions count from 1 here, so entry 4 of the first cost record is the amount needed:
        // with 10 there, holding 9 gives no mark and holding 10 does.
        const json& cost = loose::at(loose::get(cfg, "unLockFormat"), 1);
        if (cost.is_array() && src.user->getCurNumber(cost) >= loose::numAt(cost, 4)) return true;
    }
    return false;
}

void RecruitingViewModel::reqRecruit(int64_t servantID, int64_t recruitType, std::function<void(const json&)> onDone) {
    UserModel* user = src.user;
    const json cfg = firstRow("servants", "servantID", servantID);
    // The cost is copied before sending, so the reply handler needs neither this model nor another
    // look at the servant table.
    json cost = loose::list(loose::get(cfg, "unLockFormat"));
    send(
        kRecruitCmd, {{"servantID", servantID}, {"recruitType", recruitType}},
        [user, servantID, cost = std::move(cost)](const json&) {
            if (!user) return;
            user->reduce(cost);
            user->unLockServant(servantID);
        },
        [onDone = std::move(onDone)](const json& reply) {
            if (onDone) onDone(reply);
        });
}

}  // namespace client
