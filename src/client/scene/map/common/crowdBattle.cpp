/*
 * Stages a crowd fight whose winner is decided beforehand, and works out how many figures stand
 * for the soldiers. Figures are placed in lanes on two sides; after showAnimations a timer drives
 * ticks in which the sides act in turn, each figure seeking the nearest enemy in its lane and
 * walking to it or striking it. The figures vector owns the figures, while the lane lists and side
 * lists hold plain pointers into it. A fallen figure leaves its lane at once but its side list
 * only after fading out. The fight ends when a side has nobody alive or time runs out.
 */
#include "client/scene/map/common/crowdBattle.hpp"

#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

constexpr double kFiguresPerStep = 100000;
constexpr int kSideMax = 48;
constexpr int kAllMax = 96;

// Bounds the value while it is still a double, so the cast to int sees a number within lo and hi.
int clampInt(double v, int lo, int hi) { return static_cast<int>(std::min<double>(std::max<double>(v, lo), hi)); }

}  // namespace

// Sizes the smaller side first and gives the larger the rest of the total. With my 1000000 and
// enemy 300000, n is 6 + 13 = 19, the right gets 3 + 2 = 5 and the left 14. Each side is capped at
// 48.
RoleFigures roleFigures(double my, double enemy, double recordSoldiers) {
    const double total = my + enemy;
    int n = 6;
    if (total > kFiguresPerStep) n = std::min(6 + static_cast<int>(std::floor(total / kFiguresPerStep)), kAllMax);
    int l = 0, r = 0;
    if (enemy < my) {
        r = clampInt(std::ceil(enemy / kFiguresPerStep) + 2, 1, kSideMax);
        l = std::min(n - r, kSideMax);
    } else {
        l = clampInt(std::ceil(my / kFiguresPerStep) + 2, 1, kSideMax);
        // With no soldiers of its own the left side stays empty and the right gets exactly three
        // figures, whatever its strength.
        if (my == 0) {
            n = 3;
            l = 0;
        }
        r = std::min(n - l, kSideMax);
    }
    RoleFigures out;
    out.right.assign(static_cast<size_t>(std::max(r, 0)), 1);
    const double s = recordSoldiers;
    int lead = 0, leadKind = 2, restKind = 1;
    // Stronger kinds fill the left side from the front. 6000000 gives ceil(1.5) = 2 figures of
    // kind 2 and the rest kind 1; 72000000 gives 2 of kind 3 and the rest kind 2. Just below
    // 52000000 the lead is 48, a full side of kind 2, which is where the upper band starts.
    if (s >= 52000000) {
        lead = static_cast<int>(std::ceil((s - 52000000) / 10000000));
        leadKind = 3;
        restKind = 2;
    } else if (s >= 4500000) {
        lead = static_cast<int>(std::ceil((s - 4500000) / 1000000));
    }
    for (int i = 0; i < std::max(l, 0); ++i) out.left.push_back(i < lead ? leadKind : restKind);
    return out;
}

// Sequence names join direction and action, such as "f_walk". Both parts are remembered, so
// changing one keeps the other.
void CrowdFigure::setAction(const std::string& a) {
    action = a;
    if (sprite) sprite->setSequence(sDirection + "_" + a);
}

void CrowdFigure::setDirection(const std::string& d) {
    sDirection = d;
    if (sprite) sprite->setSequence(sDirection + "_" + action);
}

CrowdBattle::CrowdBattle(Context& c, CrowdBattleOptions o) : c_(c), o_(std::move(o)) { className = "CrowdBattle"; }

// Without a random source the lower bound is returned, which makes every draw fixed.
double CrowdBattle::draw(double m, double n) { return c_.langRandom ? c_.langRandom->random(m, n) : m; }

std::shared_ptr<RoleSprite> CrowdBattle::makeRole(const std::string& sheet, const std::string& fallback) {
    if (!c_.gUI || !c_.gUI->effects) return nullptr;
    if (auto s = c_.gUI->effects->createRole(sheet)) return s;
    // A walker number without a sheet: the fallback's sequences on art that draws as a
    // placeholder, so the battle runs the same.
    auto s = c_.gUI->effects->createRole(fallback);
    if (s && s->sheet) {
        // The sheet is copied before it is marked missing, so other sprites using the fallback's
        // sheet keep their art.
        auto blank = std::make_shared<engine::ImageSheet>(*s->sheet);
        blank->missing = true;
        s->sheet = blank;
    }
    return s;
}

// k is +1 for the right side and -1 for the left. The right starts at (70, -150) and the left at
// (-330, 110); lanes step by (40, 20) and further ranks move away from the enemy. A right figure
// in lane 2, rank 1 stands at x 70 + 80 + 40 = 190, y -150 + 40 - 20 = -130.
void CrowdBattle::build(const std::vector<int>& list, int k) {
    const bool right = k > 0;
    const double x0 = -130 + 200 * k, y0 = -20 - 130 * k;
    const double rankDx = right ? 40 : -40, rankDy = right ? -20 : 20;
    Side& all = right ? rightAll_ : leftAll_;
    for (size_t i = 0; i < list.size(); ++i) {
        auto f = std::make_unique<CrowdFigure>();
        const std::string sheet = (right ? "enemy" : "soldier") + std::to_string(list[i]);
        f->sprite = makeRole(sheet, right ? "enemy1" : "soldier1");
        f->speed = static_cast<int>(draw(14, 19));
        f->identity = right ? "right" : "left";
        f->roleID = f->identity + std::to_string(i + 1);
        f->sDirection = right ? "f" : "b";
        f->lane = static_cast<int>(i % kLanes);
        const double rank = static_cast<double>(i / kLanes);
        if (f->sprite) {
            f->sprite->name = f->roleID;
            f->sprite->x = x0 + 40 * f->lane + rankDx * rank;
            f->sprite->y = y0 + 20 * f->lane + rankDy * rank;
            insert(f->sprite);
        }
        f->setAction("fight");
        // Only figures with a sprite enter the lanes and side lists. The fighting code relies on
        // this when it uses sprites without a check.
        if (f->sprite) {
            (right ? lanes_[f->lane].right : lanes_[f->lane].left).push_back(f.get());
            all.push_back(f.get());
        }
        figures_.push_back(std::move(f));
    }
}

// The battle has to be owned by a shared_ptr, because showAnimations and the timers call
// shared_from_this.
std::shared_ptr<CrowdBattle> createCrowdBattle(Context& c, CrowdBattleOptions o) {
    auto b = std::make_shared<CrowdBattle>(c, std::move(o));
    engine::insertInto(nullptr, b);
    b->buildAll();
    return b;
}

void CrowdBattle::buildAll() {
    build(o_.rFigure, +1);
    build(o_.lFigure, -1);
    depthOrder();
}

CrowdFigure* CrowdBattle::figure(const std::string& roleID) const {
    for (const auto& f : figures_)
        if (f->roleID == roleID) return f.get();
    return nullptr;
}

// Counts the living only; a fallen figure may still be in the list while it fades. Any identity
// other than "left" means the right side.
size_t CrowdBattle::standing(const std::string& identity) const {
    const Side& side = identity == "left" ? leftAll_ : rightAll_;
    return static_cast<size_t>(std::count_if(side.begin(), side.end(), [](const CrowdFigure* f) { return f->alive; }));
}

void CrowdBattle::depthOrder() {
    std::vector<CrowdFigure*> order;
    for (const auto& f : figures_)
        if (f->sprite && f->sprite->parent() == this) order.push_back(f.get());
    // A larger y is drawn in front. The stable sort keeps figures of equal y in creation order, so
    // they do not swap places from tick to tick.
    std::stable_sort(order.begin(), order.end(),
                     [](const CrowdFigure* a, const CrowdFigure* b) { return a->sprite->y < b->sprite->y; });
    // Only restack when the order changed.
    int pos = 0;
    // The children must match the sorted sprites one by one; a child that is not an expected
    // sprite also forces a restack.
    bool same = true;
    for (const auto& child : children()) {
        if (pos < static_cast<int>(order.size()) && child.get() == order[pos]->sprite.get()) ++pos;
        else same = false;
    }
    if (same && pos == static_cast<int>(order.size())) return;
    for (CrowdFigure* f : order) insert(f->sprite);
}

// Runs once per battle: a second call returns at once and its done is dropped.
void CrowdBattle::showAnimations(bool playerWon, std::function<void()> done) {
    if (started_) return;
    started_ = true;
    done_ = std::move(done);
    GMusic* music = c_.gMusic.get();
    if (music) music->playEffect("start");
    auto weakSelf = std::weak_ptr<engine::DisplayObject>(shared_from_this());
    c_.engine.timers.performWithDelay(kFightSoundDelayMs, [this, weakSelf, music](engine::TimerEvent&) {
        if (!common::isExist(weakSelf.lock().get())) return;
        if (music) fightChannel_ = music->playEffect("fight");
    });
    auto mask = ui::newMaskLayer();
    mask->name = "crowdMask";
    mask_ = mask;
    // The winner's invulnerables: ceil(5 %) draws of a figure of that side.
    Side& winner = playerWon ? leftAll_ : rightAll_;
    // At least one figure of a non-empty winning side is marked, so strikes alone can never wipe
    // that side out. For 48 figures there are ceil(2.4) = 3 draws, and as one can be drawn twice,
    // one to three end up marked.
    if (!winner.empty()) {
        const int draws = static_cast<int>(std::ceil(static_cast<double>(winner.size()) * 0.05));
        for (int i = 0; i < draws; ++i)
            winner[static_cast<size_t>(draw(1, static_cast<double>(winner.size()))) - 1]->noDead = true;
    }
    startMs_ = c_.engine.now();
    scheduleTick();
}

void CrowdBattle::scheduleTick() {
    // Not owned by the group: a tick that finds the group gone takes the mask away too.
    auto weakSelf = std::weak_ptr<engine::DisplayObject>(shared_from_this());
    auto weakMask = mask_;
    // Each timer fires once and tick() arms the next, so ticks cannot overlap and stop as soon as
    // finish() is reached.
    c_.engine.timers.performWithDelay(kTickMs, [this, weakSelf, weakMask](engine::TimerEvent&) {
        if (!common::isExist(weakSelf.lock().get())) {
            if (auto m = weakMask.lock()) m->removeSelf();
            return;
        }
        tick();
    });
}

// Expects one figure of each side. The key puts the left one first, so both orders of a pair share
// an entry; tick() empties the cache because positions change between ticks.
double CrowdBattle::distance(const CrowdFigure& a, const CrowdFigure& b) {
    const CrowdFigure& l = a.identity == "left" ? a : b;
    const CrowdFigure& r = a.identity == "left" ? b : a;
    const std::string key = l.roleID + "_" + r.roleID;
    if (auto it = distances_.find(key); it != distances_.end()) return it->second;
    const double d = std::hypot(l.sprite->x - r.sprite->x, l.sprite->y - r.sprite->y);
    distances_.emplace(key, d);
    return d;
}

void CrowdBattle::tick() {
    ++tick_;
    distances_.clear();
    // Odd ticks belong to the left side, even ones to the right, so the left acts first.
    sideStep(tick_ % 2 == 1);
    bool over = lostAll(leftAll_);
    // lostAll also drops faded figures, so it must run for both sides. Putting the call before "||
    // over" keeps it from being skipped.
    over = lostAll(rightAll_) || over;
    depthOrder();
    if (c_.engine.now() - startMs_ > o_.timeLimit) over = true;
    if (over) finish();
    else scheduleTick();
}

void CrowdBattle::finish() {
    ended_ = true;
    // Walkers are halted where they stand; strikes and falls already playing are left to run
    // during the end delay.
    for (const auto& f : figures_) {
        if (f->action != "walk") continue;
        if (f->sprite) c_.engine.transitions.cancel(f->sprite.get());
        f->setAction("fight");
    }
    auto weakSelf = std::weak_ptr<engine::DisplayObject>(shared_from_this());
    auto weakMask = mask_;
    c_.engine.timers.performWithDelay(kEndDelayMs, [this, weakSelf, weakMask](engine::TimerEvent&) {
        // The mask is not part of the group, so it is removed before the check that may return
        // early.
        if (auto m = weakMask.lock()) m->removeSelf();
        if (!common::isExist(weakSelf.lock().get())) return;
        if (c_.gMusic) c_.gMusic->stopChannel(fightChannel_);
        // Moving done_ out leaves nothing to call a second time, even if the callback reaches back
        // into the battle.
        if (auto done = std::move(done_)) done();
    });
}

// Walks backwards so that erasing does not shift entries still to be visited. An empty side counts
// as lost.
bool CrowdBattle::lostAll(Side& side) {
    for (size_t i = side.size(); i-- > 0;)
        if (!side[i]->sprite || side[i]->sprite->alpha <= 0) side.erase(side.begin() + static_cast<std::ptrdiff_t>(i));
    return std::none_of(side.begin(), side.end(), [](const CrowdFigure* f) { return f->alive; });
}

void CrowdBattle::sideStep(bool leftActs) {
    for (int l = 0; l < kLanes; ++l) {
        Side& mine = leftActs ? lanes_[l].left : lanes_[l].right;
        Side& theirs = leftActs ? lanes_[l].right : lanes_[l].left;
        for (size_t i = mine.size(); i-- > 0;) {
            if (i >= mine.size()) continue;  // a handler took entries out meanwhile
            CrowdFigure* f = mine[i];
            if (!f->alive) continue;
            // A figure whose fight sequence is still playing is left alone, so a blow is not cut
            // short by a new target or a lane change.
            const bool striking = f->action == "fight" && f->sprite && f->sprite->isPlaying();
            if (!theirs.empty()) {
                if (!striking) seek(*f, theirs);
                continue;
            }
            if (striking) continue;
            // The lane has no enemies left, so the figure joins the first lane that has some. If
            // that lane comes later in this loop, the figure acts there within the same step;
            // otherwise it waits for its side's next turn.
            int to = -1;
            for (int j = 0; j < kLanes && to < 0; ++j)
                if (!(leftActs ? lanes_[j].right : lanes_[j].left).empty()) to = j;
            if (to < 0) {
                f->setAction("fight");
                continue;
            }
            mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(i));
            f->lane = to;
            (leftActs ? lanes_[to].left : lanes_[to].right).push_back(f);
        }
    }
}

void CrowdBattle::seek(CrowdFigure& f, Side& enemies) {
    CrowdFigure* target = nullptr;
    double best = 0;
    for (size_t i = enemies.size(); i-- > 0;) {
        CrowdFigure* e = enemies[i];
        if (!e->sprite || !common::isExist(e->sprite.get())) {
            enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!e->alive) continue;
        const double d = distance(f, *e);
        // On equal distance the first one found wins, which is the one nearer the end of the list.
        if (!target || d < best) {
            target = e;
            best = d;
        }
    }
    if (!target) return;
    // Facing compares x - y. A target at (190, -130) gives 320 against -440 for a figure at (-330,
    // 110), so that figure faces "b".
    const std::string facing =
        target->sprite->x - target->sprite->y > f.sprite->x - f.sprite->y ? "b" : "f";
    if (facing != f.sDirection) f.setDirection(facing);
    if (best < kStrikeDistance) strike(f, *target, enemies);
    else walk(f, *target);
}

void CrowdBattle::strike(CrowdFigure& f, CrowdFigure& target, Side& enemies) {
    if (c_.gMusic) c_.gMusic->playEffect("fight_effect" + std::to_string(static_cast<int>(draw(1, 7))));
    f.setAction("fight");
    f.sprite->play();
    // A noDead target is still struck and reported to both callbacks; only the fall is left out.
    const bool fell = !target.noDead;
    if (onStrike) onStrike({tick_, f.roleID, target.roleID, fell});
    if (o_.onRoleDeadFunc) o_.onRoleDeadFunc(target.identity);
    if (!fell) return;
    // The target leaves the fight at once, before any animation, so nobody else picks it. Its side
    // list keeps it until the fade ends.
    target.alive = false;
    std::erase(enemies, &target);
    CrowdFigure* striker = &f;
    CrowdFigure* struck = &target;
    Context* c = &c_;
    // The fall is chained: the end of the blow starts the "dead" sequence, whose end starts the
    // fade to alpha 0 that lostAll waits for.
    f.sprite->onSpriteComplete = [striker, struck, c](const engine::SpriteEvent&) {
        striker->setAction("fight");
        striker->sprite->onSpriteComplete = nullptr;  // the sprite keeps its own copy while it runs
        struck->setAction("dead");
        struck->sprite->play();
        // The handler is stored on this very sprite, so a strong reference would make the sprite
        // hold itself.
        std::weak_ptr<RoleSprite> weak = struck->sprite;
        struck->sprite->onSpriteComplete = [weak, c](const engine::SpriteEvent&) {
            auto s = weak.lock();
            if (!s || s->isDead()) return;
            s->onSpriteComplete = nullptr;
            engine::TransitionParams p;
            p.time = kFadeMs;
            p.set("alpha", 0);
            c->engine.transitions.to(s, p);
        };
    };
}

void CrowdBattle::walk(CrowdFigure& f, const CrowdFigure& target) {
    if (f.action != "walk") {
        f.setAction("walk");
        // A random first frame keeps walkers from moving in unison.
        f.sprite->setFrame(static_cast<int>(draw(1, std::max(f.sprite->numFrames(), 1))));
        f.sprite->play();
    }
    if (!f.sprite->isPlaying()) f.sprite->play();
    // The previous step is cancelled first so that two transitions do not pull the sprite to
    // different places.
    c_.engine.transitions.cancel(f.sprite.get());
    const double dx = target.sprite->x - f.sprite->x, dy = target.sprite->y - f.sprite->y;
    const double len = std::hypot(dx, dy);
    // Figures on the same spot have no direction, and the division below would be by zero.
    if (len <= 0) return;
    engine::TransitionParams p;
    p.time = kStepMs;
    // Moves speed units along the line to the target: with dx 30, dy 40 and speed 15, the step is
    // 9 and 12.
    p.set("x", f.sprite->x + dx / len * f.speed).set("y", f.sprite->y + dy / len * f.speed);
    c_.engine.transitions.to(f.sprite, p);
}

// Counts the blow for the side that was hit, left in slot 0 and right in slot 1, and tells whether
// that side is the one that loses.
bool SoldierBars::struck(const std::string& side) {
    const bool left = side == "left";
    ++strikes_[left ? 0 : 1];
    const bool loser = left ? !playerWon_ : playerWon_;
    return loser;
}

// Blows taken by the losing side over its figure count: 3 of 12 give 0.25. The cap at 1 covers
// more blows than figures, and no figures give 0.
double SoldierBars::share() const {
    if (loserFigures_ == 0) return 0;
    const double f = static_cast<double>(playerWon_ ? strikes_[1] : strikes_[0]) / static_cast<double>(loserFigures_);
    return std::min(f, 1.0);
}

std::string SoldierBars::text(double soldiers) { return "士兵：" + numText(std::floor(soldiers)); }

}  // namespace client
