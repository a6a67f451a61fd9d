// The battle model's phase and time rules, the phase views' texts, the award button's rule,
// the join list by position and the picker's servant order and check types.
#include <algorithm>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/allianceBattle/allianceFightViewModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

// Answers what the battle screens ask from the state in `d`, without sending a request. Rows and
// fields are read through the loose helpers with 1-based indexes, phases come from comparing
// stored times with now(), which is 0 without a timelib, and "ranked" means rankOf gives at most
// 100. The methods leave `d` unchanged except getHadFightServantDic, which rebuilds one set in it.
double AllianceFightViewModel::now() const { return c_.timelib ? c_.timelib->getCurTime() : 0; }

// With openFightTime 1000000 and calcResultTime 600 the result is 1000000 - 43200 - 600 = 956200.
double AllianceFightViewModel::getPreOverTime() const { return d.openFightTime - kHalfDay - d.calcResultTime; }

double AllianceFightViewModel::rankOf(const json& rank) {
    const auto n = loose::toNumber(rank);
    // A boolean is refused even if it converts to a number; otherwise it could pass the "at most
    // 100" tests, which 10000 fails.
    return n && !rank.is_boolean() ? *n : kUnranked;
}

std::string AllianceFightViewModel::areaLabel(double areaType, const std::string& name) const {
    const double base = c_.runtimeData ? loose::num(c_.runtimeData->getAreaTypeBaseCount(), 0) : 0;
    return "【" + numText(gfunc::getPlat(areaType, base)) + "区】" + name;
}

AllianceFightViewModel::Text AllianceFightViewModel::getPrepareText() const {
    const double r = rankOf(d.myAllianceFightRank);
    const int64_t n = d.minJoinPerNum;
    const std::string few = "人，请尽快邀请各位大人派遣门客。";
    const TextRun label{areaLabel(d.enemyDistrict, d.enemyAllicaneName), "red"};
    const TextRun count{std::to_string(n), "red"};
    const bool enough = d.myAllianceJoinNum >= n;
    // The opponent is named only for a ranked alliance. With rank 40, a minimum of 5 and 3 joined,
    // this branch names both the opponent and the 5; with rank 400 the shorter text further down
    // is used.
    if (r <= 100 && !enough) return {{" 本轮对手", ""}, label, {"，我方当前派遣人数不足", ""}, count, {few, ""}};
    if (r <= 100) {
        if (d.enemyAllicaneID == kNoEnemy) return {{"我方已成功参战，请等待本轮盟战开战。", ""}};
        return {{" 本轮对手", ""}, label, {"，我方已成功参战，请等待本轮盟战开战。", ""}};
    }
    if (!enough) return {{"我方当前派遣人数不足", ""}, count, {few, ""}};
    return {{"我方已成功参战，请等待本轮盟战开战。", ""}};
}

AllianceFightViewModel::Text AllianceFightViewModel::getOpenFightText() const {
    const int64_t n = d.minJoinPerNum;
    const std::string lost = "我方当前派遣人数不足" + std::to_string(n) + "人，盟战失败";
    const std::string none = "双方当前派遣人数不足" + std::to_string(n) + "人，无法参与盟战";
    const bool mine = d.myAllianceJoinNum >= n, theirs = d.enemyAllicaneSendNum >= n;
    if (d.openFightTime >= now()) {
        // Tested before the own head count, so a battle without an opponent reads as won even when
        // too few have joined.
        if (d.enemyAllicaneID == kNoEnemy) return {{"无联盟敢来迎战，本轮盟战不战而胜！", ""}};
        if (mine)
            return {{" 本轮对手", ""},
                    {areaLabel(d.enemyDistrict, d.enemyAllicaneName), "red"},
                    {"，我方已成功参战，请等待本轮盟战开战", ""}};
        return {{theirs ? lost : none, ""}};
    }
    if (!mine) return {{theirs ? lost : none, ""}};
    return {{" 点击查看盟战结果.....", ""}};
}

int AllianceFightViewModel::isShowAward() const {
    const double t = now();
    const double a = loose::numAt(d.awardGetInfo, 1);
    if (loose::size(loose::at(d.awardGetInfo, 4)) == 0) return 0;
    // Hides the button only once both awards are settled and the half day is over. Field 3 just
    // has to be non-zero, so -1 for an absent member settles it as well as 1.
    if (a + kHalfDay - d.calcResultTime <= t && loose::textAt(d.awardGetInfo, 2) != "" &&
        loose::intAt(d.awardGetInfo, 3) != 0)
        return 0;
    // With a = 100000 and calcResultTime 600 the button shows up to 229000, unless the rule above
    // has hidden it from 142600 on. Outside this window a rank within 100 or enough joined members
    // still shows it.
    if (a <= t && t <= a + kClaimWindow - d.calcResultTime) return 1;
    if (rankOf(d.myAllianceFightRank) <= 100) return 1;
    if (d.myAllianceJoinNum >= d.minJoinPerNum) return 1;
    return 0;
}

const json& AllianceFightViewModel::myJoinRow() const {
    static const json kNone;
    return d.myJoinIndex >= 1 ? loose::at(d.joinList, d.myJoinIndex) : kNone;
}

int64_t AllianceFightViewModel::myPlanID() const { return loose::intAt(loose::at(myJoinRow(), 6), 1); }

// Returns copies, so changing them leaves `d` alone. Rows with a position outside 1 to 4 are
// dropped; the other members keep their order from `d.joinList`.
std::array<std::vector<json>, 4> AllianceFightViewModel::joinList() const {
    std::array<std::vector<json>, 4> out;
    for (size_t i = 1; i <= d.joinList.size(); ++i) {
        const json& row = loose::at(d.joinList, i);
        const int64_t p = loose::intAt(row, 2);
        if (p < 1 || p > 4) continue;
        auto& list = out[static_cast<size_t>(p - 1)];
        if (i == d.myJoinIndex)
            list.insert(list.begin(), row);
        else
            list.push_back(row);
    }
    return out;
}

// The returned set belongs to `d` and is rebuilt from servantList on each call, so a reference
// kept from before shows a later change only after another call.
const std::set<int64_t>& AllianceFightViewModel::getHadFightServantDic() {
    d.servantDic = std::set<int64_t>(d.servantList.begin(), d.servantList.end());
    return d.servantDic;
}

int AllianceFightViewModel::getCheckType(int64_t servantID) const {
    const json& row = myJoinRow();
    if (row.is_null()) return 0;
    const json& plan = loose::at(row, 6);
    // The servant sent to the battle is tested first: 4 once a plan is set, 2 before that. Then 1
    // marks the servant stored in the plan itself and 3 the rest.
    if (servantID == loose::intAt(row, 4)) return loose::intAt(plan, 1) > 0 ? 4 : 2;
    if (servantID == loose::intAt(plan, 3)) return 1;
    return 3;
}

// Locked servants are left out, and those in servantList follow the free ones whatever their
// power. Free servants of 500 and 900 and a used one of 1200 give 900, 500, 1200 for order 0 and
// 500, 900, 1200 for order 1.
std::vector<int64_t> AllianceFightViewModel::getServantOrder(int order) const {
    const std::set<int64_t> had(d.servantList.begin(), d.servantList.end());
    std::vector<std::pair<double, int64_t>> free, used;
    for (const auto& [id, s] : c_.userModel->data.servants) {
        if (!s || s->isLock != 0) continue;
        (had.count(id) ? used : free).emplace_back(s->getFightValue(), id);
    }
    std::vector<int64_t> out;
    for (auto* group : {&free, &used}) {
        std::stable_sort(group->begin(), group->end(), [order](const auto& a, const auto& b) {
            return order == 1 ? a.first < b.first : a.first > b.first;
        });
        for (const auto& p : *group) out.push_back(p.second);
    }
    return out;
}

std::pair<double, double> AllianceFightViewModel::getVsAllianceFightValue() const {
    return {static_cast<double>(allianceFight::rawTotal(loose::at(d.tFightList, 1))),
            static_cast<double>(allianceFight::rawTotal(loose::at(d.tFightList, 2)))};
}

int64_t AllianceFightViewModel::getAllianceAdd(int64_t level, int64_t position) const {
    // Values below 1 must stop here, as the casts to size_t would turn a negative one into a huge
    // index.
    if (!c_.serverData || level < 1 || position < 1) return 0;
    const json& row = loose::at(c_.serverData->table("positionAdditionDic"), static_cast<size_t>(level));
    return loose::intAt(row, static_cast<size_t>(position));
}

bool AllianceFightViewModel::bothIsNormalFight() const {
    const json& side1 = loose::at(d.tFightList, 1);
    const json& side2 = loose::at(d.tFightList, 2);
    if (loose::intAt(side2, 2) == kNoEnemy) return false;
    return loose::size(allianceFight::members(side1)) > 0 && loose::size(allianceFight::members(side2)) > 0;
}

// Compares only the first team's member count with the minimum; neither the second team nor
// isLeftWin plays a part.
int AllianceFightViewModel::myIsWin() const {
    const auto rows = static_cast<int64_t>(loose::size(allianceFight::members(loose::at(d.tFightList, 1))));
    return rows < d.minJoinPerNum ? 0 : 1;
}

}  // namespace client
