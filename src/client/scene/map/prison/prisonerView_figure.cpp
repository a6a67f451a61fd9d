// The prison's figure: standing and hit images, the hurt effect of a punishment, the typed
// taunt of every rebuild after the first, and the scatter of award icons.
#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_effects.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/prison/prisonerView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"
#include "engine/transition.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr double kSpecialDX = 114, kSpecialDY = -58;
constexpr double kTauntX = 170, kTauntY = -180, kTauntW = 320, kTauntH = 120, kOneLineDrop = 15;
constexpr double kPlankX = 170, kPlankY = -40, kOneKeyOut = 60, kOneKeyGrow = 1.5;
// A scattered icon flies for 500 ms, rests for 2000, starts to fade at 2500 and is invisible at
// 3000.
constexpr int64_t kPlankOutMs = 100, kFlyMs = 500, kScatterStayMs = 2000, kScatterFadeMs = 500;
constexpr double kScatterLeft = 50, kScatterRight = 700, kScatterTop = 975, kScatterBottom = 1075;

// The text split into its characters (UTF-8 sequences).
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xE5 >> 4 is 0xE, so that character takes 3 bytes. A
        // byte that fits no pattern counts as one, so the loop always advances, and substr stops
        // at the end of the text if the last sequence is cut short.
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// Matches direct children by name, so the names given in refreshFigure must stay in step with
// those hurt passes.
void setPart(engine::Group& g, const char* name, bool visible) {
    for (const auto& child : g.children())
        if (child->name == name) child->isVisible = visible;
}

}  // namespace

// Rebuilds the figure from nothing, which also drops a running taunt and a plank, since both are
// children of the figure. hurt and startTaunt therefore hold weak references to whatever their
// timers touch later.
void PrisonerView::refreshFigure() {
    auto root = figureRoot_.lock();
    if (!root || !common::isExist(root.get())) return;
    common::cleanGroups(root.get(), 0);
    // Past the last captured prisoner the root stays empty, and such a rebuild is not counted in
    // figureBuilds_.
    if (k() > n()) return;
    const bool special = k() > a();
    auto fig = engine::newGroup(root.get());
    fig->name = "gFigure";
    fig->x = kFigureX + (special ? kSpecialDX : 0);
    fig->y = kFigureY + (special ? kSpecialDY : 0);
    figure_ = fig;
    const std::string base = special ? "assets/image/otherRole/prisoner/role4" : "assets/image/otherRole/prisoner/role1";
    engine::newImage(fig.get(), base + ".png")->name = "imgStand";
    auto hit = engine::newImage(fig.get(), base + "_over.png");
    hit->name = "imgHit";
    hit->isVisible = false;
    if (figureBuilds_++ > 0) startTaunt(*fig);
}

void PrisonerView::startTaunt(engine::Group& fig) {
    auto bubble = engine::newGroup(&fig);
    bubble->name = "gTaunt";
    bubble->x = kTauntX;
    bubble->y = kTauntY;
    guiparts::nine(bubble.get(), "assets/image/image9/image3.png", kTauntW, kTauntH, 30, 0, 0, guiparts::sizes(c_));
    auto tail = engine::newImage(bubble.get(), "assets/image/chat/chat1_image9_iamge3.png");
    tail->xScale = -1;
    tail->y = kTauntH / 2;
    const size_t pick = static_cast<size_t>(c_.langRandom->random(5.0));
    // The clamp keeps the index within 0 to 4 whatever the draw: a 3 picks kOutcries[2], a 0 picks
    // the first.
    const std::string outcry = kOutcries[std::clamp<size_t>(pick, 1, 5) - 1];
    auto text = draw::label(bubble.get(), "", 28);
    text->name = "txtTaunt";
    draw::colour(*text, "deepCoffee");
    if (outcry.find('\n') == std::string::npos) text->y = kOneLineDrop;
    if (c_.animations) c_.animations->popIn(bubble, PopInOptions{100, true, {}});
    // Typing goes by whole characters, since adding single bytes would leave broken UTF-8 between
    // steps.
    auto chars = std::make_shared<std::vector<std::string>>(characters(outcry));
    std::weak_ptr<engine::Group> weakBubble = bubble;
    std::weak_ptr<engine::Text> weakText = text;
    engine::Engine* eng = &c_.engine;
    // The callback must cancel its own timer, but the handle exists only after performWithDelay
    // returns, so it is filled in below through this shared slot. The slot is weak, so the closure
    // does not keep its own timer alive.
    auto self = std::make_shared<std::weak_ptr<engine::TimerRecord>>();
    auto shown = std::make_shared<std::string>();
    auto h = c_.engine.timers.performWithDelay(bubble, kTypeMs, [chars, weakBubble, weakText, eng, self, shown](
                                                                     engine::TimerEvent& ev) {
        auto b = weakBubble.lock();
        auto t = weakText.lock();
        if (!b || b->isDead() || !t) {
            if (auto me = self->lock()) eng->timers.cancel(me);
            return;
        }
        const size_t i = static_cast<size_t>(ev.count);
        // count runs from 1, so tick i adds character i - 1 and the tick after the last one
        // removes the bubble. A 20-character outcry, trailing spaces included, goes at tick 21,
        // about 1050 ms in.
        if (i > chars->size()) {
            common::cleanGroups(b.get(), 0);
            b->removeSelf();
            if (auto me = self->lock()) eng->timers.cancel(me);
            return;
        }
        *shown += (*chars)[i - 1];
        t->setText(*shown);
    }, 0);
    *self = h;
}

// Plays one blow on fixed timers. Normally the plank fades in from 0 to 200 ms, the hit image
// shows at 300, and at 400 the standing one returns and then runs; one-key shifts all of this by
// 500 ms. Without a figure or effects there is no plank, but the timers still run.
void PrisonerView::hurt(std::function<void()> then) {
    engine::Group* fig = figure();
    const bool oneKey = c_.userModel->sceneData.isOnePrisoner;
    const int64_t d = oneKey ? kOneKeyHurtMs : 0;
    std::weak_ptr<engine::Group> weakFig = figure_;
    std::weak_ptr<engine::DisplayObject> weakPlank;
    if (fig && c_.gUI->effects) {
        EffectSpriteOptions o;
        o.name = "plank";
        o.time = kPlankMs;
        o.delayTime = d;
        o.xAnchor = o.yAnchor = 1;
        // Leaves the removal to the fade-out below, which takes the plank away once its alpha
        // reaches 0.
        o.noRemove = true;
        if (auto plank = c_.gUI->effects->createEffectSprite(o)) {
            plank->name = "sprPlank";
            fig->insert(plank);
            plank->x = kPlankX + (oneKey ? kOneKeyOut : 0);
            plank->y = kPlankY - (oneKey ? kOneKeyOut : 0);
            plank->alpha = 0;
            engine::TransitionParams in;
            in.time = kPlankInMs;
            in.delay = d;
            in.set("alpha", 1);
            c_.engine.transitions.to(plank, std::move(in));
            // The growth fills the delay, so the plank is already at 1.5 when its fade-in starts.
            if (oneKey) {
                engine::TransitionParams grow;
                grow.time = d;
                grow.set("xScale", kOneKeyGrow).set("yScale", kOneKeyGrow);
                c_.engine.transitions.to(plank, std::move(grow));
            }
            weakPlank = plank;
        }
    }
    engine::Engine* eng = &c_.engine;
    auto sound = [this](engine::TimerEvent&) {
        if (c_.gMusic) c_.gMusic->playEffect("prisonerHit");
    };
    if (d > 0) c_.engine.timers.performWithDelay(view, d, sound);
    else {
        engine::TimerEvent now;
        sound(now);
    }
    c_.engine.timers.performWithDelay(view, d + kPlankMs, [weakFig, weakPlank, eng](engine::TimerEvent&) {
        if (auto f = weakFig.lock(); f && !f->isDead()) {
            setPart(*f, "imgStand", false);
            setPart(*f, "imgHit", true);
        }
        // The fade lasts 100 ms, the same as kHitMs, so the plank and the hit image go together.
        if (auto p = weakPlank.lock()) {
            engine::TransitionParams out;
            out.time = kPlankOutMs;
            out.set("alpha", 0);
            out.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
            eng->transitions.to(p, std::move(out));
        }
    });
    c_.engine.timers.performWithDelay(view, d + kPlankMs + kHitMs, [weakFig, then](engine::TimerEvent&) {
        if (auto f = weakFig.lock(); f && !f->isDead()) {
            setPart(*f, "imgStand", true);
            setPart(*f, "imgHit", false);
        }
        // Runs even if the figure was rebuilt or removed meanwhile, so the caller's follow-up
        // still happens.
        if (then) then();
    });
}

void PrisonerView::scatter(const json& awards) {
    auto g = engine::newGroup(view.get());
    g->name = "gScatter";
    std::weak_ptr<engine::Group> weak = g;
    // The fades are equally timed; the first to finish removes the whole group with its icons, and
    // this shared flag makes the others do nothing.
    auto gone = std::make_shared<bool>(false);
    const engine::EasingFn backIn = engine::easingByName("inBack");
    for (const json& a : loose::list(awards)) {
        const bool resource = loose::intAt(a, 1) == 1;
        const int count = resource ? static_cast<int>(c_.langRandom->random(3.0, 10.0)) : 1;
        for (int i = 0; i < count; ++i) {
            engine::ObjectPtr icon = resource ? c_.gUI->icons.createAwardIcon(a, 60) : c_.gUI->icons.createAwardIcon(a);
            // Both targets are drawn before the null check, so a missing icon uses up as many
            // position draws as a shown one.
            const double x = c_.langRandom->random(kScatterLeft, kScatterRight);
            const double y = c_.langRandom->random(kScatterTop, kScatterBottom);
            if (!icon) continue;
            icon->name = "scatterIcon";
            g->insert(icon);
            icon->x = ui::_MW;
            icon->y = ui::_MH;
            // x and y move in separate transitions because y alone takes the inBack easing: it
            // pulls back first and then speeds up, which bends the path.
            engine::TransitionParams across;
            across.time = kFlyMs;
            across.set("x", x);
            c_.engine.transitions.to(icon, std::move(across));
            engine::TransitionParams down;
            down.time = kFlyMs;
            down.transition = backIn;
            down.set("y", y);
            c_.engine.transitions.to(icon, std::move(down));
            engine::TransitionParams fade;
            fade.time = kScatterFadeMs;
            fade.delay = kFlyMs + kScatterStayMs;
            fade.set("alpha", 0);
            fade.onComplete = [weak, gone](engine::DisplayObject&) {
                if (*gone) return;
                *gone = true;
                if (auto s = weak.lock()) s->removeSelf();
            };
            c_.engine.transitions.to(icon, std::move(fade));
        }
    }
}

}  // namespace client
