// The travel card over a hall the player arrives at, and the host's thank-you scene after
// a seat taken with a gift, whose awards float out of the chest one after another.
#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// The card is fully shown after 800 ms, stays until 2000 and is gone by about 2800.
constexpr int64_t kTravelMs = 2000, kTravelFadeMs = 800;
// Award k is due at 1100 + 400 * k, so the first comes at 1500, just as the chest has finished
// fading in.
constexpr int64_t kThanksFadeMs = 500, kAwardsFromMs = 1100, kAwardStepMs = 400;
constexpr double kAwardRise = 150, kChestY = ui::_MH + 330;

// Moves alpha from its present value to the target, so callers that fade something in set its
// alpha to 0 first. done is optional and runs when the fade ends.
void fade(engine::Engine& e, const engine::ObjectPtr& obj, double to, int64_t ms, int64_t delay,
          std::function<void(engine::DisplayObject&)> done = {}) {
    engine::TransitionParams p;
    p.time = ms;
    p.delay = delay;
    p.set("alpha", to);
    p.onComplete = std::move(done);
    e.transitions.to(obj, std::move(p));
}

}  // namespace

// ---------------------------------------------------------------- travel card

void FeastView::showGoingToFeast(const std::string& hostName, std::function<void()> done) {
    // Without a view no card is shown and done is not called.
    if (!view) return;
    if (c_.gMusic) c_.gMusic->playEffect("joinFeast");
    auto g = ui::newGroup(view.get());
    g->name = "gGoingToFeast";
    g->alpha = 0;
    // The mask is a child of the card, so whether it still exists tells the timer whether the card
    // is still up.
    auto blocker = ui::newMaskLayer(g.get(), 0.01);
    blocker->name = "maskGoing";
    draw::picture(g.get(), "assets/image/bg/bg212.jpg", ui::_MW, ui::_MH, "imgGoingBg");
    draw::picture(g.get(), "assets/image/box/box105.png", ui::_MW, ui::_MH, "imgGoingBox");
    auto line = textRun(g.get(), {{"前往", "black"}, {hostName, nullptr}, {"的宴会中...", "black"}}, 26, ui::_MW, ui::_MH,
                        true);
    line[1]->setFillColor(draw::hexColor("27a50a"));
    line[1]->name = "txtGoingHost";
    fade(c_.engine, g, 1, kTravelFadeMs, 0);
    std::weak_ptr<engine::DisplayObject> weakBlocker = blocker, weakGroup = g;
    Context* cp = &c_;
    // Timed on the scene's view: the blocker's own test decides whether anything happens.
    c_.engine.timers.performWithDelay(view, kTravelMs, scope.wrap([cp, weakBlocker, weakGroup, done](engine::TimerEvent&) {
        if (!common::isExist(weakBlocker.lock())) return;
        // done runs while the card still covers the hall, so what it changes beneath comes into
        // sight as the card fades.
        common::tryCall(done);
        // Looked up after done, which may itself have removed the card.
        auto grp = weakGroup.lock();
        if (!common::isExist(grp)) return;
        fade(cp->engine, grp, 0, kTravelFadeMs, 0, [](engine::DisplayObject& o) { o.removeSelf(); });
    }));
}

// ---------------------------------------------------------------- thank-you scene

void FeastView::showHostThanks(const HostThanks& record, std::function<void()> done) {
    if (!view) return;
    // accepting turns true when the last award is due, and floating is the number of awards not
    // yet finished. A tap closes the scene only when the first is true and the second is 0.
    struct State {
        bool accepting = false;
        size_t floating = 0;
    };
    // Shared by the tap handler and the timers, which run after this function has returned.
    auto st = std::make_shared<State>();
    auto g = ui::newGroup(view.get());
    g->name = "gHostThanks";
    std::weak_ptr<engine::DisplayObject> weakGroup = g;
    Context* cp = &c_;
    tapShield(g.get(), 0.9, "maskThanks", scope.wrap([cp, st, weakGroup, done] {
        // The sound answers a tap even when it comes too early to close the scene.
        screenParts::playButton(*cp);
        if (!st->accepting || st->floating > 0) return;
        // Cleared before done, so that a further tap can't run done a second time.
        st->accepting = false;
        common::tryCall(done);
        if (auto grp = weakGroup.lock(); common::isExist(grp)) grp->removeSelf();
    }));

    auto figure = ui::newGroup(g.get());
    figure->name = "gThanksFigure";
    figure->alpha = 0;
    // Without a body the figure consists of the name plate and the name.
    if (auto body = c_.userModel->createBody(record.figureID, record.officeLV, record.honorID)) {
        body->name = "gBody";
        figure->insert(body);
        body->x = ui::_MW;
        body->y = ui::_MH - 150;
        body->xScale = body->yScale = 1.8;
        body->mask.path = "assets/image/other/mask2.jpg";
        body->mask.y = 200;
    }
    auto plate = draw::picture(figure.get(), "assets/image/bg/bg16.png", ui::_MW, ui::_MH + 120, "imgNamePlate");
    plate->xScale = plate->yScale = 1.5;
    screenParts::text(figure.get(), record.name, 40, ui::_MW, ui::_MH + 120, "lightWhite", 0.5)->name = "txtThanksName";

    auto speech = ui::newGroup(g.get());
    speech->name = "gThanksBubble";
    speech->alpha = 0;
    speech->x = ui::_MW;
    speech->y = ui::_MH - 480;
    guiparts::nine(speech.get(), "assets/image/image9/image3.png", 600, 170, 20, 0, 0, guiparts::sizes(c_));
    draw::picture(speech.get(), "assets/image/chat/chat1_image9_iamge3.png", 0, 100, "imgBubbleTail");
    auto says = draw::label(speech.get(), "多谢大人来捧场，一点小礼不成敬意。", 30, 540);
    says->name = "txtThanks";
    draw::colour(*says, "black");

    auto chest = draw::picture(g.get(), "assets/image/other/box3.png", ui::_MW, kChestY, "imgChest");
    chest->alpha = 0;

    // The three appear in turn: the figure from 0 to 500 ms, the speech from 500 to 1000, the
    // chest from 1000 to 1500.
    fade(c_.engine, figure, 1, kThanksFadeMs, 0);
    fade(c_.engine, speech, 1, kThanksFadeMs, kThanksFadeMs);
    fade(c_.engine, chest, 1, kThanksFadeMs, 2 * kThanksFadeMs);

    const json awards = FeastViewModel::recordList(record.tAward);
    const size_t n = awards.size();
    // Set to the full count before any timer fires, so that awards still waiting hold the scene
    // open as well as those in the air.
    st->floating = n;
    engine::Timers& timers = c_.engine.timers;
    for (size_t k = 1; k <= n; ++k) {
        const json award = awards[k - 1];
        timers.performWithDelay(g, kAwardsFromMs + kAwardStepMs * static_cast<int64_t>(k),
                                [cp, st, weakGroup, award](engine::TimerEvent&) {
                                    auto grp = std::dynamic_pointer_cast<engine::Group>(weakGroup.lock());
                                    if (!common::isExist(grp) || !cp->gUI) return;
                                    auto line = cp->gUI->awards.createAwardEffect(award);
                                    if (!line) {
                                        // A row that yields no picture has nothing to float, so it
                                        // is counted off here; otherwise the count would not reach
                                        // 0 and taps would stay without effect.
                                        if (st->floating > 0) --st->floating;
                                        return;
                                    }
                                    line->name = "gThanksAward";
                                    grp->insert(line);
                                    line->x = ui::_MW;
                                    line->y = kChestY;
                                    if (cp->gMusic) cp->gMusic->playEffect("get1");
                                    UpToDisapperaOptions o;
                                    o.y = kAwardRise;
                                    o.onComplete = [st] {
                                        if (st->floating > 0) --st->floating;
                                    };
                                    // With no animations object the award is counted off at once.
                                    if (cp->animations) cp->animations->upToDisappera(line, o);
                                    else o.onComplete();
                                });
    }
    // With three awards this fires at 2300 ms, when the third is due, and a tap must still wait
    // for its float to end. With none it fires at 1100 ms, and a tap can then close the scene
    // while the chest is still fading in.
    timers.performWithDelay(g, kAwardsFromMs + kAwardStepMs * static_cast<int64_t>(n),
                            [st](engine::TimerEvent&) { st->accepting = true; });
}

}  // namespace client
