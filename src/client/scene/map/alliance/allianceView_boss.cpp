// The alliance boss list: one row per boss the alliance's level lists, with its state,
// blood and the countdown to the fight window's close, the row timers that reload the
// list at the close and after midnight, and the dialog that opens a boss.
#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView_boss.hpp"
#include "client/scene/map/common/imageId.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;
using namespace bossraid;

namespace {

constexpr double kListW = 700, kListH = 1100, kRowsW = 630, kRowsH = 870, kRowH = 340;
constexpr double kOpenW = 700, kOpenH = 500;
constexpr double kButtonW = 150, kButtonH = 60;
constexpr double kStateY = 245;  // the countdown or the end of the boss, under the bar
constexpr const char* kButtonLabel = "e9fbff";

// The box of the dialog in its panel; its close button runs close. Null when it cannot be built.
CommonBoxPtr dialogBox(Context& c, const draw::MaskedPanel& m, double w, double h, const char* title,
                       std::function<void()> close) {
    // Without a box the caller's masked panel stays, but it has no title or close button.
    auto box = c.gUI->boxes.createCommonBox(w, h);
    if (!box) return nullptr;
    m.panel->insert(box);
    box->x = box->y = 0;
    // The panel's origin is its middle, so -h / 2 is the top edge: a height of 1100 puts the title
    // at -510.
    draw::picture(m.panel.get(), title, 0, -h / 2 + 40, "imgTitle");
    if (auto* btn = dynamic_cast<ui::Button*>(box->btnClose()))
        btn->_onRelease = [close](engine::TouchEvent&) {
            if (close) close();
        };
    return box;
}

// Texts side by side from x, each anchored at its left edge; the x after the last.
double runs(engine::Group* parent, double x, double y, double size,
            std::initializer_list<std::pair<std::string, const char*>> parts) {
    for (const auto& [s, colour] : parts) {
        auto t = screenParts::text(parent, s, size, x, y, colour, 0);
        // The next text starts where this one ends, so the line fits whatever the widths of names
        // and numbers turn out to be.
        x += t->width();
    }
    return x;
}

}  // namespace

namespace bossraid {

// Looks for an exact match and gives null for an unknown level, whereas getBossConfigByBossLV
// falls back to the last row. Rows are drawn from this one, so a missing boss doesn't borrow
// another's data.
const json& config(Context& c, int64_t bossLV) {
    static const json kNone;
    for (const json& r : loose::list(c.serverData->table("allianceBoss")))
        if (loose::integer(loose::get(r, "bossLV")) == bossLV) return r;
    return kNone;
}

std::optional<int64_t> imageNumber(const json& config) { return imageId(loose::get(config, "imageID")); }

std::string percentText(double percent) { return numText(percent) + "%"; }

}  // namespace bossraid

double AllianceView::bossPercent(double blood, double maxBlood) {
    // Written as negations so that a NaN fails them as well; a missing maximum gives 0 instead of
    // a division by zero. More blood than the maximum, such as 6000 of 5000, is cut from 120 to
    // 100 below.
    if (!(maxBlood > 0) || !(blood > 0) || !std::isfinite(blood)) return 0;
    // Rounded to a millionth first, so that 1234 / 5000 reads 24.68 and not 24.67.
    const double share = std::round(blood / maxBlood * 100 * 1e6) / 1e6;
    return std::clamp(numlib::numPointTwo(share), 0.0, 100.0);
}

// Creates the state on first use. bossList and bossFight look without creating it, so asking
// whether a dialog is up has no side effect.
AllianceView::BossRaid& AllianceView::bossRaid() {
    if (!boss_) boss_ = std::make_shared<BossRaid>();
    return *boss_;
}

engine::Group* AllianceView::bossList() const { return boss_ ? alive<engine::Group>(boss_->list) : nullptr; }

engine::Group* AllianceView::bossFight() const { return boss_ ? alive<engine::Group>(boss_->fight) : nullptr; }

void AllianceView::bossListView() {
    if (!content_) return;
    BossRaid& b = bossRaid();
    // A list that is still up goes first, so two of them never lie over each other.
    if (auto old = b.list.lock()) old->removeSelf();
    auto m = draw::maskedPanel(content_.get(), 0.7, "bossListView", "panel");
    b.list = m.group;
    // Weak, because the close handler belongs to a button inside this very popup; strong pointers
    // would make the popup keep itself alive.
    std::weak_ptr<engine::DisplayObject> panel = m.panel, popup = m.group;
    dialogBox(c_, m, kListW, kListH, "assets/image/scene/alliance/title/title13.png", scope.wrap([this, panel, popup] {
        screenParts::playButton(c_);
        // The screen behind is brought up to date before the popup closes over it.
        refresh();
        guiparts::closePopup(c_.animations.get(), panel, popup);
    }));
    auto top = screenParts::text(m.panel.get(), "胜利条件：副本开启当天23:30前击杀Boss", 24, 0, -kListH / 2 + 95,
                                 "lightWhite", 0.5);
    top->name = "txtWinRule";
    auto bottom = screenParts::text(m.panel.get(), "提升联盟等级，将解锁更多副本！", 24, 0, kListH / 2 - 50,
                                    "lightWhite", 0.5);
    bottom->name = "txtUnlockHint";
    if (c_.animations) c_.animations->popIn(m.panel);
    // The dialog is shown empty and gets its rows when the reply arrives. b.list must be set by
    // now, as refreshBoss returns without it.
    refreshBoss();
}

void AllianceView::refreshBoss() {
    BossRaid& b = bossRaid();
    if (!alive(b.list)) return;
    // The old rows go before the request is sent, so no outdated button can be pressed while
    // waiting.
    if (auto rows = b.rows.lock()) rows->removeSelf();
    b.rows.reset();
    b.time.reset();
    model_->reqRaid(scope.wrap([this] {
        BossRaid& br = bossRaid();
        auto* dlg = alive<engine::Group>(br.list);
        auto* panel = dlg ? dynamic_cast<engine::Group*>(screenParts::child(*dlg, "panel")) : nullptr;
        // The dialog may have been closed during the wait; the reply has updated the model, but
        // there is nothing left to draw into.
        if (!panel) return;
        // Rows are removed a second time because two reloads can overlap, and the earlier reply
        // may have built some in the meantime.
        if (auto rows = br.rows.lock()) rows->removeSelf();
        const json& list = model_->d.bossList;
        const int64_t lv = model_->d.allianceInfo.lv;
        // Counts the bosses the alliance's level has reached and then draws rows 1 to n. With
        // opening levels 1, 3 and 5 at level 3, n is 2. This relies on the bosses being listed by
        // rising opening level.
        int n = 0;
        for (const json& row : loose::list(list))
            if (loose::integer(loose::get(config(c_, loose::intAt(row, 1)), "openLV")) <= lv) ++n;
        auto built = std::make_shared<std::vector<std::weak_ptr<engine::DisplayObject>>>();
        RowViewOptions ro;
        ro.width = kRowsW;
        ro.height = kRowsH;
        ro.rowHeight = kRowH;
        ro.rowNum = n;
        ro.createItemFunc = scope.wrap([this, built](RowGroup& row) {
            // Weak pointers, so that the callback doesn't hold the rows. They are collected in
            // building order: entry i is taken to be boss i + 1 in the search below.
            built->push_back(row.shared_from_this());
            drawBossRow(row, row.index);
        });
        auto rv = c_.gUI->boxes.createRowView(ro);
        if (!rv) return;
        rv->name = "bossRows";
        panel->insert(rv);
        rv->x = 0;
        rv->y = 10;
        br.rows = rv;
        // The first open boss in sight.
        for (size_t i = 0; i < built->size(); ++i) {
            // loose::at counts from 1 and the vector from 0, hence i + 1.
            if (state(loose::at(list, i + 1)) != kOpen) continue;
            GFunc::ScrollToItemOptions so;
            so.view = rv->scroll;
            so.item = (*built)[i].lock();
            so.time = 500;
            if (so.view && so.item) c_.gFunc->scrollToItem(so);
            break;
        }
    }));
}

// Can be run again on the same row, which openBossDialog does after opening a boss. The index is
// both the row's place and the bossLV.
void AllianceView::drawBossRow(engine::Group& row, int64_t index) {
    // The timer of an earlier drawing has to go first, or the old and the new one would both tick
    // on this row.
    c_.engine.timers.forget(&row);
    common::cleanGroups(&row, 0);
    const json& boss = loose::at(model_->d.bossList, static_cast<size_t>(index));
    const json& cfg = config(c_, index);
    const int64_t st = state(boss);
    // Across, the row's origin is its middle, so this is -315; downwards, y runs from 0 at the top
    // to kRowH.
    const double left = -kRowsW / 2;

    // The highlight of an open boss.
    auto frame = guiparts::nine(&row, "assets/image/image9/image104.png", kRowsW, kRowH - 10, 20, 0, kRowH / 2, guiparts::sizes(c_));
    if (frame) {
        frame->name = "imgHighlight";
        frame->isVisible = st == kOpen;
        if (st == kOpen && c_.animations) c_.animations->breathingAlpha(frame, {1, 0.3, 800});
    }

    auto figure = ui::newGroup(&row);
    figure->name = "gBossFigure";
    figure->x = left + 130;
    figure->y = kRowH / 2;
    if (c_.particleDesigner) {
        if (auto fx = c_.particleDesigner->newEmitter("assets/particle/11_1.json")) {
            fx->name = "fxBoss";
            fx->y = 100;
            fx->isVisible = st == kOpen;
            figure->insert(fx);
        }
    }
    std::shared_ptr<engine::Image> picture;
    // Without an image number in the config the figure stays without a picture, and the rest of
    // the row is drawn as usual.
    if (const auto id = imageNumber(cfg))
        picture = draw::picture(figure.get(), "assets/image/scene/alliance/role/boss" + std::to_string(*id) + ".png", 0,
                                0, "imgBoss");

    const double tx = left + 260;
    auto name = screenParts::text(&row, loose::str(cfg, "bossName"), 30, tx, 50, "orange");
    name->name = "txtBossName";
    auto prize = ui::newGroup(&row);
    prize->name = "gPrize";
    // vx is the end of the label, and both reward lines start there, so the second stands right
    // under the first.
    const double vx = runs(prize.get(), tx, 100, 24, {{"胜利奖励：", "deepYellow"}});
    runs(prize.get(), vx, 100, 24, {{"总贡献+" + numText(loose::num(cfg, "contribution", 0)), "green"}});
    runs(prize.get(), vx, 140, 24, {{"联盟经验+" + numText(loose::num(cfg, "exp", 0)), "green"}});

    // The blood bar.
    const double percent = bossPercent(blood(boss), loose::num(cfg, "maxBlood", 0));
    const double barX = tx + 170, barY = 200;
    draw::picture(&row, "assets/image/progress/progress9_bg.png", barX, barY, "imgBarBg");
    if (auto bar = draw::picture(&row, "assets/image/progress/progress9.png", barX, barY, "imgBar")) {
        if (auto proxy = c_.gUI->pakProgress(bar)) proxy->setValue(percent);
    }
    auto pct = screenParts::text(&row, percentText(percent), 22, barX, barY, "white", 0.5);
    pct->name = "txtPercent";

    static const char* kLabels[] = {"开启副本", "进入副本", "查看战报", "查看战报"};
    // Keeps the index inside the four labels, whose order must follow the state constants from
    // kClosed to kEscaped. A state beyond the last one is shown as escaped.
    const int64_t shown = std::clamp<int64_t>(st, kClosed, kEscaped);
    CommonButtonOptions bo;
    bo.text = kLabels[shown];
    bo.btnType = shown == kOpen ? 13 : 36;
    bo.width = kButtonW;
    bo.height = kButtonH;
    bo.colorHex = kButtonLabel;
    bo.parent = &row;
    // The handler keeps the state the row was drawn with, so a change of state takes effect on the
    // button through redrawing the row.
    bo.onRelease = scope.wrap([this, index, shown](engine::TouchEvent&) {
        screenParts::playButton(c_);
        if (shown == kClosed)
            openBossDialog(index);
        else
            enterBoss(index);
    });
    if (auto btn = c_.gUI->createCommonButton(bo)) {
        btn->name = "btnBoss";
        btn->x = kRowsW / 2 - 100;
        btn->y = 295;
    }

    if (shown == kOpen) {
        const double x = runs(&row, tx, kStateY, 22, {{"结束倒计时：", "gray"}});
        // Time to the close, not to midnight: the seconds left in the day less the stretch before
        // midnight when fighting is over. bossRowTimer repeats this sum at each tick.
        const double close = c_.timelib->get24Sec() - c_.timelib->getCurTime() - kFightCloseBeforeMidnight;
        auto time = screenParts::text(&row, Timelib::format(close), 22, x, kStateY, "gray", 0);
        time->name = "txtTime";
        bossRaid().time = time;
    } else if (shown == kKilled || shown == kEscaped) {
        // A killed boss hides its percentage and goes grey, while an escaped one keeps showing
        // what blood it had left.
        pct->isVisible = shown != kKilled;
        if (shown == kKilled) {
            GUIBoxes::fillGrey(figure.get());
            GUIBoxes::fillGrey(name.get());
            GUIBoxes::fillGrey(prize.get());
        }
        auto over = screenParts::text(&row, shown == kKilled ? "BOSS已击杀" : "BOSS已逃跑", 26, tx, kStateY, "red", 0);
        over->name = "txtOver";
    }
    // A closed boss has no countdown and needs no timer. The others get one, so that the list
    // reloads when their time is up.
    if (shown != kClosed) bossRowTimer(row, shown);
}

// Each tick writes the close countdown and reloads the list once the row's limit is
// passed: the close for an open boss, midnight for one that is over. An open row built
// after the close waits for midnight, so a boss still reported open is asked for once.
void AllianceView::bossRowTimer(engine::Group& row, int64_t st) {
    // Read once and kept for the reload test. Read anew after midnight, it could already be the
    // next day's, and the limit would never be passed.
    const double midnight = c_.timelib->get24Sec();
    const double now = c_.timelib->getCurTime();
    // An open boss with at least kFightCloseBeforeMidnight seconds left gets that as its limit and
    // reloads just after the close. In other cases the limit is 0, which is passed only once
    // midnight itself lies behind.
    const double limit = st == kOpen && midnight - now >= kFightCloseBeforeMidnight ? kFightCloseBeforeMidnight : 0;
    auto owner = row.shared_from_this();
    std::weak_ptr<engine::DisplayObject> weakRow = owner;
    // The callback needs its own timer to cancel it, but the timer exists only after the call
    // returns. This shared slot is filled then, and holds it weakly so that the callback doesn't
    // own the timer.
    auto handle = std::make_shared<std::weak_ptr<engine::TimerRecord>>();
    *handle = c_.engine.timers.performWithDelay(
        owner, kTickMs,
        scope.wrap([this, weakRow, midnight, limit, handle](engine::TimerEvent&) {
            // Rows are thrown away by reloads and by closing the dialog; a timer that finds its
            // row gone ends itself.
            if (!alive(weakRow)) {
                c_.engine.timers.cancel(handle->lock());
                return;
            }
            const double t = c_.timelib->getCurTime();
            if (auto* text = alive<engine::Text>(bossRaid().time))
                text->setText(Timelib::format(c_.timelib->get24Sec() - t - kFightCloseBeforeMidnight));
            if (midnight - t < limit) {
                // Cancelled before the reload, since the condition stays true and would otherwise
                // send a request at each tick until the row is gone.
                c_.engine.timers.cancel(handle->lock());
                refreshBoss();
            }
        }),
        0);
}

void AllianceView::enterBoss(int64_t index) {
    const std::vector<int64_t> free = model_->getNotCombat();
    // Starts with the first servant that can still fight; 0 stands for none left, and the fight
    // view opens all the same.
    bossFightView(free.empty() ? 0 : free.front(), index);
    auto dlg = bossRaid().list.lock();
    if (!dlg) return;
    // The rows are dropped shortly after the fight view has opened, not at once. The dialog itself
    // stays, so refreshBoss can fill it again later. It also owns this timer.
    c_.engine.timers.performWithDelay(dlg, 100, scope.wrap([this](engine::TimerEvent&) {
        if (auto rows = bossRaid().rows.lock()) rows->removeSelf();
        bossRaid().rows.reset();
    }));
}

void AllianceView::openBossDialog(int64_t index) {
    // Outside the opening hours checkCanOpenBoss shows the toast, and no dialog appears.
    if (!content_ || !model_->checkCanOpenBoss()) return;
    const json cfg = config(c_, index);
    auto m = draw::maskedPanel(content_.get(), 0.7, "bossOpenView", "panel");
    std::weak_ptr<engine::DisplayObject> panel = m.panel, popup = m.group;
    dialogBox(c_, m, kOpenW, kOpenH, "assets/image/scene/alliance/title/title14.png", [this, panel, popup] {
        screenParts::playButton(c_);
        guiparts::closePopup(c_.animations.get(), panel, popup);
    });
    auto head = ui::newGroup(m.panel.get());
    head->name = "gOpenHead";
    const double w = runs(head.get(), 0, -kOpenH / 2 + 110, 26,
                          {{"开启副本：", "lightWhite"}, {loose::str(cfg, "bossName"), "deepYellow"}});
    // The line was laid out from 0, so w is its full width and half of it to the left centres it:
    // 200 wide gives -100.
    head->x = -w / 2;

    const auto& user = c_.userModel->data;
    struct Option {
        int type;
        const char *icon, *title, *cost, *held;
        double price, holding;
        const char* right;
        const char* refused;
    };
    const Option options[] = {
        {AllianceViewModel::kOpenByWealth, "assets/image/props/res/14.png", "联盟财富开启", "所需财富：", "当前财富：",
         loose::num(cfg, "wealth", 0), user.alliance.wealth, "isOpenBossWealth", "仅盟主、副盟主可用财富开启"},
        {AllianceViewModel::kOpenByGold, "assets/image/props/res/4.png", "元宝开启", "所需元宝：", "当前元宝：",
         loose::num(cfg, "gold", 0), user.gold, "isOpenBossGold", "仅盟主、副盟主及精英可元宝开启"},
    };
    // The wealth option is at -40 and the gold option 150 further down, at 110.
    double y = -40;
    for (const Option& o : options) {
        auto g = ui::newGroup(m.panel.get());
        g->name = "gOption" + std::to_string(o.type);
        g->y = y;
        y += 150;
        draw::picture(g.get(), o.icon, -kOpenW / 2 + 100, 0, "imgIcon");
        screenParts::text(g.get(), o.title, 26, -kOpenW / 2 + 170, -40, "orange");
        runs(g.get(), -kOpenW / 2 + 170, 0, 22, {{o.cost, "lightWhite"}, {numText(o.price), "green"}});
        runs(g.get(), -kOpenW / 2 + 170, 36, 22, {{o.held, "lightWhite"}, {numText(o.holding), "green"}});
        CommonButtonOptions bo;
        bo.text = "选择";
        bo.btnType = 36;
        bo.width = kButtonW;
        bo.height = kButtonH;
        bo.colorHex = kButtonLabel;
        bo.parent = g.get();
        const int type = o.type;
        // Copies, because the options array is local to this method and the button is pressed long
        // after it has returned.
        const std::string right = o.right, refused = o.refused;
        bo.onRelease = scope.wrap([this, index, type, right, refused, popup](engine::TouchEvent&) {
            screenParts::playButton(c_);
            // Rights are checked at the press, so both options are always shown. A refusal leaves
            // the dialog open for the other choice.
            if (!model_->hasRight(right)) {
                c_.gUI->toast(refused);
                return;
            }
            // Hours and price are checked inside reqOpenRaid, which shows its own toast and
            // doesn't call back when it refuses; the dialog then stays open.
            model_->reqOpenRaid(index, type, scope.wrap([this, index, popup](const json&) {
                if (auto p = popup.lock()) p->removeSelf();
                // This row alone, now open.
                if (auto* rv = alive<RowView>(bossRaid().rows); rv && rv->scroll) {
                    for (const auto& child : rv->scroll->content().children()) {
                        auto* row = dynamic_cast<RowGroup*>(child.get());
                        // The model has marked the boss open before this callback runs, so drawing
                        // the row again is enough to show the new button, countdown and timer. The
                        // other rows and the scroll position stay as they are.
                        if (row && row->index == index) drawBossRow(*row, index);
                    }
                }
                refresh();
            }));
        });
        if (auto btn = c_.gUI->createCommonButton(bo)) {
            btn->name = "btnChoose";
            btn->x = kOpenW / 2 - 120;
            btn->y = 0;
        }
    }
    if (c_.animations) c_.animations->popIn(m.panel);
}

}  // namespace client
