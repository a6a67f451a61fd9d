/*
 * Turns the map and mapPrisoner tables, the player's campaign progress and the server's replies
 * into the state the prison screen draws, and sends the enter and punishment requests. A
 * punishment reply goes through the same mapping as an enter reply, and health() derives the bar
 * from the figures it leaves. progressHadPrisonerConfig has to run before hadEntry and reqFight's
 * one-key check can count any prisoner. getIsOpen and getFirstPrisonerMap read the map table
 * directly and do not need those lists.
 */
#include "client/scene/map/prison/prisonerViewModel.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/enterRequest.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

void PrisonerViewModel::reqEnter(std::function<void(const json&)> done) {
    sendEnter(*c_.gNet, *this, weak_from_this().lock(), kEnterCmd, c_.userModel->data.guid, std::move(done));
}

// Each current value is passed as the fallback, so a field absent from the reply leaves the old
// figure in place.
void PrisonerViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    d.prestige = loose::numAt(info, 1, d.prestige);
    d.prisonerID = loose::intAt(info, 2, d.prisonerID);
    d.fightTimes = loose::numAt(info, 3, d.fightTimes);
}

void PrisonerViewModel::reqFight(std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kFightCmd}, {"guid", c_.userModel->data.guid}, {"prisonerID", d.prisonerID}};
    if (c_.userModel->sceneData.isOnePrisoner) {
        r.data["cmd"] = kOneKeyCmd;
        // The count includes the special prisoner once he is appended. A failed check ends here
        // with the toast: nothing is sent and done is not called.
        if (!UserModel::checkLimit(kOneKeyLimit, static_cast<double>(d.hadPrisonerConfig.size()))) {
            c_.gUI->toast(kOneKeyLocked);
            return;
        }
    }
    // The model may be gone by the reply (the screen left): the record still gets the awards.
    Context* cp = &c_;
    std::weak_ptr<bool> alive = alive_;
    // this is captured raw, so each use of it sits behind the alive check. Figures are mapped
    // before done runs, so a refresh started there sees the new ones.
    r.ackFunc = [this, cp, alive, done = std::move(done)](const json& reply) {
        const json& awards = loose::list(loose::at(loose::get(reply, "info"), 4));
        if (!alive.expired()) mappingFight(reply);
        if (!awards.empty()) cp->userModel->award(awards);
        if (!alive.expired() && done) done(awards);
    };
    c_.gNet->call(std::move(r));
}

void PrisonerViewModel::mappingFight(const json& reply) { mappingEnter(reply); }

PrisonerEntry PrisonerViewModel::entryOf(int64_t prisonerID, int64_t imageID) const {
    PrisonerEntry e;
    e.prisonerID = prisonerID;
    e.imageID = imageID;
    const cfg::Table& table = c_.serverData->table("mapPrisoner");
    // A missing row makes a nameless entry that costs and takes nothing.
    if (prisonerID < 1 || static_cast<size_t>(prisonerID) > loose::size(table)) return e;
    const json& row = loose::at(table, static_cast<size_t>(prisonerID));
    e.name = loose::str(row, "name");
    e.needPrestige = loose::num(row, "needPrestige", 0);
    e.maxTimes = loose::num(row, "maxTimes", 0);
    const json& reward = loose::get(row, "rewardFormat");
    if (reward.is_array()) e.rewardFormat = reward;
    return e;
}

void PrisonerViewModel::progressHadPrisonerConfig() {
    d.hadPrisonerConfig.clear();
    d.allPrisonerConfig.clear();
    const double current = loose::numAt(c_.userModel->data.map, 2, 0);
    for (const json& row : loose::list(c_.serverData->table("map"))) {
        const int64_t id = loose::integer(loose::get(row, "prisonerID"));
        if (id == 0) continue;
        PrisonerEntry e = entryOf(id, loose::integer(loose::get(row, "bossID")));
        // Copied first, because the next push moves e away. The comparison is strict: with
        // progress at map 12, the prisoner of map 11 is captured and that of map 12 is not.
        if (loose::num(row, "mapID", 0) < current) d.hadPrisonerConfig.push_back(e);
        d.allPrisonerConfig.push_back(std::move(e));
    }
    // The special prisoner joins the captured list alone, which can make it one longer than the
    // full list. With 9 campaign prisoners, all captured, he is entry 10, and prisonerID 10 > 9
    // makes isSpecialCurrent true.
    const auto& death = c_.userModel->data.isOpenDeath;
    if (death && *death == 1 && d.hadPrisonerConfig.size() == d.allPrisonerConfig.size())
        d.hadPrisonerConfig.push_back(entryOf(kSpecialID, kSpecialImage));
}

bool PrisonerViewModel::getIsOpen() {
    d.prisonerMaps.clear();
    const double current = loose::numAt(c_.userModel->data.map, 2, 0);
    for (const json& row : loose::list(c_.serverData->table("map"))) {
        // Stops at the first map not yet passed, so this relies on rows in ascending mapID order;
        // progressHadPrisonerConfig scans the whole table instead.
        if (!(loose::num(row, "mapID", 0) < current)) break;
        if (loose::integer(loose::get(row, "prisonerID")) != 0) d.prisonerMaps.push_back(row);
    }
    return !d.prisonerMaps.empty();
}

json PrisonerViewModel::getFirstPrisonerMap() const {
    for (const json& row : loose::list(c_.serverData->table("map")))
        if (loose::integer(loose::get(row, "prisonerID")) != 0) return row;
    return nullptr;
}

const json& PrisonerViewModel::getPrisonerConfig(int64_t n) const {
    const cfg::Table& table = c_.serverData->table("mapPrisoner");
    const size_t rows = loose::size(table);
    if (n >= 1 && static_cast<size_t>(n) <= rows) return loose::at(table, static_cast<size_t>(n));
    // Zero, negatives and numbers past the end fall back to the last row: with 10 rows, both 0 and
    // 11 give row 10.
    return loose::at(table, rows);
}

const PrisonerEntry* PrisonerViewModel::hadEntry(int64_t k) const {
    if (k < 1 || static_cast<size_t>(k) > d.hadPrisonerConfig.size()) return nullptr;
    return &d.hadPrisonerConfig[static_cast<size_t>(k - 1)];
}

double PrisonerViewModel::health() const {
    const double max = loose::num(getPrisonerConfig(d.prisonerID), "maxTimes", 0);
    if (!(max > 0)) return 0;
    // With maxTimes 8 and fightTimes 3 this is 5 / 8 * 100 = 62.5. The clamp gives 0 when
    // fightTimes exceeds maxTimes.
    return std::clamp(numlib::numPointTwo((max - d.fightTimes) / max * 100), 0.0, 100.0);
}

std::vector<std::string> PrisonerViewModel::getSplitName(const std::string& name) {
    const std::string sep = name.find("（") != std::string::npos ? "（" : "(";
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at = name.find(sep); at != std::string::npos; at = name.find(sep, from)) {
        out.push_back((out.empty() ? "" : sep) + name.substr(from, at - from));
        // Skips the whole separator, three bytes for the full-width bracket; the next piece gets
        // it back in front, so "A(B)(C)" gives "A", "(B)", "(C)".
        from = at + sep.size();
    }
    out.push_back((out.empty() ? "" : sep) + name.substr(from));
    return out;
}

std::string PrisonerViewModel::getAwardToStr(const json& awards) const {
    std::string out;
    const json merged = gfunc::conbineFormat(awards);
    for (const json& a : loose::list(merged)) {
        if (!out.empty()) out += "、";
        out += c_.userModel->getFormatName(a);
    }
    return out;
}

}  // namespace client
