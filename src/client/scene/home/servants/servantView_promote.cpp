// Promotion to the next rank (the dialog with its needed items, the request, the result
// popup with the stamped badge) and the attribute breakdown of the upper panel.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/servants/servantView.hpp"
#include "client/scene/home/servants/servantView_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using namespace servant_parts;

namespace {

using json = nlohmann::json;

// A row without the key counts as 0, so the callers get a text in any case.
std::string lvText(const json& row, const char* key) { return numText(loose::num(row, key, 0)); }

}  // namespace

// Reads the servant, both rank rows and the held items once and builds the dialog from them;
// nothing in it is updated while it stays open. A press either reports missing items or sends the
// request, whose reply removes the dialog, refreshes the detail view and opens the result popup
// after a delay.
void ServantView::createPromote() {
    ServantModel* s = detailServant();
    engine::Group* d = detail();
    if (!s || !d) return;
    const json cur = s->getHonorConfig();
    const json next = s->getHonorConfig(s->honorID + 1);
    // With no row for the following rank there is nothing to promote to. This test stands before
    // popup so that leaving here puts no empty mask on the screen.
    if (!next.is_object()) return;
    const Popup pop = popup(d, "gPromote", 0.7);
    const auto& g = pop.group;
    const auto& panel = pop.panel;
    const std::string bg = backdropOf(s->servantType);
    if (imageExists(bg)) engine::newImage(panel.get(), bg)->name = "imgBackdrop";
    auto title = engine::newImage(panel.get(), "assets/image/title/title58.png");
    title->y = -400;
    auto body = s->createFullBody();
    body->xScale = body->yScale = 0.9;
    panel->insert(body);
    body->x = -160;
    body->y = -120;
    auto plate = guiparts::nine(panel.get(), "assets/image/image9/image167.png", 240, 56, 20, -160, 90, guiparts::sizes(c_));
    auto name = label(c_, panel.get(), s->getName(), 34, "efd6bb", -160, 90);
    name->name = "txtPromoteName";
    // label anchors its text at the left edge; 0.5 centres the name on x -160, where the plate
    // also stands.
    name->anchorX = 0.5;
    (void)plate;

    struct Line {
        std::string text;
        const char* colour;
    };
    const Line lines[] = {{"当前身份：" + loose::str(cur, "name"), "lightWhite"},
                          {"等级上限：" + lvText(cur, "maxServantLV"), "lightWhite"},
                          {"提拔身份：" + loose::str(next, "name"), "green"},
                          {"等级上限：" + lvText(next, "maxServantLV"), "green"}};
    double y = -250;
    for (const Line& l : lines) {
        label(c_, panel.get(), l.text, 26, l.colour, 40, y)->name = "txtPromoteLine";
        // A line that starts with the level cap closes its pair and gets the wider gap, so the
        // four lines stand at -250, -205, -115 and -70. Changing the wording of those lines in the
        // table above also changes the spacing.
        y += l.text.rfind("等级上限", 0) == 0 ? 90 : 45;
    }
    engine::newImage(panel.get(), "assets/image/other/directionRight.png")->x = 160;

    label(c_, panel.get(), "提拔所需道具", 34, "d5af94", -100, 180)->name = "txtNeedTitle";
    const json& need = loose::list(loose::get(next, "needFormat"));
    const double n = static_cast<double>(need.size());
    bool short_ = false;
    // Centres the row of cells on the panel: three cells stand at -kCellGap, 0 and kCellGap, a
    // single one at 0.
    double x = -kCellGap * (n - 1) / 2;
    for (const json& f : need) {
        auto cell = engine::newGroup(panel.get());
        cell->name = "gNeedCell";
        cell->x = x;
        cell->y = 280;
        x += kCellGap;
        if (auto icon = c_.gUI->icons.createIconWithNum(f)) {
            // The icon's own number is hidden because the held and needed amounts are written
            // below it.
            if (icon->txtNum) icon->txtNum->isVisible = false;
            cell->insert(icon);
        }
        const double held = c_.userModel->getCurNumber(f);
        const double needed = loose::numAt(f, 4);
        // One item that falls short is enough to block the promotion; later cells never clear the
        // flag.
        if (held < needed) short_ = true;
        auto t = label(c_, cell.get(), "(" + numText(held) + "/" + numText(needed) + ")", 24,
                       held < needed ? "ff4d4d" : "6aff83", 0, 75);
        t->name = "txtNeedNum";
        t->anchorX = 0.5;
    }

    // The button closures live inside this group, so they hold it and its panel weakly; strong
    // pointers would keep the popup alive through its own children.
    std::weak_ptr<engine::Group> weak = g;
    std::weak_ptr<engine::DisplayObject> weakPanel = panel;
    // The id is passed on instead of the model pointer, because the reply and the delayed result
    // come later and openResult looks the servant up again.
    const int64_t id = s->servantID;
    // The rows read above end with this call, so the press takes its own copy of the needed items.
    // short_ is copied as well and reflects the amounts held when the dialog was built.
    auto press = [this, short_, id, need = json(need), weak] {
        playButton();
        if (short_) {
            c_.gUI->toast("道具不足！");
            return;
        }
        // The item list goes with the request. The work after it hangs on the reply, and the
        // dialog stays open until that arrives.
        model_->reqPromote(id, need, scope.wrap([this, id, weak] {
            if (auto p = weak.lock()) p->removeSelf();
            refreshServantDetail();
            c_.engine.timers.performWithDelay(view, kResultDelayMs, [this, id](engine::TimerEvent&) { openResult(id); });
        }));
    };
    if (auto btn = textButton(c_, panel.get(), "提拔", 116, 34, "FFF1DF", press)) {
        btn->name = "btnPromote";
        btn->y = 420;
    }
    guiparts::imageButton(panel.get(), guiparts::kCloseButton, guiparts::kCloseButtonOver, 300, -420, "btnClosePromote",
                          [this, weak, weakPanel] {
                              playButton();
                              guiparts::closePopup(c_.animations.get(), weakPanel,
                                                   std::weak_ptr<engine::DisplayObject>(weak.lock()));
                          });
    c_.animations->popIn(panel);
}

// Expects the model to hold the new rank already: honorID is taken as the rank reached and the one
// below it as the old rank. The steps are chained by callbacks: pop-in, a pause, the old badge
// fading, the stamp, and only then does a tap close the popup, which hangs on the view and not on
// the detail group.
void ServantView::openResult(int64_t servantID) {
    ServantModel* s = c_.userModel->servant(servantID);
    if (!s) return;
    const int64_t r = s->honorID;
    const json oldRow = s->getHonorConfig(r - 1);
    const json newRow = s->getHonorConfig(r);
    auto g = ui::newGroup(view.get());
    g->name = "gPromoteResult";
    // The channel is kept so that the closing tap can stop this music; it stays empty when there
    // is no gMusic.
    auto channel = std::make_shared<std::optional<int>>(c_.gMusic ? c_.gMusic->playEffect("up_bgm") : std::nullopt);
    auto listening = std::make_shared<bool>(false);
    // The mask needs its tap handler when it is created, but the handler needs the mask and the
    // panel, which don't exist yet. The mask therefore calls through this shared slot, which is
    // filled further down; a tap before that finds it empty and does nothing.
    auto onTap = std::make_shared<std::function<void()>>();
    auto mask = tapMask(c_.engine, g.get(), 0.7, [onTap] {
        if (*onTap) (*onTap)();
    });
    mask->name = "maskResult";
    auto panel = ui::newGroup(g.get());
    panel->name = "gResultPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    engine::newImage(panel.get(), "assets/image/bg/bg135.png");
    auto title = engine::newImage(panel.get(), "assets/image/tip/tip82.png");
    title->y = -380;
    if (c_.particleDesigner) {
        if (auto p = c_.particleDesigner->newEmitter("assets/particle/3.json")) {
            p->name = "emitterResult";
            panel->insert(p);
            p->y = title->y;
        }
    }
    auto card = engine::newImage(panel.get(), "assets/image/servant/cardBg/" + std::to_string(r) + ".png");
    card->y = -170;
    auto half = s->createHalfBody();
    panel->insert(half);
    half->y = -175;
    std::shared_ptr<engine::Image> oldBadge;
    const std::string oldPath = honorBadge(r - 1);
    // Rank 1 gets no old badge even if a picture exists. For a promotion to rank 2 oldBadge
    // therefore stays null, and the stamp comes without a fade before it.
    if (r - 1 > 1 && imageExists(oldPath)) {
        oldBadge = engine::newImage(panel.get(), oldPath);
        oldBadge->name = "imgOldHonor";
        oldBadge->x = -150;
        oldBadge->y = -280;
    }
    const std::string newPath = honorBadge(r);
    std::shared_ptr<engine::Image> newBadge;
    if (imageExists(newPath)) {
        newBadge = engine::newImage(panel.get(), newPath);
        newBadge->name = "imgNewHonor";
        newBadge->x = -150;
        newBadge->y = -280;
        // Hidden until stamp shows it, as it stands on the same spot as the old badge.
        newBadge->isVisible = false;
    }
    auto name = s->createImageName(std::nullopt, "name");
    name->xScale = name->yScale = 1.5;
    panel->insert(name);
    name->y = -20;

    struct Line {
        const char* label;
        std::string value;
    };
    const Line lines[] = {
        {"门客身份：", loose::str(oldRow, "name") + "→" + loose::str(newRow, "name")},
        {"等级上限：", lvText(oldRow, "maxServantLV") + "级→" + lvText(newRow, "maxServantLV") + "级"},
        {"书籍上限：", lvText(oldRow, "maxBookLV") + "级→" + lvText(newRow, "maxBookLV") + "级"},
        {"提拔奖励：", gfunc::getAwardToStr(loose::list(loose::get(newRow, "rewardFormat")),
                                            [this](const json& f) { return c_.userModel->getFormatName(f); })},
    };
    double y = 80;
    for (const Line& l : lines) {
        auto t = label(c_, panel.get(), l.label, 28, "lightWhite", -230, y);
        t->name = "txtResultLabel";
        label(c_, panel.get(), l.value, 28, "green", -230 + t->width(), y)->name = "txtResultValue";
        y += 50;
    }

    // The stamp after the pop-in; the mask listens from 500 ms after it.
    std::weak_ptr<engine::Group> weak = g;
    // The tap handler is reached from the mask inside this popup, so it too holds the popup's
    // parts weakly.
    std::weak_ptr<engine::DisplayObject> weakPanel = panel, weakMask = mask;
    *onTap = [this, listening, channel, weak, weakPanel, weakMask] {
        // Taps count only after the stamp has set the flag. It is cleared at once, so a second tap
        // during the closing does not run the steps again.
        if (!*listening) return;
        *listening = false;
        playButton();
        if (c_.gMusic) c_.gMusic->stopChannel(*channel);
        // The mask gets a fade of its own, because closePopup is given only the panel and the
        // group.
        if (auto m = weakMask.lock()) tween(c_.engine, m, {.time = kResultFadeMs, .to = {{"alpha", 0}}});
        guiparts::closePopup(c_.animations.get(), weakPanel, std::weak_ptr<engine::DisplayObject>(weak.lock()));
    };
    // A badge that was not created gives an empty weak pointer, so the failing lock below stands
    // both for a missing badge and for a removed one.
    std::weak_ptr<engine::Image> weakOld = oldBadge, weakNew = newBadge;
    Animations* anim = c_.animations.get();
    engine::Engine* eng = &c_.engine;
    // Shows the new badge, plays the seal on it and then lets the mask listen after
    // kResultListenMs. That timer belongs to the popup, and none is started if the popup is gone.
    auto stamp = [anim, eng, weakNew, listening, weak] {
        auto listen = [eng, listening, weak] {
            if (auto popup = weak.lock())
                eng->timers.performWithDelay(popup, kResultListenMs, [listening](engine::TimerEvent&) { *listening = true; });
        };
        auto n = weakNew.lock();
        // Without a badge picture the listening starts directly; otherwise the flag would stay
        // false and no tap could close the popup.
        if (!n) {
            listen();
            return;
        }
        n->isVisible = true;
        SealOptions so;
        so.onComplete = listen;
        anim->seal(n, so);
    };
    PopInOptions po;
    po.onComplete = [eng, weak, r, stamp, weakOld] {
        auto popup = weak.lock();
        if (!popup) return;
        eng->timers.performWithDelay(popup, kStampDelayMs, [eng, weak, r, stamp, weakOld](engine::TimerEvent&) {
            // Rank 2 is stamped kStampDelayMs after the pop-in. From rank 3 on the stamp comes
            // kOldBadgeFadeMs later, whether an old badge fades in that time or not.
            if (r == 2) {
                stamp();
                return;
            }
            auto old = weakOld.lock();
            if (!old) {
                // No old badge to fade: the stamp keeps its time.
                if (auto p = weak.lock())
                    eng->timers.performWithDelay(p, kOldBadgeFadeMs, [stamp](engine::TimerEvent&) { stamp(); });
                return;
            }
            tween(*eng, old, {.time = kOldBadgeFadeMs, .to = {{"alpha", 0}}, .then = [stamp](engine::DisplayObject&) { stamp(); }});
        });
    };
    c_.animations->popIn(panel, po);
}

// Stacks four attribute blocks down the panel with a running y. Each has a heading, three part
// lines, and a fourth one for halos when that feature is open; the figures are read once, when the
// popup is built.
void ServantView::createBreakdown() {
    ServantModel* s = detailServant();
    engine::Group* d = detail();
    if (!s || !d) return;
    const Popup pop = popup(d, "gBreakdown", 0.7);
    const auto& g = pop.group;
    const auto& panel = pop.panel;
    auto box = guiparts::nine(panel.get(), "assets/image/image9/image159.png", 620, 1000, 40, 0, 0, guiparts::sizes(c_));
    auto title = engine::newImage(panel.get(), "assets/image/title/title123.png");
    title->y = -470;
    auto total = label(c_, panel.get(), "综合属性：" + numText(s->getTotalAttr()), 32, "fef4e6", 0, -400);
    total->name = "txtTotalAttr";
    total->anchorX = 0.5;
    // A missing value counts as closed. This drops only the halo line; the totals are shown as the
    // model gives them.
    const bool honor = c_.userModel->data.isOpenServantHonor.value_or(0) == 1;
    static const char* const kHeads[] = {"武力属性：", "智力属性：", "政治属性：", "魅力属性："};
    double y = -340;
    for (int64_t i = 1; i <= 4; ++i) {
        // getAttr counts the attributes from 1 and kHeads from 0, hence the i - 1 for the heading.
        // Every figure is rounded down by itself, so the parts shown can add up to less than the
        // total: 10.6 and 10.6 appear as 10 and 10, but their sum 21.2 as 21.
        const ServantModel::AttrParts p = s->getAttr(i);
        label(c_, panel.get(), kHeads[i - 1] + numText(std::floor(p.total)), 30, "8d3200", -250, y)->name =
            "txtBlockTotal";
        y += 42;
        std::vector<std::string> parts = {"资质加成：" + numText(std::floor(p.aptitude)),
                                          "红颜技能：" + numText(std::floor(p.wife)),
                                          "丹丸加成：" + numText(std::floor(p.pills))};
        if (honor) parts.push_back("光环加成：" + numText(std::floor(p.groupAndHalo)));
        for (const std::string& line : parts) {
            label(c_, panel.get(), line, 30, "442c1d", -230, y)->name = "txtBlockPart";
            y += 38;
        }
        // The last block gets no rule or gap. With the halo line a block takes 42 + 4 * 38 + 14 =
        // 208, so the blocks start at -340, -132, 76 and 284 and the last line stands at 440,
        // within the box of height 1000; further lines would soon run out of it.
        if (i < 4) {
            auto rule = engine::newImage(panel.get(), "assets/image/other/line9.png");
            rule->y = y - 10;
            y += 14;
        }
    }
    std::weak_ptr<engine::Group> weak = g;
    std::weak_ptr<engine::DisplayObject> weakPanel = panel;
    guiparts::imageButton(panel.get(), guiparts::kCloseButton, guiparts::kCloseButtonOver, 290, -470, "btnCloseBreakdown",
                          [this, weak, weakPanel] {
                              playButton();
                              guiparts::closePopup(c_.animations.get(), weakPanel,
                                                   std::weak_ptr<engine::DisplayObject>(weak.lock()));
                          });
    (void)box;
    c_.animations->popIn(panel);
}

}  // namespace client
