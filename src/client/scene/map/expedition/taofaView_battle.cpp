// The expedition's battle scene over the main screen (the stronghold layout, both panels
// and the crowd battle with its soldier bars) and the result popup of fights and sweeps.
#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/crowdBattle.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/campaign/fightViewModel.hpp"
#include "client/scene/map/expedition/taofaView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/progress.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

// Milliseconds a soldier bar takes to slide to its new value after a death in the crowd.
constexpr double kBarMs = 200;

}  // namespace

// Yields null once the battle has been released or common::isExist rejects it, so callers need a
// path without a battle. The pointer is borrowed: use it at once and don't store it.
CrowdBattle* TaofaView::battle() const {
    auto b = battle_.lock();
    return b && common::isExist(b.get()) ? b.get() : nullptr;
}

// Builds the scene in a fixed order: mask, layout, panels with the crowd, then the pop-in, whose
// end calls startBattle. Returns null when there is no view, in which case onComplete is not
// called, or when the layout fails to load.
engine::Group* TaofaView::showBattle(TaofaBattleArgs a) {
    if (!view) return nullptr;
    auto scene = ui::newGroup(view.get());
    scene->name = "taofaBattle";
    inputMask(scene.get(), 0.7, "battleMask");
    auto layout = c_.ui->load(scene.get(), kStrongholdLayout);
    // With no layout the half-built scene is removed and onComplete still runs, so the caller's
    // flow goes on without a battle or a result popup.
    if (!layout) {
        scene->removeSelf();
        if (a.onComplete) a.onComplete();
        return nullptr;
    }
    // The layout is the stronghold's, so the parts the expedition has no use for are hidden. A
    // part that is not found is skipped.
    for (const char* hidden : {"gRole.btnStart", "gChat", "gBack.topBg", "gBack.txtStrongholdName", "imgClose"})
        if (auto* o = part(layout.get(), hidden)) o->isVisible = false;
    for (const char* moved : {"gBack.gStrongholdImg", "gBack.gFight", "gBack.imgBgFlower", "gRole"})
        if (auto* o = part(layout.get(), moved)) o->y -= 35;
    // The group is emptied before the expedition's picture goes in, otherwise the layout's own
    // picture would remain beneath it.
    if (auto* img = part<engine::Group>(layout.get(), "gBack.gStrongholdImg")) {
        clear(img);
        engine::newImage(img, "assets/image/map/stronghold_map/1.jpg")->name = "imgStronghold";
    }
    drawBattlePanels(layout.get(), a);

    // The callback copies the arguments and holds the scene weakly, so a pending pop-in does not
    // keep a removed scene alive.
    std::weak_ptr<engine::Group> weak = scene;
    auto start = scope.wrap([this, a, weak] { startBattle(a, weak); });
    // Without animations the battle starts before this function returns, so the caller may see
    // callbacks before it has the scene pointer.
    if (c_.animations)
        c_.animations->popIn(layout, {100, true, start});
    else
        start();
    return scene.get();
}

// Fills both role panels from the arguments, then sets up the soldier bars and the crowd battle,
// which stays still until startBattle plays it. The fight's reply must already be mapped, since
// the losses are worked out from the counts left after it.
void TaofaView::drawBattlePanels(engine::Group* layout, const TaofaBattleArgs& a) {
    auto* root = dynamic_cast<ui::NameTable*>(layout);
    const int64_t npcID = loose::integer(loose::get(a.npcConfig, "npcID"));
    setText(part(root, "gRole.gEnemy.txtName"), loose::str(a.npcConfig, "name"));
    setText(part(root, "gRole.gEnemy.txtForce"), "武力：" + numText(a.npcPower));
    setText(part(root, "gRole.gEnemy.txtOffice"), "第" + std::to_string(a.iWave) + "波");
    setText(part(root, "gRole.gEnemy.txtProgress"), "士兵：" + numText(a.npcSoldier));
    if (auto* bar = part<ui::Progress>(root, "gRole.gEnemy.imgProgress")) bar->setValue(100);
    if (auto* head = part<engine::Group>(root, "gRole.gEnemy.gHead")) {
        clear(head);
        engine::newImage(head, "assets/image/map/npc_head/" + std::to_string(npcID) + ".png")->name = "imgNpcHead";
    }
    UserModel& user = *c_.userModel;
    if (auto* shade = part(root, "gRole.gUser.imgShade")) shade->isVisible = false;
    setText(part(root, "gRole.gUser.txtName"), user.data.nickName);
    setText(part(root, "gRole.gUser.txtForce"), "武力：" + numText(a.myPower));
    setText(part(root, "gRole.gUser.txtOffice"), "");
    setText(part(root, "gRole.gUser.txtProgress"), "士兵：" + numText(a.mySoldier));
    // The own bar is measured against the enemy's starting soldiers, not the own ones. The death
    // callback uses the same scale, so both bars stay comparable.
    if (auto* bar = part<ui::Progress>(root, "gRole.gUser.imgProgress"))
        bar->setValue(FightViewModel::barValue(a.mySoldier, a.npcSoldier));
    if (auto* head = part<engine::Group>(root, "gRole.gUser.gHead")) {
        clear(head);
        playerFigure(head, user.createBody(), user.data.figureID > 1000, 300);
    }

    // Without this group the panels are still filled, but no bars and no crowd are made.
    auto* fight = part<engine::Group>(root, "gBack.gFight");
    if (!fight) return;
    clear(fight);
    // The walker kinds follow the record, which already holds the count after the fight.
    RoleFigures figures = model_->getRoleFigure(a.mySoldier, a.npcSoldier);
    // Just the number of figures on the right is kept from getRoleFigure; each kind is replaced by
    // the walker of this enemy.
    for (int& n : figures.right) n = enemyWalker(npcID);
    const bool won = a.isLeftWin == 1;
    // The loser loses everything it brought and the winner loses the difference to what is left
    // now. Bringing 1000 against 5000 and winning with 400 left gives losses of 600 and 5000;
    // losing with the enemy at 4200 gives 1000 and 800.
    const double myLoss = won ? a.mySoldier - user.data.soldier : a.mySoldier;
    const double enemyLoss = won ? a.npcSoldier : a.npcSoldier - model_->d.npcCurSoldier;
    // The last argument is the number of figures on the losing side: the right one after a win,
    // the left one after a defeat.
    bars_ = std::make_shared<SoldierBars>(a.mySoldier, a.npcSoldier, myLoss, enemyLoss, won,
                                          won ? figures.right.size() : figures.left.size());
    CrowdBattleOptions o;
    o.lFigure = figures.left;
    o.rFigure = figures.right;
    o.timeLimit = CrowdBattle::kExpeditionLimit;
    std::weak_ptr<engine::DisplayObject> weakLayout = layout->shared_from_this();
    const double full = a.npcSoldier;
    // Runs when a figure dies. Texts and bars are touched only if the layout still exists, the
    // bars have not been reset and struck() accepts the side; both sides are then redrawn from the
    // same state.
    o.onRoleDeadFunc = scope.wrap([this, weakLayout, full](const std::string& side) {
        auto l = weakLayout.lock();
        auto bars = bars_;
        auto* r = dynamic_cast<ui::NameTable*>(l.get());
        if (!r || !bars || !bars->struck(side)) return;
        setText(part(r, "gRole.gUser.txtProgress"), SoldierBars::text(bars->left()));
        setText(part(r, "gRole.gEnemy.txtProgress"), SoldierBars::text(bars->right()));
        for (const auto& [path, value] : {std::pair<const char*, double>{"gRole.gUser.imgProgress", bars->left()},
                                          {"gRole.gEnemy.imgProgress", bars->right()}}) {
            auto* b = part<ui::Progress>(r, path);
            if (!b) continue;
            engine::TransitionParams p;
            p.time = static_cast<int64_t>(kBarMs);
            p.set("value", FightViewModel::barValue(value, full));
            // Deaths can follow each other faster than a slide lasts, so the running transition is
            // dropped before the next one starts and two never drive the same value.
            c_.engine.transitions.cancel(b);
            c_.engine.transitions.to(b->shared_from_this(), std::move(p));
        }
    });
    // The fight group keeps the battle alive while battle_ merely watches it, so removing the
    // scene also ends what battle() can return.
    if (auto b = createCrowdBattle(c_, std::move(o))) {
        b->name = "crowdBattle";
        fight->insert(b);
        battle_ = b;
    }
}

// Prepares the result popup first, then plays the crowd with that popup as its ending. The scene
// stays up behind the popup and goes away when the popup is closed.
void TaofaView::startBattle(const TaofaBattleArgs& a, std::weak_ptr<engine::Group> scene) {
    const bool won = a.isLeftWin == 1;
    auto onComplete = a.onComplete;
    TaofaResultArgs r;
    r.iType = won ? 1 : 2;
    r.iWave = a.iWave;
    r.name = loose::str(a.npcConfig, "name");
    // onComplete comes last, after the scene and bars are gone, so whatever it opens next does not
    // meet leftovers of this battle.
    r.listener = scope.wrap([this, scene, onComplete] {
        playEffect("button");
        if (auto s = scene.lock()) s->removeSelf();
        bars_.reset();
        if (onComplete) onComplete();
    });
    auto result = scope.wrap([this, r] { showResult(r); });
    // With no battle to play, the result is shown straight away.
    if (CrowdBattle* b = battle())
        b->showAnimations(won, result);
    else
        result();
}

// ---------------------------------------------------------------- result popup

double TaofaView::drawResultBody(engine::Group& content, const TaofaResultArgs& a, const json& items,
                                 const json& others) {
    const double w = ui::_W;
    // y is the running cursor down the content. The value returned at the end is the content
    // height, from which showResult sizes the backing and decides on scrolling.
    double y = 20;
    // iWave has two meanings: for a single fight it is the wave that was beaten, for a sweep it is
    // the number of waves won.
    const std::string head = a.iType == 1 ? "成功讨伐第" + std::to_string(a.iWave) + "波犯人 " + a.name
                                          : "成功一键讨伐" + std::to_string(a.iWave) + "波犯人,获得以下奖励";
    label(&content, head, 26, nullptr, w / 2, y)->name = "txtResult";
    y += 45;
    const double expGain = model_->d.awardExpAndScore[0], scoreGain = model_->d.awardExpAndScore[1];
    label(&content, "讨伐分数+" + numText(scoreGain), 24, "green", w / 2 - 130, y)->name = "txtScoreGain";
    label(&content, "政绩+" + numText(expGain), 24, "green", w / 2 + 130, y)->name = "txtExpGain";
    UserModel* user = c_.userModel.get();
    // These lookups capture a plain user pointer, which is fine because they are used only within
    // this call. A servant or wife the user does not have gives an empty name.
    gfunc::FormatName formatName = [user](const json& f) { return user->getFormatName(f); };
    gfunc::NameById servantName = [user](double id) {
        ServantModel* s = user->servant(static_cast<int64_t>(id));
        return s ? s->name : std::string();
    };
    gfunc::NameById wifeName = [user](double id) {
        WifeModel* wf = user->wife(static_cast<int64_t>(id));
        return wf ? wf->name : std::string();
    };
    size_t i = 0;
    for (const json& award : others) {
        // Two awards share a row: an even index opens a new row on the left, an odd one fills its
        // right half. Three awards therefore take two rows, the third alone on the left.
        if (i % 2 == 0) y += kAwardRowGap;
        const std::string text = gfunc::getAwardToFullStr(json::array({award}), formatName, servantName, wifeName);
        label(&content, text, 24, nullptr, w / 2 + (i % 2 ? 130 : -130), y)->name = "txtAward";
        ++i;
    }
    const size_t n = loose::size(items);
    if (n == 0) return y + 30;
    y += kIconTop;
    for (size_t k = 0; k < n; ++k) {
        const size_t row = k / kIconsPerRow, col = k % kIconsPerRow;
        // Counts the icons in this row so that a short last row is centred too: two icons stand at
        // -0.5 and +0.5 of kIconGap from the middle.
        const size_t inRow = std::min<size_t>(kIconsPerRow, n - row * kIconsPerRow);
        auto icon = c_.gUI->icons.createIconWithNum(items[k]);
        // An icon that cannot be made leaves its place empty; the others keep their positions.
        if (!icon) continue;
        icon->name = "awardIcon";
        content.insert(icon);
        icon->x = w / 2 + (static_cast<double>(col) - (static_cast<double>(inRow) - 1) / 2) * kIconGap;
        icon->y = y + 50 + static_cast<double>(row) * kIconGap;
    }
    // Rounds up, so a partly filled last row still gets its full height.
    const size_t rows = (n + kIconsPerRow - 1) / kIconsPerRow;
    return y + static_cast<double>(rows) * kIconGap;
}

engine::Group* TaofaView::showResult(TaofaResultArgs a) {
    if (!view) return nullptr;
    auto popup = ui::newGroup(view.get());
    popup->name = "taofaResult";
    // Gates the closing: false until the pop-in has ended and false again after the first accepted
    // tap, so the listener runs at most once.
    auto ready = std::make_shared<bool>(false);
    // The close handler is needed by the mask before the panel exists, so it reads the panel
    // through this holder, filled in further down.
    auto panelRef = std::make_shared<std::weak_ptr<engine::DisplayObject>>();
    std::weak_ptr<engine::DisplayObject> weakPopup = popup;
    auto listener = a.listener;
    auto close = scope.wrap([this, ready, weakPopup, panelRef, listener] {
        if (!*ready) return;
        *ready = false;
        // The popup is removed before the listener is called, and only after the panel has popped
        // out when animations are available.
        auto done = [weakPopup, listener] {
            if (auto p = weakPopup.lock()) p->removeSelf();
            if (listener) listener();
        };
        auto pnl = panelRef->lock();
        if (pnl && c_.animations)
            c_.animations->popOut(pnl, {100, done});
        else
            done();
    });
    inputMask(popup.get(), 0.7, "resultMask", close);
    auto panel = ui::newGroup(popup.get());
    *panelRef = panel;
    panel->name = "resultPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH - 70;

    // Items stay as icons; every other award is taken out from the end, to be listed as text.
    json items = json::array(), others = json::array();
    // Both lists are copies and the model's award list is left as it is. Items keep their order
    // while the others come out reversed: other B, item A, other C gives items A and others C, B.
    const json& all = loose::list(model_->d.awardWin);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (loose::intAt(*it, 1) != 2) others.push_back(*it);
    for (const json& award : all)
        if (loose::intAt(award, 1) == 2) items.push_back(award);

    static const char* backs[] = {"assets/image/bg/bg57.png", "assets/image/bg/bg56.png", "assets/image/bg/bg57.png"};
    static const char* titles[] = {"assets/image/tip/tip25.png", "assets/image/tip/tip24.png", "assets/image/tip/tip139.png"};
    // The clamp also keeps type - 1 inside the two image tables.
    const int type = std::clamp(a.iType, 1, 3);
    auto content = std::make_shared<engine::Group>();
    double contentH = 0;
    // A defeat shows one fixed line and ignores the model's gains and awards.
    if (type == 2) {
        playEffect("fight_fail");
        label(content.get(), "请官老爷再接再厉哦", 28, nullptr, ui::_W / 2, 30)->name = "txtLost";
        contentH = 60;
    } else {
        playEffect("fight_success");
        contentH = drawResultBody(*content, a, items, others);
    }
    // The visible part grows with the content up to kResultMaxH; beyond that the backing stops
    // growing and vertical scrolling is switched on.
    const double viewH = std::min(contentH, kResultMaxH);
    const double backH = viewH + 160;
    if (auto back = guiparts::nine(panel.get(), backs[type - 1], 640, backH, 40, 0, 0, guiparts::sizes(c_)))
        back->name = "imgResultBg";
    auto title = engine::newImage(panel.get(), titles[type - 1]);
    title->name = "imgResultTitle";
    title->y = -backH / 2;
    if (type != 2 && c_.particleDesigner)
        if (auto e = c_.particleDesigner->newEmitter("assets/particle/3.json")) {
            panel->insert(e);
            e->y = title->y;
        }
    engine::ScrollViewOptions so;
    so.parent = panel.get();
    so.x = 0;
    so.y = 20;
    so.width = ui::_W;
    so.height = viewH;
    so.scrollHeight = contentH;
    so.hideBackground = true;
    so.horizontalScrollDisabled = true;
    so.verticalScrollDisabled = contentH <= kResultMaxH;
    auto sv = engine::newScrollView(so);
    sv->name = "resultScroll";
    sv->insert(content);

    // Armed only when the pop-in is over, so a tap during the animation cannot close the popup.
    auto arm = [ready] { *ready = true; };
    if (c_.animations)
        c_.animations->popIn(panel, {100, true, arm});
    else
        arm();
    return popup.get();
}

}  // namespace client
