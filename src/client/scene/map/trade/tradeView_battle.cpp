// The trade battle show: coins rain into the two pans of a balance scale, the beam rocks
// and settles towards the winner while the silver counters run; then the result popup,
// which also reports a one-key run. Every delayed step first checks that the show exists.
#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/trade/tradeView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;
using tradeview::alive;
using Model = TradeViewModel;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kShowBg = "assets/image/scene/trade/bg/bg2.jpg";
constexpr const char* kShowTitle = "assets/image/scene/trade/title/title2.png";
constexpr const char* kVs = "assets/image/scene/trade/other/vs.png";
constexpr const char* kSideBox = "assets/image/scene/trade/box/box3.png";
constexpr const char* kStand = "assets/image/scene/trade/scale/stand.png";
constexpr const char* kBeam = "assets/image/scene/trade/scale/beam.png";
constexpr const char* kPanLeft = "assets/image/scene/trade/scale/pan1.png";
constexpr const char* kPanRight = "assets/image/scene/trade/scale/pan2.png";
constexpr const char* kCoin = "assets/image/res/2.png";
constexpr const char* kResultPanel = "assets/image/scene/trade/box/box6.png";
constexpr double kBoxY = 330, kLeftBoxX = 150, kRightBoxX = 600;
constexpr double kPanY = 1014, kLeftPanX = 165, kRightPanX = 585;
// kMaxIconArea caps the icon area of the result popup; kLockedArea is the tallest content that
// does not scroll. At 130 per row, two rows (260) stand still, three (390) fit but can be dragged,
// and four (520) are cut to 500 and must be scrolled.
constexpr double kResultW = 640, kIconSpan = 130, kShortGap = 15, kMaxIconArea = 500, kLockedArea = 300;

double rad(double deg) { return deg * kPi / 180; }

}  // namespace

// Builds the whole show at once and leaves the rest to callbacks: the first loud coin to land
// starts rock(), its last tip runs finalStep, and moveScales() with end set opens the result
// popup. Closing that popup removes the show and runs onComplete. If a show is already up, the
// call returns at once and the new onComplete is dropped.
void TradeView::showBattle(const json& reply, const json& cityRow, double silverBefore,
                           std::function<void()> onComplete) {
    if (battleShow()) return;
    showReply_ = reply;
    showCity_ = cityRow;
    showDone_ = std::move(onComplete);
    const bool won = model_->d.isWin == 1;
    const double cityMoney = loose::num(cityRow, "money", 0);
    // The status decides both how long the counters run and which coin pattern falls, so it must
    // be set before either is built.
    showStatus_ = Model::getAnimationsStatus(won, silverBefore, cityMoney);

    auto show = engine::newGroup(view.get());
    show->name = "gBattleShow";
    show_ = show;
    auto mask = fightdraw::inputMask(show.get(), 0.7, "maskShow");
    // coin() and moveScales() take the mask as their sign of life: it is a child of the show, so
    // once the show is removed their pending callbacks do nothing.
    showBg_ = mask;
    auto bg = engine::newImage(show.get(), kShowBg, engine::BaseDir::Resource, ui::_W, ui::_H);
    bg->name = "imgShowBg";
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    draw::picture(show.get(), kShowTitle, ui::_MW, 150, "imgShowTitle");
    draw::picture(show.get(), kVs, ui::_MW, kBoxY, "imgVs");

    struct Side {
        double x;
        std::string name;
        const char* colour;
        double brains, silver;
        const char* counter;
    };
    // Index 0 is the player and index 1 the city; counters, ends and times use the same order,
    // while coin(), pan() and moveScales() number the sides 1 and 2.
    const Side sides[2] = {
        {kLeftBoxX, c_.userModel->data.nickName, "red", c_.userModel->getBrains(), silverBefore, "txtMySilver"},
        {kRightBoxX, loose::str(cityRow, "levelName"), "blue", loose::num(cityRow, "brains", 0), cityMoney,
         "txtCitySilver"},
    };
    std::shared_ptr<engine::Text> counters[2];
    for (int i = 0; i < 2; ++i) {
        const Side& s = sides[i];
        auto box = engine::newGroup(show.get());
        box->name = i == 0 ? "gMyBox" : "gCityBox";
        box->x = s.x;
        box->y = kBoxY;
        draw::frame(box.get(), kSideBox, 240, 170);
        auto name = guiparts::text(box.get(), s.name, 26, s.colour);
        name->name = "txtSideName";
        name->y = -50;
        auto brains = guiparts::text(box.get(), "智力：" + numlib::Y(s.brains), 22);
        brains->name = "txtSideBrains";
        brains->y = -10;
        auto label = guiparts::text(box.get(), "银两：", 22);
        label->name = "txtSideSilverLabel";
        // Label and counter meet at x = 0, so the label stays put while the number changes its
        // width.
        label->anchorX = 1;
        label->x = 0;
        label->y = 30;
        auto counter = guiparts::text(box.get(), numlib::Y(s.silver), 22);
        counter->name = s.counter;
        counter->anchorX = 0;
        counter->x = 0;
        counter->y = 30;
        counters[i] = counter;
    }

    // The scale: each pan in a group of its own, at rest at (0, 0).
    draw::picture(show.get(), kStand, 375, 1027, "imgStand");
    auto beam = engine::newImage(show.get(), kBeam);
    beam->name = "imgBeam";
    beam->anchorX = 58.0 / 119;
    beam->anchorY = 15.0 / 128;
    beam->x = 370;
    beam->y = 777;
    beam_ = beam;
    // The pan picture sits at its scene position inside a group at the origin. moveScales() shifts
    // only the group, and the coins inserted into it ride along.
    for (int side = 1; side <= 2; ++side) {
        auto g = engine::newGroup(show.get());
        g->name = side == 1 ? "gPanLeft" : "gPanRight";
        draw::picture(g.get(), side == 1 ? kPanLeft : kPanRight, side == 1 ? kLeftPanX : kRightPanX, kPanY, "imgPan");
        (side == 1 ? panL_ : panR_) = g;
    }

    // The counters.
    const auto times = Model::counterMs(showStatus_);
    const double ends[2] = {model_->d.myMoney, loose::numAt(loose::get(reply, "pkInfo"), 1)};
    for (int i = 0; i < 2; ++i) {
        if (!c_.animations) break;
        // The callbacks hold the text weakly and skip the write once it is gone. Steps show whole
        // numbers; the completion handler then writes the exact end value in the same format as
        // the starting text.
        std::weak_ptr<engine::Text> weak = counters[i];
        ChangeValueOptions o;
        o.fromValue = sides[i].silver;
        o.toValue = ends[i];
        o.time = times[static_cast<size_t>(i)];
        o.onChange = [weak](const ValueEvent& ev) {
            if (auto t = weak.lock()) t->setText(numText(std::floor(ev.value)));
        };
        const double end = ends[i];
        o.onComplete = [weak, end](const ValueEvent&) {
            if (auto t = weak.lock()) t->setText(numlib::Y(end));
        };
        c_.animations->changeValue(counters[i], o);
    }

    // The coins and the beam.
    const std::vector<Model::CoinPlace> places[2] = {model_->coinPlaces(), model_->coinPlaces()};
    const bool clear = showStatus_ == Model::kClearWin || showStatus_ == Model::kClearLoss;
    const int winner = won ? 1 : 2, loser = won ? 2 : 1;
    // The closing move tips towards the winner, harder in a clear result (12 degrees in 300 ms
    // against 10 in 220). The sign follows the side: negative for the left pan, positive for the
    // right.
    auto finalStep = [this, winner, clear] {
        const double a = clear ? 12 : 10;
        moveScales(winner, clear ? 300 : 220, winner == 1 ? -a : a, true, 0, 0, {});
    };
    // A clear result rocks winner, loser, winner, loser and then settles on the winner. Any other
    // starts with the loser, so its six tips end on the winner and finalStep goes further the same
    // way.
    std::function<void()> rocking = clear ? std::function<void()>([this, winner, finalStep] { rock(4, winner, finalStep); })
                                          : std::function<void()>([this, loser, finalStep] { rock(6, loser, finalStep); });
    auto pick = [&places](int side, int n) { return places[side - 1][static_cast<size_t>(n - 1)]; };
    if (clear) {
        for (int n = 1; n <= 9; ++n) {
            // Only coin 1 on the winner's side carries the rocking. With a 90 ms step it fades in
            // at 90, falls from 190 and lands at 690 ms, which is when the scale first moves.
            coin(winner, pick(winner, n), n, 0, 90, n == 1, rocking);
            if (n > 1) coin(loser, pick(loser, n), n, 0, 90, false, {});
        }
        std::weak_ptr<engine::DisplayObject> weakShow = show;
        // The second wave makes the outcome plain: by its end the winner has used places 1 to 30
        // and the loser 2 to 11. It runs after this function has returned, so it copies places
        // instead of using pick, which only refers to them.
        auto wave = [this, weakShow, places, winner, loser](engine::TimerEvent&) {
            if (!alive(weakShow)) return;
            for (int n = 10; n <= 30; ++n) coin(winner, places[winner - 1][static_cast<size_t>(n - 1)], n, 0, 30, false, {});
            for (int n = 10; n <= 11; ++n) coin(loser, places[loser - 1][static_cast<size_t>(n - 1)], n, 0, 30, false, {});
        };
        c_.engine.timers.performWithDelay(show, 1250, wave);
    } else {
        for (int n = 1; n <= 25; ++n) coin(winner, pick(winner, n), n, 0, 100, n == 1, rocking);
        for (int n = 1; n <= 19; ++n) coin(loser, pick(loser, n), n, 0, 100, false, {});
    }
}

// Drops coin n of a side's series, and for odd n a silent second one with it. With start 0 and
// step 90, n = 3 fades in at 270 ms, falls from 370 and lands at 870. If the pan is gone nothing
// is dropped, and a rocking passed in is not started.
void TradeView::coin(int side, const Model::CoinPlace& place, int n, int64_t start, int64_t step, bool startsRocking,
                     std::function<void()> rocking) {
    auto* g = pan(side);
    if (!g) return;
    const Model::Point off = Model::getAdjustPos()[static_cast<size_t>(place.place - 1)];
    const double boxX = side == 1 ? kLeftBoxX : kRightBoxX;
    const double panX = side == 1 ? kLeftPanX : kRightPanX;
    std::weak_ptr<engine::DisplayObject> weakShow = showBg_;
    auto one = [&](double dx, double dy, double below, bool loud) {
        auto c = engine::newImage(g, kCoin);
        c->name = "imgCoin";
        c->xScale = c->yScale = 1.4;
        c->alpha = 0;
        // The start is a position in the show, so the group's current shift is taken off; the
        // second wave is made while the pans are already rocking. The target needs no such
        // correction, as it is fixed within the pan and moves with it.
        c->x = boxX + place.startDx + dx - g->x;
        c->y = kBoxY + 90 + dy - g->y;
        engine::TransitionParams fade;
        fade.delay = start + static_cast<int64_t>(n) * step;
        fade.time = 100;
        fade.set("alpha", 1);
        c_.engine.transitions.to(c, std::move(fade));
        engine::TransitionParams fall;
        fall.delay = start + static_cast<int64_t>(n) * step + 100;
        fall.time = 500;
        fall.set("x", panX + off.x).set("y", kPanY + off.y + below);
        // Only the loud coin plays the sound and may start the rocking, so the companion of coin 1
        // cannot set off a second chain.
        fall.onComplete = [this, weakShow, loud, startsRocking, rocking](engine::DisplayObject&) {
            if (!alive(weakShow) || !loud) return;
            if (c_.gMusic) c_.gMusic->playEffect("goldDrop");
            if (startsRocking && rocking) rocking();
        };
        c_.engine.transitions.to(c, std::move(fall));
    };
    one(0, 0, 100, true);
    // The companion starts and lands 5 higher than the main coin. Its sideways offset applies only
    // to the start, so both end at the same x.
    if (n % 2 == 1) one(model_->draw(-2, 2), -5, 95, false);
}

// Tips the scale count times, changing sides each time. The next call is handed over as the
// completion callback, so a tip starts only when the one before has finished. If moveScales()
// gives up, the chain ends and then is not called.
void TradeView::rock(int count, int firstSide, std::function<void()> then) {
    if (count <= 0) {
        if (then) then();
        return;
    }
    auto next = [this, count, firstSide, then] { rock(count - 1, firstSide == 1 ? 2 : 1, then); };
    if (firstSide == 1)
        moveScales(1, 350, -3, false, -10, 0, next);
    else
        moveScales(2, 350, 3, false, 0, 10, next);
}

// Moves beam and pans to one pose, measured from rest, so repeated tips do not add up. For side 1
// and angle -3, dx = 232 - 214 * cos(3) = 18.3 and dy = -11.5; with the offsets from rock() the
// left pan goes to (8.3, 11.5) and the right to (5.3, -14.5), so the left hangs lower.
void TradeView::moveScales(int side, int64_t time, double angle, bool end, double lOffset, double rOffset,
                           std::function<void()> next) {
    auto* b = beam();
    auto* l = pan(1);
    auto* r = pan(2);
    if (!b || !l || !r) return;
    double dx = 232 - 214 * std::cos(rad(angle));
    if (side == 1) {
        rOffset -= 13;
    } else {
        // Side 2 mirrors dx and takes the angle as positive whatever its sign. Side 1 uses it as
        // given, so its callers must pass a negative one to lower the left pan.
        dx = -dx;
        lOffset += 13;
        angle = std::abs(angle);
    }
    const double dy = 220 * std::sin(rad(angle));
    engine::TransitionParams turn;
    turn.time = time;
    turn.set("rotation", angle);
    c_.engine.transitions.to(b->shared_from_this(), std::move(turn));
    engine::TransitionParams right;
    right.time = time;
    right.set("x", dx + rOffset).set("y", dy - 3);
    c_.engine.transitions.to(r->shared_from_this(), std::move(right));
    engine::TransitionParams left;
    left.time = time;
    left.set("x", dx + lOffset).set("y", -dy);
    std::weak_ptr<engine::DisplayObject> weakShow = showBg_;
    // The three moves last equally long, so the left pan alone reports completion; the same
    // callback on a second move would run the chain twice.
    left.onComplete = [this, weakShow, end, next](engine::DisplayObject&) {
        if (!alive(weakShow)) return;
        if (next) next();
        if (!end) return;
        TradeResultOptions o;
        o.form = model_->d.isWin == 1 ? TradeResultOptions::kWin : TradeResultOptions::kLoss;
        o.levelNum = loose::integer(loose::get(showCity_, "levelNum"));
        o.levelName = loose::str(showCity_, "levelName");
        o.awards = loose::list(loose::at(loose::get(showReply_, "pkInfo"), 2));
        o.onClose = scope.wrap([this] {
            if (auto* s = battleShow()) s->removeSelf();
            show_.reset();
            // The callback is taken out of the member before it runs, with the show already
            // removed, so it can start a new show whose own callback is not wiped here.
            auto done = std::move(showDone_);
            showDone_ = nullptr;
            if (done) done();
        });
        showResult(std::move(o));
    };
    c_.engine.transitions.to(l->shared_from_this(), std::move(left));
}

// ---------------------------------------------------------------- result popup

ui::GroupPtr TradeView::showResult(TradeResultOptions o) {
    auto popup = ui::newGroup(view.get());
    popup->name = "gTradeResult";
    std::weak_ptr<engine::DisplayObject> weakPopup = popup;
    auto onClose = o.onClose;
    auto m = fightdraw::inputMask(popup.get(), 0.6, "maskResult", scope.wrap([this, weakPopup, onClose] {
        // This callback belongs to the popup's own mask, so it holds the popup weakly. A popup
        // already removed ends the call, which keeps onClose from running twice.
        auto p = weakPopup.lock();
        if (!p || p->isDead()) return;
        p->removeSelf();
        if (onClose) onClose();
    }));
    auto panel = ui::newGroup(popup.get());
    panel->name = "gResultPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH - 100;
    const bool loss = o.form == TradeResultOptions::kLoss;
    const char* banner = o.form == TradeResultOptions::kWin    ? "assets/image/tip/tip25.png"
                         : o.form == TradeResultOptions::kLoss ? "assets/image/tip/tip24.png"
                                                               : "assets/image/tip/tip154.png";
    if (c_.gMusic) c_.gMusic->playEffect(loss ? "fight_fail" : "fight_success");

    const json& awards = loose::list(o.awards);
    const size_t n = loss ? 0 : awards.size();
    // Rounds up to rows of four: 5 awards give 2 rows, 260 of content and a panel height of 560. A
    // loss counts as no awards.
    const size_t rows = n == 0 ? 0 : (n + 3) / 4;
    const double content = static_cast<double>(rows) * kIconSpan;
    const double area = std::min(content, kMaxIconArea);
    const double height = loss ? 260 : 300 + area;
    auto bg = guiparts::nine(panel.get(), kResultPanel, kResultW, height, 40, 0, 0, guiparts::sizes(c_));
    if (bg) bg->name = "imgResultBg";
    auto flag = draw::picture(panel.get(), banner, 0, -height / 2, "imgBanner");
    if (loss) {
        guiparts::text(panel.get(), "请官老爷再接再厉哦", 28)->name = "txtLoss";
    } else {
        if (c_.particleDesigner)
            if (auto fx = c_.particleDesigner->newEmitter("assets/particle/3.json")) {
                panel->insert(fx);
                fx->y = flag->y;
            }
        // y walks down the text lines and ends 210 below the panel's top, where the icon area
        // begins. With height = 300 + area this leaves 90 under the icons, so another line needs
        // that 300 raised too.
        double y = -height / 2 + 80;
        auto spent = guiparts::text(panel.get(), "大人消耗 " + numlib::Y(model_->d.useMoney) + " 银两", 26);
        spent->name = "txtSpent";
        spent->y = y;
        y += 45;
        const std::string line = o.form == TradeResultOptions::kWin
                                     ? "成功通商 " + numText(static_cast<double>(o.levelNum)) + "." + o.levelName
                                     : "成功通商" + numText(static_cast<double>(o.advanced)) + "个国家，获得以下奖励";
        auto done = guiparts::text(panel.get(), line, 26);
        done->name = "txtTraded";
        done->y = y;
        y += 45;
        auto score = guiparts::text(panel.get(), "通商分数+" + numText(model_->d.awardScore), 26, "green");
        score->name = "txtScore";
        score->y = y;
        y += 40;
        if (n > 0) {
            engine::ScrollViewOptions so;
            so.parent = panel.get();
            so.width = kResultW - 60;
            so.height = area;
            so.x = 0;
            so.y = y + area / 2;
            so.hideBackground = true;
            so.horizontalScrollDisabled = true;
            so.verticalScrollDisabled = content <= kLockedArea;
            so.scrollHeight = content;
            auto sv = engine::newScrollView(so);
            sv->name = "svResultIcons";
            const double mid = (kResultW - 60) / 2;
            std::vector<IconWithNumPtr> icons;
            for (const json& a : awards) icons.push_back(c_.gUI->icons.createIconWithNum(a));
            double rowWidth = 0;
            if (n < 4)
                for (const auto& ic : icons) rowWidth += (ic ? ic->width() : 0) + kShortGap;
            // Fewer than four icons are centred as a group by their real widths, without the last
            // gap. Three icons 100 wide give rowWidth 345 and x = 125, so their centres are 175,
            // 290 and 405.
            double x = mid - (rowWidth - kShortGap) / 2;
            for (size_t i = 0; i < icons.size(); ++i) {
                auto& icon = icons[i];
                if (!icon) continue;
                icon->name = "resultIcon" + std::to_string(i + 1);
                sv->insert(icon);
                if (n < 4) {
                    icon->x = x + icon->width() / 2;
                    x += icon->width() + kShortGap;
                    icon->y = kIconSpan / 2;
                } else {
                    // From four awards on a fixed grid applies, with columns at 95, 225, 355 and
                    // 485; the fifth award starts the second row at (95, 195). The cell comes from
                    // i, so a missing icon leaves its cell blank.
                    icon->x = mid + (static_cast<double>(i % 4) - 1.5) * kIconSpan;
                    icon->y = kIconSpan / 2 + static_cast<double>(i / 4) * kIconSpan;
                }
            }
        }
    }
    (void)m;
    if (c_.animations) c_.animations->popIn(panel);
    return popup;
}

}  // namespace client
