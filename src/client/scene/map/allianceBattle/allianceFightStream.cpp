/*
 * Plays an alliance battle as a chain of duels between two slots, one per side, each holding the
 * fighter now standing. calculateFightStream builds a Battle over the two team records and runs
 * it: members enter in list order, plans act before a duel, both fighters are recorded, then blood
 * is compared and deducted. The loser is replaced by an ambush servant or the next member, while
 * the winner stays with the blood it has left until its streak ends. Once a side has nobody to
 * send, the damage rows are completed and sorted.
 */
#include "client/scene/map/allianceBattle/allianceFightStream.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "client/util/loose.hpp"

namespace client::allianceFight {

using json = nlohmann::json;

namespace {

constexpr int64_t kStreak = 5;
constexpr int64_t kAmbush = 1, kPoison = 4, kOneWin = 7, kLongStreak = 8;

// Power and ids may come as text; whole numbers are kept, anything else counts as 0.
int64_t whole(const json& v) { return loose::integer(v); }

struct Slot {
    int side = 1;         // 1 or 2
    // 0 until the first toNext, which raises it and so enters member 1.
    size_t index = 0;     // 1-based place in the member list
    int64_t allianceLV = 0;
    Snapshot f;
    int64_t comboNum = 0;
    int64_t maxComboNum = kStreak;
};

class Battle {
public:
    // list_ points into teams, and plans_ and bonus_ are references, so the arguments must outlive
    // the Battle. total_ is summed once from raw power and stays the same as fighters fall.
    Battle(const json& teams, const PlanConfig& plans, const BonusTable& bonus) : plans_(plans), bonus_(bonus) {
        for (int s = 0; s < 2; ++s) {
            const json& team = loose::at(teams, static_cast<size_t>(s + 1));
            list_[s] = &members(team);
            slot_[s].side = s + 1;
            slot_[s].allianceLV = whole(loose::at(team, 4));
            total_[s] = rawTotal(team);
        }
    }

    FightResult run() {
        FightResult r;
        if (loose::size(*list_[0]) == 0 || loose::size(*list_[1]) == 0) return r;
        r.ran = true;
        toNext(slot_[0]);
        toNext(slot_[1]);
        // Every duel removes its loser, so there are fewer duels than fighters (members and
        // their ambush servants).
        const size_t bound = 2 * (loose::size(*list_[0]) + loose::size(*list_[1]));
        for (size_t duel = 0; duel < bound; ++duel) {
            // Both plans act before the tie check and the comparison, so poison can decide who
            // wins.
            beforeFightPlan(slot_[0], slot_[1]);
            beforeFightPlan(slot_[1], slot_[0]);
            Slot& a = slot_[0];
            Slot& b = slot_[1];
            if (a.f.curBlood == b.f.curBlood) {
                // The side of less raw power wins a tie; side 2 when the totals are equal.
                if (total_[0] < total_[1])
                    ++a.f.curBlood;
                else
                    ++b.f.curBlood;
            }
            rowOf(a);
            rowOf(b);
            // Recorded after plans and tie-break but before the loss is deducted, so the larger
            // curBlood shows the winner.
            r.tFightStream.push_back({a.f, b.f});

            Slot& winner = a.f.curBlood > b.f.curBlood ? a : b;
            Slot& loser = &winner == &a ? b : a;
            // The winner loses as much blood as the loser had: 700 against 300 leaves 400, and
            // both rows gain 300.
            const int64_t hurt = loser.f.curBlood;
            winner.f.curBlood -= hurt;
            HurtRow& wr = rowOf(winner);
            ++wr.killNum;
            wr.totalHurt += hurt;
            rowOf(loser).totalHurt += hurt;

            bool winnerOut = false, loserOut = false;
            ++winner.comboNum;
            // A winner at its limit steps down undefeated: with a limit of 5, the fifth win brings
            // in its ambush servant or the next member.
            if (winner.comboNum >= winner.maxComboNum) {
                if (hasAmbush(winner))
                    initAssumble(winner);
                else
                    winnerOut = !toNext(winner);
            } else if (winner.f.plan.planID == kOneWin) {
                winnerOut = !toNext(winner);
            }
            if (hasAmbush(loser))
                initAssumble(loser);
            else
                loserOut = !toNext(loser);

            // A side that cannot replace its fighter loses, even if that fighter won the duel. If
            // both run out at once, the winner of this last duel takes the battle.
            if (winnerOut || loserOut) {
                const Slot& won = winnerOut && !loserOut ? loser : winner;
                r.isLeftWin = won.side == 1;
                break;
            }
        }
        complete(r);
        return r;
    }

private:
    const json& row(const Slot& s, size_t index) const { return loose::at(*list_[s.side - 1], index); }

    // The next member enters; false when the side has none left (the slot stays as it was).
    bool toNext(Slot& s) {
        const size_t next = s.index + 1;
        if (next > loose::size(*list_[s.side - 1])) return false;
        s.index = next;
        initRoleModel(s, row(s, next));
        return true;
    }

    // Resetting comboNum lets beforeFightPlan act for the new fighter and set its streak limit.
    // Bonuses are taken from raw power, not from each other: power 1000 with 10 and 20 percent
    // enters with 1300, not 1320.
    void initRoleModel(Slot& s, const json& m) {
        Snapshot& f = s.f;
        f.userID = whole(loose::at(m, 1));
        f.positionID = whole(loose::at(m, 2));
        f.nickName = loose::textAt(m, 3);
        f.servantID = whole(loose::at(m, 4));
        f.plan = Plan::from(loose::at(m, 6));
        f.allianceLV = s.allianceLV;
        const int64_t power = whole(loose::at(m, 5));
        f.initBlood = power;
        f.curBlood = power;
        s.comboNum = 0;
        // Each bonus is rounded down on its own before it is added.
        f.curBlood += percentOf(power, bonus_ ? bonus_(s.allianceLV, f.positionID) : 0);
        const int64_t planID = f.plan.planID;
        if (planID == 2 || planID == 3 || planID == kOneWin) f.curBlood += percentOf(power, planEntry(plans_, planID).value);
        f.maxBlood = f.curBlood;
    }

    // A plan-1 record without an ambush servant has nobody to send in.
    static bool hasAmbush(const Slot& s) { return s.f.plan.planID == kAmbush && s.f.plan.ambushServantID > 0; }

    // The servant keeps the member's userID and name, so its damage goes to the member's row, and
    // it gets no bonus. Clearing the plan, after its fields are read, limits a member to one
    // ambush servant.
    static void initAssumble(Slot& s) {
        Snapshot& f = s.f;
        f.servantID = f.plan.ambushServantID;
        f.initBlood = f.curBlood = f.maxBlood = f.plan.ambushPower;
        s.comboNum = 0;
        s.maxComboNum = kStreak;
        f.plan = Plan{};
    }

    // A comboNum of 0 marks a fighter's first duel, so poison strikes once, at the first opponent.
    // It is measured on that opponent's raw power: a plan value of -10 takes 100 from a fighter of
    // power 1000, however much blood it has left.
    void beforeFightPlan(Slot& s, Slot& other) {
        if (s.comboNum != 0) return;
        if (s.f.plan.planID == kPoison) {
            other.f.curBlood += percentOf(other.f.initBlood, planEntry(plans_, kPoison).value);
            if (other.f.curBlood <= 0) other.f.curBlood = 1;
        }
        s.maxComboNum = s.f.plan.planID == kLongStreak ? planEntry(plans_, kLongStreak).winNum : kStreak;
    }

    // The map stores positions, not pointers, because push_back may move the rows. Sorting makes
    // the positions stale, so rowOf must not be used after complete.
    HurtRow& rowOf(const Slot& s) {
        const auto key = std::make_pair(s.side, s.f.userID);
        auto it = place_.find(key);
        if (it == place_.end()) {
            rows_[s.side - 1].push_back({s.f.nickName, 0, 0, s.f.userID});
            it = place_.emplace(key, rows_[s.side - 1].size() - 1).first;
        }
        return rows_[s.side - 1][it->second];
    }

    // The side with fewer rows gets zero rows for its members who did not fight. This relies on
    // rows being made in entry order: with 2 rows against 4 and a list of 6, members 3 to 6 are
    // added.
    void complete(FightResult& r) {
        auto fill = [this](int s) {
            std::vector<HurtRow>& rows = rows_[s];
            const json& list = *list_[s];
            for (size_t i = rows.size() + 1; i <= loose::size(list); ++i) {
                const json& m = loose::at(list, i);
                rows.push_back({loose::textAt(m, 3), 0, 0, whole(loose::at(m, 1))});
            }
        };
        if (rows_[0].size() < rows_[1].size())
            fill(0);
        else if (rows_[1].size() < rows_[0].size())
            fill(1);
        for (auto& rows : rows_)
            // Rows equal in both keep the order they were made in.
            std::stable_sort(rows.begin(), rows.end(), [](const HurtRow& x, const HurtRow& y) {
                return x.totalHurt > y.totalHurt || (x.totalHurt == y.totalHurt && x.killNum > y.killNum);
            });
        r.tHurtRank = rows_;
    }

    const PlanConfig& plans_;
    const BonusTable& bonus_;
    std::array<const json*, 2> list_{};
    std::array<Slot, 2> slot_{};
    std::array<int64_t, 2> total_{};
    std::array<std::vector<HurtRow>, 2> rows_{};
    std::map<std::pair<int, int64_t>, size_t> place_;
};

}  // namespace

// Unknown ids share one static empty entry (value 0, winNum 5), so callers need no check and such
// a plan changes neither blood nor streak.
const PlanEntry& planEntry(const PlanConfig& plans, int64_t planID) {
    static const PlanEntry kNone;
    if (planID < 1 || static_cast<size_t>(planID) > plans.size()) return kNone;
    return plans[static_cast<size_t>(planID - 1)];
}

Plan Plan::from(const json& record) {
    Plan p;
    p.planID = whole(loose::at(record, 1));
    p.second = loose::at(record, 2);
    p.ambushServantID = whole(loose::at(record, 3));
    p.ambushPower = whole(loose::at(record, 4));
    return p;
}

json Plan::toJson() const { return json::array({planID, second, ambushServantID, ambushPower}); }

json Snapshot::toJson() const {
    return json::array({userID, nickName, allianceLV, positionID, servantID, plan.toJson(), initBlood, curBlood, maxBlood});
}

const json& members(const json& team) { return loose::list(loose::at(team, 5)); }

int64_t rawTotal(const json& team) {
    int64_t sum = 0;
    for (const json& m : members(team)) sum += whole(loose::at(m, 5));
    return sum;
}

// C++ division truncates towards zero, so a negative product with a remainder is lowered by one:
// 50 and -1 give -50, which divides to 0 and becomes -1.
int64_t percentOf(int64_t a, int64_t b) {
    const int64_t p = a * b;
    int64_t q = p / 100;
    if (p % 100 != 0 && p < 0) --q;  // towards minus infinity
    return q;
}

FightResult calculateFightStream(const json& teams, const PlanConfig& plans, const BonusTable& bonus) {
    return Battle(teams, plans, bonus).run();
}

}  // namespace client::allianceFight
