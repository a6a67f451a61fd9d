/*
 * Draws the hall and its controls from the model's seat list and redraws a single seat whenever
 * its state changes. Taps become model requests; their callbacks run once the model has updated
 * its list, so the view just reads it again. Seats are addressed here by position, counted from 1,
 * in seats_ and steps_, while requests carry the seatID. The order of building matters: the enter
 * data is mapped first, then the hall is built, then the top controls.
 */
#include "client/scene/map/academy/collegeView.hpp"

#include <algorithm>
#include <cmath>

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_boxes.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/servantModel.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using SeatState = CollegeViewModel::SeatState;

namespace {

constexpr double kTopY = 80, kStripY = 200, kBodyScale = 0.55, kPressScale = 0.5;
constexpr double kBlockW = 250, kBlockH = 300, kBodyY = -90, kBarY = 40;
constexpr double kOneKeyX = 650, kOneKeyY = 1230;
constexpr int64_t kGlowMs = 400;

}  // namespace

// Takes the model registered under kName if there is one of the right type; otherwise it makes its
// own, so model_ is never null afterwards.
CollegeView::CollegeView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<CollegeViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<CollegeViewModel>(c);
}

// Holding the pointer does not prove that the hall is still on display, hence the second test.
ui::CusScrollView* CollegeView::hall() const { return hall_ && common::isExist(hall_.get()) ? hall_.get() : nullptr; }

// Position i lives at index i - 1. Position 0, a position past the end and a group that is gone
// all give null, which lets delayed callbacks ask for a seat without knowing whether the hall has
// changed since.
engine::Group* CollegeView::seatGroup(size_t i) const {
    if (i < 1 || i > seats_.size()) return nullptr;
    auto g = seats_[i - 1].lock();
    return g && common::isExist(g.get()) ? g.get() : nullptr;
}

void CollegeView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void CollegeView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    const json params = e.params && e.params->is_object() ? *e.params : json::object();
    // Must precede both build calls, which read the seat count. Enter data without an info array
    // leaves the model's present list in place.
    model_->mappingEnter(loose::get(params, "enterData"));
    if (c_.gMusic) c_.gMusic->rePlayBGM("college");
    buildHall();
    buildTop();
}

void CollegeView::buildTop() {
    draw::picture(view.get(), "assets/image/bg/bg250.jpg", ui::_MW, kTopY, "imgTop");
    auto title = draw::text(view.get(), "书院", ui::_MW, kTopY, 36, draw::hexColor("ffe2d2"));
    title->name = "txtTitle";
    CommonButtonOptions back;
    back.path = "assets/image/button/btn113.png";
    back.pathOver = "assets/image/button/btn113.png";
    back.text = "返回";
    back.size = 40;
    back.parent = view.get();
    back.onRelease = [this](engine::TouchEvent&) {
        playButton();
        common::cleanGroups(view.get(), 0);
        c_.gUI->bars.homeORmap();
    };
    draw::placeButton(c_.gUI->createCommonButton(back), "btnBack", 80, kTopY);

    draw::picture(view.get(), "assets/image/bg/bg283.png", ui::_MW, kStripY, "imgStrip");
    auto counter = draw::text(view.get(), "", 230, kStripY, 30, draw::hexColor("ffffff"), 0);
    counter->name = "txtSeats";
    draw::colour(*counter, "yellow");
    counter_ = counter;
    auto buy = engine::newImage(view.get(), "assets/image/button/btn120.png");
    buy->name = "btnBuySeat";
    buy->y = kStripY;
    buy_ = buy;
    c_.animations->breathingScale(buy);
    // Both scales are the button's own, so a press does not resize it while it breathes.
    c_.gFunc->setTap(buy, [this] { buySeat(); }, buy->xScale, buy->xScale);
    // The text has to be set before the layout, because the buy button is placed by the counter's
    // width.
    refreshCounter();
    layoutBuyButton();

    auto btn = engine::newImage(view.get(), "assets/image/button/btn82.png");
    btn->name = "btnOneKey";
    btn->x = kOneKeyX;
    btn->y = kOneKeyY;
    oneKeyBtn_ = btn;
    c_.gFunc->setTap(btn, [this] { oneKey(); });
    auto hint = draw::text(view.get(), "", ui::_W - 20, kOneKeyY + 70, 22, draw::hexColor("ffffff"), 1);
    hint->name = "txtOneKeyHint";
    draw::colour(*hint, "red");
    oneKeyHint_ = hint;
    refreshOneKey();
}

void CollegeView::refreshCounter() {
    if (auto t = counter_.lock())
        t->setText("当前席位：" + numText(static_cast<double>(model_->getSecNumState())) + "/" +
                   numText(static_cast<double>(model_->d.seatStatus.size())));
}

// Keeps the button 10 points to the right of the left-aligned counter: x 230, text width 200 and
// button width 60 give 230 + 200 + 30 + 10 = 470. Needed again whenever the text may have grown.
void CollegeView::layoutBuyButton() {
    auto t = counter_.lock();
    auto b = buy_.lock();
    if (t && b) b->x = t->x + t->width() + b->width() / 2 + 10;
}

void CollegeView::refreshOneKey() {
    auto btn = oneKeyBtn_.lock();
    auto hint = oneKeyHint_.lock();
    if (!btn || !hint) return;
    // A switch set to 0 hides the button and the hint alike. A switch without a value does not
    // count as off; then the number of owned seats decides, and either the button or the hint
    // shows.
    const UserModel::Switch& sw = c_.userModel->sceneData.oneKeySwitch.oneKeyCollege;
    if (sw && *sw == 0) {
        btn->isVisible = false;
        hint->setText("");
        return;
    }
    const bool open = UserModel::checkLimit(CollegeViewModel::kOneKeyLimit,
                                            static_cast<double>(model_->d.seatStatus.size()));
    btn->isVisible = open;
    hint->setText(open ? "" : "*席位达5个解锁一键完成");
}

// ---------------------------------------------------------------- hall

void CollegeView::buildHall() {
    // Runs again after each purchase, so the old hall goes first. Both lists are cleared with it,
    // since their entries belong to its seats; buildSeat enters the running countdowns anew.
    if (hall_) hall_->removeSelf();
    seats_.clear();
    steps_.clear();
    ui::CusScrollViewOptions o;
    o.width = kHallW;
    o.height = ui::_H;
    o.horizontalScrollDisabled = true;
    hall_ = ui::newCusScrollView(o);
    hall_->name = "svHall";
    // Inserted at position 1 rather than appended: a hall rebuilt after a purchase joins a view
    // that already holds the top controls, and they must stay above it.
    view->insert(1, hall_);
    hall_->x = ui::_MW;
    hall_->y = ui::_MH;
    auto bg = engine::newImage(nullptr, "assets/image/bg/bg269.jpg", engine::BaseDir::Resource, kHallW, kHallH);
    bg->name = "imgHall";
    bg->x = kHallW / 2;
    bg->y = kHallH / 2;
    hall_->insert(bg);
    for (size_t i = 1; i <= model_->d.seatStatus.size(); ++i) {
        auto seat = engine::newGroup(nullptr);
        seat->name = "seat" + std::to_string(i);
        // Two seats to a row, odd ones on the left. Seats 3 and 4 both get (i - 1) / 2 = 1, so y =
        // 550 + 250 = 800; the integer division is what pairs them.
        seat->x = i % 2 == 1 ? kSeatLeft : kSeatRight;
        seat->y = kSeatTop + kSeatRow * static_cast<double>((i - 1) / 2);
        hall_->insert(seat);
        // Must come before buildSeat, which finds the group through seatGroup.
        seats_.push_back(seat);
        buildSeat(i);
    }
    // One timer for every countdown; it ends with the hall.
    c_.engine.timers.performWithDelay(hall_, kTickMs, [this](engine::TimerEvent&) { tick(); }, 0);
}

// Redraws one seat from nothing according to its present state. It can be called at any time: the
// group is emptied and the old countdown dropped first, and only a studying seat enters a new one.
void CollegeView::buildSeat(size_t i) {
    engine::Group* g = seatGroup(i);
    if (!g || i > model_->d.seatStatus.size()) return;
    common::cleanGroups(g, 0);
    steps_.erase(i);
    const CollegeSeat seat = model_->d.seatStatus[i - 1];
    engine::newImage(g, "assets/image/bg/bg268.png")->name = "imgDesk";
    // Given to the tappable parts so that a drag begun on them can still move the hall.
    auto target = std::static_pointer_cast<ui::ScrollTarget>(hall_);
    const SeatState state = model_->stateOf(seat);
    if (state == SeatState::Empty) {
        auto bubble = engine::newGroup(g);
        bubble->name = "gInvite";
        bubble->y = -80;
        if (auto img = guiparts::nine(bubble.get(), "assets/image/chat/chat21.png", 250, 65, 20, 0, 0, guiparts::sizes(c_)))
            img->yScale = 1.2;
        auto t = guiparts::text(bubble.get(), "点击派遣门客学习", 23, "coffee3");
        t->name = "txtInvite";
        GFunc::setView(*bubble, target);
        c_.gFunc->setTap(bubble, [this, i] {
            playButton();
            openPicker(i);
        }, 1.0, 1.0);
        return;
    }
    ServantModel* servant = c_.userModel->servant(seat.servantID);
    engine::ObjectPtr body;
    if (servant) body = servant->createFullBody();
    // A plain rectangle takes the place of a missing servant or picture; without it a finished
    // study would have nothing to tap.
    if (!body) body = engine::newRect(nullptr, 0, 0, 200, 400);
    body->name = "gServant";
    g->insert(body);
    body->xScale = body->yScale = kBodyScale;
    body->y = kBodyY;
    auto info = engine::newGroup(g);
    info->name = "gStudy";
    info->y = kBarY;
    if (state == SeatState::Studying) {
        auto book = engine::newImage(info.get(), "assets/image/other/book.png");
        book->y = -50;
        guiparts::loopEffect(c_.gUI->effects.get(), info.get(), "book_effect", 500, 0, -50);
        engine::newImage(info.get(), "assets/image/bg/bg276.png", engine::BaseDir::Resource, 200, 40);
        // The clock is read a second time after stateOf, so the difference may have just run out;
        // the floor keeps it from going negative.
        const double left = std::max(0.0, seat.finishTime - c_.timelib->getCurTime());
        auto t = guiparts::text(info.get(), Timelib::format(left), 24, "yellow4");
        t->name = "txtCountdown";
        steps_[i] = left;
        return;
    }
    auto glow = engine::newImage(info.get(), "assets/image/image9/image67.png");
    glow->name = "imgGlow";
    BreathingAlphaOptions pulse;
    pulse.showAlpha = 1;
    pulse.hideAlpha = 0.2;
    pulse.time = kGlowMs;
    c_.animations->breathingAlpha(glow, pulse);
    engine::newImage(info.get(), "assets/image/bg/bg277.png");
    guiparts::text(info.get(), "已完成", 24, "greenLight")->name = "txtDone";
    GFunc::setView(*body, target);
    // The request needs the seat's number, the redraw its position, so the tap carries both.
    const int64_t seatID = seat.seatID;
    c_.gFunc->setTap(body, [this, i, seatID] {
        playButton();
        // The model stores the reply's miracle before it calls back, so d.miracle here belongs to
        // this very collection.
        model_->reqGetReward(seatID, scope.wrap([this, i](const json& reward) { collect(i, reward, model_->d.miracle); }));
    }, kPressScale, kBodyScale);
}

void CollegeView::tick() {
    // Finished seats are gathered first and rebuilt after the loop, because buildSeat erases from
    // steps_ and may insert into it, which must not happen while the map is being walked.
    std::vector<size_t> finished;
    for (auto& [i, left] : steps_) {
        // One second per tick, in line with kTickMs; the clock is not read here. The label is then
        // looked up by name, as the view keeps no pointer to it.
        left -= 1;
        engine::Group* g = seatGroup(i);
        if (g)
            for (const auto& part : g->children())
                if (part->name == "gStudy")
                    if (auto* info = dynamic_cast<engine::Group*>(part.get()))
                        for (const auto& c : info->children())
                            if (auto* t = dynamic_cast<engine::Text*>(c.get()); t && c->name == "txtCountdown")
                                t->setText(Timelib::format(left));
        if (left <= 0) finished.push_back(i);
    }
    for (size_t i : finished) {
        steps_.erase(i);
        // stateOf compares with the clock again: if the finish time is still slightly ahead, the
        // seat stays studying and gets a new countdown with the remainder.
        buildSeat(i);
    }
}

// ---------------------------------------------------------------- collection

void CollegeView::collect(size_t i, const json& awards, const json& miracle) {
    // Only shows the awards; the model has applied them already. A plain collection plays one
    // effect and rebuilds the seat when it ends. A miracle shows divided awards several times and
    // rebuilds the seat by timer.
    engine::Group* g = seatGroup(i);
    if (!g) return;
    const bool lucky = loose::numAt(miracle, 1) > 0;
    // With a multiple of 3 and a count of 300, each of three showings displays 100.
    const double times = lucky ? model_->multiple() : 1;
    const json shown = lucky ? CollegeViewModel::shares(awards, times) : loose::list(awards);
    if (lucky)
        if (auto banner = c_.gUI->miracle(CollegeViewModel::kMiracleKind)) view->insert(banner);
    // Swallows touches and taps on the seat while the effect runs, so that the servant cannot be
    // tapped for a second collection. It lies in the seat's group and goes when buildSeat empties
    // that.
    auto block = engine::newRect(g, 0, 0, kBlockW, kBlockH);
    block->name = "rectCollecting";
    block->alpha = 0.01;
    block->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    block->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    // Taken in content coordinates because the floats are put into the view, not into the
    // scrolling hall. Every showing starts from this one point.
    const engine::Point from = g->localToContent(0, kBodyY);
    // The start function is copied into timers; the shared slot lets all its copies see the latest
    // floats, so each showing can remove the one before.
    auto floats = std::make_shared<std::weak_ptr<engine::DisplayObject>>();
    auto start = [this, shown, from, floats](std::function<void()> done) {
        if (auto old = floats->lock()) old->removeSelf();
        auto fx = c_.gUI->awards.createAwardFullEffect(shown, std::move(done));
        if (!fx) return;
        fx->name = "collegeFloats";
        view->insert(fx);
        fx->x = from.x;
        fx->y = from.y;
        *floats = fx;
    };
    if (!lucky) {
        // The model has freed the seat by now, so the counter can change at once; after a miracle
        // it waits for the last showing.
        refreshCounter();
        start(scope.wrap([this, i, floats] {
            if (auto f = floats->lock()) f->removeSelf();
            buildSeat(i);
        }));
        return;
    }
    // No end callback: here the timers below decide when the seat is rebuilt.
    start({});
    const int more = static_cast<int>(times) - 1;
    // The first showing has already started, so one fewer is left. A multiple of 1 must not reach
    // the timer, where a repeat count of 0 means without end, as in the hall's countdown timer.
    if (more > 0)
        c_.engine.timers.performWithDelay(view, kMiracleStepMs, [start](engine::TimerEvent&) { start({}); }, more);
    // With a multiple of 3 the showings start at 0, 1500 and 3000 ms, and this clears up at 4500
    // ms, giving the last one its full step.
    c_.engine.timers.performWithDelay(view, kMiracleStepMs * static_cast<int64_t>(times),
                                      [this, i, floats](engine::TimerEvent&) {
                                          if (auto f = floats->lock()) f->removeSelf();
                                          buildSeat(i);
                                          refreshCounter();
                                      });
}

void CollegeView::oneKey() {
    playButton();
    model_->reqOneGetReward(scope.wrap([this](const json& info) {
        // Counts the reply's elements to stagger their effects: the third starts after 2 * 100 =
        // 200 ms. An element whose seat is not found still uses up its step.
        int64_t k = 0;
        for (const json& e : loose::list(info)) {
            const int64_t seatID = loose::intAt(e, 1);
            // 0 stands for not found, since positions start at 1.
            size_t pos = 0;
            for (size_t p = 0; p < model_->d.seatStatus.size(); ++p)
                if (model_->d.seatStatus[p].seatID == seatID) pos = p + 1;
            const json awards = loose::list(loose::at(e, 2));
            // Each element brings its own miracle; d.miracle is left to single collections.
            const json miracle = loose::list(loose::at(e, 3));
            const int64_t delay = k++ * kOneKeyStaggerMs;
            if (pos == 0) continue;
            if (delay == 0) {
                collect(pos, awards, miracle);
                continue;
            }
            // The awards and the miracle are captured by value, because the reply may be gone when
            // the timer fires.
            c_.engine.timers.performWithDelay(view, delay, [this, pos, awards, miracle](engine::TimerEvent&) {
                collect(pos, awards, miracle);
            });
        }
    }));
}

// ---------------------------------------------------------------- buying

void CollegeView::buySeat() {
    playButton();
    // Null means that the table has no further seat, so there is nothing to sell.
    const json& next = model_->getNextSeatConfig();
    if (next.is_null()) {
        c_.gUI->toast("席位个数已达上限！");
        return;
    }
    const double price = loose::num(next, "gold", 0);
    ItemFrameOptions o;
    o.format = json::array({1, 4, 0, c_.userModel->data.gold});
    o.num = price;
    o.text1 = "是否消耗";
    o.text2 = "扩建书院？";
    o.imgBG = "assets/image/image9/image211.png";
    o.txtClor = "572300";
    o.txtSize = 32;
    o.btnType = 117;
    o.okListener = scope.wrap([this, price] {
        // Compared when the player confirms, not when the frame opens, because the gold may have
        // changed in between. Gold equal to the price is enough.
        if (price > c_.userModel->data.gold) {
            if (auto r = c_.gUI->smallDialogs.gotoRecharge()) view->insert(r);
            return;
        }
        model_->reqAddSeat(scope.wrap([this](const json&) {
            c_.gUI->toast("扩建成功！");
            // The model has appended the seat already. The counter comes before the button's
            // layout, which depends on its width; the hall is rebuilt to gain the seat, and the
            // one-key button is checked again because the larger count may unlock it.
            refreshCounter();
            buildHall();
            layoutBuyButton();
            refreshOneKey();
        }));
    });
    if (auto frame = c_.gUI->boxes.createItemFrameNew(o)) view->insert(frame);
}

}  // namespace client
