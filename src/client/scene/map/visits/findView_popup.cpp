// What a visit met: the meeting popup of a single visit (drawn, completed by a first tap,
// closed by the next) and the one-key feed of rising lines followed by the wives' reveals
// and meeting popups.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/visits/findView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Scene sizes are measured from the panel's centre, so the scene spans -380 to 380 in height and
// the text band fills its lowest 120.
constexpr double kSceneW = 680, kSceneH = 760, kBandH = 120, kLineW = 640, kFloatDrop = 100;
constexpr int64_t kFadeMs = 1000, kFloatDelayMs = 1000, kStepMs = 100;
// At one step per 100 ms the counter needs 3100 ms to reach 31, and until then a tap completes the
// popup instead of closing it.
constexpr int kCounterTop = 31;
constexpr double kFeedW = 700, kFeedH = 820, kFeedDrop = 50, kLineStart = 400, kLineRise = 900;
// A line is fully visible at 500 ms, starts to fade at 2000 ms, is invisible at 2500 ms and is
// removed when its rise ends at 3000 ms.
constexpr int64_t kLineInMs = 500, kLineRiseMs = 3000, kLineOutAtMs = 2000, kLineOutMs = 500;
constexpr int64_t kLineGapMs = 200, kUnlockAfterMs = 2500;

std::string resourceName(int64_t id) {
    switch (id) {
    case 1: return "士兵";
    case 2: return "金钱";
    case 3: return "粮草";
    default: return "";
    }
}

// Alpha is set to 0 at once, not when the delay ends, so a delayed object stays hidden while it
// waits. A null object is ignored.
void fadeIn(engine::Engine& e, const engine::ObjectPtr& obj, int64_t ms, int64_t delay = 0) {
    if (!obj) return;
    obj->alpha = 0;
    engine::TransitionParams t;
    t.time = ms;
    t.delay = delay;
    t.set("alpha", 1);
    e.transitions.to(obj, std::move(t));
}

}  // namespace

// State shared by the tap handler, the float timer and the closing steps of one meeting popup. The
// root group owns it, so it refers to the root and the panel weakly.
struct FindView::Popup {
    int64_t place = 0;
    FindPopupOptions o;
    std::weak_ptr<engine::Group> root, panel;
    // Held separately from the popup, so the counting timer and the view can share it without
    // keeping the popup alive.
    std::shared_ptr<int> counter = std::make_shared<int>(0);
    engine::TimerHandle floatTimer{};
    // Tells the closing steps that the timer has already fired and must not be cancelled.
    bool floatStarted = false;
    // Set by the closing tap, so that further taps during the pop-out do not close the popup a
    // second time.
    bool closing = false;
};

// Gives the result text and writes its colour into the last parameter. An empty string means that
// no result is drawn, as for a meeting with nothing.
std::string FindView::resultText(const Popup& p, int drawing, engine::Color& colour) {
    const FindPopupOptions& o = p.o;
    colour = draw::hexColor("FFFFFF");
    if (o.fType == FindViewModel::kWife) {
        const int64_t id = loose::integer(o.roleIndex);
        const WifeModel* w = c_.userModel->wife(id);
        const std::string name = w ? w->name : "";
        const int64_t flag = FindViewModel::flagOf(o.award);
        // The drawing number goes on as the refresh flag: 0 on the first drawing counts the
        // meeting, 1 on the redraw repeats the greeting without counting again.
        if (flag == 0) return name + model_->getChat(drawing, id);
        colour = draw::hexColor("6cff00");
        // With a flag other than 0, an unlocked wife gains intimacy when isMarry is 1; otherwise
        // the text says that she is willing.
        if (w && w->isLock == 0 && o.isMarry == 1) return "亲密度+1";
        return name + "愿以身相许";
    }
    if (o.fType == FindViewModel::kGain || o.fType == FindViewModel::kLoss) {
        // In the first award, position 1 is the type, 2 the resource id and 4 the amount; only
        // type 1 gets a name here.
        const json& first = loose::at(o.award, 1);
        const double count = loose::numAt(first, 4);
        const std::string name = loose::intAt(first, 1) == 1 ? resourceName(loose::intAt(first, 2)) : "";
        if (o.fType == FindViewModel::kGain) return name + "+" + numText(count);
        colour = draw::hexColor("df320a");
        // No sign is added for a loss, so the amount shows the one it carries: -200 of resource 2
        // reads 金钱-200.
        return name + numText(count);
    }
    return "";
}

// Stores the options in a state owned by the new root, arms the float, draws the panel with its
// fades and then starts the counter that decides what a tap does.
void FindView::createFindPopup(int64_t place, FindPopupOptions o) {
    auto p = std::make_shared<Popup>();
    p->place = place;
    p->o = std::move(o);
    popupCounter_ = p->counter;
    auto root = engine::newGroup(view.get());
    root->name = "gFindPopup";
    p->root = root;
    root->fields["popup"] = p;  // the popup's state lives as long as the popup
    popup_ = root;
    auto dim = draw::page(root.get(), 0.7, "maskPopup");
    // The tap area lies inside the root that owns the state, so a strong capture here would form a
    // cycle.
    std::weak_ptr<Popup> weak = p;
    c_.gFunc->touchRelease(dim, scope.wrap([this, weak] {
        auto self = weak.lock();
        if (!self || self->closing) return;
        playButton();
        // A tap after one second finds the counter near 10, sets it to 31 and redraws without
        // fades; the next tap closes. After 3100 ms the first tap closes at once.
        if (*self->counter <= kCounterTop - 1) {
            *self->counter = kCounterTop;
            drawPopup(self, 1);
            return;
        }
        closePopup(self);
    }));

    // The floats after 1000 ms: the intimacy notice of an unlocked wife, or the awards.
    const FindPopupOptions& opt = p->o;
    // The wife is looked up only for a wife meeting, because for the other kinds roleIndex is a
    // role code and not a wifeID.
    const WifeModel* w = opt.fType == FindViewModel::kWife ? c_.userModel->wife(loose::integer(opt.roleIndex)) : nullptr;
    const bool notice = w && w->isLock == 0 && opt.isMarry == 1;
    const bool awards = opt.fType == FindViewModel::kGain || opt.fType == FindViewModel::kLoss;
    if (notice || awards) {
        p->floatTimer = c_.engine.timers.performWithDelay(root, kFloatDelayMs, [this, weak, notice](engine::TimerEvent&) {
            auto self = weak.lock();
            auto r = self ? self->root.lock() : nullptr;
            if (!r || r->isDead()) return;
            self->floatStarted = true;
            if (notice) {
                if (c_.gMusic) c_.gMusic->playEffect("get1");
                // The float hangs on the root and not on the panel, so the redraw after a first
                // tap, which removes the panel, leaves it running.
                auto f = engine::newGroup(r.get());
                f->name = "gIntimacyFloat";
                f->x = ui::_MW;
                f->y = ui::_MH + kFloatDrop;
                engine::newImage(f.get(), "assets/image/tip/tip112.png")->name = "imgNotice";
                NumImgOptions n;
                n.num = std::string("+1");
                n.imgType = 25;
                n.parent = f.get();
                n.x = 80;
                c_.gUI->createNumImg(n);
                UpToDisapperaOptions u;
                std::weak_ptr<engine::Group> wf = f;
                // The callback belongs to this group's own animation, so it holds the group
                // weakly.
                u.onComplete = [wf] {
                    if (auto x = wf.lock()) x->removeSelf();
                };
                c_.animations->upToDisappera(f, u);
                return;
            }
            if (auto fx = c_.gUI->awards.createAwardFullEffect(self->o.award)) {
                fx->name = "gAwardFloat";
                r->insert(fx);
                fx->x = ui::_MW;
                fx->y = ui::_MH + kFloatDrop;
                fx->xScale = fx->yScale = 1.3;
            }
        });
    }
    drawPopup(p, 0);
    auto counter = p->counter;
    // The timer fires 31 times at most, and the test keeps it from counting past 31 after a tap
    // has already set that value.
    c_.engine.timers.performWithDelay(root, kStepMs, [counter](engine::TimerEvent&) {
        if (*counter < kCounterTop) ++*counter;
    }, kCounterTop);
}

// Builds the panel anew from the stored options. Drawing 0 adds the fades and the pop-in; any
// other number shows everything in its final state at once.
void FindView::drawPopup(const std::shared_ptr<Popup>& p, int drawing) {
    auto root = p->root.lock();
    if (!root || root->isDead()) return;
    // The old panel goes with all its children, so figures and lines that are still fading do not
    // remain under the new ones.
    if (auto old = p->panel.lock()) old->removeSelf();
    auto panel = ui::newGroup(root.get());
    panel->name = "gPopupPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    p->panel = panel;
    const FindPopupOptions& o = p->o;
    const bool wife = o.fType == FindViewModel::kWife;
    const std::string place = std::to_string(p->place);
    const bool first = drawing == 0;

    auto scene = engine::newImage(panel.get(), "assets/image/find/scene/" + place + ".jpg", engine::BaseDir::Resource,
                                  kSceneW, kSceneH);
    scene->name = "imgScene";
    auto frame = guiparts::nine(panel.get(), wife ? "assets/image/image9/image213.png" : "assets/image/image9/image214.png",
                                kSceneW + 20, kSceneH + 20, 30, 0, 0, guiparts::sizes(c_));
    if (frame) frame->name = "imgFrame";
    draw::picture(panel.get(), wife ? "assets/image/box/box152.png" : "assets/image/box/box153.png", 0,
                  -kSceneH / 2, "imgTitlePlate");
    draw::picture(panel.get(), "assets/image/find/title/" + place + ".png", 0, -kSceneH / 2, "imgPlaceTitle");

    // Relies on the order of the kinds: 1 to 3 have a person, while 4 shows just the scene with
    // its line and no banner.
    if (o.fType >= FindViewModel::kWife && o.fType <= FindViewModel::kLoss) {
        auto person = engine::newGroup(panel.get());
        person->name = "gPerson";
        const std::string code = wife ? std::to_string(loose::integer(o.roleIndex)) : loose::text(o.roleIndex);
        engine::ObjectPtr figure;
        if (wife) {
            // When the player record has no such wife the figure is left out, but the name plate
            // and name picture are still drawn.
            if (const WifeModel* w = c_.userModel->wife(loose::integer(o.roleIndex))) {
                auto body = w->createFullBody();
                if (body) {
                    person->insert(body);
                    body->xScale = body->yScale = 0.7;
                    figure = body;
                }
            }
        } else {
            auto img = engine::newImage(person.get(), "assets/image/find/role/" + code + ".png");
            img->xScale = img->yScale = 1.4;
            figure = img;
        }
        if (figure) {
            figure->name = "imgPerson";
            figure->y = 40;
        }
        draw::picture(person.get(), "assets/image/bg/bg281.png", -240, -200, "imgNamePlate");
        draw::picture(person.get(), std::string("assets/image/find/") + (wife ? "name2/" : "name/") + code + ".png", -240,
                      -200, "imgName");
        // The person fades in during the first second and the spoken line during the second one,
        // since the line's fade is delayed by the same 1000 ms.
        if (first) fadeIn(c_.engine, person, kFadeMs);
        auto banner = draw::picture(panel.get(), wife ? "assets/image/bg/bg144.png" : "assets/image/bg/bg190.png", 0,
                                    kSceneH / 2 - kBandH - 50, "imgBanner");
        (void)banner;
    }

    auto lineGroup = engine::newGroup(panel.get());
    lineGroup->name = "gLine";
    auto band = engine::newRect(lineGroup.get(), 0, kSceneH / 2 - kBandH / 2, kSceneW, kBandH);
    band->name = "rectBand";
    band->setFillColor(0, 0, 0);
    band->alpha = 0.6;
    const WifeModel* w = wife ? c_.userModel->wife(loose::integer(o.roleIndex)) : nullptr;
    // Only an unlocked wife speaks the aMarry line. Locked wives and the other kinds, for which
    // the pointer is null, use bMarry.
    const std::string line = w && w->isLock == 0 ? o.aMarry : o.bMarry;
    auto txt = guiparts::text(lineGroup.get(), line, 26, "lightWhite", kLineW);
    txt->name = "txtLine";
    txt->y = kSceneH / 2 - kBandH / 2;
    if (first) fadeIn(c_.engine, lineGroup, kFadeMs, kFadeMs);

    engine::Color colour;
    const std::string result = resultText(*p, drawing, colour);
    if (!result.empty()) {
        // At 380 - 120 - 50 = 210 the result shares the banner's place, and being added later it
        // lies on top.
        auto r = draw::text(panel.get(), result, 0, kSceneH / 2 - kBandH - 50, 32, colour);
        r->name = "txtResult";
    }
    if (first) c_.animations->popIn(panel);
}

// Pops the panel out and does the rest when that has finished: the float is cancelled, the root
// removed, the wife's reveal offered to the model, and the caller told last.
void FindView::closePopup(const std::shared_ptr<Popup>& p) {
    p->closing = true;
    std::weak_ptr<Popup> weak = p;
    draw::popOutThen(c_.animations.get(), p->panel.lock(), scope.wrap([this, weak] {
        // Removing the root drops the owner of this state, so the strong reference taken here is
        // what keeps place, roleIndex and onComplete valid for the steps after it.
        auto self = weak.lock();
        if (!self) return;
        // A float that is still waiting would otherwise fire for a closed popup; the handle is
        // empty when the meeting had none.
        if (!self->floatStarted && self->floatTimer) c_.engine.timers.cancel(self->floatTimer);
        if (auto r = self->root.lock()) r->removeSelf();
        model_->marryAnimation(self->place, self->o.roleIndex);
        if (self->o.onComplete) self->o.onComplete();
    }));
}

// ---------------------------------------------------------------- one-key feed

void FindView::feedLine(const std::weak_ptr<engine::Group>& feed, const std::string& text, const char* hex) {
    auto f = feed.lock();
    if (!f || f->isDead()) return;
    // The window is found by the name that createOneKeyFeed gives it, so the two must change
    // together.
    auto* window = dynamic_cast<engine::Group*>(screenParts::child(*f, "gFeedWindow"));
    if (!window) return;
    if (c_.gMusic) c_.gMusic->playEffect("get1");
    // Lines start at 400, just inside the window's lower edge at 410, and rise by 900 to -500,
    // beyond the upper edge at -410.
    auto line = draw::text(window, text, -kFeedW / 2 + 40, kLineStart, 26, draw::hexColor(hex), 0);
    line->name = "txtFeedLine";
    fadeIn(c_.engine, line, kLineInMs);
    engine::TransitionParams rise;
    rise.time = kLineRiseMs;
    rise.set("y", line->y - kLineRise);
    // The rise lasts longest of the three transitions, so the line is removed by it and not by the
    // fade-out.
    rise.onComplete = [](engine::DisplayObject& d) { d.removeSelf(); };
    c_.engine.transitions.to(line, std::move(rise));
    engine::TransitionParams out;
    out.time = kLineOutMs;
    out.delay = kLineOutAtMs;
    out.set("alpha", 0);
    // Both fades change alpha but do not overlap: the first ends at 500 ms and this one starts at
    // 2000 ms.
    c_.engine.transitions.to(line, std::move(out));
}

// Turns the results into coloured lines started 200 ms apart, then hands over to runUnlocks once
// the last line has faded.
void FindView::createOneKeyFeed(FeedOptions opts) {
    // The options are shared because the timer below and the chain of reveals use them after this
    // method has returned.
    auto o = std::make_shared<FeedOptions>(std::move(opts));
    auto feed = engine::newGroup(view.get());
    feed->name = "gFeed";
    feed_ = feed;
    auto window = engine::newContainer(feed.get(), kFeedW, kFeedH);
    window->name = "gFeedWindow";
    window->x = ui::_MW;
    window->y = ui::_MH + kFeedDrop;
    // Children of a container are placed from its centre: the window's own coordinates.
    bool wives = false;
    // Only these two codes lead to a reveal or a popup after the feed; an intimacy entry is told
    // by its line alone and needs no mask.
    for (const FindViewModel::UnlockEntry& u : o->tUnLockWife)
        wives = wives || u.code == FindViewModel::kGaveHerself || u.code == FindViewModel::kLiking;
    std::weak_ptr<engine::DisplayObject> swallow;
    if (wives) {
        auto m = ui::newMaskLayer(feed.get());
        m->name = "maskFeed";
        swallow = m;
    }
    std::weak_ptr<engine::Group> weak = feed;
    // Unlock entries carry no result index: the first wife meeting among the results takes the
    // first entry, the second takes the next, whatever other results lie between.
    size_t nextWife = 0;
    int64_t at = 0;
    const json& results = loose::list(o->tResult);
    for (const json& entry : results) {
        std::string text;
        const char* hex = "df320a";
        const int64_t kind = loose::intAt(entry, 1);
        const json& payload = loose::at(entry, 2);
        if (kind == FindViewModel::kWife) {
            // When there are more wife meetings than entries, code -1 makes the wifeID come from
            // the payload and the text fall to the liking line below.
            const FindViewModel::UnlockEntry u =
                nextWife < o->tUnLockWife.size() ? o->tUnLockWife[nextWife] : FindViewModel::UnlockEntry{-1, 0};
            ++nextWife;
            const int64_t id = u.code >= 0 ? u.wifeID : FindViewModel::wifeOf(payload);
            const WifeModel* w = c_.userModel->wife(id);
            const std::string name = w ? w->name : "";
            if (u.code == FindViewModel::kGaveHerself) {
                text = name + " 对你以身相许！";
                hex = "6cff00";
            } else if (u.code == FindViewModel::kIntimacy) {
                text = name + " 亲密度 + 1";
                hex = "6cff00";
            } else {
                text = name + " 对你产生好感！";
                hex = "FFFFFF";
            }
        } else if (kind == FindViewModel::kGain || kind == FindViewModel::kLoss) {
            const json& first = loose::at(payload, 1);
            // The sign is written by the text itself, so the amount loses its own; a loss of -200
            // reads " - 200" and not " - -200".
            const std::string count = numText(std::abs(loose::numAt(first, 4)));
            text = c_.userModel->getFormatName(first) + (kind == FindViewModel::kGain ? " + " : " - ") + count;
            hex = kind == FindViewModel::kGain ? "ffeece" : "df320a";
        } else {
            text = "什么都没寻访到";
        }
        auto show = [this, weak, text, hex] { feedLine(weak, text, hex); };
        // The first line appears at once without a timer, the following ones at 200 ms, 400 ms and
        // so on.
        if (at == 0) {
            show();
        } else {
            c_.engine.timers.performWithDelay(feed, at, [show](engine::TimerEvent&) { show(); });
        }
        at += kLineGapMs;
    }
    // The loop leaves the time one gap past the last line. Five results end at 1000, so the last
    // line starts at 800 and the unlocks at 3300 ms, just when it has faded out. With no results
    // they start at 2500 ms.
    const int64_t lastStart = results.empty() ? 0 : at - kLineGapMs;
    c_.engine.timers.performWithDelay(feed, lastStart + kUnlockAfterMs, scope.wrap([this, weak, o, swallow](engine::TimerEvent&) {
        // The mask goes before the first reveal or popup is started; the pointer is empty when
        // none was made.
        if (auto m = swallow.lock()) m->removeSelf();
        runUnlocks(weak, o, 0);
    }));
}

// Plays the reveals and popups one at a time. Each gets a callback that re-enters here at the
// following entry, so the feed group must live until the end: if it is gone, the chain stops and
// onComplete is not called.
void FindView::runUnlocks(std::weak_ptr<engine::Group> feed, std::shared_ptr<FeedOptions> o, size_t next) {
    auto f = feed.lock();
    if (!f || f->isDead()) return;
    // Entries with the intimacy code match neither branch and are passed over in the same call.
    for (; next < o->tUnLockWife.size(); ++next) {
        const FindViewModel::UnlockEntry u = o->tUnLockWife[next];
        auto go_on = scope.wrap([this, feed, o, next] { runUnlocks(feed, o, next + 1); });
        if (u.code == FindViewModel::kGaveHerself) {
            c_.gUI->marryAnimations(u.wifeID, go_on);
            return;
        }
        if (u.code == FindViewModel::kLiking) {
            const FindViewModel::Build b = model_->getFindbuild(FindViewModel::kWife, u.wifeID);
            FindPopupOptions po;
            po.fType = FindViewModel::kWife;
            po.roleIndex = u.wifeID;
            po.bMarry = b.bMarry;
            po.aMarry = b.aMarry;
            // The second position is the flag; 0 makes the popup show the wife's greeting instead
            // of the willing text.
            po.award = json::array({u.wifeID, 0});
            po.isMarry = 0;
            // Closing the popup calls this after its root is removed, so two meeting popups of the
            // chain are not on screen together.
            po.onComplete = go_on;
            createFindPopup(b.place, std::move(po));
            return;
        }
    }
    auto done = o->onComplete;
    // The feed is taken away before the caller is told, so the callback starts with the feed
    // already closed.
    f->removeSelf();
    if (done) done();
}

}  // namespace client
