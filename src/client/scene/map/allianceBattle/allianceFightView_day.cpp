// The battle-day view (the count to the result, its bubble and the tap that asks for the
// battle) and the countdown view shown while the result is not yet available.
#include <algorithm>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/map/allianceBattle/allianceFightPlayback.hpp"
#include "client/scene/map/allianceBattle/allianceFightView.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

namespace {

using json = nlohmann::json;

constexpr const char* kBackground = "assets/image/scene/alliance/bg/bg4.jpg";
constexpr const char* kCountdownBackground = "assets/image/scene/alliance/bg/bg6.jpg";
constexpr const char* kTopFrame = "assets/image/bg/bg58.png";
constexpr const char* kTitle = "assets/image/scene/alliance/title/title15.png";
constexpr const char* kInfoPanel = "assets/image/image9/image117.png";
constexpr const char* kBuilding = "assets/image/scene/alliance/bg/bg11.png";
constexpr const char* kClose = "assets/image/button/btn67.png";
constexpr double kBubbleH = 160;
// How often, in milliseconds, the day view checks whether the day has ended.
constexpr int64_t kTickMs = 1000;

void topOfView(engine::Group* g, const char* background) {
    draw::picture(g, background, ui::_MW, ui::_MH, "imgBackground");
    // The frame is turned upside down and lowered by half its height, so that it hangs from the
    // top edge with its whole picture below it.
    if (auto frame = draw::picture(g, kTopFrame, ui::_MW, 0, "imgTopFrame")) {
        frame->rotation = 180;
        frame->y = frame->height() / 2;
    }
    draw::picture(g, kTitle, ui::_MW, 60, "imgTitle");
}

}  // namespace

engine::Group* AllianceFightView::battleDay() const { return alive(battleDay_); }
engine::Group* AllianceFightView::countdownView() const { return alive(countdown_); }
// Closing a playback removes its screen but leaves the object in playback_, so the screen decides
// whether a playback still counts as open.
AllianceFightPlayback* AllianceFightView::playback() const {
    return playback_ && playback_->screen() ? playback_.get() : nullptr;
}

// Builds the waiting screen and picks one of two endings: before openFightTime a countdown runs
// and calls ended when it completes, afterwards ended is called at once.
void AllianceFightView::createBattleDayView(engine::Group* parent) {
    auto g = ui::newGroup(parent);
    g->name = "gBattleDay";
    battleDay_ = g;
    ui::newMaskLayer(g.get(), 0.6)->name = "maskBattleDay";
    topOfView(g.get(), kBackground);

    guiparts::nine(g.get(), kInfoPanel, 471, 94, 20, ui::_MW, 200, guiparts::sizes(c_));
    label(g.get(), weekText(model_->d.openFightWeekNum), 24, "yellow3", ui::_MW, 180)->name = "txtWeek";
    // The last arguments 1 and 0 put the caption's right edge and the count's left edge on the
    // same x, so the two read as one line.
    auto caption = label(g.get(), "开战倒计时：", 24, "yellow3", ui::_MW, 220, 1);
    caption->name = "txtCountLabel";
    auto count = label(g.get(), "", 24, "yellow3", ui::_MW, 220, 0);
    count->name = "txtCount";
    const double now = model_->now();
    // Fixed at build time, because battleDayEnded must know whether the view was opened before the
    // fight, which the clock can no longer tell by then.
    const bool builtBefore = now < model_->d.openFightTime;
    // Read once, so the deadline does not move on if midnight passes while the view is open.
    // Without timelib it is 0, which the first tick takes as already over.
    const double dayEnd = c_.timelib ? c_.timelib->get24Sec() : 0;
    std::weak_ptr<engine::Text> wc = caption, wn = count;
    auto ended = scope.wrap([this, wc, wn, builtBefore, dayEnd] {
        auto cap = wc.lock();
        if (!cap || !common::isExist(cap.get())) return;
        // With the count hidden the caption stands alone, so its anchor moves from its right edge
        // to its middle to centre it.
        cap->setText("盟战已结束");
        cap->anchorX = 0.5;
        if (auto n = wn.lock()) n->isVisible = false;
        battleDayEnded(builtBefore, dayEnd, wc);
    });
    if (builtBefore) {
        gfunc::CountdownOptions co;
        co.txtObj = count;
        // The remaining time in seconds: an opening time of 1000 seen at 940 counts down from 60.
        co.iCountSeconds = model_->d.openFightTime - now;
        co.isCallback = true;
        co.onComplete = ended;
        gfunc::displayCountdown(c_.engine.timers, co);
    } else {
        ended();
    }

    auto bubble = buildingAndBubble(g.get(), kBuilding, kBubbleH, "gDayBubble", [this] { pressBattleDay(); });
    if (auto t = multiText(model_->getOpenFightText(), 22, 320, "yellow3")) {
        bubble->insert(t);
        t->name = "txtDayBubble";
        // Half of the 320 given to multiText, and below it half the text's height, so the text
        // sits around the bubble's origin.
        t->x = -160;
        t->y = -t->height() / 2;
    }
}

// Shows the notice that leads out of the view. A view opened before the fight gets it as soon as
// the count ends; one opened later gets it when dayEnd is reached.
void AllianceFightView::battleDayEnded(bool builtBefore, double dayEnd, std::weak_ptr<engine::Text> label) {
    if (!c_.gUI) return;
    auto closing = scope.wrap([this] {
        playButton();
        if (overlay()) colseFun();
    });
    if (builtBefore) {
        TextOptionOptions o;
        o.texts = {"盟战已结束..."};
        o.showType = 2;
        o.okListener = closing;
        c_.gUI->showTextOption(o);
        return;
    }
    // After the result the view stays until the day is over.
    auto g = battleDay_.lock();
    if (!g) return;
    std::weak_ptr<engine::Text> wl = label;
    // The timer's callback must cancel its own timer, whose record exists only after
    // performWithDelay returns. The shared holder is filled then and read on a tick; the weak
    // pointer inside avoids a cycle through the callback.
    auto handle = std::make_shared<std::weak_ptr<engine::TimerRecord>>();
    *handle = c_.engine.timers.performWithDelay(
        g, kTickMs,
        scope.wrap([this, wl, dayEnd, handle, closing](engine::TimerEvent&) {
            // The label stands for the view here: once it is gone there is nobody to notify, and
            // the timer ends.
            if (!common::isExist(wl.lock().get())) {
                c_.engine.timers.cancel(handle->lock());
                return;
            }
            if (model_->now() < dayEnd) return;
            // Cancelled before the notice is shown, otherwise the next tick would open another
            // one.
            c_.engine.timers.cancel(handle->lock());
            TextOptionOptions o;
            o.texts = {"开战日已结束..."};
            o.showType = 2;
            o.okListener = closing;
            c_.gUI->showTextOption(o);
        }),
        0);
}

void AllianceFightView::pressBattleDay() {
    playButton();
    if (c_.gMusic) c_.gMusic->playBGM("raidFight");
    const auto& d = model_->d;
    // The request is dropped when both sides are short. With a minimum of 5, counts of 3 and 4
    // give the toast, while 3 and 6 go on to the request.
    if (d.myAllianceJoinNum < d.minJoinPerNum && d.enemyAllicaneSendNum < d.minJoinPerNum)
        return toast("联盟参战失败！");
    model_->reqEnterFight(scope.wrap([this](const json&) { startFight(); }));
}

// Runs after the server's answer and reads tFightInfo from the model: a 0 in field 2 opens the
// countdown view, anything else the playback, and a 1 in field 3 makes that playback skip its
// animation.
void AllianceFightView::startFight() {
    engine::Group* parent = overlay();
    if (!parent) return;
    if (loose::intAt(model_->d.tFightInfo, 2) == 0) {
        createCountdownView(parent);
        return;
    }
    const bool skip = loose::intAt(model_->d.tFightInfo, 3) == 1;
    // A black page fades in, the playback is built behind it, and the page fades out again, so the
    // screen is not seen while being assembled.
    auto black = draw::page(view.get(), 1, "rectFightBlack");
    black->alpha = 0;
    black->addEventListener("touch", [](engine::TouchEvent&) { return true; });
    std::weak_ptr<engine::Rect> wb = black;
    engine::TransitionParams in;
    in.set("alpha", 1);
    in.onComplete = scope.wrap([this, wb, skip](engine::DisplayObject&) {
        auto b = wb.lock();
        // Looked up again because the view may have been closed during the fade; the pointer from
        // the start of the method could be stale.
        engine::Group* parent = overlay();
        if (!b || !parent) {
            if (b) b->removeSelf();
            return;
        }
        AllianceFightPlayback* p = createPlaybackScreen(skip, parent);
        // The playback was added after the black page, which has to return to the top to keep
        // covering it.
        b->toFront();
        engine::TransitionParams out;
        out.set("alpha", 0);
        // A skipped fight is played straight away under the black page. An animated one waits
        // until the page is gone, so that its beginning is seen.
        if (skip) {
            out.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
            c_.engine.transitions.to(b, out);
            if (p) p->doPlay(1);
            return;
        }
        std::weak_ptr<AllianceFightPlayback> wp = playback_;
        out.onComplete = [wp](engine::DisplayObject& o) {
            o.removeSelf();
            if (auto p = wp.lock(); p && p->screen()) p->doPlay(1);
        };
        c_.engine.transitions.to(b, out);
    });
    c_.engine.transitions.to(black, in);
}

// Builds the countdown over the given parent. When the count completes the caption changes, but no
// battle is started from here.
engine::Group* AllianceFightView::createCountdownView(engine::Group* parent) {
    if (!parent) return nullptr;
    auto dim = ui::newMaskLayer(parent, 0.7);
    dim->name = "maskCountdown";
    // The dimming layer is a sibling of the group, not its child, so it is remembered separately
    // and the close button has to remove both.
    countdownDim_ = dim;
    auto g = ui::newGroup(parent);
    g->name = "gCountdown";
    countdown_ = g;
    draw::picture(g.get(), kCountdownBackground, ui::_MW, ui::_MH, "imgBackground");
    ui::newMaskLayer(g.get(), 0.7)->name = "maskCountdownBackground";
    topOfView(g.get(), kCountdownBackground);

    guiparts::nine(g.get(), kInfoPanel, 471, 60, 20, ui::_MW, 180, guiparts::sizes(c_));
    auto caption = label(g.get(), "开战倒计时：", 24, "yellow3", ui::_MW, 180, 1);
    caption->name = "txtCountLabel";
    auto count = label(g.get(), "", 24, "yellow3", ui::_MW, 180, 0);
    count->name = "txtCount";
    const double left = model_->d.openFightTime - model_->now();
    if (left > 0) {
        std::weak_ptr<engine::Text> wc = caption, wn = count;
        gfunc::CountdownOptions co;
        co.txtObj = count;
        co.iCountSeconds = left;
        co.isCallback = true;
        co.onComplete = scope.wrap([wc, wn] {
            auto cap = wc.lock();
            if (!cap || !common::isExist(cap.get())) return;
            cap->setText("盟战进行中...");
            cap->anchorX = 0.5;
            if (auto n = wn.lock()) n->isVisible = false;
        });
        gfunc::displayCountdown(c_.engine.timers, co);
    } else {
        count->setText("00:00:00");
    }
    if (auto banner = createLineUpBanner()) {
        g->insert(banner);
        banner->name = "gLineUpBanner";
    }
    guiparts::imageButton(g.get(), kClose, kClose, ui::_W - 50, 60, "btnCountdownClose", scope.wrap([this] {
                              playButton();
                              if (c_.gMusic) c_.gMusic->playBGM("raid");
                              if (auto v = countdown_.lock()) v->removeSelf();
                              if (auto d = countdownDim_.lock()) d->removeSelf();
                          }));
    return g.get();
}

}  // namespace client
