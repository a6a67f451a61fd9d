/*
 * Turns the palace replies into the data the screen draws and sends its three requests.
 * mappingEnter rebuilds palaceInfo, palaceSort and palaceSly from scratch, so mapping the same
 * reply twice does no harm, and the lookups below read only what it left. Pages count from 1, as
 * does getIndex.
 */
#include "client/scene/map/palace/palaceViewModel.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/imageId.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

PalaceHolder PalaceHolder::from(const json& row) {
    PalaceHolder h;
    h.titleID = loose::at(row, 1);
    h.userID = loose::at(row, 2);
    h.nickName = loose::textAt(row, 3);
    h.headID = loose::at(row, 4);
    h.line = loose::textAt(row, 5);
    return h;
}

// The reply is mapped before done runs, so done finds the model filled.
void PalaceViewModel::reqEnter(std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kEnterCmd}, {"guid", c_.userModel->data.guid}};
    r.ackFunc = [this, done = std::move(done)](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

void PalaceViewModel::mappingEnter(const json& reply) {
    d.palaceInfo.clear();
    // A row that is no array becomes an empty one, which the lookups skip as an untaken title.
    for (const json& row : loose::list(loose::get(reply, "info"))) d.palaceInfo.push_back(row.is_array() ? row : json::array());
    // The reply's order first, then the titles it left out: always five distinct pages.
    d.palaceSort.clear();
    // Refuses duplicates and a sixth id. A sort of 64, 64, 62 gives 64, 62, 63, 65, 66; an id
    // outside kTitles takes a place too and pushes out the last default.
    auto add = [this](int64_t id) {
        if (d.palaceSort.size() < kPages && std::find(d.palaceSort.begin(), d.palaceSort.end(), id) == d.palaceSort.end())
            d.palaceSort.push_back(id);
    };
    for (const json& id : loose::list(loose::get(reply, "sort")))
        if (auto n = imageId(id)) add(*n);
    for (int64_t id : kTitles) add(id);
    const json& sly = loose::get(reply, "sly");
    const json& salary = loose::at(sly, 1);
    d.palaceSly = salary.is_array() ? salary : json::array();
    // An unreadable honour id leaves the player's former one in place.
    if (auto honor = imageId(loose::at(sly, 2))) c_.userModel->data.honorID = *honor;
}

void PalaceViewModel::reqGetSalary(std::function<void()> done) {
    NetRequest r;
    r.data = {{"cmd", kSalaryCmd}, {"guid", c_.userModel->data.guid}};
    // Captures the context and a copy of the award, not this, so the salary is still applied when
    // the model is gone by the time of the reply.
    Context* cp = &c_;
    const json salary = d.palaceSly;
    r.ackFunc = [cp, salary, done = std::move(done)](const json&) {
        cp->userModel->sceneData.isGetSalary = 0;
        // award gets a list of rows, so the single row is wrapped once more: [a, b] becomes [[a,
        // b]].
        if (salary.is_array() && !salary.empty()) cp->userModel->award(json::array({salary}));
        if (done) done();
    };
    c_.gNet->call(std::move(r));
}

void PalaceViewModel::reqUserInfo(const json& userID, std::function<void(const json&)> done) {
    std::weak_ptr<bool> alive = alive_;
    c_.gReq->reqUserInfo({{"userID", userID}}, [this, alive, done = std::move(done)](const json& info) {
        // Must come before any member is touched, since this dangles once alive_ has expired.
        if (alive.expired()) return;
        d.playerInfo = info;
        if (done) done(info);
    });
}

// The first row with the title's id wins; rows that are empty or have no readable id are passed
// over.
std::optional<PalaceHolder> PalaceViewModel::chooseRole(int64_t titleID) const {
    for (const json& row : d.palaceInfo) {
        if (row.empty()) continue;
        const auto id = imageId(loose::at(row, 1));
        if (id && *id == titleID) return PalaceHolder::from(row);
    }
    return std::nullopt;
}

size_t PalaceViewModel::getIndex(std::optional<int64_t> titleID) const {
    if (!titleID) return 1;
    for (size_t i = 0; i < d.palaceSort.size(); ++i)
        if (d.palaceSort[i] == *titleID) return i + 1;
    return 1;
}

std::optional<int64_t> PalaceViewModel::getHonorID() const {
    std::vector<int64_t> taken;
    for (const json& row : d.palaceInfo)
        if (!row.empty())
            if (auto id = imageId(loose::at(row, 1))) taken.push_back(*id);
    if (taken.empty()) return std::nullopt;
    const auto pick = static_cast<size_t>(c_.langRandom->random(static_cast<double>(taken.size())));
    // The clamp holds the draw within 1 to the count before it becomes an index: with three taken,
    // 2 picks taken[1], and 0 would pick taken[0].
    return taken[std::clamp<size_t>(pick, 1, taken.size()) - 1];
}

size_t PalaceViewModel::startPage() const {
    if (d.palaceInfo.empty()) return 1;
    return getIndex(getHonorID());
}

double PalaceViewModel::salary() const { return loose::numAt(d.palaceSly, 4, 0); }

}  // namespace client
