/*
 * Draws three production rows with a count or countdown each, and plays the effects when a row is
 * collected, restored or collected together with the others. A single timer drives one ticker per
 * row; a ticker that completes a cooldown adds to the model's count and redraws its row.
 * Collecting goes through the model's request, and its reply redraws the row and sends icons up to
 * the resource bar, whose numbers start counting when the first icon lands. Rows and their area
 * are held weakly, so delayed work has to check that they still exist.
 */
#include "client/scene/home/production/producingView.hpp"

#include <algorithm>
#include <cmath>

#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/common/restorePropDialog.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/init.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

namespace {

struct RowText {
    const char* title;
    const char* attr;
    const char* gain;
};
// Indexed by row number minus 1, so the order here must match the model's rows.
constexpr RowText kRowTexts[3] = {
    {"经营商产：", "当前智力：", "预计收益："},
    {"经营农产：", "当前政治：", "预计收益："},
    {"招募士兵：", "当前魅力：", "预计招募："},
};
constexpr const char* kCostText = "消耗粮草：";
constexpr const char* kLineColours[3] = {"422c1d", "118a01", "b10401"};
constexpr const char* kLocked = "*正五品解锁一键征收";
constexpr double kAreaTop = 264;  // the rows area's top on the screen
constexpr double kAreaHeight = 1050;

}  // namespace

// Takes the model registered under the scene's name if there is one of the right type; the cast
// yields null otherwise, and the view then makes its own.
ProducingView::ProducingView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<ProducingViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<ProducingViewModel>(c);
}

// The x on the resource bar where a resource's icons land; IDs other than 2 and 3 share the last
// place.
double ProducingView::barX(int64_t resID) {
    switch (resID) {
    case 2: return 102;
    case 3: return 300;
    default: return 496;
    }
}

// Null once the area is released or marked dead; both are tested because a removed object can
// still be held by someone else. The raw pointer is for immediate use, as nothing here keeps the
// object alive after the return.
engine::Group* ProducingView::rowsArea() const {
    auto a = area_.lock();
    return a && !a->isDead() ? a.get() : nullptr;
}

engine::Group* ProducingView::row(int n) const {
    if (n < 1 || n > ProducingViewModel::kRows) return nullptr;
    auto r = rows_[n - 1].lock();
    return r && !r->isDead() ? r.get() : nullptr;
}

// The number the bar shows at present, which can lag behind the user's record while icons are in
// flight. A field not shown yet counts as 0.
double ProducingView::shownValue(const std::string& field) const {
    auto it = shown_.find(field);
    return it == shown_.end() ? 0 : it->second;
}

void ProducingView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    const nlohmann::json params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
    // The model has to be filled before refreshMid below, which draws the rows from it.
    model_->mappingEnter(loose::get(params, "enterData"));
    // Made before the layout loads and raised again afterwards, so that the icons fly above the
    // layout. coinFlight uses this group without a null test, so it must exist before any
    // collection.
    flights_ = engine::newGroup(view.get());
    flights_->name = "gFlights";
    // The channel is kept so that the close button can stop the voice if it is still playing.
    if (c_.gMusic) voice_ = c_.gMusic->playEffect("servant1");
    layout_ = c_.ui->load(view.get(), kLayout);
    ui::Button* close = nullptr;
    if (layout_) {
        ui::bindParts(*layout_, {{"gResource", &gResource_}, {"gContent", &gContent_}, {"btnClose", &close}},
                      [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    }
    flights_->toFront();
    fillResource();
    refreshMid();
    if (close) {
        close->_onRelease = [this](engine::TouchEvent&) {
            if (c_.gMusic) c_.gMusic->stopChannel(voice_);
            playButton();
            c_.gFunc->gotoScene("home.homeView");
        };
    }
    c_.gGuide->checkTrigger({2, 3, 4});
}

// ---------------------------------------------------------------- resource bar

void ProducingView::fillResource() {
    // Each cell's name doubles as the record field it displays; cells without a `txtValue` text or
    // a matching number are left alone. The value is also noted in `shown_`, where the first
    // counting animation starts.
    if (!gResource_) return;
    for (const auto& cell : gResource_->children()) {
        auto* g = dynamic_cast<engine::Group*>(cell.get());
        if (!g) continue;
        engine::Text* txt = nullptr;
        for (const auto& ch : g->children())
            if (ch->name == "txtValue") txt = dynamic_cast<engine::Text*>(ch.get());
        const std::optional<double> v = c_.userModel->recordNum(cell->name);
        if (!txt || !v) continue;
        txt->setText(numlib::Y(*v));
        shown_[cell->name] = *v;
    }
}

// Counts the bar from the shown number to the user's current one, for instance from 1200 to 1500.
// The model side is already up to date by then; only the display catches up.
void ProducingView::runTopAnimations() {
    if (!gResource_ || !c_.animations) return;
    for (const auto& cell : gResource_->children()) {
        auto* g = dynamic_cast<engine::Group*>(cell.get());
        if (!g) continue;
        engine::ObjectPtr txt;
        for (const auto& ch : g->children())
            if (ch->name == "txtValue") txt = ch;
        const std::optional<double> v = c_.userModel->recordNum(cell->name);
        if (!txt || !v) continue;
        const std::string field = cell->name;
        ChangeValueOptions o;
        o.fromValue = shownValue(field);
        o.toValue = *v;
        o.time = 500;
        // Held weakly because the animation's callback may run after the text is gone.
        std::weak_ptr<engine::DisplayObject> weak = txt;
        o.onChange = scope.wrap([this, weak, field](const ValueEvent& ev) {
            auto t = std::dynamic_pointer_cast<engine::Text>(weak.lock());
            if (!t) return;
            const double shown = std::floor(ev.value);
            t->setText(numlib::Y(shown));
            // Noted at each step, so an animation started midway goes on from the number on screen
            // instead of jumping back.
            shown_[field] = shown;
        });
        c_.animations->changeValue(txt, std::move(o));
    }
}

// ---------------------------------------------------------------- rows area

void ProducingView::refreshMid() {
    // Rebuilds the whole rows area, including the one-key control. The previous timer is cancelled
    // before a new one starts, or two would drive the same tickers.
    if (!gContent_) return;
    common::cleanGroups(gContent_, 0);
    auto area = ui::newGroup(gContent_);
    area->name = "gRows";
    area->x = ui::_MW;
    area->y = kAreaTop;
    area_ = area;
    for (int n = 1; n <= ProducingViewModel::kRows; ++n) buildRow(*area, n);
    buildOneKey(*area);
    if (ticker_) c_.engine.timers.cancel(ticker_);
    ticker_ = c_.engine.timers.performWithDelay(view, kTickMs, scope.wrap([this](engine::TimerEvent&) { runTickers(); }), 0);
}

void ProducingView::runTickers() {
    // With the area gone there is nothing to update, so the timer ends itself here.
    if (!rowsArea()) {
        if (ticker_) c_.engine.timers.cancel(ticker_);
        return;
    }
    // A ticker may redraw its row, which replaces the row's ticker: run copies.
    std::vector<std::function<void()>> due;
    for (const auto& [n, fn] : tickers_) due.push_back(fn);
    for (auto& fn : due) fn();
}

void ProducingView::buildRow(engine::Group& area, int n) {
    auto g = ui::newGroup(&area);
    g->name = "gRow" + std::to_string(n);
    g->x = 0;
    g->y = kRowHeight / 2 + (n - 1) * (kRowHeight + kRowGap);
    // Must be stored before refresh, which finds its group through row(n) and would otherwise
    // return without drawing.
    rows_[n - 1] = g;
    refresh(n);
}

// Redraws one row from the model inside its existing group, so weak references to the group stay
// good. Whoever changes a row's count has to call this, since the button's look and action are
// fixed at drawing time.
void ProducingView::refresh(int n) {
    engine::Group* g = row(n);
    ProducingViewModel::Row* r = model_->row(n);
    if (!g || !r) return;
    common::cleanGroups(g, 0);
    const RowText& t = kRowTexts[n - 1];
    const int64_t resID = model_->getResourseIndex(n);
    UserModel& u = *c_.userModel;
    const double cap = u.getProducingMax(n);

    auto bg = engine::newImage(g, "assets/image/bg/bg" + std::to_string(7 + n) + ".png");
    bg->name = "imgBg";
    bg->setWidth(kRowWidth);
    bg->setHeight(kRowHeight);

    auto title = guiparts::text(g, t.title, 30, "coffee");
    title->name = "txtTitle";
    ui::setAnchor(title.get(), 0, 0.5);
    title->x = -310;
    title->y = -110;

    const double attr = u.getProducingNumber(resID);
    const std::string lines[3] = {t.attr + numText(attr), t.gain + numText(attr), kCostText + numText(attr)};
    for (int i = 0; i < 3; ++i) {
        auto line = ui::newGroup(g);
        line->name = "gLine" + std::to_string(i + 1);
        line->x = -310;
        line->y = -50 + i * 50;
        guiparts::nine(line.get(), "assets/image/image9/image163.png", 360, 42, 10, 170, 0, guiparts::sizes(c_));
        auto txt = guiparts::text(line.get(), lines[i], 26);
        txt->name = "txtLine";
        ui::setAnchor(txt.get(), 0, 0.5);
        txt->x = 10;
        txt->y = 0;
        txt->setFillColor(draw::hexColor(kLineColours[i]));
        // Row 3 alone shows the food it costs.
        if (i == 2 && n != 3) line->isVisible = false;
    }

    // Decides both the button's face and what it does: with a count left the row can be collected,
    // at 0 it offers a restore.
    const bool has = r->count > 0;
    CommonButtonOptions bo;
    bo.text = has ? "经营" : "恢复";
    bo.size = 32;
    bo.colorHex = has ? "4c220b" : "fceae0";
    bo.path = has ? "assets/image/button/btn115.png" : "assets/image/button/btn116.png";
    bo.pathOver = has ? "assets/image/button/btn115_over.png" : "assets/image/button/btn116_over.png";
    bo.width = 151;
    bo.height = 64;
    bo.parent = g;
    bo.onRelease = scope.wrap([this, n, has](engine::TouchEvent&) {
        if (has) collect(n);
        else restore(n);
    });
    if (auto btn = c_.gUI->dialogs.createCommonButtonNew(bo)) {
        btn->name = "btnAction";
        btn->x = 230;
        btn->y = 90;
    }

    const std::string titleText = t.title;
    auto countText = [titleText, cap](double count) { return titleText + numText(count) + "/" + numText(cap); };
    // A full row has no cooldown to show, so its title is written once, such as 5/5, and no new
    // ticker is registered.
    if (r->count >= cap) {
        title->setText(countText(r->count));
        return;
    }
    registerTicker(n);
}

// Installs the row's ticker and runs it once, so the title is right without waiting for the timer.
// The row and its group are looked up on each run, since either may have been replaced or gone in
// the meantime.
void ProducingView::registerTicker(int n) {
    auto tick = [this, n] {
        ProducingViewModel::Row* r = model_->row(n);
        engine::Group* g = row(n);
        if (!r) return;
        const double cap = c_.userModel->getProducingMax(n);
        const double now = c_.timelib->getCurTime();
        // At the cap nothing is added; lastTime follows the clock so that time spent full is not
        // left standing in it.
        if (r->count == cap) {
            r->lastTime = now;
            return;
        }
        const double remaining = model_->getProducingCool(n);
        if (g) {
            for (const auto& ch : g->children()) {
                if (ch->name != "txtTitle") continue;
                // The cast is unchecked and depends on refresh giving the name `txtTitle` to a
                // text object only.
                auto* title = static_cast<engine::Text*>(ch.get());
                const std::string head = kRowTexts[n - 1].title;
                // With no count left the title shows the time remaining, otherwise the count over
                // the cap, such as 3/10.
                title->setText(r->count == 0 ? head + Timelib::format(remaining)
                                             : head + numText(r->count) + "/" + numText(cap));
            }
        }
        // A finished cooldown yields one count and starts the next from now. refresh then
        // registers a new ticker, which replaces the one running here.
        if (remaining <= 0) {
            r->count += 1;
            r->lastTime = now;
            refresh(n);
        }
    };
    tickers_[n] = tick;
    // Runs the local copy, not the map entry: the call may reach refresh and assign a new function
    // to that entry while this one is still executing.
    tick();
}

// Draws nothing unless the switch is 1; then the user's office level decides between the button
// and the locked notice.
void ProducingView::buildOneKey(engine::Group& area) {
    if (c_.userModel->sceneData.oneKeySwitch.oneKeyProducing != 1) return;
    // Measured inside the area: 1050 - 35 = 1015, which is 264 + 1015 = 1279 from the top of the
    // screen.
    const double bottom = kAreaHeight - 35;
    if (UserModel::checkLimit(1, static_cast<double>(c_.userModel->data.officeLV))) {
        auto btn = guiparts::imageButton(&area, "assets/image/button/btn77.png", "assets/image/button/btn77_over.png",
                                         -kRowWidth / 2 + 80, bottom, "btnOneKey", scope.wrap([this] { oneKey(); }));
        (void)btn;
        return;
    }
    auto locked = guiparts::text(&area, kLocked, 26);
    locked->name = "txtOneKeyLocked";
    ui::setAnchor(locked.get(), 1, 0.5);
    locked->x = engine::Engine::kDesignWidth / 2 - 20;
    locked->y = bottom;
}

// ---------------------------------------------------------------- single collection

void ProducingView::collect(int n) {
    // The row is not touched until the reply arrives; afterCollect does the redraw and the
    // effects.
    playButton();
    model_->reqProgress(model_->getResourseIndex(n), n,
                        scope.wrap([this, n](double amount, double multiple) { afterCollect(n, amount, multiple); }));
}

void ProducingView::afterCollect(int n, double amount, double multiple) {
    // When the guide step reports done, a mask covers the view for kGuideBlockMs; the next guide
    // check then runs before the mask goes away.
    c_.gGuide->checkRun({2, 3, 4}, scope.wrap([this](bool done) {
        if (!done) return;
        auto blocker = ui::newMaskLayer(view.get(), ui::MaskLayer::kDefaultAlpha);
        blocker->name = "guideBlocker";
        std::weak_ptr<engine::DisplayObject> weak = blocker;
        c_.engine.timers.performWithDelay(view, kGuideBlockMs, scope.wrap([this, weak](engine::TimerEvent&) {
            c_.gGuide->checkTrigger({3, 4});
            if (auto b = weak.lock()) b->removeSelf();
        }));
    }));
    const ProducingViewModel::Row* r = model_->row(n);
    const bool lucky = model_->getResourseIndex(n) == 2 && r && r->lucky > 0;
    // A lucky collection is shown as several equal flights: amount 300 with multiple 3 gives 100
    // each, one flight at once and two more from the timer.
    const double each = lucky && multiple > 0 ? amount / multiple : amount;
    if (lucky) miracleBanner();
    refresh(n);
    // refresh keeps the row's group, so this still holds after the redraw above; once the group
    // itself is gone, the remaining flights are skipped.
    std::weak_ptr<engine::Group> owner = rows_[n - 1];
    auto alive = [owner] { return common::isExist(owner); };
    coinFlight(n, alive, each);
    const int more = static_cast<int>(multiple) - 1;
    if (more >= 1) {
        c_.engine.timers.performWithDelay(view, kFlightGapMs, scope.wrap([this, n, alive, each](engine::TimerEvent&) {
            if (alive()) coinFlight(n, alive, each);
        }), more);
    }
}

void ProducingView::miracleBanner() {
    if (auto banner = c_.gUI->miracle(1)) view->insert(banner);
}

// ---------------------------------------------------------------- coin flight

void ProducingView::coinFlight(int n, std::function<bool()> alive, double amount) {
    // Scatters icons around row n, fades them in and flies them to the bar, then floats a line
    // with the amount. `alive` guards only that line; the icons run to their end once started.
    if (c_.gMusic) c_.gMusic->playEffect("get");
    const int64_t resID = model_->getResourseIndex(n);
    const std::string icon = "assets/image/res/" + std::to_string(resID) + ".png";
    LangRandom& rnd = *c_.langRandom;
    // Shared by all icons of this flight and kept on the heap because their callbacks run after
    // the function returns. The first arrival sets it, so the bar is animated once per flight and
    // not once per icon.
    auto arrived = std::make_shared<bool>(false);
    int64_t longest = 0;
    engine::Engine& e = c_.engine;
    for (int i = 0; i < kIcons; ++i) {
        auto img = engine::newImage(flights_.get(), icon);
        img->name = "imgFlight";
        img->x = rnd.random(100, 650);
        img->y = kRowTop + (n - 1) * kRowStep + rnd.random(-50, 50);
        img->alpha = 0;
        flights_->toFront();
        const auto delay = static_cast<int64_t>(rnd.random(1, kMaxIconDelayMs));
        // The longest delay tells when the last icon has faded in and begins to move, which is
        // when the amount line appears.
        longest = std::max(longest, delay);
        engine::TransitionParams in;
        in.time = kFadeInMs;
        in.delay = delay;
        in.set("alpha", 1);
        e.transitions.to(img, in);
        // Horizontal and vertical moves are separate transitions with the same time and delay but
        // different easing, which bends the path into a curve. The horizontal one also removes the
        // icon at its end.
        engine::TransitionParams fx;
        fx.time = kFlyMs;
        fx.delay = delay + kFadeInMs;
        fx.transition = engine::easingByName("outCubic");
        fx.set("x", barX(resID));
        fx.onComplete = scope.wrap([this, arrived](engine::DisplayObject& o) {
            o.removeSelf();
            if (*arrived) return;
            *arrived = true;
            runTopAnimations();
        });
        e.transitions.to(img, fx);
        engine::TransitionParams fy;
        fy.time = kFlyMs;
        fy.delay = delay + kFadeInMs;
        fy.transition = engine::easingByName("inQuad");
        fy.set("y", kBarY);
        e.transitions.to(img, fy);
    }
    const double size = resID == 2 ? 30 : 35;
    e.timers.performWithDelay(view, kFadeInMs + longest, scope.wrap([this, n, resID, amount, size, alive](engine::TimerEvent&) {
        if (!alive()) return;
        // The award has the shape {kind, resource, 0, amount}, the amount being the fourth entry.
        auto line = c_.gUI->awards.createAwardEffect(nlohmann::json::array({1, resID, 0, amount}), size);
        if (!line) return;
        flights_->insert(line);
        flights_->toFront();
        ui::setAnchor(line.get(), 0, 0.5);
        // Rows 1, 2 and 3 put their lines at 70, 270 and 470, so that simultaneous flights do not
        // share one place.
        line->x = 70 + (n - 1) * 200;
        line->y = kLineY;
        engine::TransitionParams rise;
        rise.time = kLineRiseMs;
        rise.set("y", kLineY - 100);
        // Removal hangs on the rise, not on the fade, so the rise should last at least as long as
        // the fade with its delay.
        rise.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
        c_.engine.transitions.to(line, rise);
        engine::TransitionParams fade;
        fade.time = kLineFadeMs;
        fade.delay = kLineFadeAtMs;
        fade.set("alpha", 0);
        c_.engine.transitions.to(line, fade);
    }));
}

// ---------------------------------------------------------------- one-key collection

void ProducingView::oneKey() {
    playButton();
    const auto& p = model_->d.producing;
    // Food matters only if row 3 is the only one left. Counts 0, 0, 4 with no food stop here with
    // a message, while 2, 0, 4 go to the server regardless of food.
    if (p[0].count < 1 && p[1].count < 1) {
        if (p[2].count < 1) return model_->toast("次数不足！");
        if (c_.userModel->data.food < 1) return model_->toast("粮食不足！");
    }
    model_->reqOneKey(scope.wrap([this](const ProducingViewModel::OneKey& k) { afterOneKey(k); }));
}

void ProducingView::afterOneKey(const ProducingViewModel::OneKey& k) {
    // Asks for whichever area is current, not the one present now: refreshMid at the end of this
    // method replaces it, and a check tied to the old area would cancel every flight.
    auto areaAlive = [this] { return rowsArea() != nullptr; };
    for (int n = 1; n <= ProducingViewModel::kRows; ++n) {
        const double gain = k.gains[n - 1];
        if (gain == 0) continue;
        if (n == 1 && k.lucky > 0) {
            c_.engine.timers.performWithDelay(view, static_cast<int64_t>(k.lucky - 1) * 1000,
                                              scope.wrap([this, areaAlive](engine::TimerEvent&) {
                                                  if (areaAlive()) miracleBanner();
                                              }),
                                              k.lucky);
        }
        // A gain the screen had not counted collections for still flies once, whole.
        const double flights = k.flights[n - 1];
        const int times = flights >= 1 ? static_cast<int>(flights) : 1;
        // The gain is split evenly and rounded down for display: 1000 over 3 flights shows 333
        // each.
        const double each = flights >= 1 ? std::floor(gain / flights) : gain;
        c_.engine.timers.performWithDelay(view, kFlightGapMs, scope.wrap([this, n, areaAlive, each](engine::TimerEvent&) {
            if (areaAlive()) coinFlight(n, areaAlive, each);
        }), times);
    }
    refreshMid();
}

// ---------------------------------------------------------------- restore

void ProducingView::restore(int n) {
    // Spends kRestoreProp to refill a row. Without one in stock only a message appears, and no
    // request is sent.
    playButton();
    PropModel* prop = c_.userModel->prop(kRestoreProp);
    if (!prop || prop->number < 1) {
        c_.gUI->toast("您没有征收令");
        return;
    }
    const int64_t resID = model_->getResourseIndex(n);
    // Captures by value because the dialogs call it after this method has returned; `attach` tells
    // the server which resource to restore.
    auto use = [this, n, resID](int num) {
        c_.gReq->reqUseProp({{"propID", kRestoreProp}, {"num", num}, {"attach", resID}},
                            scope.wrap([this, n, num](const nlohmann::json&, const nlohmann::json&) { afterRestore(n, num); }));
    };
    // With the switch at 0 the user confirms a single use; otherwise a dialog lets the user choose
    // the number.
    if (c_.userModel->sceneData.oneKeySwitch.oneKeyRestorePruducing == 0) {
        ItemFrameOptions o;
        o.prop = prop;
        o.num = 1;
        o.text1 = "是否使用";
        o.text2 = "恢复次数？";
        o.okListener = scope.wrap([use] { use(1); });
        if (auto frame = c_.gUI->boxes.createItemFrameNew(o)) view->insert(frame);
        return;
    }
    RestorePropDialogOptions o;
    o.prop = prop;
    // Limited by both the row's cap and the stock: a cap of 10 with 4 props in hand allows 4.
    o.max = static_cast<int>(std::min(c_.userModel->getProducingMax(n), prop->number));
    o.popIn = false;
    o.useColor = "A0522D";
    o.onUse = scope.wrap([use](int num) { use(num); });
    createRestorePropDialog(c_, view.get(), o);
}

void ProducingView::afterRestore(int n, int used) {
    c_.gUI->toast("恢复成功！");
    // Clamped to the cap: 8 left plus 5 restored with a cap of 10 gives 10. The refresh that
    // follows switches the button back to collecting.
    if (ProducingViewModel::Row* r = model_->row(n)) r->count = std::min(r->count + used, c_.userModel->getProducingMax(n));
    refresh(n);
}

void ProducingView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

}  // namespace client
