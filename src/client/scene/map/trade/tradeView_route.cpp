// The route layer of the trade screen: the view placement, the city markers of the shown
// block, the boat at rest and under sail, and the climbs after a win.
#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/map/trade/tradeView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using tradeview::alive;
using Model = TradeViewModel;

namespace {

constexpr const char* kPlate = "assets/image/scene/trade/box/box1.png";
constexpr const char* kFrame = "assets/image/scene/trade/box/box7.png";
constexpr const char* kPass = "assets/image/scene/trade/other/pass.png";
constexpr const char* kCurrent = "assets/image/scene/trade/other/current.png";
constexpr double kPlateW = 160, kPlateH = 35, kPlateBelow = 40, kPointerAbove = 60;

}  // namespace

// Jumps to the resting view of the current city without a transition. Layer and backgrounds are
// set together, which also replaces whatever positions climb() left behind.
void TradeView::placeView() {
    auto* layer = route();
    if (!layer) return;
    const int64_t c = Model::drawnCity(model_->d.curMap);
    layer->y = Model::viewOffset(c);
    const auto centres = Model::backgroundCentres(c);
    for (int i = 0; i < 2; ++i)
        if (auto bg = bg_[i].lock()) bg->y = centres[static_cast<size_t>(i)];
}

// Draws one marker: cities before current carry the pass mark, current itself the frame and
// pointer. Only current goes on past the early return to get animations and tap handlers, so no
// other city opens a dialog from here.
void TradeView::drawHouse(int64_t n, int64_t current) {
    auto* g = houses();
    const json& row = model_->city(n);
    if (!g || !row.is_object()) return;
    const Model::Point at = Model::cityPlace(n);
    auto house = engine::newGroup(g);
    house->name = "gHouse" + numText(static_cast<double>(n));
    house->x = at.x;
    house->y = at.y;
    const int64_t imageID = loose::integer(loose::get(row, "imageID"));
    auto build = engine::newImage(house.get(), "assets/image/scene/trade/build/" + numText(static_cast<double>(imageID)) + ".png");
    build->name = "imgBuild";
    const double scale = imageID <= 3 ? 0.4 : 0.6;
    build->xScale = build->yScale = scale;

    auto plate = engine::newGroup(house.get());
    plate->name = "gPlate";
    plate->y = kPlateBelow;
    // The name is made without a parent so that its width is known before the plate is sized: a
    // name 150 wide keeps the 160 plate, one of 170 widens it to 190.
    auto name = guiparts::text(nullptr, numText(static_cast<double>(n)) + "." + loose::str(row, "levelName"), 22);
    name->name = "txtPlate";
    const double w = name->width() > kPlateW ? name->width() + 20 : kPlateW;
    if (auto bg = guiparts::nine(plate.get(), kPlate, w, kPlateH, 10, 0, 0, guiparts::sizes(c_))) bg->name = "imgPlate";
    plate->insert(name);
    auto pass = engine::newImage(plate.get(), kPass);
    pass->name = "imgPass";
    pass->isVisible = n < current;
    auto frame = guiparts::nine(plate.get(), kFrame, w * 1.03, kPlateH * 1.03, 10, 0, 0, guiparts::sizes(c_));
    if (frame) {
        frame->name = "imgFrame";
        frame->isVisible = n == current;
    }
    auto pointer = engine::newImage(house.get(), kCurrent);
    pointer->name = "imgCurrent";
    pointer->xScale = pointer->yScale = 0.8;
    pointer->y = -kPointerAbove;
    pointer->isVisible = n == current;
    if (n != current) return;
    if (c_.animations) {
        if (frame) c_.animations->breathingAlpha(frame, {1, 0, 800});
        c_.animations->upDownAction(pointer, {1000});
    }
    c_.gFunc->setTap(build, scope.wrap([this, n] { openCityDialog(n); }), 0.35, scale);
    c_.gFunc->setTap(plate, scope.wrap([this, n] { openCityDialog(n); }), 0.95, 1);
}

void TradeView::refreshBoatState() {
    auto* b = boat();
    if (!b) return;
    const bool harbour = model_->d.curMap == 1;
    // Leg 0 belongs to the harbour, so a city that is a multiple of kBlockCities, with remainder
    // 0, takes leg kBlockCities. The boat rests at the start of that leg's first segment.
    size_t leg = static_cast<size_t>(Model::drawnCity(screenCity_) % Model::kBlockCities);
    if (leg == 0) leg = Model::kBlockCities;
    if (harbour) leg = 0;
    const Model::Segment& s = Model::getBoatTravelInfo()[leg].front();
    // A transition still under way would go on moving the boat away from its new place, so it is
    // cancelled before the position is set.
    c_.engine.transitions.cancel(b);
    b->x = s.x;
    b->y = Model::getMapY(s.y, screenCity_);
    b->rotation = 0;
    b->setSequence(std::to_string(s.state));
    b->play();
    if (harbour) {
        showMoveMask();
        if (c_.gMusic) c_.gMusic->playEffect("boat");
        moveBoat(0, 1);
    }
}

void TradeView::showMoveMask() {
    if (moveMask()) return;
    auto m = ui::newMaskLayer(view.get(), 0.01);
    m->name = "maskMove";
    moveMask_ = m;
}

void TradeView::hideMoveMask() {
    if (auto* m = moveMask()) m->removeSelf();
    moveMask_.reset();
}

// Sails one segment and calls itself for the next from the completion callback. segment counts
// from 1; running past the end of the leg is the normal way out and takes the move mask down, so
// the mask has to go up before the first call. A missing boat, an unknown leg or curMap beyond
// kCities end the same way.
void TradeView::moveBoat(size_t leg, size_t segment, std::function<void()> onMoveMap) {
    const auto& legs = Model::getBoatTravelInfo();
    auto* b = boat();
    if (!b || leg >= legs.size() || segment < 1 || segment > legs[leg].size() ||
        model_->d.curMap > Model::kCities) {
        hideMoveMask();
        return;
    }
    const Model::Segment& s = legs[leg][segment - 1];
    // Higher blocks reuse the same path, moved up by whole blocks. The integer division gives 0
    // for cities 2 to kBlockCities + 1, so the first city of the next block still uses the lower
    // block's position.
    const double shift =
        model_->d.curMap == 1 ? 0 : Model::kBlockHeight * static_cast<double>((screenCity_ - 2) / Model::kBlockCities);
    const Model::Point start{s.x, s.y - shift}, end{s.objX, s.objY - shift};
    const bool last = segment == legs[leg].size() && legs[leg].size() > 1;
    // The last segment of a leg with several segments turns to the angle in the table; the others,
    // and a leg of one segment, take theirs from countCuttingAngle().
    const double rotation = last ? s.objAngle : Model::countCuttingAngle(start, end, s.tState);
    b->x = start.x;
    b->y = start.y;
    b->rotation = 0;
    b->setSequence(std::to_string(s.tState));
    b->play();
    engine::TransitionParams t;
    t.time = Model::segmentMs(s);
    t.set("x", end.x).set("y", end.y).set("rotation", rotation);
    const int arrival = s.objState;
    const bool climbs = s.isMoveMap;
    t.onComplete = scope.wrap([this, leg, segment, arrival, climbs, onMoveMap](engine::DisplayObject&) {
        if (auto* boat = this->boat()) {
            boat->setSequence(std::to_string(arrival));
            boat->play();
        }
        // The map callback runs before the next segment starts, so a climb begun there goes on
        // while the boat sails.
        if (climbs && onMoveMap) onMoveMap();
        moveBoat(leg, segment + 1, onMoveMap);
    });
    c_.engine.transitions.to(b->shared_from_this(), std::move(t));
}

// Scrolls the route layer by one screen for every ten cities: w = 30 goes to 3 screens, w = 1 back
// to 0, and other values keep the present y. At 40, 60 and so on the backgrounds are moved first,
// for w = 40 to -1 and -2 block heights, so they are in place before the layer starts to move.
void TradeView::climb(int64_t w) {
    auto* layer = route();
    if (!layer) return;
    double to = layer->y;
    if (w == 1) to = 0;
    if (w >= 40 && w % 20 == 0) {
        const double k = static_cast<double>(w / 20);
        if (auto bg = bg_[0].lock()) bg->y = -Model::kBlockHeight * (k - 1);
        if (auto bg = bg_[1].lock()) bg->y = -Model::kBlockHeight * k;
    }
    if (w % 10 == 0) to = Model::kScreenHeight * static_cast<double>(w / 10);
    engine::TransitionParams t;
    t.time = kClimbMs;
    t.set("y", to);
    c_.engine.transitions.to(layer->shared_from_this(), std::move(t));
}

}  // namespace client
