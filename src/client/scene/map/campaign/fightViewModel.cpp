/*
 * Keeps the player's campaign position and the current enemy in step with the server, and works
 * out the numbers the screens draw from them. The map record and soldier count live in the shared
 * user model, the enemy record and the sortie list in d. Commands go out through send; a fight
 * reply is compared with the state still held, which is overwritten only afterwards, and the
 * caller then gets the outcome. Ids, strengths and bars are worked out anew at each call, so they
 * follow the new position as soon as a reply is handled. The loose helpers count positions from 1,
 * while direct indexing of d.npc counts from 0.
 */
#include "client/scene/map/campaign/fightViewModel.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

FightViewModel::FightViewModel(Context& c) : c_(c) {
    if (c_.storageData) d.servants.loadOrder(*c_.storageData);
}

// The entries of extra are merged after cmd and guid, so an extra entry with one of those names
// would replace it. The acknowledgement is wrapped in scope_ because the callers' lambdas hold a
// bare this.
void FightViewModel::send(const char* cmd, json extra, std::function<void(const json&)> ack) {
    NetRequest r;
    r.data = {{"cmd", cmd}, {"guid", c_.userModel->data.guid}};
    for (auto& [k, v] : extra.items()) r.data[k] = v;
    r.ackFunc = scope_.wrap(std::move(ack));
    c_.gNet->call(std::move(r));
}

void FightViewModel::reqEnter(std::function<void(const json&)> done) {
    // Past the last chapter there is nothing to enter, so done runs inside this call with a null
    // reply. Callers must therefore cope with both an immediate and a later callback.
    if (allPassed()) {
        if (done) done(nullptr);
        return;
    }
    send(kEnterCmd, json::object(), [this, done](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    });
}

// Takes over only what the reply carries: a reply that is no object changes nothing, and a missing
// info or servant entry leaves the held one as it was.
void FightViewModel::mappingEnter(const json& reply) {
    if (!reply.is_object()) return;
    if (const json& info = loose::get(reply, "info"); info.is_array()) d.npc = info;
    if (reply.contains("servant")) d.servants.assign(loose::get(reply, "servant"));
}

// Gives the awards to the user model and returns copies of them, so the list can outlive the
// reply, for instance in a result screen shown after an animation.
json FightViewModel::applyAwards(const json& reply) {
    const json& rand = loose::list(loose::get(reply, "randReward"));
    const json& source = loose::list(loose::get(reply, "sourceReward"));
    c_.userModel->award(rand);
    c_.userModel->award(source);
    json all = json::array();
    for (const json& a : rand) all.push_back(a);
    for (const json& a : source) all.push_back(a);
    return all;
}

void FightViewModel::setSoldier(const json& reply) {
    // After the awards, so that a soldier award does not change the final count.
    if (auto n = loose::toNumber(loose::at(loose::get(reply, "info"), 1))) c_.userModel->data.soldier = *n;
}

void FightViewModel::reqFight(FightDone done) {
    send(kFightCmd, json::object(), [this, done](const json& reply) {
        const json awards = applyAwards(reply);
        const json& newMap = loose::get(reply, "map");
        // The kind must be taken before the map record is replaced below, since getJumType
        // compares the new record with the held one; afterwards the two would be equal and give
        // kLost. A reply without a map list also counts as kLost.
        const int kind = newMap.is_array() ? getJumType(newMap) : kLost;
        if (const json& npc = loose::get(reply, "npc"); npc.is_array()) d.npc = npc;
        if (newMap.is_array()) c_.userModel->data.map = newMap;
        setSoldier(reply);
        if (done) done(kind, awards);
    });
}

void FightViewModel::reqBoss(int64_t servantID, BossDone done) {
    send(kBossCmd, {{"servantID", servantID}}, [this, servantID, done](const json& reply) {
        const json awards = applyAwards(reply);
        d.servants.recordAttack(servantID);
        // Read before d.npc is written below, as the damage is the difference to the old hit
        // points. With 5000 held and 3200 in the reply, left is 3200 and damage 1800; without an
        // npc list left stays 5000 and damage is 0.
        const double held = npcLeft();
        const json& npc = loose::get(reply, "npc");
        const bool hasNpc = npc.is_array();
        const json& newMap = loose::get(reply, "map");
        const int kind = newMap.is_array() ? getJumType(newMap) : kLost;
        double left = hasNpc ? loose::numAt(npc, 2) : held;
        double damage = held - left;
        // A change of chapter means the boss fell, so the hit points in the reply are not used:
        // left becomes 0 and the damage is all that was still held.
        if (kind == kChapter) {
            left = 0;
            damage = held;
        }
        if (hasNpc) {
            while (d.npc.size() < 2) d.npc.push_back(0);
            // Direct indexing counts from 0, so these two lines write positions 2 and 1. The
            // record is updated piece by piece rather than replaced, which keeps the story marker
            // in position 3.
            d.npc[1] = loose::at(npc, 2);
            d.npc[0] = loose::at(npc, 1);
        }
        if (newMap.is_array()) c_.userModel->data.map = newMap;
        setSoldier(reply);
        // A fallen boss ends the sortie list. This comes after recordAttack, so the attack just
        // recorded belongs to the list being cleared.
        if (left == 0) d.servants.clear();
        if (done) done(kind, awards, left, damage);
    });
}

void FightViewModel::reqPassDrama(std::function<void()> done) {
    send(kPassDramaCmd, json::object(), [this, done](const json&) {
        while (d.npc.size() < 3) d.npc.push_back(0);
        // Index 2 is position 3, the story marker. It is written only once the server has
        // answered, in the form getPassID takes apart: detail id 0120304 leaves 01203, which is
        // chapter 12, stronghold 3.
        d.npc[2] = mapDetailID().substr(0, 5);
        if (done) done();
    });
}

const json& FightViewModel::getCurMap() const { return c_.userModel->data.map; }

std::string FightViewModel::mapDetailID() const {
    const json& v = loose::at(getCurMap(), 1);
    std::string id = loose::text(v);
    // Padding keeps the digit groups in place for the callers that cut the id by position: the
    // number 120304 becomes 0120304, so its first three characters read 012 and not 120. An id
    // sent as text is left as it is.
    if (v.is_number() && id.size() < 7) id.insert(0, 7 - id.size(), '0');
    return id;
}

int64_t FightViewModel::mapID() const { return loose::intAt(getCurMap(), 2); }
int64_t FightViewModel::strongholdID() const { return loose::intAt(getCurMap(), 3); }
int64_t FightViewModel::progress() const { return loose::intAt(getCurMap(), 4); }

bool FightViewModel::allPassed() const {
    // With 20 chapter rows, chapter 20 is still being played and 21 means all are passed.
    return mapID() > static_cast<int64_t>(loose::size(c_.serverData->table("map")));
}

const json& FightViewModel::getCurMapConfg() const {
    const int64_t id = mapID();
    return id >= 1 ? c_.serverData->row("map", static_cast<size_t>(id)) : loose::at(json(), 1);
}

const json& FightViewModel::getPreCurMapConfg() const {
    const int64_t id = mapID() - 1;
    return id >= 1 ? c_.serverData->row("map", static_cast<size_t>(id)) : loose::at(json(), 1);
}

// Finds the row by its two ids through an index built on the first call. The index is not rebuilt
// once it has entries, so it relies on the table keeping its row order.
const json& FightViewModel::getStrongholdConfig(int64_t map, int64_t stronghold) const {
    const cfg::Table& table = loose::list(c_.serverData->table("mapStronghold"));
    if (strongholdIndex_.empty()) {
        size_t pos = 0;
        for (const json& row : table) {
            ++pos;
            // Of two rows with the same pair of ids the first one wins, since try_emplace leaves
            // an existing entry alone. pos was raised beforehand, so it counts from 1 as loose::at
            // expects.
            strongholdIndex_.try_emplace({loose::integer(loose::get(row, "mapID")),
                                          loose::integer(loose::get(row, "strongholdID"))},
                                         pos);
        }
    }
    const auto it = strongholdIndex_.find({map, stronghold});
    return it == strongholdIndex_.end() ? loose::at(json(), 1) : loose::at(table, it->second);
}

const json& FightViewModel::getNpcConfig(int64_t n) const {
    return n >= 1 ? c_.serverData->row("mapNPC", static_cast<size_t>(n)) : loose::at(json(), 1);
}

// Multiplies the stronghold's initSoldier by the factor listed for the current step: 1000 with a
// factor of 1.25 gives 1250. A progress below 1 has no factor and gives 0, which barValue turns
// into an empty bar.
double FightViewModel::getCurProgressSoldier() const {
    const double init = loose::num(getCurStrongholdConfig(), "initSoldier", 0);
    const int64_t p = progress();
    const double mult = p >= 1 ? loose::numAt(c_.serverData->table("mapStrongholdAddition"), static_cast<size_t>(p)) : 0;
    return std::floor(init * mult);
}

double FightViewModel::getCurProgressForce() const {
    const double s = getCurProgressSoldier();
    // One tenth of the soldiers plus one percent per step, rounded down: 1234 soldiers at progress
    // 5 give 123.4 * 1.05 = 129.57, shown as 129.
    return std::floor(s / 10 * (1 + static_cast<double>(progress()) * 0.01));
}

// Cuts chapter and stronghold out of the detail id instead of using mapID and strongholdID:
// 0120304 gives 12 and 3. An id of three characters or fewer has no stronghold part and uses 0.
double FightViewModel::getBossBlood() const {
    const std::string id = mapDetailID();
    const int64_t map = loose::integer(json(id.substr(0, std::min<size_t>(3, id.size()))));
    const int64_t stronghold = id.size() > 3 ? loose::integer(json(id.substr(3, 2))) : 0;
    return loose::num(getStrongholdConfig(map, stronghold), "initSoldier", 0);
}

double FightViewModel::barValue(double value, double full) {
    // Written as a negated comparison so that a full amount that is not a number gives 0 too, and
    // the division never sees 0.
    if (!(full > 0)) return 0;
    const double v = value / full * 100;
    return v < 0 ? 0 : (v > 100 ? 100 : v);
}

double FightViewModel::playerBar() const { return barValue(c_.userModel->data.soldier, getCurProgressSoldier()); }

double FightViewModel::npcLeft() const { return loose::numAt(d.npc, 2); }

int FightViewModel::getJumType(const json& newMap) const {
    const json& held = getCurMap();
    auto differs = [&](size_t i) { return loose::numAt(held, i) != loose::numAt(newMap, i); };
    int kind = kLost;
    // The tests run from the smallest to the largest move and a later one overrides: going from
    // stronghold 2, step 5 to stronghold 3, step 1 changes both positions and ends as kStronghold.
    if (differs(4)) kind = kStep;
    if (differs(3)) kind = kStronghold;
    if (differs(2)) kind = kChapter;
    return kind;
}

std::pair<int64_t, int64_t> FightViewModel::getPassID() const {
    const std::string marker = loose::textAt(d.npc, 3);
    auto part = [&](size_t from, size_t len) -> int64_t {
        // A marker too short for a part gives 0 for it, and the check keeps substr from throwing
        // on a start beyond the end. An empty marker thus reads (0, 0).
        return from < marker.size() ? loose::integer(json(marker.substr(from, len))) : 0;
    };
    return {part(0, 3), part(3, 2)};
}

bool FightViewModel::isStoryDue() const {
    const json& story = loose::get(c_.clientData->table("passStory"), "passText");
    const int64_t chapters = static_cast<int64_t>(loose::size(story));
    const int64_t c = mapID();
    // Chapters beyond the listed stories are never due, whatever the marker says.
    if (c > chapters) return false;
    return std::make_pair(c, strongholdID()) != getPassID();
}

std::optional<std::pair<double, double>> FightViewModel::getGCenterPoint(int64_t imageID, int64_t strongholdID) {
    static constexpr double kPoints[11][6][2] = {
        {{-246, 313}, {74, 264}, {115, 118}, {207, 14}, {77, -72}, {-111, -239}},
        {{-284, 323}, {-84, 260}, {-39, 132}, {179, 102}, {99, 15}, {21, -122}},
        {{194, 327}, {-17, 269}, {-214, 99}, {184, 129}, {16, 81}, {16, -68}},
        {{-288, 189}, {-98, 239}, {139, 215}, {-154, 39}, {-49, -44}, {167, -189}},
        {{-247, 329}, {21, 275}, {188, 185}, {23, 129}, {-203, 79}, {26, -65}},
        {{-33, 358}, {71, 249}, {-195, 230}, {-162, 127}, {158, 119}, {4, -113}},
        {{-182, 296}, {-49, 203}, {146, 169}, {39, 89}, {96, -35}, {-5, -95}},
        {{-232, 321}, {-165, 153}, {104, 255}, {257, -10}, {-46, 67}, {-5, -206}},
        {{-262, 337}, {-106, 184}, {71, 286}, {139, 100}, {0, 0}, {78, -43}},
        {{-208, 311}, {-81, 135}, {67, 210}, {198, 78}, {109, -23}, {130, -196}},
        {{-249, 353}, {-112, 211}, {59, 308}, {161, 12}, {-96, 20}, {-9, -88}},
    };
    // Both ids count from 1 and the table from 0, so this check must come before the lookup.
    // Picture 1, stronghold 2 reads kPoints[0][1], the offset (74, 264).
    if (imageID < 1 || imageID > 11 || strongholdID < 1 || strongholdID > 6) return std::nullopt;
    const auto& p = kPoints[imageID - 1][strongholdID - 1];
    return std::make_pair(p[0], p[1]);
}

RoleFigures FightViewModel::getRoleFigure(double mySoldier, double enemySoldier) const {
    return roleFigures(mySoldier, enemySoldier, c_.userModel->data.soldier);
}

namespace {
#include "client/scene/map/campaign/fightViewModel_texts.inc"

std::vector<std::string> lines(const auto& list) { return {list.begin(), list.end()}; }

// Draws a position from 1 to the list's size and turns it into an index; without a generator the
// first line is taken. The upper bound is clamped, but the list must hold at least one line.
const std::string& drawn(LangRandom* r, const std::vector<std::string>& list) {
    const double n = static_cast<double>(list.size());
    const size_t i = r ? static_cast<size_t>(r->random(1, n)) : 1;
    return list[std::min(i, list.size()) - 1];
}
}  // namespace

const std::vector<std::string>& FightViewModel::fightDialogues() {
    // Built once on the first call, so the returned reference stays valid and drawn can hand out
    // references into it.
    static const std::vector<std::string> l = lines(kFightDialogue);
    return l;
}

const std::vector<std::string>& FightViewModel::bossChats() {
    static const std::vector<std::string> l = lines(kBossChat);
    return l;
}

const std::vector<std::string>& FightViewModel::getWarmHintText() {
    static const std::vector<std::string> l = {"1.升级门客提升武力可减少士兵消耗", "2.升级门客提升魅力可增加招募士兵数量",
                                               "3.经营资产可获得士兵哦！"};
    return l;
}

std::string FightViewModel::getFightDialogue() const { return drawn(c_.langRandom.get(), fightDialogues()); }
std::string FightViewModel::getBossChat() const { return drawn(c_.langRandom.get(), bossChats()); }

std::vector<ServantModel*> FightViewModel::getServantOrder(int order) const {
    return d.servants.getServantOrder(*c_.userModel, order);
}

std::vector<int64_t> FightViewModel::getNotCombat() const { return d.servants.getNotCombat(*c_.userModel); }

void registerFightViewModel(Context& c) {
    Context* cp = &c;
    // The factory keeps a pointer to the context, which must therefore outlive the registration
    // and the models made by it.
    c.gFunc->registerModel(FightViewModel::kScene, [cp] { return std::make_shared<FightViewModel>(*cp); });
}

}  // namespace client
