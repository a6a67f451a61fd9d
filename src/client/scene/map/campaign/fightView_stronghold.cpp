// The stronghold popup: the taunt, the step circles, both panels with the crowd battle,
// the start button; the result popup and the hint panel the boss screen shares.
#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/crowdBattle.hpp"
#include "client/scene/map/campaign/fightView.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/progress.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

// Runs one stronghold fight from popup to result, redrawing from the model after each answer.
// createStrongHold loads the layout and refreshStronghold fills its chat, step circles and role
// panels, with a crowd battle built from the current soldier counts. startFight notes the numbers
// before the request, and fightAnswered turns the reply into losses for both sides, which the
// soldier bars then pay out as figures fall. The result popup comes last, and its closing callback
// refreshes, closes or shows the chapter intro. The popup and the battle are held weakly, so each
// step looks them up again and copes with their being gone.
ui::LayoutGroup* FightView::stronghold() const {
    auto s = stronghold_.lock();
    return s && common::isExist(s.get()) ? s.get() : nullptr;
}

CrowdBattle* FightView::battle() const {
    auto b = battle_.lock();
    return b && common::isExist(b.get()) ? b.get() : nullptr;
}

// The row is copied into strongholdRow_ because startFight's answer later writes the "taken" id
// into it and fightAnswered reads it back. stronghold_ has to be set before refreshStronghold
// runs, since that returns at once when there is no live layout.
void FightView::createStrongHold(const json& row) {
    if (!view) return;
    strongholdRow_ = row;
    auto popup = ui::newGroup(view.get());
    popup->name = "strongholdPopup";
    inputMask(popup.get(), 0.5, "strongholdMask");
    auto layout = c_.ui->load(popup.get(), kStrongholdLayout);
    if (!layout) {
        // The mask is already in the popup here, so the whole group goes. Leaving it would darken
        // the screen with nothing on it to close.
        popup->removeSelf();
        return;
    }
    stronghold_ = layout;
    if (auto* img = part<engine::Group>(layout.get(), "gBack.gStrongholdImg")) {
        clear(img);
        engine::newImage(img, "assets/image/map/stronghold_map/" +
                                  std::to_string(loose::integer(loose::get(row, "battleImageID"))) + ".jpg");
    }
    std::weak_ptr<engine::DisplayObject> weakPopup = popup;
    if (auto* close = part(layout.get(), "imgClose")) {
        c_.gFunc->setTap(close->shared_from_this(), scope.wrap([this, weakPopup] {
            playEffect("button");
            // The main view is brought up to date before the popup shrinks away, so what appears
            // behind it is current. closeStronghold refreshes it once more when the animation has
            // ended.
            refreshMainView();
            auto l = stronghold_.lock();
            auto done = [this] { closeStronghold(std::nullopt); };
            if (l && c_.animations)
                c_.animations->popOut(l, {100, scope.wrap(done)});
            else
                done();
        }));
    }
    if (c_.animations) c_.animations->popIn(layout);
    refreshStronghold();
    if (c_.gGuide) c_.gGuide->checkTrigger({11, 12});
}

// Removing the layout's parent takes the mask away together with the layout. An id is passed only
// when a stronghold has just been taken; a plain close and the end of a chapter pass nullopt.
// Dropping bars_ turns any later figure death into a no-op.
void FightView::closeStronghold(std::optional<int64_t> takenStronghold) {
    refreshMainView(takenStronghold);
    if (auto l = stronghold_.lock())
        if (auto* popup = l->parent()) popup->removeSelf();
    stronghold_.reset();
    bars_.reset();
}

void FightView::refreshStronghold() {
    if (!stronghold()) return;
    refreshChat();
    refreshProgress();
    refreshPanel();
}

// The line is set while the bubble is hidden; the bubble appears after kChatDelayMs and goes
// kChatShowMs after its pop-in is done. Both waits hold it weakly, because the popup can be closed
// in between, and then they do nothing.
void FightView::refreshChat() {
    auto* layout = stronghold();
    auto* chat = part(layout, "gChat");
    if (!chat) return;
    setText(part(layout, "gChat.txtChat"), model_->getFightDialogue());
    chat->isVisible = false;
    auto obj = chat->shared_from_this();
    std::weak_ptr<engine::DisplayObject> weak = obj;
    c_.engine.timers.performWithDelay(obj, kChatDelayMs, [this, weak](engine::TimerEvent&) {
        auto ch = weak.lock();
        if (!ch) return;
        ch->isVisible = true;
        auto hide = [this, weak] {
            if (auto c2 = weak.lock())
                c_.engine.timers.performWithDelay(c2, kChatShowMs, [weak](engine::TimerEvent&) {
                    if (auto c3 = weak.lock()) c3->isVisible = false;
                });
        };
        if (c_.animations)
            c_.animations->popIn(ch, {100, true, hide});
        else
            hide();
    });
}

// Draws one circle per step, centred on the group's origin. With 5 steps the first sits at -2 gaps
// and the last at +2; with 4 they run from -1.5 to +1.5.
void FightView::refreshProgress() {
    auto* layout = stronghold();
    const json& row = model_->getCurStrongholdConfig();
    setText(part(layout, "gBack.txtStrongholdName"),
            std::to_string(model_->strongholdID()) + "." + loose::str(row, "addressName"));
    auto* g = part<engine::Group>(layout, "gBack.gProgress");
    if (!g) return;
    clear(g);
    const int64_t steps = loose::integer(loose::get(row, "maxProgress"));
    const double first = -kCircleGap * static_cast<double>(steps - 1) / 2;
    for (int64_t i = 1; i <= steps; ++i) {
        const double x = first + kCircleGap * static_cast<double>(i - 1);
        auto circle = engine::newImage(g, "assets/image/other/circle_default.png");
        circle->name = "imgCircle";
        circle->x = x;
        // Only steps already passed are filled, so the current one stays empty: at progress 3,
        // circles 1 and 2 are filled.
        if (i < model_->progress()) {
            auto fill = engine::newImage(g, "assets/image/other/circle_fill.png");
            fill->name = "imgCircleFill";
            fill->x = x;
        }
    }
}

// Rebuilds both role panels and the battle from the model, so it is also what resets the popup
// after a lost fight or a passed step. The player's bar is measured against the enemy's full count
// for this step, not against a maximum of the player's own, so the two bars can be compared.
void FightView::refreshPanel() {
    auto* layout = stronghold();
    if (!layout) return;
    UserModel& user = *c_.userModel;
    const double full = model_->getCurProgressSoldier();
    const double soldiers = user.data.soldier;
    const double enemyLeft = model_->npcLeft();
    // Kept for startFight, which tests this value and not a fresh one. It is therefore as old as
    // the last panel refresh.
    panelFight_ = user.getFightValue();
    const int64_t npcID = loose::integer(loose::at(model_->d.npc, 1));
    const json& npc = model_->getNpcConfig(npcID);
    setText(part(layout, "gRole.gEnemy.txtName"), loose::str(npc, "name"));
    setText(part(layout, "gRole.gEnemy.txtForce"), "武力：" + numText(model_->getCurProgressForce()));
    setText(part(layout, "gRole.gEnemy.txtOffice"), "无");
    setText(part(layout, "gRole.gEnemy.txtProgress"), "士兵：" + numText(enemyLeft));
    if (auto* bar = part<ui::Progress>(layout, "gRole.gEnemy.imgProgress")) bar->setValue(model_->enemyBar());
    if (auto* head = part<engine::Group>(layout, "gRole.gEnemy.gHead")) {
        clear(head);
        engine::newImage(head, "assets/image/map/npc_head/" + std::to_string(npcID) + ".png")->name = "imgNpcHead";
    }
    if (auto* shade = part(layout, "gRole.gUser.imgShade")) shade->isVisible = false;
    setText(part(layout, "gRole.gUser.txtName"), user.data.nickName);
    setText(part(layout, "gRole.gUser.txtForce"), "武力：" + numText(user.getForce()));
    setText(part(layout, "gRole.gUser.txtOffice"), user.getOfficeName());
    setText(part(layout, "gRole.gUser.txtProgress"), "士兵：" + numlib::Y(soldiers));
    if (auto* bar = part<ui::Progress>(layout, "gRole.gUser.imgProgress"))
        bar->setValue(FightViewModel::barValue(soldiers, full));
    if (auto* head = part<engine::Group>(layout, "gRole.gUser.gHead")) {
        clear(head);
        playerFigure(head, user.createBody(), user.data.figureID > 1000, 170);
    }

    if (auto* fight = part<engine::Group>(layout, "gBack.gFight")) {
        clear(fight);
        RoleFigures figures = model_->getRoleFigure(soldiers, enemyLeft);
        // getRoleFigure decides how many figures stand on each side; on the right each entry is
        // then replaced by the current enemy's id, so the whole crowd looks like the head shown in
        // the panel.
        for (int& n : figures.right) n = static_cast<int>(npcID);
        CrowdBattleOptions o;
        o.lFigure = figures.left;
        o.rFigure = figures.right;
        o.timeLimit = CrowdBattle::kCampaignLimit;
        // bars_ is read when a figure dies, not captured here, because it is only made once the
        // answer arrives. Without bars, without a live layout, or when struck returns false, the
        // texts and bars stay as they are. The full count is captured, so the scale stays the one
        // this panel was drawn with.
        o.onRoleDeadFunc = scope.wrap([this, full](const std::string& side) {
            auto bars = bars_;
            auto* l = stronghold();
            if (!bars || !l || !bars->struck(side)) return;
            setText(part(l, "gRole.gUser.txtProgress"), SoldierBars::text(bars->left()));
            setText(part(l, "gRole.gEnemy.txtProgress"), SoldierBars::text(bars->right()));
            if (auto* b = part<ui::Progress>(l, "gRole.gUser.imgProgress"))
                b->setValue(FightViewModel::barValue(bars->left(), full));
            if (auto* b = part<ui::Progress>(l, "gRole.gEnemy.imgProgress"))
                b->setValue(FightViewModel::barValue(bars->right(), full));
        });
        auto battle = createCrowdBattle(c_, std::move(o));
        if (battle) {
            battle->name = "crowdBattle";
            fight->insert(battle);
            battle_ = battle;
        }
    }
    // The numbers of the previous fight must not drive the bars of the battle just built.
    bars_.reset();
    if (auto* start = part<ui::Button>(layout, "gRole.btnStart")) {
        // fightAnswered hides the button and stops its breathing, so visibility and scale are
        // restored before a new breathing action starts from them.
        start->isVisible = true;
        start->xScale = start->yScale = 1;
        auto obj = start->shared_from_this();
        startBtn_ = obj;
        if (c_.animations) c_.animations->breathingScale(obj, {1, 0.9, kStartBreathMs});
        start->_onRelease = scope.wrap([this](engine::TouchEvent&) { startFight(); });
    }
}

// Sends one fight at a time: fighting_ is set before the request and cleared first thing in the
// answer, so further taps in between only make the click sound. With no fighting value the player
// gets a toast and the hint, and nothing is sent.
void FightView::startFight() {
    playEffect("button");
    if (fighting_) return;
    if (panelFight_ <= 0) {
        c_.gUI->toast(kNoSoldier);
        showHint();
        return;
    }
    fighting_ = true;
    // These three are read before the request, because the answer is worked out against the model
    // and user data as they stand afterwards. The stronghold id is needed later to tell
    // closeStronghold which one fell.
    const int64_t taken = model_->strongholdID();
    const double soldiersBefore = c_.userModel->data.soldier;
    const double enemyBefore = model_->npcLeft();
    model_->reqFight(scope.wrap([this, taken, soldiersBefore, enemyBefore](int kind, const json& awards) {
        fighting_ = false;
        strongholdRow_["taken"] = taken;
        fightAnswered(kind, awards, soldiersBefore, enemyBefore);
    }));
}

// Plays out an answer that is already decided: the battle is only shown to match it. Every kind
// except kLost counts as a win, including a single step passed.
void FightView::fightAnswered(int kind, const json& awards, double soldiersBefore, double enemyBefore) {
    if (c_.gGuide) c_.gGuide->checkRun({11});
    if (auto s = startBtn_.lock()) {
        s->isVisible = false;
        if (c_.animations) c_.animations->destroyAction(s);
    }
    const bool won = kind != FightViewModel::kLost;
    // The losing side loses everything it had; the winner loses the difference. If 1000 soldiers
    // meet 800 and 700 remain after a win, the losses are 300 and 800; after a defeat that leaves
    // the enemy 500, they are 1000 and 300. On a win npcLeft is not asked, as the enemy's loss is
    // simply all it had.
    const double myLoss = won ? soldiersBefore - c_.userModel->data.soldier : soldiersBefore;
    const double enemyLoss = won ? enemyBefore : enemyBefore - model_->npcLeft();
    CrowdBattle* b = battle();
    size_t loserFigures = 0;
    // Counts the figures on the losing side for SoldierBars. It must happen before showAnimations
    // starts, while the crowd is complete, and it stays 0 when there is no battle.
    if (b)
        for (const auto& f : b->figures())
            if (f->identity == (won ? "right" : "left")) ++loserFigures;
    bars_ = std::make_shared<SoldierBars>(soldiersBefore, enemyBefore, myLoss, enemyLoss, won, loserFigures);
    const int64_t taken = loose::integer(loose::get(strongholdRow_, "taken"));
    auto afterBattle = scope.wrap([this, kind, won, awards, taken] {
        FightResultOptions o;
        o.isWin = won;
        o.award = awards;
        o.isAllGo = kind == FightViewModel::kChapter;
        o.isBoss = 0;
        o.onComplete = scope.wrap([this, kind, taken] {
            // A defeat or a passed step keeps the popup open and redraws it for the next try. A
            // taken stronghold closes it and names the id to the main view. Any other kind goes
            // through the chapter intro first, and the popup closes when that is done.
            if (kind == FightViewModel::kLost || kind == FightViewModel::kStep) {
                refreshStronghold();
            } else if (kind == FightViewModel::kStronghold) {
                closeStronghold(taken);
            } else {
                showChapterIntro(scope.wrap([this] { closeStronghold(std::nullopt); }));
            }
            if (c_.gGuide) c_.gGuide->checkTrigger({12});
        });
        showFightResult(std::move(o));
    });
    // Without a battle the result is shown straight away, so the flow still ends in onComplete.
    if (b)
        b->showAnimations(won, afterBattle);
    else
        afterBattle();
}

double FightView::chapterPrestige() const {
    // Shown once the record names the next chapter: the chapter just passed against the one before it.
    const int64_t passed = model_->mapID() - 1;
    // An id below 1 counts as 0, which covers the first chapter and keeps a negative id out of the
    // size_t cast. At mapID 3 the gain is the prestige of chapter 2 minus that of chapter 1; at
    // mapID 2 it is all of chapter 1's.
    auto prestige = [this](int64_t id) {
        return id >= 1 ? loose::num(c_.serverData->row("map", static_cast<size_t>(id)), "prestige", 0) : 0.0;
    };
    return prestige(passed) - prestige(passed - 1);
}

// Builds the popup for strongholds and the boss alike and returns it still animating. A tap on the
// mask closes it, and onComplete runs after the popup has been removed, so it may open or rebuild
// other views.
ui::GroupPtr FightView::showFightResult(FightResultOptions o) {
    auto popup = ui::newGroup(view ? view.get() : c_.engine.stage.get());
    popup->name = "fightResult";
    // Shared because both the mask's callback and the animation's outlive this call. It stays
    // false until the panel has popped in, so an early tap is ignored, and it is cleared on the
    // first accepted tap so onComplete cannot run twice.
    auto ready = std::make_shared<bool>(false);
    std::weak_ptr<engine::DisplayObject> weak = popup;
    auto onComplete = o.onComplete;
    inputMask(popup.get(), 0.5, "resultMask", scope.wrap([this, ready, weak, onComplete] {
        if (!*ready) return;
        *ready = false;
        playEffect("button");
        if (auto p = weak.lock()) p->removeSelf();
        if (onComplete) onComplete();
    }));
    auto panel = ui::newGroup(popup.get());
    panel->name = "resultPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    const bool boss = o.isBoss == 1;
    std::string backdrop = boss || o.isWin ? "assets/image/bg/bg57.png" : "assets/image/bg/bg56.png";
    // Later lines override earlier ones: a finished chapter beats a win, and a win beats the boss
    // banner. A boss fight that is not won still gets the winner's backdrop, with the boss banner.
    std::string banner = boss ? "assets/image/tip/tip67.png" : "assets/image/tip/tip24.png";
    if (o.isWin) banner = "assets/image/tip/tip25.png";
    if (o.isAllGo) banner = "assets/image/tip/tip26.png";
    auto back = engine::newImage(panel.get(), backdrop);
    back->name = "imgBackdrop";
    back->setWidth(620);
    back->setHeight(o.isAllGo ? 300 : 280);
    auto flag = engine::newImage(panel.get(), banner);
    flag->name = "imgBanner";
    flag->y = -150;
    playEffect(o.isWin ? "fight_success" : "fight_fail");
    if (o.isWin) {
        auto row = ui::newGroup(panel.get());
        row->name = "gAwards";
        double x = 0;
        for (const json& a : loose::list(o.award)) {
            auto icon = c_.gUI->icons.createIconWithNumNotTap(a);
            if (!icon) continue;
            row->insert(icon);
            icon->x = x + icon->width() / 2;
            x += icon->width() + kAwardGap;
        }
        // Each icon added a trailing gap, which is taken off before centring. Two icons 100 wide
        // with a gap of 20 would leave x at 240, so the row moves to -110; an empty row stays at
        // 0.
        row->x = -(x - (x > 0 ? kAwardGap : 0)) / 2;
        if (o.isAllGo) {
            row->y = -30;
            const std::string gain = "+" + numText(chapterPrestige());
            auto line = ui::newGroup(panel.get());
            line->name = "gPrestige";
            line->y = 80;
            double lx = 0;
            for (const auto& [text, green] : std::vector<std::pair<std::string, bool>>{
                     {"名望", false}, {gain, true}, {",每日名望产出", false}, {gain, true}}) {
                auto t = guiparts::text(line.get(), text, 24, green ? "green" : nullptr);
                // Left anchoring makes x the left edge, so every piece starts where the previous
                // one ended and the whole line can be centred by its summed width.
                t->anchorX = 0;
                t->x = lx;
                lx += t->width();
            }
            line->x = -lx / 2;
            if (c_.particleDesigner)
                if (auto e = c_.particleDesigner->newEmitter("assets/particle/3.json")) panel->insert(e);
        } else if (c_.particleDesigner) {
            if (auto e = c_.particleDesigner->newEmitter("assets/particle/4.json")) panel->insert(e);
        }
    } else if (boss) {
        guiparts::text(panel.get(),
                       "对 " + loose::str(chapterRow(), "bossName") + " 造成 " + numText(o.isHurt) + " 伤害",
                       26)
            ->name = "txtHurt";
    } else {
        auto t1 = guiparts::text(panel.get(), "战斗失败", 30);
        t1->y = -20;
        auto t2 = guiparts::text(panel.get(), "请官老爷再接再厉哦！", 24);
        t2->y = 30;
        // The hint is added after the result popup and so lies over it; closing the hint leaves
        // the result to be tapped away.
        showHint();
    }
    auto arm = [ready] { *ready = true; };
    if (c_.animations)
        c_.animations->popIn(panel, {100, true, arm});
    else
        arm();
    return popup;
}

// Can be opened without a view, on the stage itself. A tap on the mask only removes the hint,
// while the box's button removes it first and then changes scene. Both use a weak pointer, so the
// callbacks do not keep the group alive and a second removal finds nothing.
void FightView::showHint() {
    auto hint = ui::newGroup(view ? view.get() : c_.engine.stage.get());
    hint->name = "hintPanel";
    std::weak_ptr<engine::DisplayObject> weak = hint;
    auto remove = [weak] {
        if (auto h = weak.lock()) h->removeSelf();
    };
    inputMask(hint.get(), 0.5, "hintMask", remove);
    auto box = c_.gUI->smallDialogs.createWarmHint(FightViewModel::getWarmHintText(), scope.wrap([this, remove] {
        remove();
        c_.gFunc->gotoScene("home.producingView");
    }));
    if (box) {
        hint->insert(box);
        box->x = ui::_MW;
        box->y = ui::_H - 300;
    }
}

}  // namespace client
