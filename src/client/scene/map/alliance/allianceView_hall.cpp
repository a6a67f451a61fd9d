// The member hall: header, speech bubble, notice board, operation panel with its marks, the
// figure that swaps board and panel, the alliance chat and the notice log bar; and the
// battle button's gate.
#include <algorithm>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceRecord.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kDir = "assets/image/scene/alliance/";
// The figure (420 high) stands between the header and the board, its feet on the board's
// top edge: over the board it would hide the board's first lines and take the panel's taps.
constexpr double kHeaderY = 170, kBubbleX = 470, kBubbleY = 430, kFigureX = 170, kFigureY = 460;
// Distances of the swap between board and panel. A part slides from 880 down by 700 to 1580 and
// back, the figure steps out past the left edge to -250, and the chat rises by 40 while the panel
// is shown.
constexpr double kBoardY = 880, kSlideDrop = 700, kFigureOff = -250, kChatLift = -40;
constexpr double kBoardWidth = 560;
// The swap's steps overlap or follow each other by these times. Even when hiding, the tweens end
// after 100 + 200 + 100 = 400 ms, well within the 800 ms the mask stays up.
constexpr int64_t kBreathMs = 800, kPulseMs = 800, kFigureMs = 100, kSlideMs = 200, kSwapMs = 800;
constexpr int kPerRow = 4;
constexpr double kButtonGapX = 150, kButtonGapY = 150;

std::string dir(const std::string& file) { return std::string(kDir) + file; }

// Moves one property of an object, named by key, to a value. The swap below is a set of these
// calls, all started at once and put in order by their delays.
void tween(Context& c, const engine::ObjectPtr& obj, const char* key, double value, int64_t ms, int64_t delay = 0,
           std::function<void()> done = {}) {
    // Callers pass what a weak pointer gave them, which can be null. Nothing is started then, and
    // done isn't called either.
    if (!common::isExist(obj)) return;
    engine::TransitionParams p;
    p.time = ms;
    p.delay = delay;
    p.set(key, value);
    if (done) p.onComplete = [done](engine::DisplayObject&) { done(); };
    c.engine.transitions.to(obj, std::move(p));
}

// The part emptied for a redraw; null once it is gone.
std::shared_ptr<engine::Group> emptied(const std::weak_ptr<engine::Group>& part) {
    auto g = part.lock();
    if (!common::isExist(g)) return nullptr;
    // Just the children go. The group stays, with its position, its visibility and the weak
    // pointers to it, so a redraw can't disturb a slide or show a hidden part.
    common::cleanGroups(g.get(), 0);
    return g;
}

}  // namespace

// Holds the parts of the hall now on screen. The scene owns them and this points to them weakly,
// so every use has to lock and check first. A new one is made each time the hall is drawn, and the
// callbacks reach it through the view's member.
struct AllianceView::Hall {
    std::weak_ptr<engine::Group> root, header, bubble, board, panel, chat;
    std::weak_ptr<engine::DisplayObject> figure;
    std::weak_ptr<RecordPanel> record;
    ProgressProxyPtr bar;
    // Which of board and panel is the current one. It changes at the start of a swap, not at its
    // end, so a refresh during the slide already redraws the part that is coming.
    bool panelShown = false;
};

void AllianceView::playButton() { screenParts::playButton(c_); }

// Gives the numbers of the buttons to draw, in order. With both flags set that is 1 to 7; with
// neither it is 2, 3, 4, 5, 7. A number picks the button's pictures and its action, so it must not
// be changed to close a gap.
std::vector<int> AllianceView::panelButtons(bool changeInfo, bool fightOpen) {
    std::vector<int> out;
    for (int n = changeInfo ? 1 : 2; n <= 7; ++n)
        if (n != 6 || fightOpen) out.push_back(n);
    return out;
}

void AllianceView::screenFrame(engine::Group* g, const char* bg, const char* title) {
    auto img = draw::picture(g, bg, ui::_MW, ui::_MH, "imgBg");
    // The background is stretched to the full screen, whatever the size of its picture.
    img->setWidth(ui::_W);
    img->setHeight(ui::_H);
    draw::picture(g, title, ui::_MW, 50, "imgTitle");
    guiparts::imageButton(g, "assets/image/button/btn67.png", "assets/image/button/btn67.png", ui::_W - 60, 60,
                          "btnBack", scope.wrap([this] {
                              playButton();
                              c_.gUI->bars.homeORmap();
                          }));
}

// Builds the hall from nothing, then installs the hooks through which other code asks for redraws.
// The draw methods find their groups in the shared hall state, so each group must be stored there
// before its draw method is called.
void AllianceView::allianceView() {
    emptyContent();
    if (!content_) return;
    hall_ = std::make_shared<Hall>();
    auto root = ui::newGroup(content_.get());
    root->name = "gHall";
    hall_->root = root;
    engine::Group* g = root.get();
    // The strings made here live until the call ends, so passing their raw characters is fine as
    // long as the callee doesn't keep the pointers.
    screenFrame(g, dir("bg/bg2.jpg").c_str(), dir("title/title1.png").c_str());

    auto header = ui::newGroup(g);
    header->name = "gHeader";
    hall_->header = header;
    drawHeader();

    auto bubble = ui::newGroup(g);
    bubble->name = "gBubble";
    bubble->x = kBubbleX;
    bubble->y = kBubbleY;
    hall_->bubble = bubble;
    drawBubble();
    if (c_.animations) {
        std::weak_ptr<engine::Group> weak = bubble;
        // The animation can end after the view is gone, so its callback holds the context and a
        // weak bubble and not the view.
        Context* cp = &c_;
        PopInOptions po;
        po.noMask = true;
        // The breathing is started when the pop-in is done, so that the two don't work on the
        // bubble at the same time.
        po.onComplete = [cp, weak] {
            auto b = weak.lock();
            if (!common::isExist(b) || !cp->animations) return;
            BreathingScaleOptions bo;
            bo.showScale = 1;
            bo.hideScale = 0.9;
            bo.time = kBreathMs;
            cp->animations->breathingScale(b, bo);
        };
        c_.animations->popIn(bubble, std::move(po));
    }

    // Board and panel share their place.
    auto spot = [g](const char* name) {
        auto s = ui::newGroup(g);
        s->name = name;
        s->x = ui::_MW;
        s->y = kBoardY;
        return s;
    };
    hall_->board = spot("gBoard");
    drawBoard();
    auto panel = spot("gPanel");
    hall_->panel = panel;
    drawPanel();
    // Drawn but hidden: the hall opens with the board, which matches the flag's starting value of
    // false.
    panel->isVisible = false;

    auto figure = guiparts::imageButton(g, "assets/image/otherRole/alliance/role1.png",
                                        "assets/image/otherRole/alliance/role1.png", kFigureX, kFigureY, "btnFigure",
                                        scope.wrap([this] {
                                            // Each tap swaps to the other part. The coming part is
                                            // redrawn before it slides in, so it shows the present
                                            // data even if it was out of sight during a refresh.
                                            if (!hall_) return;
                                            if (hall_->panelShown) {
                                                drawBoard();
                                                hideOperatePanel();
                                            } else {
                                                // Set by hand here, because showing the panel
                                                // doesn't set it, whereas hiding the panel clears it
                                                // by itself.
                                                hall_->panelShown = true;
                                                drawPanel();
                                                showOperatePanel();
                                            }
                                        }));
    // Both states of the button use the same picture, so the normal one is darkened a little to
    // make a press visible.
    if (figure && figure->defaultImage) figure->defaultImage->setFillColor(0.85, 0.85, 0.85);
    hall_->figure = figure;

    auto chat = ui::newGroup(g);
    chat->name = "gChat";
    hall_->chat = chat;
    if (c_.gUI) c_.gUI->chatSystem(chat.get(), 2);

    hall_->record = createNoticeBar(g);

    // The hooks stay installed when the hall is gone, so each checks that the root still exists
    // before it draws.
    ops_.refresh = [this] {
        if (!hall_ || !common::isExist(hall_->root)) return;
        drawHeader();
        // Just the part now shown is redrawn; the other is redrawn when the figure is tapped.
        if (hall_->panelShown) drawPanel();
        else drawBoard();
        drawBubble();
        // The bar's top line takes the first notice row, but not while the log is open.
        if (auto r = hall_->record.lock(); common::isExist(r) && !r->isShow && r->refreshTopMsg)
            r->refreshTopMsg(loose::at(noticeRows(model_->d.tRecord), 1), false);
    };
    // Draws the board even when the panel is shown. That is harmless to the swap, as visibility
    // and position belong to the group and not to its contents.
    ops_.refreshNotice = [this] {
        if (hall_ && common::isExist(hall_->root)) drawBoard();
    };
    ops_.refreshOperate = [this] {
        if (hall_ && common::isExist(hall_->root)) drawPanel();
    };
    // Does nothing unless the panel is shown, so a second call can't run the swap again with the
    // board already in place.
    ops_.onCloseListener = [this] {
        if (hall_ && common::isExist(hall_->root) && hall_->panelShown) {
            drawBoard();
            hideOperatePanel();
        }
    };

    const auto& info = model_->d.allianceInfo;
    // Runs after the hall is complete, since the celebration goes over it. The password step is
    // passed on as its completion and so follows it.
    if (model_->d.isAssign == 1 && info.position == AllianceViewModel::kLeader && calls_.showAllianceCelebration) {
        AllianceEffectOptions o;
        o.iEffectType = 4;
        o.ionComplete = scope.wrap([this] {
            if (calls_.showPasswordReset) calls_.showPasswordReset();
        });
        calls_.showAllianceCelebration(std::move(o));
    }
}

// Redraws the header from the present data. It also compares the level with the one stored last,
// so each refresh is a chance to notice a rise.
void AllianceView::drawHeader() {
    auto g = hall_ ? emptied(hall_->header) : nullptr;
    if (!g) return;
    const auto& info = model_->d.allianceInfo;
    const auto& mine = c_.userModel->data.alliance;
    draw::picture(g.get(), dir("bg/bg3.png"), ui::_MW, kHeaderY, "imgHeaderBg");

    auto badge = ui::newGroup(g.get());
    badge->name = "gLevel";
    badge->x = 90;
    badge->y = kHeaderY;
    draw::picture(badge.get(), dir("other/level.png"), 0, 0, "imgLevel");
    NumImgOptions no;
    no.num = static_cast<long long>(info.lv);
    no.imgType = 1;
    no.parent = badge.get();
    if (auto num = c_.gUI->createNumImg(no)) {
        num->name = "numLevel";
        // Moved left by half its width to centre it on the badge: a number 40 wide starts at -20.
        num->x = -num->width() / 2;
    }
    c_.gFunc->setTap(badge, scope.wrap([this] { openInfo(); }), 0.9);

    screenParts::text(g.get(), info.name, 30, 180, kHeaderY - 50, "deepYellow")->name = "txtName";
    screenParts::text(g.get(), "财富值:" + numText(mine.wealth), 24, 180, kHeaderY)->name = "txtWealth";
    const cfg::Table& levels = c_.serverData->table("alliance");
    // The table has one row per level, so its size is the highest level.
    const int64_t top = static_cast<int64_t>(loose::size(levels));
    // A negative level would turn into a huge index in the cast, so it is raised to 0 first.
    const json& row = loose::at(levels, static_cast<size_t>(std::max<int64_t>(info.lv, 0)));
    screenParts::text(g.get(),
                      "成员:" + std::to_string(info.curMemberNum) + "/" + numText(loose::num(row, "maxNum", 0)), 24,
                      440, kHeaderY)
        ->name = "txtMembers";
    screenParts::text(g.get(), "联盟ID:" + std::to_string(info.allianceID), 24, 180, kHeaderY + 45)->name =
        "txtAllianceID";

    draw::picture(g.get(), dir("other/barBg.png"), 560, kHeaderY + 45, "imgExpBg");
    auto bar = draw::picture(g.get(), dir("other/bar.png"), 560, kHeaderY + 45, "imgExpBar");
    // The text and full bar of the highest level, which has no next row to measure against; lower
    // levels replace both.
    std::string expText = "MAX";
    double value = 100;
    if (info.lv < top) {
        const double next = loose::num(loose::at(levels, static_cast<size_t>(info.lv + 1)), "exp", 0);
        expText = numText(mine.exp) + "/" + numText(next);
        // Percent of the experience the next level asks for: 300 of 1200 gives 25. A missing or
        // zero requirement gives 0 and avoids a division by zero.
        value = next > 0 ? mine.exp / next * 100 : 0;
    }
    hall_->bar = c_.gUI->pakProgress(bar);
    if (hall_->bar) hall_->bar->setValue(value);
    screenParts::text(g.get(), expText, 22, 560, kHeaderY + 45, nullptr, 0.5)->name = "txtExp";

    // The level last shown: a rise celebrates once, then the pair is kept.
    if (c_.storageData) {
        json& user = c_.storageData->data["UserData"];
        // The entry can be missing or of another kind, and writing a key to a JSON value that is
        // neither object nor null throws.
        if (!user.is_object()) user = json::object();
        // Must be worked out before the stored pair is overwritten below. Stored alliance 7 at
        // level 2 and now 7 at level 3 is a rise; moving from alliance 7 to alliance 9 of a higher
        // level is not.
        const bool risen = loose::integer(loose::get(user, "allianceID")) == info.allianceID &&
                           loose::integer(loose::get(user, "allianceLV")) < info.lv;
        user["allianceID"] = info.allianceID;
        user["allianceLV"] = info.lv;
        // Saved before the celebration starts, so a redraw while it plays finds the new level
        // stored and doesn't start another.
        c_.storageData->saveStroage();
        if (risen && calls_.showAllianceCelebration) calls_.showAllianceCelebration(AllianceEffectOptions{1, {}});
    }
}

// Asks for fresh data and opens the details when the answer comes. An empty alliance in the answer
// gives a toast and no window.
void AllianceView::openInfo() {
    model_->reqInfo(0, scope.wrap([this](const json& alliance, const json& member) {
        if (loose::size(alliance) == 0) {
            c_.gUI->toast("联盟不存在");
            return;
        }
        AllianceDetailOptions o;
        o.allianceData = AllianceBase::from(alliance);
        o.memberData = AllianceMember::listFrom(member);
        o.onShowFunc = scope.wrap([this] { refresh(); });
        c_.gUI->vip.allianceDetailInfo(o);
    }));
}

// Shows one of two bubbles: a pulsing alert while the boss is open, or a hint to tap the figure.
// The tap does what the bubble drawn at that time says, as the choice is captured with it.
void AllianceView::drawBubble() {
    auto g = hall_ ? emptied(hall_->bubble) : nullptr;
    if (!g) return;
    const bool boss = model_->d.allianceInfo.isOpenBoss == 1;
    // A fresh body each time, so that its tap is the only one.
    auto body = ui::newGroup(g.get());
    body->name = "gBubbleBody";
    // From here the pictures and the tap go to the new body. The outer group keeps its place and
    // its breathing across redraws.
    g = body;
    if (boss) {
        draw::picture(g.get(), dir("other/alert1.png"), 0, 0, "imgAlert");
        auto glow = draw::picture(g.get(), dir("other/alert2.png"), 0, 0, "imgAlertGlow");
        if (c_.animations) c_.animations->breathingAlpha(glow, {0.8, 0.1, kPulseMs});
    } else {
        draw::picture(g.get(), dir("other/bubble.png"), 0, 0, "imgBubble");
    }
    auto t = draw::label(g.get(), boss ? "\u3000\u3000副本BOSS已开启，大人快快前去支援！"
                                        : "\u3000大人有何吩咐？可点击小人进行操作！",
                         22, 260);
    t->name = "txtBubble";
    c_.gFunc->setTap(g, scope.wrap([this, boss] {
        if (boss) {
            playButton();
            if (calls_.openBossRaid) calls_.openBossRaid();
        } else if (c_.animations && hall_) {
            // There is nothing to open without a boss, so the tap just plays the bubble's pop-in
            // again.
            c_.animations->popIn(hall_->bubble.lock(), {.noMask = true});
        }
    }));
}

void AllianceView::drawBoard() {
    auto g = hall_ ? emptied(hall_->board) : nullptr;
    if (!g) return;
    const auto& info = model_->d.allianceInfo;
    const auto& mine = c_.userModel->data.alliance;
    draw::picture(g.get(), dir("bg/board.png"), 0, 0, "imgBoard");
    screenParts::text(g.get(), "我的职位:" + model_->getPositionName(), 26, -kBoardWidth / 2, -180)->name =
        "txtPosition";
    screenParts::text(g.get(), "个人贡献:" + numText(mine.contribution) + "/" + numText(mine.contributionAll), 26,
                      -kBoardWidth / 2, -135)
        ->name = "txtContribution";
    draw::picture(g.get(), dir("title/notice.png"), 0, -80, "imgNoticeTitle");
    auto notice = draw::label(g.get(), info.notice, 24, kBoardWidth);
    notice->name = "txtNotice";
    // Anchored at its top left corner, so that a notice of any length begins at (-280, -50) and
    // grows downwards instead of spreading around its middle.
    notice->anchorX = 0;
    notice->anchorY = 0;
    notice->x = -kBoardWidth / 2;
    notice->y = -50;
}

// Draws the panel's buttons with their marks. It is run again for each refresh of the panel, so
// marks are not updated or removed one by one: all go with the emptied group.
void AllianceView::drawPanel() {
    auto g = hall_ ? emptied(hall_->panel) : nullptr;
    if (!g) return;
    const auto& info = model_->d.allianceInfo;
    const bool changeInfo = model_->hasRight("isChangeInfo");
    const bool fightOpen = c_.userModel->data.isOpenAllianceFight != 0;
    draw::picture(g.get(), dir("bg/panel.png"), 0, 0, "imgPanel");
    const std::vector<int> numbers = panelButtons(changeInfo, fightOpen);
    // Centres four columns on the panel: -150 * 3 / 2 = -225, so they stand at -225, -75, 75 and
    // 225.
    const double left = -kButtonGapX * (kPerRow - 1) / 2;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        // The place comes from the position in the list and the action from the number, so a
        // left-out button leaves no hole. The sixth entry, i = 5, stands at x -75 and y 60.
        const double x = left + kButtonGapX * static_cast<double>(i % kPerRow);
        const double y = -90 + kButtonGapY * static_cast<double>(i / kPerRow);
        const std::string label = dir("button/" + std::to_string(n) + ".png");
        auto btn = guiparts::imageButton(g.get(), label, label, x, y, "btnOperate" + std::to_string(n),
                                         scope.wrap([this, n] {
                                             // The number is captured by value, since the loop
                                             // variable is gone when the button is tapped. An
                                             // action that isn't set is passed over in silence.
                                             playButton();
                                             switch (n) {
                                             case 1: if (calls_.openManageMenu) calls_.openManageMenu(); break;
                                             case 2: if (calls_.openBuildPanel) calls_.openBuildPanel(); break;
                                             case 3: if (calls_.openMemberList) calls_.openMemberList(); break;
                                             case 4: if (calls_.openExchange) calls_.openExchange(); break;
                                             case 5: if (calls_.openBossRaid) calls_.openBossRaid(); break;
                                             case 6: if (calls_.openAllianceBattle) calls_.openAllianceBattle(); break;
                                             default: if (calls_.showAllianceRanking) calls_.showAllianceRanking(); break;
                                             }
                                         }));
        if (!btn) continue;
        // Three buttons call for attention: 2 while nothing is built, 5 while the boss is open,
        // and 6 while its hint flag is still 0.
        const bool pulse = (n == 2 && info.buildID == 0) || (n == 5 && info.isOpenBoss == 1) ||
                           (n == 6 && info.isHintAllianceFight == 0);
        if (pulse) {
            // A child of the button, so it follows the button and goes with it at the next redraw.
            auto over = draw::picture(btn.get(), dir("button/" + std::to_string(n) + "_over.png"), 0, 0, "imgPulse");
            over->alpha = 0.8;
            if (c_.animations) c_.animations->breathingAlpha(over, {0.8, 0.2, kPulseMs});
        }
        // Below the required level both pictures turn grey, but the button keeps its action.
        if (n == 6 && info.lv < model_->d.allianceFightOpenLv) {
            if (btn->defaultImage) btn->defaultImage->grayscale = true;
            if (btn->overImage) btn->overImage->grayscale = true;
        }
        if (n == 1 && changeInfo && info.enterNum > 0) {
            auto badge = ui::newGroup(btn.get());
            badge->name = "gBadge";
            badge->x = 45;
            badge->y = -45;
            draw::picture(badge.get(), "assets/image/other/redNum.png", 0, 0, "imgBadge");
            // Capped so that it fits the badge: 120 is shown as 99.
            screenParts::text(badge.get(), std::to_string(std::min<int64_t>(info.enterNum, 99)), 20, 0, 0, nullptr, 0.5)
                ->name = "txtBadge";
            if (c_.animations) c_.animations->upDownAction(badge, {1000});
        }
    }
    guiparts::imageButton(g.get(), guiparts::kCloseButton, guiparts::kCloseButtonOver, 290, -230, "btnPanelClose",
                          scope.wrap([this] {
                              playButton();
                              onCloseListener();
                          }));
}

// Lays a nearly invisible layer over the hall for the given time, so that a second tap on the
// figure meets the mask and doesn't start the opposite swap while parts are still moving.
void AllianceView::swapMask(int64_t ms) {
    auto root = hall_ ? hall_->root.lock() : nullptr;
    if (!common::isExist(root)) return;
    auto mask = ui::newMaskLayer(root.get(), 0.01);
    mask->name = "swapMask";
    // The mask is held weakly, as the hall can be torn down with it before the time is up.
    c_.engine.timers.performWithDelay(mask, ms, [weak = std::weak_ptr<engine::DisplayObject>(mask)](engine::TimerEvent&) {
        if (auto m = weak.lock()) m->removeSelf();
    });
}

// Starts the slide but leaves the shown flag alone. The caller has to set it and draw the panel
// first, as the figure's tap does.
void AllianceView::showOperatePanel() { swapBoardAndPanel(true); }

void AllianceView::hideOperatePanel() {
    // Cleared before the slide starts, so a refresh in the meantime draws the board. The caller
    // redraws the board beforehand.
    if (hall_) hall_->panelShown = false;
    swapBoardAndPanel(false);
}

// Runs the swap in either direction. Showing, the figure leaves and the parts slide together, and
// the figure is back at 300 ms. Hiding, the parts start 100 ms later, and the figure is back at
// 400 ms with the bubble after it.
void AllianceView::swapBoardAndPanel(bool toPanel) {
    if (!hall_) return;
    swapMask(kSwapMs);
    auto bubble = hall_->bubble.lock();
    auto figure = hall_->figure.lock();
    auto leaving = (toPanel ? hall_->board : hall_->panel).lock();
    auto coming = (toPanel ? hall_->panel : hall_->board).lock();
    // Showing, the board leaves at once; hiding, the panel waits for the figure.
    const int64_t delay = toPanel ? 0 : kFigureMs;
    // The bubble goes as the panel comes, and is made invisible when its pop-out is done, or at
    // once without animations.
    if (toPanel && bubble) {
        std::weak_ptr<engine::Group> weak = bubble;
        auto hide = [weak] {
            if (auto b = weak.lock()) b->isVisible = false;
        };
        if (c_.animations) c_.animations->popOut(bubble, {.onComplete = hide});
        else hide();
    }
    tween(c_, figure, "x", kFigureOff, kFigureMs);
    // Hidden once it has reached the bottom, so that it is neither drawn nor tapped until the next
    // swap brings it back.
    tween(c_, leaving, "y", kBoardY + kSlideDrop, kSlideMs, delay, [weak = std::weak_ptr<engine::Group>(leaving)] {
        if (auto l = weak.lock()) l->isVisible = false;
    });
    if (coming) {
        // Put at the lower end before it is made visible, otherwise it would show for a moment at
        // its old place.
        coming->y = kBoardY + kSlideDrop;
        coming->isVisible = true;
        tween(c_, coming, "y", kBoardY, kSlideMs, delay);
    }
    tween(c_, hall_->chat.lock(), "y", toPanel ? kChatLift : 0, kSlideMs, delay);
    std::function<void()> back;
    // Just hiding the panel brings the bubble back, and it waits for the figure so that it doesn't
    // speak for someone who isn't there.
    if (!toPanel) {
        Context* cp = &c_;
        // It can run after the hall is gone, so it checks a weak bubble and uses the context, not
        // the view.
        back = [cp, weak = std::weak_ptr<engine::Group>(bubble)] {
            auto b = weak.lock();
            if (!common::isExist(b)) return;
            b->isVisible = true;
            if (cp->animations) cp->animations->popIn(b, {.noMask = true});
        };
    }
    // Started together with the tween that sends the figure out, on the same property. The delay
    // of at least 200 ms keeps them apart, as the first ends after 100 ms; shorter slide times
    // must keep that order.
    tween(c_, figure, "x", kFigureX, kFigureMs, delay + kSlideMs, back);
}

bool AllianceView::operatePanelShown() const { return hall_ && common::isExist(hall_->root) && hall_->panelShown; }

// Gives -1 when there is no bar, a value the header doesn't set for a real one, which starts at 0.
double AllianceView::expBarValue() const { return hall_ && hall_->bar ? hall_->bar->value() : -1; }

// The plain pointer doesn't keep the bar alive, so use it at once and don't store it. It is null
// when the hall or the bar is gone.
RecordPanel* AllianceView::noticeBar() const {
    auto r = hall_ ? hall_->record.lock() : nullptr;
    return common::isExist(r) ? r.get() : nullptr;
}

// The gate before the battle scene. With a required level of 5, an alliance of level 4 gets the
// toast naming the level, and one of level 5 goes on.
void AllianceView::openAllianceBattle() {
    const int64_t need = model_->d.allianceFightOpenLv;
    if (model_->d.allianceInfo.lv < need) {
        c_.gUI->toast("解锁条件：联盟等级达" + std::to_string(need) + "级");
        return;
    }
    engine::SceneOptions o;
    // The overlay finds this model on this scene, loaded below it.
    o.params["allianceModel"] = kModule;
    // Lets the battle scene bring the hall below up to date without knowing the view.
    o.functions["refreshExp"] = scope.wrap([this] { refresh(); });
    c_.gFunc->gotoScene(kBattleScene, std::move(o));
}

}  // namespace client
