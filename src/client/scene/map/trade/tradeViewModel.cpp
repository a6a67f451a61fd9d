/*
 * Keeps the state of a trade visit in `d` and works out the numbers the trade screens draw from.
 * Requests leave through `send`; the replies to entering, a battle and a one-key run pass through
 * `mappingEnter`, which compares the old state with the new before overwriting it, and the
 * caller's callback runs after that. The one-key cost list is cached in `d.oneKeyData` and dropped
 * after either kind of battle. The route functions are static and depend only on their arguments,
 * while the coin order draws from the context's random source.
 */
#include "client/scene/map/trade/tradeViewModel.hpp"

#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The award list of a reply field; an empty list for anything else.
json awardList(const json& v) { return v.is_array() ? v : json::array(); }

}  // namespace

bool TradeViewModel::getIsOpen() const { return c_.userModel->data.officeLV > 9; }

// The fields of `extra` are copied beside `cmd`, so a key of that name in it would replace the
// command. The acks passed in mostly capture a raw `this`, which is why they are wrapped in
// `scope_`.
void TradeViewModel::send(const char* cmd, json extra, std::function<void(const json&)> ack) {
    NetRequest r;
    r.data = {{"cmd", cmd}};
    for (auto& [k, v] : extra.items()) r.data[k] = v;
    r.ackFunc = scope_.wrap([ack = std::move(ack)](const json& reply) { ack(reply); });
    c_.gNet->call(std::move(r));
}

void TradeViewModel::reqEnter(std::function<void(const json&)> done) {
    send(kEnterCmd, json::object(), [this, done = std::move(done)](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    });
}

// `info` is read by position. The differences have to be taken before the fields they use are
// overwritten: with `myMoney` at 500 and 420 in slot 7, `useMoney` becomes 80.
void TradeViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    if (info.is_array()) {
        d.isWin = 0;
        d.awardScore = loose::numAt(info, 6) - d.myScore;
        d.useMoney = d.myMoney - loose::numAt(info, 7);
        // A missing city number falls back to the present one, which leaves `isWin` at 0.
        const int64_t cur = loose::intAt(info, 1, d.curMap);
        if (cur != d.curMap) d.isWin = 1;
        d.curMap = cur;
        d.score = loose::numAt(info, 2, d.score);
        d.hisMaxMapNum = loose::intAt(info, 3);
        d.oneKeyNeedWave = loose::intAt(info, 4);
        d.maxMapNum = loose::intAt(info, 5);
        d.myScore = loose::numAt(info, 6);
        d.myMoney = loose::numAt(info, 7);
        d.nextAward = awardList(loose::at(info, 8));
    }
    d.refTime = c_.timelib->get24Sec();
}

void TradeViewModel::reqFight(int64_t tradeID, std::function<void(const json&)> done) {
    send(kFightCmd, {{"tradeID", tradeID}}, [this, done = std::move(done)](const json& reply) {
        const json won = awardList(loose::at(loose::get(reply, "pkInfo"), 2));
        if (!won.empty()) c_.userModel->award(won);
        d.awardWin = won;
        const json& info = loose::get(reply, "info");
        // Set after `award`, so the reply's total is what remains in `money` whatever the award
        // did to it. Without slot 7 the present value stays.
        if (info.is_array()) c_.userModel->data.money = loose::numAt(info, 7, c_.userModel->data.money);
        // Without `info` the city cannot have moved: a battle answered so is no win.
        if (!info.is_array()) d.isWin = 0;
        // The cached costs belong to the state before the battle; clearing them makes the next
        // one-key request ask again.
        d.oneKeyData.reset();
        mappingEnter(reply);
        if (done) done(reply);
    });
}

// An unset `oneKeyData` means not asked yet, while a set but empty one means refused. A refusal is
// cached too, so further calls show the toast without a request, and `done` is not run.
void TradeViewModel::reqEnterOneKey(std::function<void()> done) {
    auto answer = [this](const std::function<void()>& then) {
        if (!d.oneKeyData || d.oneKeyData->empty()) {
            if (c_.gUI) c_.gUI->toast(kNoOneKeyMoney);
            return;
        }
        if (then) then();
    };
    if (d.oneKeyData) {
        answer(done);
        return;
    }
    // `answer` is captured by value because the reply can come after this function has returned.
    send(kOneKeyEnterCmd, json::object(), [this, answer, done = std::move(done)](const json& reply) {
        std::vector<double> costs;
        for (const json& v : loose::list(loose::get(reply, "info"))) costs.push_back(loose::num(v));
        d.oneKeyData = std::move(costs);
        answer(done);
    });
}

void TradeViewModel::reqOneKeyFight(int64_t levelNum, std::function<void(int64_t)> done) {
    send(kOneKeyFightCmd, {{"levelNum", levelNum}}, [this, done = std::move(done)](const json& reply) {
        // Has to be read before `mappingEnter` replaces `curMap`: going from 12 to 17 hands 5 to
        // `done`, and a reply without `info` gives 0.
        const int64_t before = d.curMap;
        const json merged = gfunc::conbineFormat(awardList(loose::get(reply, "pkReward")));
        if (!merged.empty()) c_.userModel->award(merged);
        d.awardWin = merged;
        d.oneKeyData.reset();
        mappingEnter(reply);
        const json& info = loose::get(reply, "info");
        if (info.is_array()) c_.userModel->data.money = loose::numAt(info, 7, c_.userModel->data.money);
        if (done) done(d.curMap - before);
    });
}

void TradeViewModel::reqRank(std::function<void(const json&)> done) {
    send(kRankCmd, json::object(), [done = std::move(done)](const json& reply) {
        if (done) done(reply);
    });
}

// A refresh time equal to now already counts as turned, and so does the initial 0 before a reply
// has set it.
bool TradeViewModel::dayTurned() const { return !(d.refTime > c_.timelib->getCurTime()); }

const cfg::Table& TradeViewModel::getCityConfig() const { return c_.serverData->table("tradeLevel"); }

const json& TradeViewModel::city(int64_t n) const {
    static const json kNone;
    const cfg::Table& table = getCityConfig();
    // Also keeps a negative number from turning into a huge index in the cast below.
    if (n < 1) return kNone;
    // Row n is accepted only if its own `levelNum` is n; otherwise the scan below decides.
    const json& at = loose::at(table, static_cast<size_t>(n));
    if (at.is_object() && loose::integer(loose::get(at, "levelNum")) == n) return at;
    // A table with rows missing: the row that names the city.
    for (const json& row : loose::list(table))
        if (row.is_object() && loose::integer(loose::get(row, "levelNum")) == n) return row;
    return kNone;
}

// ---------------------------------------------------------------- route geometry

const std::array<TradeViewModel::Point, 20>& TradeViewModel::getCityPoint() {
    // Places for one block of 20 cities, reused by the other blocks through `cityPlace`. y falls
    // as the route advances, and the order is the city order.
    static const std::array<Point, 20> kPoints = {{{388, 1197}, {134, 1032}, {429, 936}, {125, 804}, {651, 829},
                                                   {105, 559},  {340, 584},  {658, 541}, {406, 418}, {213, 280},
                                                   {153, -177}, {528, -193}, {633, -301}, {503, -490}, {266, -603},
                                                   {121, -755}, {509, -682}, {172, -917}, {563, -982}, {295, -1080}}};
    return kPoints;
}

const std::vector<std::vector<TradeViewModel::Segment>>& TradeViewModel::getBoatTravelInfo() {
    // start, rest pose, travel pose, end, arrival pose, start and end rotation, climbs
    auto s = [](double x, double y, int state, int tState, double ox, double oy, int objState, bool move = false) {
        // Both rotations are fixed at 0 here, so the last argument lands in `isMoveMap`.
        return Segment{x, y, state, tState, ox, oy, objState, 0, 0, move};
    };
    // Leg n leaves city n of the block, and leg 0 is the way in. Only legs 10 and 20 hold a
    // climbing segment. Leg 20 ends at (320, -1440), which one block height lower is (320, 1228),
    // next to the start of leg 1 at (322, 1230), so the blocks join up.
    static const std::vector<std::vector<Segment>> kLegs = {
        {s(322, 1400, 0, 0, 322, 1230, 0)},
        {s(322, 1230, 0, 3, 199, 1056, 3)},
        {s(190, 1045, 3, 4, 375, 960, 4)},
        {s(370, 960, 4, 3, 207, 858, 3)},
        {s(200, 839, 3, 2, 612, 840, 2)},
        {s(602, 840, 2, 3, 169, 626, 3)},
        {s(165, 615, 3, 2, 270, 700, 2), s(270, 700, 2, 2, 330, 700, 2), s(330, 700, 2, 4, 365, 640, 4)},
        {s(365, 635, 4, 2, 600, 555, 2)},
        {s(590, 555, 2, 3, 470, 470, 3)},
        {s(455, 455, 3, 0, 500, 360, 0), s(500, 360, 0, 0, 480, 330, 0), s(480, 330, 3, 3, 265, 300, 3)},
        {s(265, 300, 3, 0, 275, -10, 0, true), s(275, -10, 0, 0, 295, -135, 0), s(275, -135, 0, 3, 153, -177, 3)},
        {s(153, -177, 2, 2, 480, -193, 4)},
        {s(480, -193, 4, 4, 535, -286, 4), s(535, -286, 4, 4, 580, -300, 4)},
        {s(580, -300, 4, 0, 565, -430, 0)},
        {s(565, -430, 0, 1, 450, -350, 1), s(450, -350, 1, 1, 300, -340, 1), s(300, -340, 1, 3, 250, -400, 3),
         s(250, -400, 3, 3, 200, -458, 3), s(200, -458, 3, 0, 195, -508, 0), s(195, -508, 0, 0, 195, -550, 0)},
        {s(195, -550, 0, 0, 175, -720, 0)},
        {s(180, -730, 0, 2, 425, -720, 2), s(425, -720, 2, 2, 500, -695, 2)},
        {s(500, -695, 2, 3, 220, -900, 3)},
        {s(220, -900, 3, 2, 473, -927, 2)},
        {s(485, -935, 2, 3, 370, -1015, 3)},
        {s(370, -1020, 3, 2, 400, -1020, 2), s(400, -1020, 2, 2, 430, -1025, 4), s(430, -1025, 4, 4, 458, -1045, 4),
         s(458, -1045, 4, 0, 455, -1360, 0, true), s(320, -1360, 0, 0, 320, -1440, 0)},
    };
    return kLegs;
}

const std::array<TradeViewModel::BoatFrame, 5>& TradeViewModel::getBoatSheetInfo() {
    // The index equals the frame's name, 0 to 4, the same range as the poses in the segments.
    static const std::array<BoatFrame, 5> kFrames = {{{"0", 2, 2, 37, 69},
                                                      {"1", 2, 167, 79, 43},
                                                      {"2", 2, 122, 78, 43},
                                                      {"3", 2, 73, 69, 47},
                                                      {"4", 41, 2, 60, 54}}};
    return kFrames;
}

// The heading is measured clockwise from straight up, with y growing downwards, then reduced by
// the direction the pose already faces: 0 up, 1 left, 2 right, 3 and 4 up and 60 degrees to the
// left or right. Going straight right in pose 2 gives 180 - 90 - 90 = 0.
double TradeViewModel::countCuttingAngle(Point start, Point end, int pose) {
    const double dx = start.x - end.x, dy = start.y - end.y;
    double angle = std::atan2(dy, dx) * 180 / kPi - 90;
    // Heading down and to the right, `atan2` wraps to below -90. From (0, 0) to (100, 100) the
    // angle is -225, and adding 360 makes it 135, continuing on from 90 for straight right.
    if (dx < 0 && dy < 0) angle += 360;
    switch (pose) {
        case 3: angle += 60; break;
        case 4: angle -= 60; break;
        case 2: angle -= 90; break;
        case 1: angle += 90; break;
        default: break;
    }
    return angle;
}

// Keeps the block and view arithmetic in range: 0 is drawn as city 1 and 201 as city 200.
int64_t TradeViewModel::drawnCity(int64_t curMap) { return std::clamp<int64_t>(curMap, 1, kCities); }

// Cities 1 to 20 give 0, 21 gives 1 and 200 gives 9.
int64_t TradeViewModel::block(int64_t city) { return (drawnCity(city) - 1) / kBlockCities; }

double TradeViewModel::getMapY(double y, int64_t city) { return y - kBlockHeight * static_cast<double>(block(city)); }

// City 1 stands at y 1197 - 1302 + 1334 = 1229, and city 21, one block further up, at -1439. The
// lower bound of 1 keeps the array index from going negative.
TradeViewModel::Point TradeViewModel::cityPlace(int64_t n) {
    const int64_t c = std::max<int64_t>(n, 1);
    const Point& p = getCityPoint()[static_cast<size_t>((c - 1) % kBlockCities)];
    return {p.x, p.y - 1302 + getMapY(kScreenHeight, c)};
}

double TradeViewModel::viewOffset(int64_t city) {
    const int64_t c = drawnCity(city);
    if (c == 1) return -400;
    // The division is on integers and must stay inside the cast: cities 2 to 10 give 0, 11 to 20
    // give 1334, and 21 gives 2668.
    return kScreenHeight * static_cast<double>((c - 1) / 10);
}

// The first copy covers the city's own block. The second covers the next block for blocks 0 and 1,
// and the previous one from block 2 on: block 0 gives 0 and -2668, block 2 gives -5336 and -2668.
std::array<double, 2> TradeViewModel::backgroundCentres(int64_t city) {
    const auto k = static_cast<double>(block(city));
    return {-kBlockHeight * k, k <= 1 ? -kBlockHeight * (k + 1) : -kBlockHeight * (k - 1)};
}

// Leg 0 runs 170 points straight up and takes 1190 ms.
int64_t TradeViewModel::segmentMs(const Segment& s) {
    return static_cast<int64_t>(std::lround(std::hypot(s.objX - s.x, s.objY - s.y) * kMsPerPoint));
}

// ---------------------------------------------------------------- battle show

int TradeViewModel::getAnimationsStatus(bool won, double my, double e) {
    // In tenths so that e × 1.1 equal to my stays equal.
    if (won) return e * 11 <= my * 10 ? kClearWin : kNarrowWin;
    // Mirrors the win test: with 100 against the city's 110 both sides are 1100 and the loss is
    // clear, while against 109 it is narrow.
    return my * 11 <= e * 10 ? kClearLoss : kNarrowLoss;
}

// The winning side's counter runs longer, and a narrow result lengthens both. A loss swaps the
// pair of the matching win, and an unknown status gets the narrow loss times.
std::array<int64_t, 2> TradeViewModel::counterMs(int status) {
    switch (status) {
        case kClearWin: return {2690, 2120};
        case kNarrowWin: return {3000, 2400};
        case kClearLoss: return {2120, 2690};
        default: return {2400, 3000};
    }
}

// Place p is at index p - 1. The last five places lie highest, at y -51 to -73, and `coinPlaces`
// relies on their being at the end.
const std::array<TradeViewModel::Point, 30>& TradeViewModel::getAdjustPos() {
    static const std::array<Point, 30> kPlaces = {{
        {-65, 10}, {-40, 16}, {-15, 18}, {0, 20},   {15, 20},  {40, 16},  {65, 10},  {-85, -8},
        {-65, -8}, {-45, -5}, {-25, -8}, {-5, -9},  {20, -8},  {40, -7},  {60, -8},  {78, -7},
        {-85, -30}, {-65, -35}, {-45, -40}, {-25, -41}, {-5, -42}, {20, -45}, {40, -42}, {58, -40},
        {75, -35}, {-60, -51}, {-30, -62}, {0, -73},  {30, -62}, {60, -51},
    }};
    return kPlaces;
}

double TradeViewModel::draw(double m, double n) const { return c_.langRandom->random(m, n); }

// Takes 55 draws in a fixed order, 30 start offsets and then 25 swaps, so changing the order
// changes the result for the same random sequence.
std::vector<TradeViewModel::CoinPlace> TradeViewModel::coinPlaces() const {
    std::vector<CoinPlace> all;
    for (int p = 1; p <= 30; ++p) all.push_back({p, draw(-50, 50)});
    // Only places 1 to 25 are shuffled, each keeping its offset; 26 to 30 stay last and in order,
    // so the top of the pile comes after the coins beneath it.
    std::vector<CoinPlace> lower(all.begin(), all.begin() + 25);
    disruptionOfOrder(lower);
    std::copy(lower.begin(), lower.end(), all.begin());
    return all;
}

}  // namespace client
