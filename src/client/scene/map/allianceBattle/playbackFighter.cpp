// The playback fighter's state machine, its entry, plan effects, charge and clash, blood
// bar and leaving, in both modes.
#include "client/scene/map/allianceBattle/playbackFighter.hpp"

#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/allianceBattle/allianceFightViewModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/group.hpp"
#include "client/util/numlib.hpp"

namespace client {

namespace {

// Plan ids that the state machine branches on. Plan id 0 means there is no plan to announce or
// apply. createSpecialEffect repeats 7 and 8 as literals, so a renumbering has to reach its switch
// and its alpha choice too.
constexpr int64_t kAmbushPlan = 1, kPoisonPlan = 4, kOneWinPlan = 7, kComboPlan = 8;
constexpr double kArenaX = 375, kArenaY = 600, kClashY = 550, kBarW = 300, kRoleTop = 480;
// kTrailMs is shorter than kCountMs on purpose to know about: animationsBoold reports completion
// when the trail stops at 500 ms, while the number beside it still counts until 700 ms. Steps that
// must wait for the number use after(kCountMs) instead.
constexpr int64_t kEntryMs = 500, kCountMs = 700, kTrailMs = 500;

// Builds the common part of a transition. Callers add delay, easing and onComplete to the returned
// value before they start it.
engine::TransitionParams tween(int64_t ms, std::initializer_list<std::pair<const char*, double>> props) {
    engine::TransitionParams p;
    p.time = ms;
    for (const auto& [k, v] : props) p.set(k, v);
    return p;
}

}  // namespace

// Fighters have to be made through a shared_ptr, because every delayed step holds weak_from_this()
// and would find nothing to lock on an object built any other way. The group starts without a
// parent and is not inserted into gParent here, and enemyPosition, userID and the blood values are
// still to be set by the caller and by init.
std::shared_ptr<PlaybackFighter> PlaybackFighter::create(Context& c, AllianceFightViewModel& model, int iType,
                                                         bool isSkip, const std::shared_ptr<engine::Group>& gParent) {
    auto f = std::make_shared<PlaybackFighter>(c, model);
    f->iType = iType;
    f->isSkip = isSkip;
    f->gParent = gParent;
    f->group = ui::newGroup(nullptr);
    f->group->name = iType == kLeft ? "gFighterLeft" : "gFighterRight";
    return f;
}

// The group stands for the fighter's life on screen. Once it is removed, pending timers and
// transitions find this false and end their chain without calling the next step.
bool PlaybackFighter::alive() const { return group && common::isExist(group.get()); }
// The temporary shared_ptr is released before the caller gets the pointer, so the result does not
// keep the enemy alive. Code that calls out or waits takes a weak or shared reference to it first.
PlaybackFighter* PlaybackFighter::enemy() const { return enemyPosition.lock().get(); }

const allianceFight::PlanEntry& PlaybackFighter::planRow(int64_t id) const {
    return allianceFight::planEntry(model_.planConfig, id);
}

int64_t PlaybackFighter::bonus() const { return model_.getAllianceAdd(allianceLV, positionID); }

// Null until createServant has built a figure, which in skip mode never happens, and null again
// after the figure is removed.
engine::Group* PlaybackFighter::figure() const {
    auto g = gRole_.lock();
    return g && common::isExist(g.get()) ? g.get() : nullptr;
}

void PlaybackFighter::report(const std::string& phase) {
    if (eventListener) eventListener({this, phase});
}

// Runs fn after the delay if the fighter still exists by then. Otherwise fn is dropped, so a chain
// of steps stops there instead of touching a removed screen.
void PlaybackFighter::after(int64_t ms, Step fn) {
    if (!alive()) return;
    Self self = weak_from_this();
    c_.engine.timers.performWithDelay(group, ms, [self, fn](engine::TimerEvent&) {
        if (auto f = self.lock(); f && f->alive()) fn();
    });
}

void PlaybackFighter::sound(const char* name) {
    if (!isSkip && c_.gMusic) c_.gMusic->playEffect(name);
}

// ---------------------------------------------------------------- the snapshot

bool PlaybackFighter::init(const allianceFight::Snapshot& s, std::function<void()> next) {
    // The return value tells the caller whether a different fighter now stands here. The
    // comparisons below need the old userID and servantID, so they must run before those fields
    // are overwritten.
    bool changed = true;
    if (s.userID == userID) {
        // The same user with another servant means the ambush servant has stepped in. It starts
        // its own streak from 0, and isAmbush then survives later snapshots of the same pair until
        // another user arrives.
        if (s.servantID != servantID) {
            isAmbush = true;
            comboNum = 0;
        } else {
            changed = false;
        }
    } else {
        isAmbush = false;
        comboNum = 0;
    }
    servantID = s.servantID;
    plan = s.plan;
    // The ambush servant fights under the ambush plan for as long as it stays.
    if (isAmbush) plan.planID = kAmbushPlan;
    initBlood = s.initBlood;
    // Two copies of the same number: fight overwrites curBlood with the result of a round, while
    // _curBlood keeps the value the round began with until onOver brings it up to date.
    curBlood = _curBlood = s.curBlood;
    maxBlood = s.maxBlood;
    // The stream's own streak limit, so that the fighter leaves when the stream moves on.
    maxComboNum = plan.planID == kComboPlan ? planRow(kComboPlan).winNum : 5;
    userID = s.userID;
    nickName = s.nickName;
    allianceLV = s.allianceLV;
    positionID = s.positionID;
    listener = std::move(next);
    return changed;
}

// ---------------------------------------------------------------- the state machine

void PlaybackFighter::changeStatus(const std::string& state) {
    // The status is stored before the handler runs, because the paired states (preFight, preOver,
    // afterOver) decide by reading each other's status. In skip mode the handlers call one another
    // directly, so a single call can run through several states before it returns.
    status = state;
    if (state == "preEnter") return changeStatus("enter");
    if (state == "enter") return onEnter();
    if (state == "preFight") return onPreFight();
    if (state == "fight") return fight();
    if (state == "preOver") return onPreOver();
    if (state == "over") return onOver();
    if (state == "afterOver") return onAfterOver();
}

void PlaybackFighter::onEnter() {
    // An ambush servant takes over for a user whose entry was already reported, so its own entry
    // stays silent.
    if (!(isAmbush && plan.planID == kAmbushPlan)) report("enter");
    enter();
}

void PlaybackFighter::onPreFight() {
    PlaybackFighter* other = enemy();
    // A meeting point: the first fighter to arrive returns here and waits, and the second one
    // finds it in preFight and starts the round for both.
    if (!other || other->status != "preFight") return;
    PlaybackFighter* left = iType == kLeft ? this : other;
    PlaybackFighter* right = left == this ? other : this;
    Self l = left->weak_from_this(), r = right->weak_from_this(), me = weak_from_this();
    // The left plan plays to its end before the right one starts, whichever fighter arrived last.
    // The callbacks hold weak references, so a fighter removed during the speeches ends the round
    // quietly.
    left->beforeFightPlan([l, r, me] {
        auto right = r.lock();
        if (!right) return;
        right->beforeFightPlan([l, r, me] {
            auto left = l.lock();
            auto right = r.lock();
            auto self = me.lock();
            if (!left || !right || !self) return;
            // Reported once per round, by the fighter that arrived last, and before comboNum and
            // isWin change, so a listener still sees the values of the previous round.
            self->report("preFight");
            // The outcome is fixed before any blow is drawn, from the blood in the snapshot and
            // not from the blood shown on the bars. With 500 against 300 the left wins and its
            // streak grows by one. Equal blood counts as a win for the right, although both will
            // end at 0.
            const bool leftWins = left->curBlood > right->curBlood;
            PlaybackFighter* winner = leftWins ? left.get() : right.get();
            ++winner->comboNum;
            left->isWin = leftWins;
            right->isWin = !leftWins;
            left->changeStatus("fight");
            right->changeStatus("fight");
        });
    });
}

void PlaybackFighter::onPreOver() {
    PlaybackFighter* other = enemy();
    // The same meeting point as in onPreFight. It guarantees that both results are written before
    // either fighter moves on to over.
    if (!other || other->status != "preOver") return;
    Self o = other->weak_from_this();
    if (auto* winner = isWin ? this : other) {
        // Unlike the other phases, this one is sent once for the pair and names the winner,
        // whichever fighter got here last.
        if (eventListener) eventListener({winner, "preOver"});
    }
    changeStatus("over");
    if (auto op = o.lock()) op->changeStatus("over");
}

void PlaybackFighter::onOver() {
    // Closes the round: the remaining blood becomes the starting blood of the next one. Done any
    // earlier, the enemy's skip-mode subtraction would read the reduced value.
    _curBlood = curBlood;
    report("over");
    Self self = weak_from_this();
    afterFightPlan([self] {
        auto f = self.lock();
        if (!f) return;
        // Three reasons to make room for the next fighter: no blood left, a plan that is good for
        // one fight, or a finished streak. With maxComboNum at 5, a fighter leaves after its fifth
        // win even with blood to spare.
        f->showNext = f->curBlood <= 0 || f->plan.planID == kOneWinPlan || f->comboNum >= f->maxComboNum;
        if (!f->showNext) f->setComboVisible(true);
        f->changeStatus("afterOver");
    });
}

void PlaybackFighter::onAfterOver() {
    PlaybackFighter* other = enemy();
    if (!other || other->status != "afterOver") return;
    // Both are held until the end of this function, because the listeners called below may drop
    // the last outside reference to either fighter.
    auto keepOther = other->shared_from_this();
    auto keepSelf = shared_from_this();
    // A fighter that stays goes back to preFight and waits there, since the other one is still in
    // afterOver. The round starts when the replacement reaches preFight as well.
    if (!showNext) changeStatus("preFight");
    if (!other->showNext) other->changeStatus("preFight");
    if (showNext) exit(listener);
    // When both leave, as after 300 against 300, each plays its exit but only this fighter's
    // listener is called, so the playback moves on once and not twice.
    if (other->showNext) other->exit(showNext ? std::function<void()>{} : other->listener);
}

// ---------------------------------------------------------------- the figure

void PlaybackFighter::createServant() {
    // Clears the previous servant's figure, which matters when an ambush servant replaces it in
    // the same group. The weak pointers set below are then the only links to the new parts.
    common::cleanGroups(group.get(), 0);
    auto role = ui::newGroup(group.get());
    role->name = "gRole";
    gRole_ = role;
    // The streak badge lies behind everything.
    auto combo = ui::newGroup(role.get());
    combo->name = "gCombo";
    ServantModel maker(&c_.userModel->env);
    auto body = maker.createFullBody(servantID);
    role->insert(body);
    body->name = "imgRole";
    body->xScale = body->yScale = 0.7;
    imgRole_ = body;
    const double h = body->height() * 0.7;
    const double barY = h * 0.4;

    auto progress = ui::newGroup(role.get());
    progress->name = "gProgress";
    progress->y = barY;
    auto bg = engine::newImage(progress.get(), "assets/image/progress/progress9_bg.png");
    bg->setWidth(kBarW + 4);
    auto trail = engine::newRect(progress.get(), -kBarW / 2, 0, kBarW, 20);
    trail->name = "rectTrail";
    // Anchored at the left end, as the bar is, so that scaling xScale shrinks it towards the left
    // and not towards its middle.
    trail->anchorX = 0;
    trail->setFillColor(0xc6 / 255.0, 0xb2 / 255.0, 0x02 / 255.0);
    trail_ = trail;
    auto bar = guiparts::nine(progress.get(), "assets/image/progress/progress9.png", kBarW, 20, 10, 0, 0,
                              guiparts::sizes(c_));
    if (bar) {
        bar->name = "imgBar";
        bar->anchorX = 0;
        bar->x = -kBarW / 2;
        bar_ = bar;
    }
    // From here on shownBlood_ follows what the text displays. The alliance bonus and the plan
    // effects change it alone; curBlood is not touched by them.
    shownBlood_ = initBlood;
    barMax_ = static_cast<double>(maxBlood);
    auto txt = guiparts::text(progress.get(), numlib::Y(static_cast<double>(shownBlood_)), 24, "lightWhite");
    txt->name = "txtProgressValue";
    txtProgressValue_ = txt;
    auto attach = ui::newGroup(progress.get());
    attach->name = "gAttach";
    attach->x = txt->width() / 2 + 10;
    gAttach_ = attach;
    if (c_.animations) {
        UpDownActionOptions uo;
        c_.animations->upDownAction(attach, uo);
    }

    auto plate = ui::newGroup(role.get());
    plate->name = "gNamePlate";
    plate->y = barY - 38;
    if (iType == kLeft)
        guiparts::nine(plate.get(), "assets/image/image9/image100.png", kBarW, 80, 20, 0, 0, guiparts::sizes(c_));
    else
        guiparts::nine(plate.get(), "assets/image/image9/image74.png", kBarW, 50, 10, 0, 0, guiparts::sizes(c_));
    guiparts::text(plate.get(), nickName, 24, iType == kLeft ? "deepYellow" : "blue1")->name = "txtNick";

    gCombo_ = combo;
    refreshCombo(0);

    // At rest the figure's centre is half its width in from its side's edge.
    const double w = std::max(1.0, role->width());
    restX_ = iType == kLeft ? w / 2 : ui::_W - w / 2;
    restY_ = kRoleTop + role->height() / 2;
    role->y = restY_;
    // An ambush servant appears in place and grows from almost nothing, while a normal one starts
    // a full width outside its own edge and slides in.
    if (isAmbush) {
        role->x = restX_;
        role->xScale = role->yScale = 0.01;
    } else {
        role->x = iType == kLeft ? -w : ui::_W + w;
    }
}

// Rebuilds the badge for a streak of n. Zero or less leaves it empty, so a fighter without a win
// shows nothing.
void PlaybackFighter::refreshCombo(int64_t n) {
    auto g = gCombo_.lock();
    if (!g || !common::isExist(g.get())) return;
    common::cleanGroups(g.get(), 0);
    if (n <= 0) return;
    auto back = engine::newImage(g.get(), "assets/image/bg/bg4.png");
    back->alpha = 0.86;
    back->y = -180;
    if (iType == kLeft) back->xScale = -1;
    auto row = ui::newGroup(g.get());
    row->name = "gComboNum";
    row->y = -180;
    double x = 0;
    // Without gUI there is no number image, x stays 0 and the caption stands alone.
    if (c_.gUI) {
        NumImgOptions no;
        no.num = static_cast<double>(n);
        no.imgType = 20;
        no.parent = row.get();
        if (auto num = c_.gUI->createNumImg(no)) {
            num->name = "imgComboNum";
            x = num->width();
        }
    }
    auto cap = engine::newImage(row.get(), "assets/image/tip/tip60.png");
    cap->anchorX = 0;
    cap->x = x + 4;
    // Centres number and caption as one piece: a number 40 wide and a caption 56 wide make 100
    // with the gap of 4, so the row starts at -50.
    row->x = -(x + 4 + cap->width()) / 2;
    g->fields["count"] = n;
}

void PlaybackFighter::setComboVisible(bool visible) {
    if (auto g = gCombo_.lock(); g && common::isExist(g.get())) g->isVisible = visible;
}

void PlaybackFighter::countText(int64_t from, int64_t to, int64_t ms) {
    auto txt = txtProgressValue_.lock();
    if (!txt || !c_.animations) return;
    std::weak_ptr<engine::Text> wt = txt;
    std::weak_ptr<engine::Group> wa = gAttach_;
    ChangeValueOptions o;
    o.fromValue = static_cast<double>(from);
    o.toValue = static_cast<double>(to);
    o.time = ms;
    // Runs on each step of the count. The text changes width as digits come and go, so the plan
    // mark beside it is moved along to keep its gap of 10.
    o.onChange = [wt, wa](const ValueEvent& e) {
        auto t = wt.lock();
        if (!t || !common::isExist(t.get())) return;
        t->setText(numlib::Y(std::floor(e.value)));
        if (auto a = wa.lock()) a->x = t->width() / 2 + 10;
    };
    c_.animations->changeValue(txt, o);
}

void PlaybackFighter::pulseText() {
    auto txt = txtProgressValue_.lock();
    if (!txt || !common::isExist(txt.get())) return;
    engine::TransitionParams up = tween(250, {{"xScale", 1.5}, {"yScale", 1.5}});
    std::weak_ptr<engine::Text> wt = txt;
    Context* c = &c_;
    up.onComplete = [wt, c](engine::DisplayObject&) {
        if (auto t = wt.lock(); t && common::isExist(t.get()))
            c->engine.transitions.to(t, tween(250, {{"xScale", 1}, {"yScale", 1}}));
    };
    c_.engine.transitions.to(txt, up);
}

// Moves text, bar and trail to a new value. The bar jumps at once and the trail follows, which
// leaves the lost part visible for a moment. done may be empty; when given, it runs at the end of
// the trail, and not at all if the trail no longer exists.
void PlaybackFighter::animationsBoold(int64_t value, Step done) {
    const int64_t from = shownBlood_;
    shownBlood_ = value;
    countText(from, value, kCountMs);
    // The share is kept between 0 and 1, so 300 of 1200 gives 0.25 and a value above the maximum
    // still fits the frame. A maximum of 0 gives an empty bar instead of a division by zero, and
    // the floor of 0.0001 below keeps the scale from reaching zero.
    const double pct = barMax_ > 0 ? std::clamp(static_cast<double>(value) / barMax_, 0.0, 1.0) : 0;
    if (auto b = bar_.lock(); b && common::isExist(b.get())) b->xScale = std::max(pct, 0.0001);
    auto trail = trail_.lock();
    if (!trail || !common::isExist(trail.get())) return;
    engine::TransitionParams p = tween(kTrailMs, {{"xScale", std::max(pct, 0.0001)}});
    Self self = weak_from_this();
    p.onComplete = [self, done](engine::DisplayObject&) {
        if (auto f = self.lock(); f && f->alive() && done) done();
    };
    c_.engine.transitions.to(trail, p);
}

void PlaybackFighter::showPlanBlood(int64_t id) {
    auto g = gAttach_.lock();
    if (!g || !common::isExist(g.get())) return;
    // The old mark goes first, so a plan whose value is 0 also clears what an earlier one left.
    common::cleanGroups(g.get(), 0);
    const int64_t value = planRow(id).value;
    if (value == 0) return;
    auto icon = engine::newImage(g.get(), value > 0 ? "assets/image/scene/alliance/other/add.png"
                                                    : "assets/image/scene/alliance/other/sub.png");
    icon->anchorX = 0;
    auto t = guiparts::text(g.get(), (value > 0 ? "+" : "") + std::to_string(value) + "%", 24,
                            value > 0 ? "green" : "yellow");
    t->name = "txtPlanValue";
    t->anchorX = 0;
    t->x = icon->width();
    pulseText();
}

// Counts the shown blood up by the alliance bonus: 800 with a bonus of 25 becomes 1000. With no
// bonus, a negative one or no blood, the next step follows at once. Bar and trail do not move.
void PlaybackFighter::changeAlliance(Step done) {
    const double target = (1 + static_cast<double>(bonus()) / 100) * static_cast<double>(shownBlood_);
    if (static_cast<double>(shownBlood_) >= target) return done();
    const int64_t from = shownBlood_;
    shownBlood_ = static_cast<int64_t>(std::floor(target));
    countText(from, shownBlood_, kCountMs);
    pulseText();
    after(kCountMs, done);
}

// ---------------------------------------------------------------- the steps

void PlaybackFighter::enter() {
    if (!alive()) return;
    // Skip mode draws nothing, so there is no figure, and every later step that needs one must
    // test isSkip before it looks for gRole_.
    if (isSkip) return changeStatus("preFight");
    createServant();
    auto role = gRole_.lock();
    if (!role) return;
    Self self = weak_from_this();
    if (!isAmbush) {
        engine::TransitionParams p = tween(kEntryMs, {{"x", restX_}});
        p.onComplete = [self](engine::DisplayObject&) {
            auto f = self.lock();
            if (!f || !f->alive()) return;
            // The bonus is counted up after the slide has ended, and preFight waits for the count.
            // The ambush branch below has no bonus step.
            f->changeAlliance([self] {
                if (auto f = self.lock(); f && f->alive()) f->changeStatus("preFight");
            });
        };
        c_.engine.transitions.to(role, p);
        return;
    }
    engine::TransitionParams p = tween(300, {{"xScale", 1}, {"yScale", 1}});
    p.onComplete = [self](engine::DisplayObject&) {
        auto f = self.lock();
        if (!f || !f->alive()) return;
        auto role = f->gRole_.lock();
        if (!role) return;
        ServantModel maker(&f->c_.userModel->env);
        // A second copy of the body swells to 1.3 and fades over the figure. Its removal is what
        // lets the ambush servant go on to preFight.
        auto ghost = maker.createFullBody(f->servantID);
        role->insert(ghost);
        ghost->name = "imgGhost";
        const double s = f->iType == kLeft ? 0.8 : 0.68;
        ghost->xScale = ghost->yScale = s;
        f->sound("miracle");
        engine::TransitionParams g = tween(200, {{"xScale", 1.3}, {"yScale", 1.3}, {"alpha", 0.2}});
        g.onComplete = [self](engine::DisplayObject& o) {
            o.removeSelf();
            if (auto f = self.lock(); f && f->alive()) f->changeStatus("preFight");
        };
        f->c_.engine.transitions.to(ghost, g);
    };
    c_.engine.transitions.to(role, p);
}

// Shows the plan's speech bubble and calls done about 1870 ms later: 100 to pop up, 70 to settle,
// 1000 to read, 200 to fade and a pause of 500. If the bubble is removed on the way, done is not
// called.
void PlaybackFighter::speak(Step done) {
    if (isSkip) return done();
    auto parent = gParent.lock();
    if (!parent || !common::isExist(parent.get()) || !alive()) return;
    const int64_t id = plan.planID;
    // The bubble hangs in gParent and not in the fighter's own group, so clearing that group does
    // not take it away; the last step of the chain removes it.
    auto bubble = ui::newGroup(parent.get());
    bubble->name = "gSpeech";
    bubble->x = iType == kLeft ? 200 : 500;
    bubble->y = 400;
    guiparts::nine(bubble.get(), "assets/image/image9/image138.png", 300, 150, 30, 0, 0, guiparts::sizes(c_));
    auto tail = engine::newImage(bubble.get(), "assets/image/chat/chat15.png");
    tail->y = 85;
    if (iType == kLeft) tail->xScale = -1;
    auto line = guiparts::text(bubble.get(), model_.getPlanChat(id), 26, "yellow", 275);
    line->name = "txtSpeech";
    line->y = -20;
    auto title = guiparts::text(bubble.get(), planRow(id).name + "锦囊", 22, "red");
    title->name = "txtSpeechTitle";
    title->y = 40;

    if (id > 0) {
        if (auto role = gRole_.lock()) {
            auto badge = ui::newGroup(group.get());
            badge->name = "gPlanBadge";
            badge->x = role->x;
            badge->y = role->y + 40;
            auto disc = engine::newImage(badge.get(), "assets/image/scene/alliance/bg/bg12.png");
            auto icon = engine::newImage(badge.get(), "assets/image/scene/alliance/plan/" + std::to_string(id) + ".png");
            if (c_.animations) {
                c_.animations->circle(disc, CircleOptions{500});
                BreathingScaleOptions bo;
                bo.hideScale = 0.8;
                c_.animations->breathingScale(icon, bo);
            }
            engine::TransitionParams out = tween(200, {{"alpha", 0}});
            // The bubble starts to fade after 100 + 70 + 1000 = 1170 ms, and this delay makes the
            // badge fade with it. Change the two together.
            out.delay = 1000 + 170;
            out.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
            c_.engine.transitions.to(badge, out);
        }
    }
    bubble->xScale = bubble->yScale = 0.01;
    bubble->alpha = 0;
    std::weak_ptr<engine::Group> wb = bubble;
    Context* c = &c_;
    engine::TransitionParams pop = tween(100, {{"xScale", 1.1}, {"yScale", 1.1}, {"alpha", 1}});
    pop.onComplete = [wb, c, done](engine::DisplayObject&) {
        auto b = wb.lock();
        if (!b || !common::isExist(b.get())) return;
        engine::TransitionParams settle = tween(70, {{"xScale", 1}, {"yScale", 1}});
        settle.onComplete = [wb, c, done](engine::DisplayObject&) {
            auto b = wb.lock();
            if (!b || !common::isExist(b.get())) return;
            engine::TransitionParams fade = tween(200, {{"alpha", 0}});
            fade.delay = 1000;
            fade.onComplete = [wb, c, done](engine::DisplayObject&) {
                auto b = wb.lock();
                if (!b || !common::isExist(b.get())) return;
                c->engine.timers.performWithDelay(b, 500, [wb, done](engine::TimerEvent&) {
                    auto b = wb.lock();
                    if (!b || !common::isExist(b.get())) return;
                    b->removeSelf();
                    done();
                });
            };
            c->engine.transitions.to(b, fade);
        };
        c->engine.transitions.to(b, settle);
    };
    c_.engine.transitions.to(bubble, pop);
}

void PlaybackFighter::createSpecialEffect() {
    const int64_t id = plan.planID;
    const std::string& name = planRow(id).spriteName;
    // An ambush has no effect of its own, and a plan without a sprite name has nothing to draw.
    if (id == kAmbushPlan || name.empty() || isSkip || !c_.gUI) return;
    // Poison is drawn on its victim; the other plans are drawn on the fighter who plays them.
    PlaybackFighter* target = id == kPoisonPlan ? enemy() : this;
    engine::Group* fig = target ? target->figure() : nullptr;
    if (!fig) return;
    // place refers to locals of this function, so it may be called here but not stored for later.
    // Each case tunes size and position for one sprite, and toBack puts the effect behind the body
    // and the bar.
    auto place = [&](double alpha) -> engine::ObjectPtr {
        auto fx = guiparts::loopEffect(c_.gUI->effects.get(), fig, name, id == 3 ? 1500 : 1000);
        if (!fx) return nullptr;
        fx->name = "fxPlan";
        fx->xScale = fx->yScale = 3;
        fx->alpha = 0;
        switch (id) {
        case 2: fx->y = -50; break;
        case 3:
            fx->xScale = fx->yScale = 4.5;
            fx->x = 20;
            fx->y = -110;
            fx->toBack();
            break;
        case 7:
            fx->xScale = 4.5;
            fx->yScale = 3.6;
            fx->toBack();
            break;
        case 8:
            fx->rotation = -90;
            fx->y = -50;
            fx->xScale = fx->yScale = 2.7;
            fx->toBack();
            break;
        default: break;
        }
        c_.engine.transitions.to(fx, tween(500, {{"alpha", alpha}}));
        return fx;
    };
    const double alpha = id == 2 ? 0.4 : id == 3 || id == 4 ? 0.5 : 1;
    place(alpha);
    // Plan 7 gets a second, fainter copy on top of the first.
    if (id == 7) place(0.3);
}

void PlaybackFighter::beforeFightPlan(Step done) {
    if (!alive()) return;
    // A plan is played before the first fight of a servant. A winner that stays has comboNum above
    // 0 and goes straight on to the next round.
    if (isSkip || comboNum > 0) return done();
    const int64_t id = plan.planID;
    // The ambush plan stays unannounced until the ambush servant itself is standing here.
    if (id == kAmbushPlan && !isAmbush) return done();
    Self self = weak_from_this();
    // These two just speak. The combo plan shows its effect later, in afterFightPlan, once the
    // streak is reached.
    if (isAmbush || id == kComboPlan) return speak(done);
    if (id == 0) return done();
    sound("miracle");
    if (id == kPoisonPlan) {
        speak([self, done] {
            auto f = self.lock();
            if (!f || !f->alive()) return;
            PlaybackFighter* e = f->enemy();
            if (!e || !e->alive()) return;
            f->createSpecialEffect();
            // The plan value is a percentage of the enemy's initial blood and is added, so a loss
            // is a negative value: -25 with an initial 1000 takes off 250. floor rounds a negative
            // share towards the larger loss, so -250.25 becomes -251. The result is kept at 1 or
            // more, so poison alone never shows an empty bar.
            const int64_t cut = std::max<int64_t>(
                1, e->getCurBlood() + static_cast<int64_t>(std::floor(static_cast<double>(f->planRow(kPoisonPlan).value) /
                                                                      100 * static_cast<double>(e->initBlood))));
            e->animationsBoold(cut, {});
            e->showPlanBlood(kPoisonPlan);
            auto body = std::dynamic_pointer_cast<TintGroup>(e->imgRole_.lock());
            if (body) body->setFillColor(133 / 255.0, 25 / 255.0, 140 / 255.0);
            Self es = e->weak_from_this();
            // The tint lasts as long as the number counts, then white restores the body's own
            // colours. done belongs after that, so the next step starts with the count finished.
            f->after(kCountMs, [self, es, body, done] {
                auto e = es.lock();
                if (!e || !e->alive()) return;
                if (body && common::isExist(body.get())) body->setFillColor(1, 1, 1);
                done();
            });
        });
        return;
    }
    speak([self, done] {
        auto f = self.lock();
        if (!f || !f->alive()) return;
        f->createSpecialEffect();
        // The remaining plans fill the bar to the maximum. This changes the display alone; the
        // result of the fight comes from curBlood.
        f->animationsBoold(f->maxBlood, {});
        f->showPlanBlood(f->plan.planID);
        f->after(kCountMs, done);
    });
}

void PlaybackFighter::fight() {
    PlaybackFighter* other = enemy();
    if (isSkip) {
        // Reads _curBlood on both sides because the left fighter has already overwritten its
        // curBlood when the right one gets here. With 500 against 300 the left keeps 200 and the
        // right, 300 - 500, is held at 0.
        curBlood = std::max<int64_t>(0, _curBlood - (other ? other->_curBlood : 0));
        return changeStatus("preOver");
    }
    Self self = weak_from_this();
    Self os = other ? other->weak_from_this() : Self{};
    // Both fighters' blood as the fight began: neither writes it before its bar is done.
    const int64_t mine = curBlood, theirs = other ? other->curBlood : 0;
    doFight([self, mine, theirs] {
        auto f = self.lock();
        if (!f || !f->alive()) return;
        const int64_t left = std::max<int64_t>(0, mine - theirs);
        f->refreshCombo(f->comboNum);
        // curBlood is written after the trail has stopped, and preOver follows directly, so the
        // pair meets again when both bars are done.
        f->animationsBoold(left, [self, left] {
            if (auto f = self.lock(); f && f->alive()) {
                f->curBlood = left;
                f->changeStatus("preOver");
            }
        });
    });
}

// Plays the charge, the clash and the flight back. Growing takes 500 ms, then a wait of 200 and a
// charge of 300, so the clash comes after about a second; done runs some 100 ms later, at the end
// of the shake and not of the flight.
void PlaybackFighter::doFight(Step done) {
    auto role = gRole_.lock();
    if (!role || !common::isExist(role.get())) return;
    if (isSkip) return done();
    setComboVisible(false);
    // Scale, position and outcome are copied now, before the figure moves. The winner flies back
    // to exactly this place, and the callbacks can work without touching a fighter that may be
    // gone.
    const double sx = role->xScale, x0 = role->x, y0 = role->y;
    const bool win = isWin;
    std::weak_ptr<engine::Group> wr = role;
    Self self = weak_from_this();
    Context* c = &c_;
    engine::TransitionParams grow = tween(500, {{"xScale", sx + 0.1}, {"yScale", sx + 0.1}});
    grow.onComplete = [=](engine::DisplayObject&) {
        auto r = wr.lock();
        if (!r || !common::isExist(r.get())) return;
        engine::TransitionParams charge = tween(300, {{"xScale", 0.3}, {"yScale", 0.3}, {"x", kArenaX}, {"y", kArenaY}});
        charge.delay = 200;
        charge.transition = engine::easingByName("inCubic");
        charge.onComplete = [=](engine::DisplayObject&) {
            auto r = wr.lock();
            auto f = self.lock();
            if (!r || !common::isExist(r.get()) || !f || !f->alive()) return;
            EffectSpriteOptions eo;
            eo.name = f->plan.planID == kOneWinPlan ? "fight_boom" : "fire_bom";
            eo.time = 500;
            if (c->gUI && c->gUI->effects)
                if (auto fx = c->gUI->effects->createEffectSprite(eo)) {
                    f->group->insert(fx);
                    fx->name = "fxClash";
                    fx->xScale = fx->yScale = 1.5;
                    fx->x = kArenaX;
                    fx->y = kClashY;
                }
            f->sound("raidHit");
            if (auto parent = f->gParent.lock(); parent && common::isExist(parent.get())) {
                // The whole parent is pushed by 10 and brought back to 0, so it is expected to
                // rest at 0, 0. done hangs on the second half of this shake.
                engine::TransitionParams shake = tween(50, {{"x", 10}, {"y", 10}});
                std::weak_ptr<engine::Group> wp = parent;
                shake.onComplete = [wp, c, self, done](engine::DisplayObject&) {
                    auto p = wp.lock();
                    if (!p || !common::isExist(p.get())) return;
                    engine::TransitionParams back = tween(50, {{"x", 0}, {"y", 0}});
                    back.onComplete = [self, done](engine::DisplayObject&) {
                        if (auto f = self.lock(); f && f->alive()) done();
                    };
                    c->engine.transitions.to(p, back);
                };
                c->engine.transitions.to(parent, shake);
            }
            // Meanwhile the figure flies back, or off the arena.
            engine::TransitionParams fly;
            if (win) {
                fly = tween(300, {{"x", x0}, {"y", y0}, {"xScale", sx + 0.1}, {"yScale", sx + 0.1}});
                fly.transition = engine::easingByName("outCubic");
            } else {
                // The loser spins out through its own side and upwards in 750 ms. Its bar keeps
                // counting down meanwhile, since done does not wait for the flight.
                fly = tween(750, {{"x", f->iType == kLeft ? -900.0 : 900.0}, {"y", -900}, {"rotation", 1080}});
            }
            fly.onComplete = [wr, c, sx](engine::DisplayObject&) {
                auto r = wr.lock();
                if (!r || !common::isExist(r.get())) return;
                c->engine.transitions.to(r, tween(500, {{"xScale", sx}, {"yScale", sx}}));
            };
            c->engine.transitions.to(r, fly);
        };
        c->engine.transitions.to(r, charge);
    };
    c_.engine.transitions.to(role, grow);
}

void PlaybackFighter::afterFightPlan(Step done) {
    if (!alive()) return;
    if (isSkip || plan.planID == 0) return done();
    // The combo plan pays off at exactly five wins with blood left. The effect starts and done
    // follows at once, so it plays while onOver decides whether the fighter leaves.
    if (plan.planID == kComboPlan && comboNum == 5 && curBlood > 0) {
        sound("miracle");
        Self self = weak_from_this();
        speak([self, done] {
            auto f = self.lock();
            if (!f || !f->alive()) return;
            f->createSpecialEffect();
            done();
        });
        return;
    }
    done();
}

// Takes the figure away and then calls leave, which may be empty when the other fighter is the one
// to report. Without a figure, or in skip mode, leave runs immediately.
void PlaybackFighter::exit(std::function<void()> leave) {
    if (isSkip) {
        if (leave) leave();
        return;
    }
    auto role = gRole_.lock();
    Self self = weak_from_this();
    auto finish = [self, leave](engine::DisplayObject&) {
        auto f = self.lock();
        // The group is emptied before leave runs, so a successor brought in by it does not share
        // the group with the old figure.
        if (f && f->group) common::cleanGroups(f->group.get(), 0);
        // A leave under way completes even when the screen has gone.
        if (leave) leave();
    };
    if (!role || !common::isExist(role.get())) {
        if (leave) leave();
        return;
    }
    engine::TransitionParams p;
    // A fighter with a full streak walks off through its own edge. Everyone else fades out, after
    // a delay of 800 ms that lets a beaten fighter's 750 ms flight finish first.
    if (comboNum >= maxComboNum) {
        const double w = role->width();
        p = tween(1300, {{"x", iType == kLeft ? -w : ui::_W + w}});
    } else {
        p = tween(500, {{"alpha", 0}});
        p.delay = 800;
    }
    p.onComplete = finish;
    c_.engine.transitions.to(role, p);
}

}  // namespace client
