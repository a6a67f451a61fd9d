// The two dialogs that close a duel: the fight summary and the combo reward cards.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

constexpr double kCardScale = 1.5;
// The six cards form two rows of three, and places count from 1. Place 5 gives column (5 - 1) % 3
// = 1 and row (5 - 1) / 3 = 1, so it lies at x 0, y 150. A place below 1 or above 6 would index
// outside the row table.
constexpr double kCardX[] = {-200, 0, 200};
constexpr double kCardY[] = {-130, 150};
constexpr double kDropFrom = -700, kDropOver = 60;

double cardX(size_t place) { return kCardX[(place - 1) % 3]; }
double cardY(size_t place) { return kCardY[(place - 1) / 3]; }

// A transparent full-screen layer whose touch start (or, atEnd, its end) runs fn.
std::shared_ptr<engine::Rect> catcher(engine::Group* parent, const char* name, std::function<void()> fn,
                                      bool atEnd = false) {
    // The fourth argument of inputMask takes the handler for the end of a touch and the fifth the
    // one for its start, so atEnd only decides which slot fn goes into.
    if (atEnd) return inputMask(parent, 0.01, name, std::move(fn));
    return inputMask(parent, 0.01, name, {}, std::move(fn));
}

}  // namespace

// ---------------------------------------------------------------- summary

engine::Group* YamenView::createFightEndView(std::function<void()> next) {
    if (!view) return nullptr;
    if (c_.gDebug) c_.gDebug->print("createFightEndView");
    const auto& d = model_->d;
    const auto& f = d.fightInfo;
    // The outcome is read from the fight info's own HP, not from the fighters that the replay
    // changes, so a skipped replay gives the same summary as one watched to its end.
    const bool win = f.myInfo.curHP > 0;
    const bool chase = d.fightType == 5;
    const int64_t kills = f.enemyInfo.deadServantNum;
    const int64_t openedAt = c_.engine.now();

    auto root = ui::newGroup(view.get());
    root->name = "yamenFightEnd";
    fightEnd_ = root;
    // The tap handler is built before the summary is drawn, yet needs to know whether a combo goal
    // was met. Both share this flag: drawSummaryWin sets it through a reference, and the handler
    // reads it at the time of the tap.
    auto reached = std::make_shared<bool>(false);
    std::weak_ptr<engine::Group> weakRoot = root;
    // The body is created before the dim layer so that the handler can capture it, then inserted
    // again to lie on top. That leaves the dim layer as the root's first child, which is what
    // child(1) relies on in the handler. Another child put below it would be removed in its place.
    auto body = ui::newGroup(root.get());
    std::weak_ptr<engine::Group> weakBody = body;
    auto done = std::make_shared<bool>(false);
    inputMask(root.get(), 0.6, "fightEndDim", scope.wrap([this, openedAt, reached, kills, next, weakRoot, weakBody, done] {
        // Taps are ignored until kSummaryLockMs has passed since the summary opened, so a touch
        // left over from the replay does not close it at once. After that the first tap sets done,
        // and later ones do nothing.
        if (*done || c_.engine.now() - openedAt < kSummaryLockMs) return;
        *done = true;
        // The dim layer goes first, then the cards or the continuation, then the summary.
        if (auto r = weakRoot.lock())
            if (auto* dim = r->child(1)) dim->removeSelf();
        // When the cards are due, they take over the continuation and run it on closing; otherwise
        // it runs here. It is therefore never started by both.
        if (*reached)
            createComboAwardView(kills, next);
        else if (next)
            next();
        if (auto r = weakRoot.lock()) r->removeSelf();
    }));
    root->insert(body);  // above the dim layer
    body->name = "fightEndBody";
    body->x = ui::_MW;
    body->y = ui::_MH;
    playEffect(win ? "fight_success" : "fight_fail");
    auto bg = engine::newImage(body.get(), win ? "assets/image/bg/bg57.png" : "assets/image/bg/bg56.png");
    bg->name = "imgEndBg";
    // A chase win has one extra text line, so its background is stretched.
    if (chase) bg->yScale = 1.2;
    auto head = engine::newImage(body.get(), win ? "assets/image/tip/tip25.png" : "assets/image/tip/tip24.png");
    head->name = win ? "imgWin" : "imgLoss";
    head->y = -150;
    if (win) {
        drawSummaryWin(*body, chase, *reached, kills);
    } else {
        const json& result = f.fighgEffectInfo.result;
        auto t = label(body.get(), "衙门分数", 28, "lightWhite", -20, -40, 1);
        t->name = "txtScoreLabel";
        label(body.get(), numText(loose::numAt(result, 2)), 28, "red", 0, -40, 0)->name = "txtScore";
        label(body.get(), "请官老爷再接再厉哦", 28, "lightWhite", 0, 20)->name = "txtLost";
    }
    if (c_.animations) c_.animations->popIn(body);
    return root.get();
}

// Draws the winner's lines from top to bottom, moving y down after each block. The reached flag is
// only ever set to true, and only on the path where the kill count meets its goal, so the caller
// must pass it in as false.
void YamenView::drawSummaryWin(engine::Group& body, bool chase, bool& reached, int64_t kills) {
    if (c_.particleDesigner)
        if (auto e = c_.particleDesigner->newEmitter("assets/particle/4.json")) {
            body.insert(e);
            e->toBack();
        }
    const json& result = model_->d.fightInfo.fighgEffectInfo.result;
    double y = -70;
    if (chase) {
        label(&body, "追杀加成：敌方扣分翻倍", 26, "red", 0, y)->name = "txtChase";
        y += 45;
    }
    struct Line {
        const char* label;
        size_t field;
        const char* name;
    };
    // The three result lines are 45 apart. Without a chase they stand at -70, -25 and 20, and the
    // kill hint starts at 65. With a chase the red line takes -70, so they move to -25, 20 and 65
    // and the hint starts at 110. The entry with a null label gets the star image instead of text.
    for (const Line& l : {Line{"衙门分数", 2, "txtScore"}, Line{"书籍经验", 1, "txtBookExp"}, Line{nullptr, 3, "txtStar"}}) {
        if (l.label) {
            label(&body, l.label, 26, "lightWhite", -20, y, 1);
        } else {
            auto star = engine::newImage(&body, "assets/image/other/6.png");
            star->name = "imgStar";
            star->anchorX = 1;
            star->x = -20;
            star->y = y;
        }
        label(&body, "+" + numText(loose::numAt(result, l.field)), 32, "green", 0, y, 0)->name = l.name;
        y += 45;
    }
    // Without a hint the method stops here with reached still false, so the tap on the summary
    // goes straight to the continuation and no cards appear.
    if (!model_->isShowHint(kills)) return;
    auto tip = engine::newImage(&body, "assets/image/tip/tip61.png");
    tip->name = "imgTip61";
    tip->y = y;
    // These options are used for both numbers. The second use overwrites num, x and y and keeps
    // the image type and the parent.
    NumImgOptions no;
    no.num = static_cast<long long>(kills);
    no.imgType = 19;
    no.parent = &body;
    no.x = 120;
    no.y = y;
    if (auto n = c_.gUI->createNumImg(no)) n->name = "numKills";
    y += 50;
    // With 5 wins needed, 3 kills leave 2 missing, and that 2 is drawn on the next row. With 5
    // kills nothing is missing, so the other tip is shown and reached is set, which leads to the
    // reward cards.
    const int64_t missing = model_->getCurNeedWinNum(kills) - kills;
    if (missing == 0) {
        auto reach = engine::newImage(&body, "assets/image/tip/tip62.png");
        reach->name = "imgTip62";
        reach->y = y;
        reached = true;
        return;
    }
    auto more = engine::newImage(&body, "assets/image/tip/tip63.png");
    more->name = "imgTip63";
    more->y = y;
    no.num = static_cast<long long>(missing);
    no.x = 120;
    no.y = y;
    if (auto n = c_.gUI->createNumImg(no)) n->name = "numMissing";
}

// ---------------------------------------------------------------- combo reward cards

engine::Group* YamenView::createComboAwardView(int64_t kills, std::function<void()> next) {
    if (!view) return nullptr;
    if (auto* old = comboAward()) old->removeSelf();
    // All card state starts afresh here: the flags, the reward table and the handles to the
    // previous view. The old view has to be removed before this, while its handles still exist.
    // Its unused continuation is dropped without being run.
    combo_ = Combo{};
    combo_.kills = kills;
    combo_.next = std::move(next);
    auto root = ui::newGroup(view.get());
    root->name = "yamenCombo";
    combo_.root = root;
    // The dim layer closes the cards in two cases only: the reveal has finished, or the last
    // answer to a reward request was a failure. The second gives the player a way out when no
    // reward could be fetched.
    combo_.dim = inputMask(root.get(), 0.5, "comboDim", scope.wrap([this] {
        if (combo_.dismissible || combo_.failed) closeCombo();
    }));
    auto panel = ui::newGroup(root.get());
    panel->name = "comboPanel";
    panel->x = ui::_MW;
    panel->y = kDropFrom;
    combo_.panel = panel;
    auto bg = engine::newImage(panel.get(), "assets/image/bg/bg102.png");
    bg->name = "imgComboBg";
    auto title = engine::newImage(panel.get(), "assets/image/title/title56.png");
    title->name = "imgComboTitle";
    title->y = -bg->height() / 2;
    placeCards(*panel);

    std::weak_ptr<engine::Group> weakPanel = panel;
    // Ends the drop both on a tap and after the last bounce. The transition is cancelled before y
    // is set, since a running one would move the panel off its resting place again. Running it
    // twice is harmless, because the handles are checked first.
    auto stopDrop = [this, weakPanel] {
        auto p = weakPanel.lock();
        if (p) {
            c_.engine.transitions.cancel(p.get());
            p->y = ui::_MH;
        }
        if (auto ct = combo_.catcher.lock()) ct->removeSelf();
    };
    // Created after the panel, so it lies above the cards and takes their touches until the drop
    // has ended. The first touch ends the drop early.
    combo_.catcher = catcher(root.get(), "comboDropCatcher", scope.wrap(stopDrop));
    // The panel falls to 60 below the middle in 200 ms, swings to 60 above it in 80 ms and settles
    // in another 80 ms, about 360 ms in all. Each step starts the next from its completion
    // callback and stops if the panel is gone.
    engine::TransitionParams a;
    a.time = 200;
    a.transition = engine::easingByName("inQuad");
    a.set("y", ui::_MH + kDropOver);
    a.onComplete = [this, weakPanel, stopDrop](engine::DisplayObject&) {
        auto p = weakPanel.lock();
        if (!p) return;
        engine::TransitionParams b;
        b.time = 80;
        b.transition = engine::easingByName("outQuad");
        b.set("y", ui::_MH - kDropOver);
        b.onComplete = [this, weakPanel, stopDrop](engine::DisplayObject&) {
            auto p = weakPanel.lock();
            if (!p) return;
            engine::TransitionParams c;
            c.time = 80;
            c.transition = engine::easingByName("inQuad");
            c.set("y", ui::_MH);
            c.onComplete = [stopDrop](engine::DisplayObject&) { stopDrop(); };
            c_.engine.transitions.to(p, std::move(c));
        };
        c_.engine.transitions.to(p, std::move(b));
    };
    c_.engine.transitions.to(panel, std::move(a));
    return root.get();
}

// Lays out the face-down cards. Both tables get one extra slot so that they can be indexed by
// place from 1; slot 0 stays unused. The down list holds the places in rising order, and
// turnOthers depends on that order to hand out the rewards.
void YamenView::placeCards(engine::Group& panel) {
    combo_.places.assign(kAwardPlaces + 1, {});
    combo_.faceUp.assign(kAwardPlaces + 1, false);
    combo_.down.clear();
    for (size_t place = 1; place <= kAwardPlaces; ++place) {
        ui::ButtonOptions o;
        o.defaultImage = "assets/image/button/btn32.png";
        o.overImage = "assets/image/button/btn32.png";
        o.parent = &panel;
        o.x = cardX(place);
        o.y = cardY(place);
        o.onRelease = scope.wrap([this, place](engine::TouchEvent&) { pressCard(place); });
        auto btn = ui::newButton(o);
        if (!btn) continue;
        btn->name = "card" + std::to_string(place);
        btn->xScale = btn->yScale = kCardScale;
        combo_.places[place] = btn;
        combo_.down.push_back(place);
    }
}

// Returns a null value for a place out of range or a card still face down, so a caller cannot
// learn a reward before it is shown. The range is tested before faceUp is indexed.
json YamenView::cardReward(size_t place) const {
    if (place < 1 || place > kAwardPlaces || place >= combo_.faceUp.size() || !combo_.faceUp[place]) return nullptr;
    return cardRewardFor(place);
}

// The pressed card gets reward 1, and the others get the rest in order of place. With place 3
// pressed, places 1, 2, 4, 5 and 6 get rewards 2, 3, 4, 5 and 6. turnOthers reaches the same
// result through k + 2, so the two must be changed together.
json YamenView::cardRewardFor(size_t place) const {
    if (place == combo_.pressed) return loose::at(combo_.rewards, 1);
    size_t k = 0;
    for (size_t p = 1; p <= kAwardPlaces; ++p) {
        if (p == combo_.pressed) continue;
        ++k;
        if (p == place) return loose::at(combo_.rewards, k + 1);
    }
    return nullptr;
}

// Puts a face-up card at the place and points the places table at it; the panel owns the card. The
// caller removes the face-down card first. An xScale of 0.01 prepares the second half of a flip,
// while kCardScale shows the card at full width at once.
engine::GroupPtr YamenView::placeFaceUp(size_t place, const json& reward, double xScale) {
    auto panel = combo_.panel.lock();
    if (!panel) return nullptr;
    auto up = faceUpCard(reward);
    panel->insert(up);
    up->name = "cardUp" + std::to_string(place);
    up->x = cardX(place);
    up->y = cardY(place);
    up->xScale = xScale;
    up->yScale = kCardScale;
    combo_.places[place] = up;
    combo_.faceUp[place] = true;
    return up;
}

// The picture and icon sit in an inner group so that showPlate can make that group breathe while
// the flip changes the scale of the outer card. A reward that is not an array gives a card without
// an icon.
engine::GroupPtr YamenView::faceUpCard(const json& reward) {
    auto card = std::make_shared<engine::Group>();
    engine::insertInto(nullptr, card);
    auto inner = ui::newGroup(card.get());
    inner->name = "gInner";
    engine::newImage(inner.get(), "assets/image/button/btn32_over.png")->name = "imgFaceUp";
    if (reward.is_array()) {
        if (auto icon = c_.gUI->icons.createIconWithNumNotTap(reward)) {
            inner->insert(icon);
            icon->name = "icon";
        }
    }
    return card;
}

// The card turns only after the request succeeds. The claimed flag is tested again in the answer,
// because a second press may go out before the first answer arrives; the first one handled decides
// the pressed place. A failure leaves the cards face down and ready to be pressed again.
void YamenView::pressCard(size_t place) {
    if (combo_.claimed) return;
    playEffect("button");
    model_->reqAward(scope.wrap([this, place](const json&) {
                         if (combo_.claimed || !comboAward()) return;
                         combo_.failed = false;
                         combo_.pressed = place;
                         revealPressed();
                     }),
                     scope.wrap([this] { combo_.failed = true; }));
}

void YamenView::revealPressed() {
    combo_.claimed = true;
    combo_.rewards = model_->getAwardTable(combo_.kills);
    auto panel = combo_.panel.lock();
    auto root = combo_.root.lock();
    if (!panel || !root) return;
    // This nearly invisible layer covers the cards and swallows touches, so no further card can be
    // pressed during the reveal.
    auto guard = engine::newRect(panel.get(), 0, 0, ui::_W, ui::_H);
    guard->name = "comboGuard";
    guard->alpha = 0.01;
    guard->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    combo_.guard = guard;
    // A tap can skip the rest of the reveal only once the pressed card has narrowed and been
    // replaced by its face-up side. Until then taps are caught and ignored.
    auto narrowed = std::make_shared<bool>(false);
    // At the touch's end, so that the same touch cannot reach the dim layer once it is
    // dismissible.
    combo_.revealCatcher = catcher(
        root.get(), "comboRevealCatcher",
        scope.wrap([this, narrowed] {
            if (*narrowed) finishReveal();
        }),
        true);
    const size_t place = combo_.pressed;
    // The pressed place has to leave the list before turnOthers runs, since the remaining
    // positions decide which reward each card gets.
    std::erase(combo_.down, place);
    auto card = combo_.places[place].lock();
    if (!card) return;
    engine::TransitionParams p;
    p.time = kNarrowMs;
    p.set("xScale", 0.01);
    std::weak_ptr<engine::Group> weakPanel = panel;
    // The flip has two halves: the face-down card narrows to 0.01, then its face-up replacement
    // starts at the same width and widens to full scale. The finished check stops a late callback
    // from adding a second card at this place.
    p.onComplete = [this, place, narrowed, weakPanel](engine::DisplayObject& o) {
        auto panel = weakPanel.lock();
        if (!panel || combo_.finished) return;
        *narrowed = true;
        o.removeSelf();
        auto up = placeFaceUp(place, loose::at(combo_.rewards, 1), 0.01);
        engine::TransitionParams w;
        w.time = kWidenMs;
        w.set("xScale", kCardScale);
        w.onComplete = [this](engine::DisplayObject&) { pressedWide(); };
        c_.engine.transitions.to(up, std::move(w));
    };
    c_.engine.transitions.to(card, std::move(p));
}

// Shows the name and amount of reward 1. A live plate makes the call do nothing. The pressed card
// must already be face up, since its inner group is the one set breathing.
void YamenView::showPlate() {
    auto panel = combo_.panel.lock();
    if (!panel || combo_.plate.lock()) return;
    auto plate = ui::newGroup(panel.get());
    plate->name = "gPlate";
    plate->y = 330;
    engine::newImage(plate.get(), "assets/image/image9/image41.png");
    const json& reward = loose::at(combo_.rewards, 1);
    label(plate.get(), "获得" + c_.userModel->getFormatName(reward) + "+" + numText(loose::numAt(reward, 4)), 34,
          nullptr, 0, 0)
        ->name = "txtGot";
    combo_.plate = plate;
    // The pressed card breathes until it is removed.
    if (auto up = combo_.places[combo_.pressed].lock(); up && c_.animations)
        if (auto* g = dynamic_cast<engine::Group*>(up.get()); g && g->numChildren() > 0)
            c_.animations->breathingScale(g->child(1)->shared_from_this(), {1, 0.9, 800});
}

void YamenView::pressedWide() {
    if (combo_.finished) return;
    showPlate();
    turnOthers();
}

void YamenView::turnOthers() {
    auto panel = combo_.panel.lock();
    if (!panel) return;
    std::weak_ptr<engine::Group> weakPanel = panel;
    // Counts the cards still turning; the last to reach full width calls finishReveal. A card that
    // no longer exists is taken off the count so that the others do not wait for it.
    combo_.turning = static_cast<int>(combo_.down.size());
    if (combo_.turning == 0) {
        finishReveal();
        return;
    }
    for (size_t k = 0; k < combo_.down.size(); ++k) {
        const size_t place = combo_.down[k];
        auto card = combo_.places[place].lock();
        if (!card) {
            --combo_.turning;
            continue;
        }
        engine::TransitionParams p;
        p.time = kNarrowMs;
        p.set("xScale", 0.01);
        p.onComplete = [this, place, k, weakPanel](engine::DisplayObject& o) {
            auto panel = weakPanel.lock();
            if (!panel || combo_.finished || !common::isExist(&o)) return;
            o.removeSelf();
            auto up = placeFaceUp(place, loose::at(combo_.rewards, k + 2), 0.01);
            engine::TransitionParams w;
            w.time = kWidenMs;
            w.set("xScale", kCardScale);
            w.onComplete = [this](engine::DisplayObject&) {
                if (combo_.finished) return;
                if (--combo_.turning <= 0) finishReveal();
            };
            c_.engine.transitions.to(up, std::move(w));
        };
        c_.engine.transitions.to(card, std::move(p));
    }
}

// Brings the reveal to its end state, whether the last card has turned or a tap cut it short. The
// finished flag is set first, so transition callbacks that come later return without touching the
// cards.
void YamenView::finishReveal() {
    if (combo_.finished) return;
    combo_.finished = true;
    auto panel = combo_.panel.lock();
    if (panel) {
        const bool plateShown = combo_.plate.lock() != nullptr;
        for (size_t place = 1; place <= kAwardPlaces; ++place) {
            auto card = combo_.places[place].lock();
            if (card) c_.engine.transitions.cancel(card.get());
            // A card already turned may still be widening, so it is set to full width. One still
            // face down is replaced by its face-up side without a flip.
            if (combo_.faceUp[place]) {
                if (card) card->xScale = kCardScale;
                continue;
            }
            if (card) card->removeSelf();
            placeFaceUp(place, cardRewardFor(place), kCardScale);
        }
        if (!plateShown) showPlate();
    }
    // The guard and the catcher must go before the dim layer can receive a touch, and dismissible
    // then lets that touch close the view.
    combo_.down.clear();
    if (auto g = combo_.guard.lock()) g->removeSelf();
    if (auto r = combo_.revealCatcher.lock()) r->removeSelf();
    combo_.dismissible = true;
}

void YamenView::closeCombo() {
    auto root = combo_.root.lock();
    if (!root) return;
    // The continuation is moved into a local before the view is removed, so it runs at most once
    // and stays intact even if it opens a new combo view, which resets combo_.
    auto next = std::move(combo_.next);
    combo_.next = nullptr;
    if (auto dim = combo_.dim.lock()) dim->removeSelf();
    root->removeSelf();
    if (next) next();
}

}  // namespace client
