// The raid's stage screens, entered from the main screen's fight entry: the wave screen
// (one servant at a time against the day's waves, with the battle log) and the boss
// screen (the shared boss with the live damage list), each with its attack place, the
// servant picker and a countdown to its window's close.
#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/raid/raidView.hpp"
#include "client/scene/map/common/servantPicker.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/progress.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Middles of the parts, from top to bottom, in screen coordinates; both stages share the first
// four. The damage list spans 1060 - 75 = 985 to 1135, and its heading and the own line are placed
// from those edges, so changing its height moves them too.
constexpr double kBarY = 150, kPlateY = 230, kEnemyY = 560, kPlaceY = 900;
constexpr double kListWidth = 640, kLogHeight = 160, kLogY = 1150, kDamageHeight = 150, kDamageY = 1060;
// Day-table entries of the window closes.
constexpr size_t kWaveCloseAt = 3, kBossCloseAt = 5;

// Gives null when the object has been freed, when it is still held somewhere but has left the
// display, or when it is not a T. The temporary owner ends with the call, so use the pointer at
// once and do not store it.
template <class T = engine::DisplayObject>
T* alive(const std::weak_ptr<engine::DisplayObject>& w) {
    auto p = w.lock();
    return p && common::isExist(p.get()) ? dynamic_cast<T*>(p.get()) : nullptr;
}

// Accepts null and objects that are not texts and does nothing for them, so the result of alive
// can be passed straight in.
void setText(engine::DisplayObject* obj, const std::string& s) {
    if (auto* t = dynamic_cast<engine::Text*>(obj)) t->setText(s);
}

// Texts laid left to right from x, each anchored at its left edge.
double inRow(engine::Group& row, double x, double y, const std::string& s, const char* colour, double size = 22) {
    // The right edge is returned as the x for the next piece, which is how a row is chained from
    // texts of unknown width.
    auto t = guiparts::text(&row, s, size, colour);
    t->anchorX = 0;
    t->x = x;
    t->y = y;
    return x + t->width();
}

// The title image fitted into the row's height, so the rows keep their pitch.
double titleImage(Context& c, engine::Group& row, double x, double y, int64_t honorID) {
    // Without a title x comes back unchanged, so the next text moves up and leaves no hole.
    if (honorID == 0) return x;
    auto img = c.userModel->createHonorImg(honorID);
    if (!img) return x;
    row.insert(img);
    img->name = "imgHonor";
    img->anchorX = 0;
    const double h = img->height();
    // y is the row's middle, so 2 * y is its height and 4 is the margin kept free. With y at 20,
    // an image 60 high is scaled by 36 / 60 = 0.6; one that already fits keeps its size.
    if (h > 2 * y - 4 && h > 0) img->xScale = img->yScale = (2 * y - 4) / h;
    img->x = x + 4;
    img->y = y;
    // Four units on either side plus the drawn width: an image 100 wide at scale 0.6 moves x on by
    // 68.
    return x + 8 + img->width() * img->xScale;
}

// A scrolling list of one row per entry, in the order received; draw gets the row, its
// entry and the row's middle.
template <class T>
RowViewPtr entryList(Context& c, engine::Group& parent, const char* name, const std::vector<T>& entries,
                     double rowHeight, double height, double y, std::function<void(RowGroup&, const T&, double)> draw) {
    RowViewOptions ro;
    ro.width = kListWidth;
    ro.height = height;
    ro.rowHeight = rowHeight;
    ro.rowNum = static_cast<int>(entries.size());
    ro.x = ui::_MW;
    ro.y = y;
    // The entries are captured by value, so a row built later, while scrolling, still finds the
    // list as it was even if the model has changed since.
    ro.createItemFunc = [entries, rowHeight, draw](RowGroup& row) {
        // Row indices count from 1; an index outside the list leaves its row empty.
        if (row.index < 1 || static_cast<size_t>(row.index) > entries.size() || !draw) return;
        draw(row, entries[static_cast<size_t>(row.index - 1)], rowHeight / 2);
    };
    auto list = c.gUI->boxes.createRowView(ro);
    if (list) {
        list->name = name;
        parent.insert(list);
    }
    return list;
}

}  // namespace

// What one open stage screen remembers. A new one is made for each screen, so comparing pointers
// tells a late callback whether its screen is still the current one. The display objects are held
// weakly because the display tree owns them and may drop them at any time.
struct RaidView::Stage {
    int view = 0;
    std::weak_ptr<engine::DisplayObject> screen, place, bar, strip, hpText, enemy, body, plate, attack, bossParts,
        bottom, ownLine;
    // 0 means that no servant is chosen, and the attacks then do nothing.
    int64_t servantID = 0;
    engine::TimerHandle timer;
};

int RaidView::enemyPicture(int64_t wave) {
    // Waves 1 to 12 share a picture in threes, later ones in fours. Wave 4 gives 6 / 3 = 2, wave
    // 12 gives 14 / 3 = 4, wave 13 gives 4 / 4 + 4 = 5 and wave 17 gives 8 / 4 + 4 = 6. Higher
    // results stay at 6 and anything below at 1.
    int64_t k = wave <= 12 ? (wave + 2) / 3 : (wave - 12 + 3) / 4 + 4;
    return static_cast<int>(std::clamp<int64_t>(k, 1, 6));
}

double RaidView::bossPercent(std::optional<double> left, double maximum, bool atBuild) {
    // An unknown amount, a spent one and a maximum that is not positive all count as 0; the test
    // also keeps the division below from dividing by zero.
    if (!left || !(maximum > 0) || !(*left > 0)) return 0;
    // Cut to two decimals, not rounded, so the bar does not overstate what is left: 2 of 3 gives
    // 66.66.
    double p = std::floor(*left / maximum * 100 * 100) / 100;
    // When a screen is built a living boss must not read 0%: 1 left of 1000000 would be cut to 0
    // and becomes 0.01. After a hit the plain value is used.
    if (atBuild) p = std::max(p, 0.01);
    return std::min(p, 100.0);
}

// A stage whose screen has gone from the display counts as having no servant.
int64_t RaidView::stageServant() const { return stage_ && alive(stage_->screen) ? stage_->servantID : 0; }

std::shared_ptr<engine::Group> RaidView::newStageScreen(int stageView, const char* name) {
    // The old stage must end before stage_ is replaced, since its timer can be cancelled only
    // through the handle it holds. The previous content is then removed, so two screens do not lie
    // on each other.
    leaveStage();
    if (auto content = content_.lock()) content->removeSelf();
    content_.reset();
    auto g = ui::newGroup(view.get());
    g->name = name;
    stage_ = std::make_shared<Stage>();
    stage_->view = stageView;
    // The stage exists from here on. Callers fill in the other handles as they build their parts,
    // and helpers such as addBar rely on stage_ being set.
    stage_->screen = g;
    ui::newMaskLayer(g.get(), 0.01)->name = "stageMask";
    draw::picture(g.get(), "assets/image/bg/bg107.jpg", ui::_MW, ui::_MH, "imgBattlefield");
    addFlags(*g);
    draw::picture(g.get(), "assets/image/bg/bg58.png", ui::_MW, 80, "imgFrameTop");
    draw::picture(g.get(), "assets/image/bg/bg58.png", ui::_MW, ui::_H - 80, "imgFrameBottom")->yScale = -1;
    setContentScreen(g);
    return g;
}

// Leaving a stage: its timer and its picker go with it.
void RaidView::leaveStage() {
    // The handle lives in the stage, so the cancel comes before the reset. The screen itself is
    // not removed here; whoever builds the next one takes care of that. Answers still under way
    // find another stage or none and stop.
    if (stage_ && stage_->timer) c_.engine.timers.cancel(stage_->timer);
    stage_.reset();
    picker_.reset();
}

// The value is in percent, while the text is free: the waves show an amount, the boss a
// percentage. A stage must be open, as the handles are stored in it for the later hit.
void RaidView::addBar(engine::Group& g, double value, const std::string& text) {
    draw::picture(&g, "assets/image/progress/progress9_bg.png", ui::_MW, kBarY, "imgBarBg");
    auto makeBar = [&](const char* path, const char* barName) -> std::shared_ptr<ui::Progress> {
        ui::ProgressOptions o;
        o.path = path;
        o.width = 500;
        o.value = value;
        auto b = ui::newProgress(o);
        if (!b) return nullptr;
        b->name = barName;
        g.insert(b);
        b->x = ui::_MW;
        b->y = kBarY;
        return b;
    };
    // The strip goes in first and so lies under the bar. Both start at the same value, and the
    // strip shows only while it lags behind after a hit.
    stage_->strip = makeBar("assets/image/progress/progress9_2.png", "imgBarStrip");
    stage_->bar = makeBar("assets/image/progress/progress9.png", "imgBar");
    auto t = guiparts::text(&g, text, 24);
    t->name = "txtBlood";
    t->x = ui::_MW;
    t->y = kBarY;
    stage_->hpText = t;
}

// One bar jumps to the value, the other follows it.
void RaidView::jumpBar(double value) {
    if (!stage_) return;
    if (auto* bar = alive<ui::Progress>(stage_->bar)) bar->setValue(value);
    // The front bar has already dropped, so the strip beneath shows the lost part while it shrinks
    // to the same value.
    if (auto strip = stage_->strip.lock()) {
        engine::TransitionParams p;
        p.time = kBarTweenMs;
        p.set("value", value);
        c_.engine.transitions.to(strip, std::move(p));
    }
}

// The end-of-window dialog opens once, when the close time is first reached, for a screen
// built before the close; the time left is read anew at every firing, so a late or paused
// loop cannot leave the screen open past the close.
void RaidView::stageCountdown(double close, const char* text) {
    auto g = std::dynamic_pointer_cast<engine::Group>(stage_->screen.lock());
    // With the close already past no timer starts, so a screen opened late does not announce an
    // end that is over.
    if (!g || close - now() <= 0) return;
    // The stage owns the timer's handle, so the callback watches the stage weakly instead of
    // keeping it alive.
    std::weak_ptr<Stage> weakStage = stage_;
    // The count of 0 after the callback lets the timer repeat until it is cancelled. The text is
    // captured as a bare pointer and must outlive the timer, as a constant does.
    stage_->timer = c_.engine.timers.performWithDelay(
        g, kCountMs,
        scope.wrap([this, weakStage, close, text](engine::TimerEvent&) {
            auto st = weakStage.lock();
            // A firing that finds its stage replaced or its screen gone stops its own timer and
            // leaves the current stage alone.
            if (!st || st != stage_ || !alive(st->screen)) {
                if (st && st->timer) c_.engine.timers.cancel(st->timer);
                return;
            }
            if (close - now() > 0) return;
            // Stopped before the dialog opens; otherwise each further firing would open another
            // one while the player has not yet confirmed.
            c_.engine.timers.cancel(st->timer);
            st->timer.reset();
            TextOptionOptions o;
            o.texts = {text};
            o.showType = 2;
            o.okListener = scope.wrap([this] {
                leaveStage();
                createMainView();
            });
            c_.gUI->showTextOption(o);
        }),
        0);
}

engine::Group* RaidView::createServantPicker(int iViewID, std::function<void(int64_t)> listener) {
    if (!view) return nullptr;
    ServantPicker::Style style;
    style.commonBox = true;
    style.height = 1020;
    style.toggle = [this] { model_->toggleUpDown(); };
    // Replaces the previous picker, if there was one. The candidates are taken from the model for
    // this stage at the moment of opening, and picker_ keeps the picker alive until the next one
    // or until the stage is left.
    picker_ = std::make_shared<ServantPicker>(c_, model_->sortieList(iViewID), std::move(listener), std::move(style));
    picker_->open(view.get());
    return picker_->group();
}

// ---- the wave screen ----

void RaidView::createCropsView(int64_t servantID) {
    // Draws the wave that the model currently holds, so that data must have arrived before the
    // call. The servant is put on the place at once; 0 leaves the place empty.
    if (!view) return;
    const RaidViewModel::CropsData crops = model_->d.intoCropsData;
    const int64_t w = crops.wave;
    auto g = newStageScreen(RaidViewModel::kWaveView, "cropsView");
    // A wave number past the last row means that the whole army is beaten: with 20 waves that is
    // 21. The screen then has no enemy, bar or place, just the banner, the log and the back
    // button.
    const bool destroyed = w > model_->legionCount();
    if (destroyed) {
        createEndBanner(1, {}, g.get());
    } else {
        const double power = model_->legionPower(w);
        // A last hit may exceed the wave's power, so the rest stops at 0. With power 2000 and
        // damage 500, 1500 is left and the bar stands at 75.
        const double left = std::max(0.0, power - crops.damage);
        draw::picture(g.get(), "assets/image/bg/raid/raid5.png", ui::_MW, kEnemyY + 120, "imgGround");
        addBar(*g, power > 0 ? left / power * 100 : 0, "血量：" + numText(left));
        draw::picture(g.get(), "assets/image/bg/bg112.png", ui::_MW, kPlateY, "imgNamePlate");
        auto name = guiparts::text(g.get(), "第" + numText(static_cast<double>(w)) + "波" +
                                                 loose::str(model_->legionRow(w), "name"), 26);
        name->name = "txtWaveName";
        name->x = ui::_MW;
        name->y = kPlateY;
        // Kept as the target for the attack animation.
        stage_->enemy = draw::picture(g.get(),
                                      "assets/image/otherRole/raid/raid/enemy" + std::to_string(enemyPicture(w)) + ".png",
                                      ui::_MW, kEnemyY, "imgEnemy");
        draw::picture(g.get(), "assets/image/bg/raid/raid4.png", ui::_MW, kEnemyY + 60, "imgRaid4");
        createTaunt(g.get());
        auto place = ui::newGroup(g.get());
        place->name = "gPlace";
        place->x = ui::_MW;
        place->y = kPlaceY;
        stage_->place = place;
        // Comes after the place is stored, because drawPlace looks it up in the stage and returns
        // without it.
        servantChoose(servantID);
    }

    // The battle log, in the order received.
    entryList<RaidViewModel::BattleLog>(
        c_, *g, "battleLog", crops.log, kLogRowHeight, kLogHeight, kLogY,
        scope.wrap([this](RowGroup& row, const RaidViewModel::BattleLog& e, double y) {
            // The row's origin is in its middle, so the text starts at -320 + 10 = -310; each
            // further piece begins where the one before it ended.
            double x = inRow(row, -kListWidth / 2 + 10, y, std::to_string(row.index) + ".", nullptr);
            x = inRow(row, x + 6, y, e.name, "yellow");
            x = titleImage(c_, row, x, y, e.honorID);
            x = inRow(row, x + 4, y, "击败了第" + numText(static_cast<double>(e.wave)) + "波蒙古军获得了", nullptr);
            inRow(row, x, y, c_.userModel->getFormatName(e.award), "green");
        }));

    guiparts::imageButton(g.get(), "assets/image/button/btn67.png", "assets/image/button/btn67.png", ui::_W - 60, 60,
                          "btnStageBack", scope.wrap([this] {
                              playButton();
                              // The stage is left first, so its countdown cannot fire over the
                              // main view.
                              leaveStage();
                              createMainView();
                          }));
    // Runs in both cases, after the stage has been created, since the timer is attached to its
    // screen.
    stageCountdown(model_->getStartOverTimeTable()[kWaveCloseAt], kWaveEnded);
}

void RaidView::servantChoose(int64_t servantID) { drawPlace(RaidViewModel::kWaveView, servantID); }

void RaidView::refreshServant(int64_t servantID) { drawPlace(RaidViewModel::kBossView, servantID); }

// The attack place: the empty button or the servant's figure with its plate, and the attack
// button; tapping the place opens the stage's picker. The wave shows the figure 0.2 below
// its scale and the fight value in short form; the boss's place is drawn at 0.8.
void RaidView::drawPlace(int stageView, int64_t servantID) {
    // A choice meant for the other stage is dropped here, as is one that arrives after the stage
    // was left; the picker's listener relies on this.
    if (!stage_ || stage_->view != stageView) return;
    auto* place = alive<engine::Group>(stage_->place);
    if (!place) return;
    while (place->numChildren() > 0) place->child(place->numChildren())->removeSelf();
    const bool waves = stageView == RaidViewModel::kWaveView;
    ServantModel* s = servantID > 0 ? c_.userModel->servant(servantID) : nullptr;
    // An id the user's data does not know is stored as 0, so the empty place and the refusal to
    // attack stay in step.
    stage_->servantID = s ? servantID : 0;
    auto area = ui::newGroup(place);
    area->name = "gPlaceArea";
    // The tap belongs to the inner area, while the attack button is put beside it in the place;
    // tapping the button is therefore not a tap on the area.
    c_.gFunc->setTap(area, scope.wrap([this, stageView] {
        playButton();
        createServantPicker(stageView, scope.wrap([this, stageView](int64_t id) { drawPlace(stageView, id); }));
    }));
    if (!s) {
        draw::picture(area.get(), "assets/image/button/btn38.png", 0, 0, "imgPlaceEmpty");
        guiparts::text(area.get(), "点击选择门客", 24)->name = "txtPick";
        // No servant, no attack button: it is created further down, for a filled place.
        return;
    }
    if (auto body = s->createFullBody()) {
        body->name = "imgServant";
        if (waves) body->xScale = body->yScale = body->xScale - 0.2;
        body->y = -170;
        area->insert(body);
        stage_->body = body;
    }
    auto plate = ui::newGroup(area.get());
    plate->name = "gPlate";
    plate->y = 60;
    engine::newImage(plate.get(), "assets/image/bg/bg108.png");
    const double fight = s->getFightValue();
    guiparts::text(plate.get(), "战斗力：" + (waves ? numlib::Y(fight) : numText(fight)), 24)->name = "txtPower";
    auto hint = guiparts::text(plate.get(), "点击选择门客", 22);
    hint->name = "txtPick";
    hint->y = 34;
    // Kept so that the plate can be taken away while the figure fights.
    stage_->plate = plate;
    // In the middle of the screen, whatever the place's scale.
    stage_->attack = guiparts::imageButton(place, "assets/image/button/btn37.png", "assets/image/button/btn37.png", 0,
                                           (ui::_MH - kPlaceY) / place->yScale, "btnAttack", scope.wrap([this, waves] {
                                               if (waves)
                                                   attackCrops();
                                               else
                                                   bossFight();
                                           }));
}

void RaidView::attackCrops() {
    if (!stage_ || stage_->servantID == 0) return;
    playEffect("start");
    // The wave and its damage are noted before the request, because the answer may change the
    // model and cropsAnswered needs the old amount to work out this attack's share.
    const int64_t w = model_->d.intoCropsData.wave;
    const double before = model_->d.intoCropsData.damage;
    model_->reqAttackCrops(w, stage_->servantID, scope.wrap([this, w, before](const json&) { cropsAnswered(w, before); }));
}

void RaidView::cropsAnswered(int64_t w, double damageBefore) {
    // The player may have gone back or changed stage while the request was under way; the answer
    // then draws nothing.
    if (!stage_ || stage_->view != RaidViewModel::kWaveView || !alive(stage_->screen)) return;
    // With the plate and the button gone no second attack can be started from here during the
    // animation. The figure stays, as it is the one that strikes.
    if (auto p = stage_->plate.lock()) p->removeSelf();
    if (auto a = stage_->attack.lock()) a->removeSelf();
    const RaidViewModel::AttackResult r = model_->d.attackCropsData.attackResult;
    const int64_t count = model_->legionCount();
    // The attack info's wave has moved past the last one, so this was the final wave.
    const bool isFinal = model_->d.attackCropsData.attackInfo.wave > count;
    // This is a servant, not a wave: the first one offered for the following wave. The wave is
    // capped at the last, so after wave 20 of 20 the list for 20 is used. The list must not be
    // empty, since its front is taken unchecked.
    const int64_t next = model_->getNotCombat(RaidViewModel::kWaveView, std::min(w + 1, count)).front();
    const RaidViewModel::AttackOutcome out = model_->adkValue(stage_->servantID, w);
    // Old damage minus new, so a hit that adds damage gives a negative number; the popup removes
    // the sign for its text.
    const double hurt = damageBefore - out.damage;
    const double power = model_->legionPower(w);
    auto onHit = [this, power, out] {
        // The screen may be gone by the time the blow lands, so the text is looked up again, and
        // jumpBar does the same for the bars.
        if (auto t = stage_ ? stage_->hpText.lock() : nullptr) {
            if (c_.animations) {
                ChangeTextValueOptions o;
                o.text = std::max(0.0, power - out.damage);
                o.time = kBarTweenMs;
                c_.animations->changeTextValue(t, o);
            } else {
                setText(t.get(), numText(std::max(0.0, power - out.damage)));
            }
        }
        jumpBar(out.percent);
    };
    auto onEnd = [this, r, out, hurt, w, isFinal, next] {
        RaidResultOptions o;
        o.level = w;
        // Flag 0 means the wave still stands: the lost popup appears, and closing it rebuilds the
        // screen with a servant offered for the same wave. Otherwise the win popup carries the
        // points and awards.
        if (out.flag == 0) {
            o.index = 5;
            o.hurtValue = hurt;
            o.listener = scope.wrap([this, w] { createCropsView(model_->getNotCombat(RaidViewModel::kWaveView, w).front()); });
        } else {
            o.index = 2;
            o.nPoint = r.points;
            o.tAward = r.awards;
            o.isFinal = isFinal;
            // After the final wave no servant is passed on, as there is nothing left to attack.
            o.listener = scope.wrap([this, isFinal, next] { createCropsView(isFinal ? 0 : next); });
        }
        createResultPopup(std::move(o));
    };
    playAttack(stage_->enemy.lock(), hurt, onHit, onEnd);
}

// The one-attack animation from the servant at the attack place to the target; without
// either the hit and the end follow at once.
void RaidView::playAttack(const std::shared_ptr<engine::DisplayObject>& target, double hurt,
                          std::function<void()> onHit, std::function<void()> onEnd) {
    if (!c_.gUI) {
        onHit();
        onEnd();
        return;
    }
    FightAnimationOptions fo;
    // The figure may be missing, for example when the servant has no full body; null is then
    // passed on.
    fo.myObj = stage_ ? stage_->body.lock() : nullptr;
    fo.enemyObj = target;
    fo.hurtValue = hurt;
    fo.iViewID = stage_ ? stage_->view : 0;
    // The callers count on the hit coming before the end: the first moves the bars, the second
    // opens the popup over them. Both are wrapped in the view's scope like its other callbacks.
    c_.gUI->fight.playAttack(fo, scope.wrap(onHit), scope.wrap(onEnd));
}

// ---- the boss screen ----

void RaidView::createBossView(int64_t servantID) {
    if (!view) return;
    auto g = newStageScreen(RaidViewModel::kBossView, "bossView");
    const RaidViewModel::BossBlood blood = model_->d.bossBlood;
    // An unknown amount is treated like a dead boss here and leads to the end banner.
    if (blood.left.value_or(0) > 0) {
        // Everything that belongs to the living boss goes into this one group, so that a kill can
        // remove it in one step while the background, the damage list and the back button stay.
        auto parts = ui::newGroup(g.get());
        parts->name = "gBoss";
        stage_->bossParts = parts;
        GUIEffects* fx = c_.gUI ? c_.gUI->effects.get() : nullptr;
        draw::picture(parts.get(), "assets/image/bg/raid/raid5.png", ui::_MW, kEnemyY + 120, "imgGround");
        draw::picture(parts.get(), "assets/image/bg/raid/raid3.png", ui::_MW, kEnemyY + 60, "imgRaid3");
        if (fx) {
            guiparts::loopEffect(fx, parts.get(), "soldierSmoke", kStageFxMs, ui::_MW, kEnemyY + 60);
            guiparts::loopEffect(fx, parts.get(), "smoke", kStageFxMs, ui::_MW, kEnemyY);
        }
        stage_->enemy = draw::picture(parts.get(), "assets/image/otherRole/raid/boss/enemy0.png", ui::_MW, kEnemyY,
                                      "imgEnemy");
        // Added after the enemy, so the fire burns in front of it and the two smokes above lie
        // behind.
        if (fx) guiparts::loopEffect(fx, parts.get(), "fire", kStageFxMs, ui::_MW, kEnemyY);
        draw::picture(parts.get(), "assets/image/bg/bg112.png", ui::_MW, kPlateY, "imgNamePlate");
        auto name = guiparts::text(parts.get(), "Vostrak", 26);
        name->name = "txtBossName";
        name->x = ui::_MW;
        name->y = kPlateY;
        const double p = bossPercent(blood.left, blood.maximum, true);
        addBar(*parts, p, "血量：" + numText(p) + "%");
        createTaunt(parts.get());
        auto place = ui::newGroup(parts.get());
        place->name = "gPlace";
        place->x = ui::_MW;
        place->y = kPlaceY;
        // The scale is set before the servant is drawn, because drawPlace divides the attack
        // button's offset by it.
        place->xScale = place->yScale = 0.8;
        stage_->place = place;
        refreshServant(servantID);
    } else {
        createEndBanner(2, {}, g.get());
    }
    // The damage list is shown whether the boss lives or not.
    refreshBottom();
    guiparts::imageButton(g.get(), "assets/image/button/btn67.png", "assets/image/button/btn67.png", ui::_W - 60, 60,
                          "btnStageBack", scope.wrap([this] {
                              playButton();
                              leaveStage();
                              createMainView();
                          }));
    stageCountdown(model_->getStartOverTimeTable()[kBossCloseAt], kBossEnded);
}

void RaidView::bossFight() {
    if (!stage_ || stage_->servantID == 0) return;
    playEffect("start");
    model_->reqBossFight(stage_->servantID, scope.wrap([this](const json& awards) { bossAnswered(awards); }));
}

void RaidView::bossAnswered(const json& awards) {
    if (!stage_ || stage_->view != RaidViewModel::kBossView || !alive(stage_->screen)) return;
    const RaidViewModel::BossBlood blood = model_->d.bossBlood;
    // An answer without an amount does not count as a kill, unlike when the screen is built.
    const bool dead = blood.left && *blood.left <= 0;
    // The boss is dead but this player's kill value is 0, so there is no fight to show; after the
    // message the screen is rebuilt and, with nothing left, shows the end banner.
    if (dead && model_->d.killBoss == 0) {
        // Another player's kill arrived first.
        TextOptionOptions o;
        o.texts = {"BOSS已被 " + model_->d.bossKiller.name + " 击杀！"};
        o.showType = 2;
        o.okListener = scope.wrap([this] { createBossView(0); });
        c_.gUI->showTextOption(o);
        return;
    }
    if (auto a = stage_->attack.lock()) a->removeSelf();
    // Only hidden, whereas the button above is removed; the redraw after the popup replaces both.
    if (auto* p = alive(stage_->plate)) p->isVisible = false;
    ServantModel* s = c_.userModel->servant(stage_->servantID);
    const double fight = s ? s->getFightValue() : 0;
    auto onHit = [this, blood] {
        // No minimum here, so a killed boss drops to exactly 0%.
        const double p = bossPercent(blood.left, blood.maximum, false);
        if (stage_) setText(alive(stage_->hpText), "血量：" + numText(p) + "%");
        jumpBar(p);
    };
    // The kill value, like the awards and the dead flag, is fixed at the answer; the points are
    // read from the model when the popup opens.
    const int64_t kill = model_->d.killBoss;
    auto onEnd = [this, awards, fight, kill, dead] {
        RaidResultOptions o;
        o.index = RaidViewModel::getPage(kill);
        o.nPoint = model_->d.getPoint;
        o.tAward = awards;
        o.hurtValue = fight;
        o.listener = scope.wrap([this, dead] {
            if (!stage_ || !alive(stage_->screen)) return;
            // Puts the first servant still offered on the place, which also brings back the attack
            // button, and the list below is rebuilt from the model's current ranking.
            refreshServant(model_->getNotCombat(RaidViewModel::kBossView).front());
            refreshBottom();
            if (!dead) return;
            auto screen = std::dynamic_pointer_cast<engine::Group>(stage_->screen.lock());
            // For a dead boss the place just redrawn goes away with its group. The servant is then
            // set to 0, so bossFight would refuse, and the banner goes into the screen itself
            // because the group no longer exists.
            if (auto parts = stage_->bossParts.lock()) parts->removeSelf();
            stage_->servantID = 0;
            if (screen) createEndBanner(2, {}, screen.get());
        });
        createResultPopup(std::move(o));
    };
    playAttack(stage_->enemy.lock(), fight, onHit, onEnd);
}

void RaidView::refreshBottom() {
    if (!stage_ || stage_->view != RaidViewModel::kBossView) return;
    auto screen = std::dynamic_pointer_cast<engine::Group>(stage_->screen.lock());
    if (!screen || !common::isExist(screen.get())) return;
    // The block is rebuilt as a whole. Removing the old group takes its list and own line along,
    // so calling this repeatedly does not pile them up.
    if (auto old = stage_->bottom.lock()) old->removeSelf();
    auto g = ui::newGroup(screen.get());
    g->name = "gDamage";
    stage_->bottom = g;
    draw::picture(g.get(), "assets/image/image9/image56.png", ui::_MW, kDamageY + 30, "imgDamagePanel");
    auto head = guiparts::text(g.get(), "伤害排行：", 24, "yellow");
    head->anchorX = 0;
    head->x = ui::_MW - kListWidth / 2;
    head->y = kDamageY - kDamageHeight / 2 - 24;

    const std::vector<rankRow::BattleRow> rows = model_->d.bossDamageRank;
    const int64_t me = c_.userModel->data.userID;
    int ownRow = 0;
    // The position counts from 1, and 0 means that the player is not in the list.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].userID == me) ownRow = static_cast<int>(i + 1);
    auto list = entryList<rankRow::BattleRow>(
        c_, *g, "damageList", rows, kDamageRowHeight, kDamageHeight, kDamageY,
        scope.wrap([this, me](RowGroup& row, const rankRow::BattleRow& r, double y) {
            const char* colour = r.userID == me ? "green" : nullptr;
            // The own row is green throughout; in other rows the number alone is yellow and the
            // rest keeps the default colour.
            double x = inRow(row, -kListWidth / 2 + 10, y, std::to_string(row.index) + ".", colour ? colour : "yellow");
            x = inRow(row, x + 6, y, r.nickName, colour);
            x = titleImage(c_, row, x, y, r.honorID);
            x = inRow(row, x + 4, y, "对Vostrak造成了", colour);
            inRow(row, x, y, r.value.text() + "点伤害", colour);
        }));

    const rankRow::OwnPlace& mine = model_->d.myInfo;
    auto own = ui::newGroup(g.get());
    own->name = "gOwnLine";
    own->y = kDamageY + kDamageHeight / 2 + 22;
    // Visibility follows the player's standing and is set once; the frame listener below changes
    // just the alpha, so a line hidden here stays hidden.
    own->isVisible = rankRow::ownLineShown(mine);
    stage_->ownLine = own;
    double x = inRow(*own, ui::_MW - kListWidth / 2 + 10, 0, mine.place.text() + ".", "green");
    x = inRow(*own, x + 6, 0, c_.userModel->data.nickName, "green");
    // The own title is drawn at its natural size, without the fitting used in the rows, and a
    // missing one takes no room.
    if (auto img = c_.userModel->createHonorImg()) {
        own->insert(img);
        img->anchorX = 0;
        img->x = x + 4;
        x += 8 + img->width();
    }
    x = inRow(*own, x + 4, 0, "对Vostrak造成了", "green");
    inRow(*own, x, 0, mine.value.text() + "点伤害", "green");

    // Transparent while the list shows the own row, opaque otherwise.
    std::weak_ptr<engine::ScrollView> scroll = list ? list->scroll : nullptr;
    // The listener is attached to the line and therefore watches it, and the scroll view, weakly.
    std::weak_ptr<engine::DisplayObject> weakOwn = own;
    c_.engine.loop.addFrameListener(own, [scroll, weakOwn, ownRow](int64_t) {
        auto line = weakOwn.lock();
        if (!line) return;
        bool onScreen = false;
        if (auto sv = scroll.lock(); sv && ownRow > 0) {
            // The row's top edge relative to the view, with the content's y turning negative as
            // the list scrolls up. If rows were 50 high in a view of 150, row 5 would start at 200
            // and be out of sight; scrolled by -100 it starts at 100 and counts as shown. A partly
            // visible row counts too.
            const double top = (ownRow - 1) * kDamageRowHeight + sv->getContentPosition().y;
            onScreen = top + kDamageRowHeight > 0 && top < sv->viewHeight();
        }
        line->alpha = onScreen ? 0 : 1;
    });
}

}  // namespace client
