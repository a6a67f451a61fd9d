/*
 * Derives the VIP icon's state from the user's scene data, getVipAward being the per-tier test
 * that isOpenVipIcon scans with.
 */
#include "client/scene/active/activeModels.hpp"

#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

// True while the tier is absent from vipWelfare; false without a user.
bool ActiveViewModel::getVipAward(int64_t tier) const {
    if (!src.user) return false;
    for (const json& v : loose::list(src.user->sceneData.vipWelfare))
        if (loose::integer(v) == tier) return false;
    return true;
}

// The -1 case wins over the VIP check, so it also applies at isVip 0. Otherwise the lowest tier
// missing from vipWelfare is returned, or 0 when none is missing.
int ActiveViewModel::isOpenVipIcon() const {
    if (!src.user) return 0;
    const UserModel& u = *src.user;
    const json& flush = u.sceneData.firstFlush;
    const bool firstOpen = loose::numAt(flush, 1) < 0 || loose::numAt(flush, 2) == 0;
    if (u.data.isFirstChat == 1 && firstOpen) return -1;
    if (u.data.isVip == 0) return 0;
    for (int tier = kFirstVipTier; tier <= kLastVipTier; ++tier)
        if (getVipAward(tier)) return tier;
    return 0;
}

}  // namespace client
