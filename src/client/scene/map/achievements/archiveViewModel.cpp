/*
 * Holds the achievement records and works out tiers, progress and claims from them and the
 * "achieve" table. mappingEnter replaces all records, while a claim's reply updates one of them in
 * place and credits the awards to the user. Levels are computed on each call, so they follow a
 * changed count without any refresh. The loose helpers count slots from 1 but json indexing starts
 * at 0: progress is slot 2 to them and [1] in record().
 */
#include "client/scene/map/achievements/archiveViewModel.hpp"

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/enterRequest.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

ArchiveViewModel::ArchiveViewModel(Context& c) : ArchiveViewModel(*c.gNet, *c.userModel, *c.serverData) {}

void ArchiveViewModel::reqEnter(std::function<void(const json&)> done) {
    sendEnter(net_, *this, weak_from_this().lock(), kEnterCmd, user_.data.guid, std::move(done));
}

void ArchiveViewModel::mappingEnter(const json& reply) { d.archivement = loose::list(loose::get(reply, "info")); }

// Returns a reference, so the empty result has to be static. Ids below 1 are stopped before the
// cast, which would turn a negative one into a huge row number.
const json& ArchiveViewModel::config(int64_t id) const {
    static const json none;
    return id > 0 ? server_.row("achieve", static_cast<size_t>(id)) : none;
}

const json& ArchiveViewModel::tiers(int64_t id) const { return loose::list(loose::get(config(id), "reward")); }

double ArchiveViewModel::progress(int64_t id) const {
    return id > 0 ? loose::numAt(loose::at(d.archivement, static_cast<size_t>(id)), 2) : 0;
}

int64_t ArchiveViewModel::claimed(int64_t id) const {
    return id > 0 ? loose::intAt(loose::at(d.archivement, static_cast<size_t>(id)), 3) : 0;
}

// The tier after the last claimed one, held at the final tier. With five tiers, a count of 0 gives
// 1, 2 gives 3 and 5 gives 5; a negative count gives 1.
ArchiveViewModel::Level ArchiveViewModel::getArchiveLevel(int64_t id) const {
    const json& list = tiers(id);
    if (list.empty()) return {};
    const int64_t k = claimed(id);
    const size_t n = list.size();
    const size_t index = k < 0 ? 1 : (static_cast<size_t>(k) < n ? static_cast<size_t>(k) + 1 : n);
    return {index, loose::num(list[index - 1], "rewardID", 0)};
}

// An achievement without tiers is never finished.
bool ArchiveViewModel::allClaimed(int64_t id) const {
    const size_t n = tiers(id).size();
    return n > 0 && claimed(id) >= static_cast<int64_t>(n);
}

bool ArchiveViewModel::canClaim(int64_t id) const {
    const Level l = getArchiveLevel(id);
    return l.target && !allClaimed(id) && progress(id) >= *l.target;
}

// Two passes, unclaimed tiers first and each group ascending: with two of five claimed the order
// is 3, 4, 5, 1, 2.
std::vector<ArchiveViewModel::Entry> ArchiveViewModel::getArchiveDetailList(int64_t id) const {
    const json& list = tiers(id);
    const int64_t k = claimed(id);
    std::vector<Entry> out;
    for (bool done : {false, true})
        for (size_t t = 1; t <= list.size(); ++t)
            if ((static_cast<int64_t>(t) <= k) == done) out.push_back({t, list[t - 1]});
    return out;
}

std::string ArchiveViewModel::getAwardToStr(const json& awards) const {
    const UserModel* user = &user_;
    return gfunc::getAwardToStr(loose::list(awards), [user](const json& f) { return user->getFormatName(f); });
}

std::string ArchiveViewModel::valueText(int64_t id, double v) const {
    if (id == kOfficeAchievement) return user_.getOfficeName(static_cast<int64_t>(v));
    return numText(v);
}

// Callers write to [1] and [2] directly, so a record that is no array is replaced and a short one
// is padded with zeros.
json* ArchiveViewModel::record(int64_t id) {
    if (id <= 0 || static_cast<size_t>(id) > d.archivement.size()) return nullptr;
    json& r = d.archivement[static_cast<size_t>(id) - 1];
    if (!r.is_array()) r = json::array();
    while (r.size() < 3) r.push_back(0);
    return &r;
}

void ArchiveViewModel::setClaimed(int64_t id, int64_t count) {
    if (json* r = record(id)) (*r)[2] = count;
}

void ArchiveViewModel::reqArchiveAwards(int64_t achieveID, size_t index, std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kClaimCmd}, {"guid", user_.data.guid}, {"achieveID", achieveID}, {"index", index}};
    // self keeps the model alive until the reply is handled.
    r.ackFunc = [this, self = weak_from_this().lock(), achieveID, done = std::move(done)](const json& reply) {
        (void)self;
        const json& info = loose::get(reply, "info");
        const json awards = loose::list(loose::at(info, 3));
        // A value absent from the reply leaves the stored one as it is. Without a record only this
        // update is skipped; the awards are still credited.
        if (json* rec = record(achieveID)) {
            (*rec)[1] = loose::numAt(info, 1, loose::num((*rec)[1]));
            (*rec)[2] = loose::intAt(info, 2, loose::integer((*rec)[2]));
        }
        user_.award(awards);
        // Runs last, so the callback sees the updated record and the credited awards.
        if (done) done(awards);
    };
    net_.call(std::move(r));
}

}  // namespace client
