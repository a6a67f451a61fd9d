// The boss event's main page: the event's art, name, rules, dates and daily hours, the phase
// caption with its countdown, and the ways into the fight, the shop, the exchange and the
// rank rewards.
#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_bars.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/active/common/activeTime.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/scene/active/bossEvents/multiActiveView_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Builds the event's main page from its time config and wires the ways out of it: shop, fight,
// exchange, rank rewards and home. The model is asked for the phase once, while the page is built.
// A running event shows the enter button, an ended one a red notice, and any other phase a
// countdown that the page runs by itself, swapping the caption for the enter button at the end.
constexpr double kCaptionY = ui::_MH + 200, kNameY = 1000, kPlainWidth = 650;
constexpr double kButtonY = ui::_H - 170, kDateY = ui::_H - 75, kHoursY = ui::_H - 40;

}  // namespace

engine::GroupPtr MultiActiveView::createMainView(int64_t activeID) {
    if (!view) return nullptr;
    const json row = model_->getMultiActiveTimeConfig(activeID);
    auto g = ui::newGroup(view.get());
    g->name = "mainView";
    multiActive::artImage(c_, g.get(), folder_ + "bg1.jpg", "imgBg", ui::_MW, ui::_MH, ui::_W, ui::_H);
    // Anchored at its top edge, so y 0 lines it up with the top of the screen.
    if (auto header = draw::picture(g.get(), "assets/image/bg/bg125.png", ui::_MW, 0, "imgHeader")) header->anchorY = 0;

    // The shop entry, breathing.
    auto shop = multiActive::artImage(c_, g.get(), folder_ + "btn1.png", "btnShop", 90, 160);
    if (c_.animations) c_.animations->breathingScale(shop, {1, 0.95, 800});
    c_.gFunc->setTap(shop, scope.wrap([this, activeID] {
        playButton();
        PropShopOptions o;
        o.activeID = activeID;
        createPropShopView(o);
    }));

    // The enter button, hidden until the day's fight has begun.
    ui::ButtonOptions bo;
    // The pictures are made without a parent because they are handed to the button, which places
    // them itself.
    bo.defaultImage = multiActive::artImage(c_, nullptr, folder_ + "btn2.png", "imgDefault", 0, 0);
    bo.overImage = multiActive::artImage(c_, nullptr, folder_ + "btn2_over.png", "imgOver", 0, 0);
    bo.parent = g.get();
    bo.x = ui::_MW;
    bo.y = ui::_MH;
    bo.onRelease = scope.wrap([this, activeID](engine::TouchEvent&) {
        playButton();
        // The null result is ignored, as the fight page appears only on the server's reply. No
        // shopPropID is passed, so the slot opens on the prop that propIndex offers.
        activeView({{"activeID", activeID}});
    });
    auto enter = ui::newButton(bo);
    if (enter) {
        enter->name = "btnEnter";
        // Shown again from two places: at once below when the event is running, or by the timer
        // when the countdown ends.
        enter->isVisible = false;
        if (c_.animations) c_.animations->breathingScale(enter, {1, 0.8, 800});
    }
    std::weak_ptr<engine::DisplayObject> weakEnter = enter;

    // The phase caption, decided once here.
    auto plate = draw::picture(g.get(), "assets/image/bg/bg140.png", ui::_MW, kCaptionY, "imgCaption");
    const auto [status, seconds] = model_->getTimeStatus(activeID);
    // Written as a countdown for the waiting phase; the branches below hide it or replace its text
    // in the other two.
    auto caption = guiparts::text(g.get(), "活动开始倒计时：" + Timelib::format(seconds), 24, "green");
    caption->name = "txtCountdown";
    caption->x = ui::_MW;
    caption->y = kCaptionY;
    if (status == MultiActiveViewModel::kRunning) {
        plate->isVisible = caption->isVisible = false;
        if (enter) enter->isVisible = true;
    } else if (status == MultiActiveViewModel::kOver) {
        caption->setText("活动已结束");
        draw::colour(*caption, "red");
    } else {
        // The page counts its own seconds; the timer ends with the caption.
        auto left = std::make_shared<double>(seconds);
        std::weak_ptr<engine::Text> weakCaption = caption;
        std::weak_ptr<engine::DisplayObject> weakPlate = plate;
        // The callback has to cancel its own timer, but the handle exists only once
        // performWithDelay has returned, hence the shared slot that is filled by the assignment.
        auto timer = std::make_shared<engine::TimerHandle>();
        *timer = c_.engine.timers.performWithDelay(
            caption, kTickMs,
            [this, left, weakCaption, weakPlate, weakEnter, timer](engine::TimerEvent&) {
                auto t = weakCaption.lock();
                // A missing caption means the page has gone, so the timer stops itself.
                if (!t || !common::isExist(t.get())) {
                    c_.engine.timers.cancel(*timer);
                    return;
                }
                *left -= 1;
                // Starting from 3, the ticks show 2 and 1, and the third brings the enter button
                // instead of a 0. A start at 0 or below ends on the first tick.
                if (*left > 0) {
                    t->setText("活动开始倒计时：" + Timelib::format(*left));
                    return;
                }
                // The model is not asked for the phase again here; the swap rests on the page's
                // own count alone.
                c_.engine.timers.cancel(*timer);
                t->isVisible = false;
                if (auto p = weakPlate.lock()) p->isVisible = false;
                if (auto e = weakEnter.lock()) e->isVisible = true;
            },
            0);
    }

    // The exchange and the rank rewards, reachable in every phase.
    auto button = [&](const char* text, const char* name, double x, std::function<void()> fn) {
        CommonButtonOptions o;
        o.text = text;
        o.width = 160;
        o.onRelease = scope.wrap([fn = std::move(fn)](engine::TouchEvent&) { fn(); });
        if (auto b = c_.gUI->createCommonButton(o)) {
            draw::placeButton(b, name, x, kButtonY);
            g->insert(b);
        }
    };
    button("积分兑换", "btnExchange", ui::_W - 280, [this, activeID] {
        playButton();
        createExchangeView(activeID);
    });
    button("排名奖励", "btnRankAward", ui::_W - 100, [this, activeID] {
        playButton();
        // The player's own info is fetched first and the view is created in the reply, so nothing
        // opens until it arrives.
        model_->reqMyInfo({{"activityID", activeID}}, scope.wrap([this, activeID] { createRankAwardView(activeID); }));
    });

    // The event's name and rules.
    auto name = guiparts::text(g.get(), loose::str(row, "name"), 30);
    name->name = "txtName";
    name->x = ui::_MW;
    name->y = kNameY;
    auto plain = guiparts::text(g.get(), loose::str(row, "plain"), 24, nullptr, kPlainWidth);
    plain->name = "txtPlain";
    // Anchored at its top edge so that rules wrapped over several lines grow downwards from 1030
    // and not up into the name.
    plain->anchorY = 0;
    plain->x = ui::_MW;
    plain->y = kNameY + 30;

    // Dates and daily hours along the bottom.
    auto date = [this, &row](const char* field) {
        const auto t = ActiveTime::timeOf(row, field);
        return t && c_.timelib ? c_.timelib->formatDate(*t) : std::string();
    };
    auto line = [&](const std::string& s, const char* name, double y) {
        auto t = guiparts::text(g.get(), s, 22);
        t->name = name;
        // Anchored on the left, so both lines start at x 30 whatever their length.
        t->anchorX = 0;
        t->x = 30;
        t->y = y;
    };
    line("活动日期：" + date("aStart") + " - " + date("aEnd"), "txtDate", kDateY);
    // The hours are printed as the config holds them, without any time conversion: 10 and 22 give
    // "10点 - 22点".
    line("活动时间：" + loose::str(row, "pStart") + "点 - " + loose::str(row, "pEnd") + "点", "txtHours", kHoursY);

    auto close = draw::picture(g.get(), "assets/image/button/btn67.png", ui::_W - 50, 50, "btnClose");
    c_.gFunc->setTap(close, scope.wrap([this] {
        playButton();
        c_.gUI->bars.homeORmap();
    }));
    return g;
}

}  // namespace client
