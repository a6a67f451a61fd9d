// The boss screen: the chapter's boss attacked servant by servant, its hit points, the
// taunt, the slot with the servant picker; the prisoner card after its fall.
#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/campaign/fightView.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/common/servantPicker.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/progress.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

constexpr double kBarY = 150;
constexpr double kBossY = 560;
constexpr double kSlotY = 1050;

// Formats with two decimals and drops what adds nothing: 12.50 becomes 12.5. For 100.00 the point
// stops the stripping of zeros, giving 100. and then 100, so zeros before the point survive.
std::string percentText(double p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", p);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// Rounds down to two decimals, so a boss that lost a little does not read as full: 99999 of 100000
// is 99.999 and shows 99.99. At the other end 1 of 1000000 would round down to 0 and is raised to
// 0.01.
double FightView::bossPercent(double left, double full) {
    if (!(full > 0) || !(left > 0)) return 0;
    const double p = std::floor(left / full * 100 * 100) / 100;
    // The floor only while hit points are left: a fallen boss reads 0.
    return p <= 0.01 ? 0.01 : std::min(p, 100.0);
}

// Gives the boss screen only while it still exists on the display. The pointer is a bare one and
// owns nothing, so it is meant for use at once and not for keeping.
engine::Group* FightView::boss() const {
    auto b = boss_.lock();
    return b && common::isExist(b.get()) ? b.get() : nullptr;
}

// Builds the screen from scratch and replaces one that is still open. The members hold weak
// references to its parts, so code that runs later has to lock them and accept that the screen is
// gone.
void FightView::showBoss(int64_t servantID) {
    if (!view) return;
    if (auto old = boss_.lock()) old->removeSelf();
    auto g = ui::newGroup(view.get());
    g->name = "bossView";
    boss_ = g;
    ui::newMaskLayer(g.get(), 0.01)->name = "bossMask";
    auto bg = engine::newImage(g.get(), "assets/image/map/boss_map/12.jpg");
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    const json& chapter = chapterRow();
    const int64_t bossID = loose::integer(loose::get(chapter, "bossID"));
    auto body = engine::newImage(g.get(), "assets/image/map/npc_body/" + std::to_string(bossID) + ".png");
    body->name = "imgBossBody";
    body->xScale = body->yScale = 0.8;
    body->x = ui::_MW;
    body->y = kBossY;
    auto plate = engine::newImage(g.get(), "assets/image/tip/tip71.png");
    plate->x = ui::_MW;
    plate->y = kBossY - 280;
    auto name = guiparts::text(g.get(), loose::str(chapter, "bossName"), 26);
    name->name = "txtBossName";
    name->x = plate->x;
    name->y = plate->y;

    // The strip trails the bar: the bar jumps, the strip follows.
    auto makeBar = [&](const char* path, const char* barName) -> std::shared_ptr<ui::Progress> {
        ui::ProgressOptions o;
        o.path = path;
        o.width = 560;
        auto b = ui::newProgress(o);
        // If no bar can be made, the matching member is not assigned; the drawing code checks its
        // weak reference before use.
        if (!b) return nullptr;
        b->name = barName;
        g->insert(b);
        b->x = ui::_MW;
        b->y = kBarY;
        return b;
    };
    if (auto strip = makeBar("assets/image/other/progress_strip.png", "imgBossStrip")) bossStrip_ = strip;
    if (auto bar = makeBar("assets/image/other/progress_red.png", "imgBossBar")) bossBar_ = bar;
    auto txt = guiparts::text(g.get(), "", 24);
    txt->name = "txtBossBlood";
    txt->x = ui::_MW;
    txt->y = kBarY;
    bossText_ = txt;
    drawBossBar(model_->npcLeft());
    // When the screen opens the strip is set directly to the bar's value. It trails only after a
    // hit, where bossAnswered moves it with a transition.
    if (auto* strip = dynamic_cast<ui::Progress*>(bossStrip_.lock().get()))
        strip->setValue(FightViewModel::barValue(model_->npcLeft(), model_->getBossBlood()));

    // The taunt.
    auto chat = ui::newGroup(g.get());
    chat->name = "gBossChat";
    chat->x = ui::_MW + 180;
    chat->y = kBossY - 200;
    engine::newImage(chat.get(), "assets/image/chat/chat4.png");
    guiparts::text(chat.get(), model_->getBossChat(), 22, nullptr, 220)->name = "txtBossChat";
    std::weak_ptr<engine::DisplayObject> weakChat = chat;
    // Waits, fades the taunt out and then removes it. The callbacks hold the taunt weakly, so
    // closing the screen during the wait neither keeps it alive nor touches a removed object.
    auto fade = [this, weakChat] {
        auto ch = weakChat.lock();
        if (!ch) return;
        engine::TransitionParams p;
        p.delay = kBossChatMs;
        p.time = kBossChatFadeMs;
        p.set("alpha", 0);
        p.onComplete = [weakChat](engine::DisplayObject&) {
            if (auto c2 = weakChat.lock()) c2->removeSelf();
        };
        c_.engine.transitions.to(ch, std::move(p));
    };
    // With animations the wait starts through the callback given to popIn; without them the fade
    // is started here, so that the taunt still goes away.
    if (c_.animations)
        c_.animations->popIn(chat, {100, true, fade});
    else
        fade();

    guiparts::imageButton(g.get(), "assets/image/button/btn67.png", "assets/image/button/btn67.png", ui::_W - 60, 60,
                          "btnBossClose", scope.wrap([this] {
                              playEffect("button");
                              // The screen is taken down and the reference reset before the main
                              // view is built, so boss gives null from then on.
                              if (auto b = boss_.lock()) b->removeSelf();
                              boss_.reset();
                              createMainView();
                          }));
    auto slot = ui::newGroup(g.get());
    slot->name = "gSlot";
    slot->x = ui::_MW;
    slot->y = kSlotY;
    // Must be set before refreshServant is called, which draws into bossSlot_ and returns without
    // drawing when it is empty.
    bossSlot_ = slot;
    refreshServant(servantID);
}

// Moves the text and the bar, not the strip. After a fall the model may already stand in the next
// chapter and give another full amount; that does no harm, because 0 left reads 0 against every
// full amount.
void FightView::drawBossBar(double left) {
    const double full = model_->getBossBlood();
    if (auto t = bossText_.lock()) setText(t.get(), "血量：" + percentText(bossPercent(left, full)) + "%");
    if (auto* bar = dynamic_cast<ui::Progress*>(bossBar_.lock().get())) bar->setValue(FightViewModel::barValue(left, full));
}

// Empties the slot and draws it again for the given servant. An id of 0 or less, or one the user
// model does not find, gives the empty picture and no attack button.
void FightView::refreshServant(int64_t servantID) {
    auto slot = bossSlot_.lock();
    if (!slot || !common::isExist(slot.get())) return;
    clear(slot.get());
    ServantModel* s = servantID > 0 ? c_.userModel->servant(servantID) : nullptr;
    // slot_ holds an id only if its servant was found. bossFight relies on this and takes 0 as
    // nobody chosen.
    slot_ = s ? servantID : 0;
    // The area has to be the slot's first child: bossAnswered fetches it as child 1 to find the
    // servant's figure, the plate and the hint.
    auto area = ui::newGroup(slot.get());
    area->name = "gSlotArea";
    if (!s) {
        auto ph = engine::newImage(area.get(), "assets/image/button/btn38.png");
        ph->name = "imgSlotEmpty";
    } else {
        if (auto body = s->createFullBody()) {
            body->name = "imgServant";
            body->xScale = body->yScale = 0.8;
            body->y = -180;
            area->insert(body);
        }
        auto plate = ui::newGroup(area.get());
        plate->name = "gPlate";
        plate->y = 40;
        engine::newImage(plate.get(), "assets/image/tip/tip72.png");
        guiparts::text(plate.get(), "战斗力：" + numlib::Y(s->getFightValue()), 24)->name = "txtPower";
    }
    auto hint = guiparts::text(area.get(), "点击选择门客", 24);
    hint->name = "txtPick";
    hint->y = 90;
    c_.gFunc->setTap(area, scope.wrap([this] {
        // A new picker replaces the one in picker_, which is destroyed by the assignment. The
        // chosen id comes back through refreshServant, so the slot is redrawn with its own button
        // for that servant.
        picker_ = std::make_unique<ServantPicker>(c_, model_->d.servants,
                                                  scope.wrap([this](int64_t id) { refreshServant(id); }));
        picker_->open(view.get());
    }));
    if (s) {
        guiparts::imageButton(slot.get(), "assets/image/button/btn37.png", "assets/image/button/btn37.png", 230, 60,
                              "btnFight", scope.wrap([this] { bossFight(); }));
    }
}

void FightView::bossFight() {
    // One attack at a time: fighting_ stays set from sending until the reply, so a second tap in
    // between sends nothing.
    if (fighting_ || slot_ == 0) return;
    playEffect("start");
    fighting_ = true;
    model_->reqBoss(slot_, scope.wrap([this](int kind, const json& awards, double left, double damage) {
        fighting_ = false;
        bossAnswered(kind, awards, left, damage);
    }));
}

// Plays the attack, then the result, then offers the next servant or leads on to the next chapter.
// The model was already updated when this runs, so left and damage have to come in as arguments.
void FightView::bossAnswered(int kind, const json& awards, double left, double damage) {
    auto* g = boss();
    // The player may have closed the screen while the request was under way. The new state is kept
    // in the model, and there is nothing left to animate.
    if (!g) return;
    engine::DisplayObject* mine = nullptr;
    if (auto slot = bossSlot_.lock()) {
        for (const auto& child : slot->children())
            if (child->name == "btnFight") child->removeSelf();
        if (auto* area = dynamic_cast<ui::Group*>(slot->numChildren() > 0 ? slot->child(1) : nullptr)) {
            for (const auto& child : area->children()) {
                if (child->name == "gPlate" || child->name == "txtPick") child->isVisible = false;
                if (child->name == "imgServant") mine = child.get();
            }
        }
    }
    engine::DisplayObject* enemy = nullptr;
    for (const auto& child : g->children())
        if (child->name == "imgBossBody") enemy = child.get();
    auto onHit = [this, left] {
        drawBossBar(left);
        // Uses the same scale as the bar, so that the strip comes to rest exactly at the bar's
        // end.
        const double to = FightViewModel::barValue(left, model_->getBossBlood());
        if (auto strip = bossStrip_.lock()) {
            engine::TransitionParams p;
            p.time = kStripMs;
            p.set("value", to);
            c_.engine.transitions.to(strip, std::move(p));
        }
    };
    auto afterAttack = scope.wrap([this, kind, awards, damage] {
        FightResultOptions o;
        // Reaching a further step, stronghold or chapter counts as a win; isAllGo is set only when
        // the chapter changed, which means the boss fell.
        o.isWin = kind != FightViewModel::kLost;
        o.award = awards;
        o.isAllGo = kind == FightViewModel::kChapter;
        o.isBoss = 1;
        o.isHurt = damage;
        o.onComplete = scope.wrap([this, kind] {
            auto offer = [this] {
                const std::vector<int64_t> free = model_->getNotCombat();
                // Offers the first servant from getNotCombat, or an empty slot through id 0 when
                // there is none.
                refreshServant(free.empty() ? 0 : free.front());
            };
            if (kind == FightViewModel::kChapter) {
                if (auto b = boss_.lock()) ui::newMaskLayer(static_cast<engine::Group*>(b.get()), 0.1)->name = "fallMask";
                PrisonerIntroOptions p;
                // After the fall this is already the new chapter: beating the boss of chapter 12
                // gives 13 here, and showPrisonerIntro goes back by one to find the row of the
                // beaten boss.
                p.mapID = model_->mapID();
                p.onComplete = scope.wrap([this] {
                    // The boss screen stays up until prisoner card and chapter intro are both
                    // through; only then is it removed and the main view built.
                    showChapterIntro(scope.wrap([this] {
                        if (auto b = boss_.lock()) b->removeSelf();
                        boss_.reset();
                        createMainView();
                    }));
                });
                showPrisonerIntro(std::move(p));
            }
            offer();
        });
        showFightResult(std::move(o));
    });
    FightAnimationOptions fo;
    // The figures were found as bare pointers. Turning them into shared ones here keeps them alive
    // for as long as the animation options hold them.
    if (mine) fo.myObj = mine->shared_from_this();
    if (enemy) fo.enemyObj = enemy->shared_from_this();
    fo.hurtValue = damage;
    c_.gUI->fight.playAttack(fo, scope.wrap(onHit), afterAttack);
}

void FightView::showPrisonerIntro(PrisonerIntroOptions o) {
    const int64_t chapterID = o.mapID - 1;
    // One branch is a temporary, so the expression yields a copy of the row that lives until the
    // end of this function. A chapter below 1 gives a null row, hence prisoner 0 and the early way
    // out.
    const json& chapter = chapterID >= 1 ? c_.serverData->row("map", static_cast<size_t>(chapterID)) : json();
    const int64_t prisonerID = loose::integer(loose::get(chapter, "prisonerID"));
    // A chapter without a prisoner shows no card, but the completion still has to run, as the
    // steps after the card hang on it.
    if (prisonerID == 0) {
        if (o.onComplete) o.onComplete();
        return;
    }
    auto card = ui::newGroup(view ? view.get() : c_.engine.stage.get());
    card->name = "prisonerIntro";
    std::weak_ptr<engine::DisplayObject> weak = card;
    // Shared by both touch callbacks and the arming timer at the end, which sets it to true; until
    // then touches have no effect.
    auto armed = std::make_shared<bool>(false);
    const int64_t wait = o.time;
    auto onComplete = o.onComplete;
    inputMask(card.get(), 0.8, "prisonerMask", scope.wrap([this, armed, weak, wait, onComplete] {
        // Disarmed at the first touch end: a second touch cannot run the completion twice.
        if (!*armed) return;
        *armed = false;
        auto cd = weak.lock();
        if (!cd) return;
        c_.engine.timers.performWithDelay(cd, wait, scope.wrap([this, weak, onComplete](engine::TimerEvent&) {
            playEffect("seal");
            // The completion runs before the card is removed, so whatever it puts up is there by
            // the time the card disappears.
            if (onComplete) onComplete();
            if (auto c2 = weak.lock()) c2->removeSelf();
        }));
    }), scope.wrap([this, armed] {
        if (*armed) playEffect("button");
    }));
    auto panel = ui::newGroup(card.get());
    panel->name = "prisonerCard";
    panel->x = ui::_MW;
    panel->y = ui::_MH + 100;
    engine::newImage(panel.get(), "assets/image/bg/bg138.jpg");
    engine::newImage(panel.get(), "assets/image/map/npc_body/" +
                                      std::to_string(loose::integer(loose::get(chapter, "bossID"))) + ".png");
    engine::newImage(panel.get(), "assets/image/title/title75.png")->y = -300;
    auto plate = ui::newGroup(panel.get());
    plate->name = "gPrisonerName";
    plate->y = 250;
    plate->alpha = 0;
    engine::newImage(plate.get(), "assets/image/tip/tip77.png");
    engine::newImage(plate.get(), "assets/image/map/npc_name/" + std::to_string(prisonerID) + ".png");
    panel->alpha = 0;
    // The card starts 100 below the middle and fully transparent, then moves up into place while
    // fading in.
    engine::TransitionParams rise;
    rise.time = kPrisonerRiseMs;
    rise.set("alpha", 1);
    rise.set("y", ui::_MH);
    std::weak_ptr<engine::DisplayObject> weakPlate = plate;
    engine::Engine* eng = &c_.engine;
    // The name plate fades in once the card has arrived. It is held weakly, so a card removed
    // during the rise just ends the sequence.
    rise.onComplete = [eng, weakPlate](engine::DisplayObject&) {
        if (auto p = weakPlate.lock()) {
            engine::TransitionParams in;
            in.time = kPrisonerNameMs;
            in.set("alpha", 1);
            eng->transitions.to(p, std::move(in));
        }
    };
    c_.engine.transitions.to(panel, std::move(rise));
    // Starts when the card is built, alongside the rise and not after it. Once it fires, the next
    // touch can close the card.
    c_.engine.timers.performWithDelay(card, kPrisonerArmMs, [armed](engine::TimerEvent&) { *armed = true; });
}

}  // namespace client
