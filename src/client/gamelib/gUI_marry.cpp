/*
 * Builds a full-stage reveal of one wife from her model: a dimming mask takes the taps, and an
 * inner group above it holds the figure, name, info panel and greeting bubble. The inner group
 * fades in as a whole, and only when that fade ends does the bubble appear. A tap on the mask,
 * accepted after a short delay, removes everything and then runs the caller's callback. A shared
 * flag links the timer to the tap handler, and the delayed handlers hold weak references to the
 * groups.
 */
#include "client/gamelib/gUI_marry.hpp"

#include <memory>

#include "client/context.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/init.hpp"

namespace client {

namespace {

using draw::hexColor;

// Texts of the panel stand by their top-left corners.
std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& text, double size, double width = 0) {
    // The draw:: qualifier is needed: an unqualified call would find this function itself and
    // recurse without end.
    auto txt = draw::label(parent, text, size, width);
    txt->anchorX = 0;
    txt->anchorY = 0;
    return txt;
}

}  // namespace

void GUIMarry::marryAnimations(int64_t wifeID, std::function<void()> done) {
    WifeModel* wife = c_.userModel ? c_.userModel->wife(wifeID) : nullptr;
    if (!wife) return;
    auto g = engine::newGroup(c_.engine.stage.get());
    g->name = "gMarry";
    // The tap handler and the timer both outlive this call, so the flag is shared between them
    // instead of being a local variable.
    auto listening = std::make_shared<bool>(false);
    std::weak_ptr<engine::Group> weak = g;
    auto mask = draw::page(g.get(), 0.8, "maskMarry");
    mask->addEventListener("tap", engine::TapListener([weak, listening, done](engine::TapEvent&) {
                               // Taps in the first kListenMs are swallowed, so the tap that led
                               // here cannot also close the reveal. Clearing the flag on the first
                               // accepted tap keeps done from running twice.
                               if (!*listening) return true;
                               *listening = false;
                               // The reveal leaves the stage before done runs, so whatever done
                               // opens does not share the stage with it.
                               if (auto r = weak.lock()) r->removeSelf();
                               if (done) done();
                               return true;
                           }));
    mask->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    c_.engine.timers.performWithDelay(kListenMs, [listening](engine::TimerEvent&) { *listening = true; });

    // Only this group is faded in; the mask stays outside it and dims the stage at once.
    auto inner = engine::newGroup(g.get());
    inner->name = "gInner";
    if (c_.particleDesigner) {
        if (auto em = c_.particleDesigner->newEmitter("assets/particle/5.json")) {
            inner->insert(em);
            em->x = ui::_MW;
            em->y = ui::_MH;
        }
    }
    auto glow = engine::newImage(inner.get(), "assets/image/bg/marry_glow.png");
    glow->name = "imgGlow";
    glow->x = ui::_MW;
    glow->y = ui::_MH - 30;
    if (auto body = wife->createFullBody()) {
        inner->insert(body);
        body->name = "imgWife";
        body->xScale = body->yScale = 0.8;
        body->x = ui::_MW;
        body->y = ui::_MH - 177;
    }
    auto nameBox = engine::newImage(inner.get(), "assets/image/other/name_box.png");
    nameBox->name = "imgNameBox";
    nameBox->x = 90;
    nameBox->y = 260;
    if (auto name = wife->createNameImg()) {
        inner->insert(name);
        name->x = nameBox->x;
        name->y = nameBox->y;
    }
    auto panel = engine::newGroup(inner.get());
    panel->name = "gInfo";
    panel->x = ui::_MW;
    panel->y = ui::_MH + 200;
    auto plate = engine::newImage(panel.get(), "assets/image/image9/marry_panel.png");
    // The plate hangs down from the panel's origin, so the rows at 30, 70 and 110 are measured
    // from its top edge.
    plate->anchorY = 0;
    // Half of the 550 text width, which centres the rows on the panel's x.
    const double left = -275;
    ui::MultiTextOptions mt;
    mt.texts = {ui::MultiTextRun("身份："), ui::MultiTextRun(wife->sIdentity, hexColor("eb5e7b"))};
    mt.size = 28;
    mt.width = 550;
    mt.defaultColor = hexColor("fffcdd");
    if (auto identity = ui::newMultiText(mt)) {
        panel->insert(identity);
        identity->name = "txtIdentity";
        ui::setAnchor(identity.get(), 0, 0);
        identity->x = left;
        identity->y = 30;
    }
    auto charm = label(panel.get(), "魅力：" + numText(wife->charm), 28);
    charm->name = "txtCharm";
    charm->setFillColor(hexColor("fffcdd"));
    charm->x = left;
    charm->y = 70;
    auto bio = label(panel.get(), "列传：", 28);
    bio->name = "txtBioCaption";
    bio->setFillColor(hexColor("fffcdd"));
    bio->x = left;
    bio->y = 110;
    auto info = label(panel.get(), wife->info, 28, 500);
    info->name = "txtBio";
    info->setFillColor(hexColor("fffcdd"));
    // The biography starts where its caption ends, so the caption must be built first: a caption
    // 84 wide puts it at -275 + 84 = -191.
    info->x = left + bio->width();
    info->y = 110;

    auto bubble = engine::newGroup(inner.get());
    bubble->name = "gBubble";
    bubble->x = ui::_MW + 170;
    bubble->y = ui::_MH - 520;
    bubble->isVisible = false;
    engine::newImage(bubble.get(), "assets/image/bg/bubble.png", engine::BaseDir::Resource, 280, 110)->name = "imgBubble";
    auto tail = engine::newImage(bubble.get(), "assets/image/bg/bubble_tail.png");
    tail->y = 65;
    auto say = label(bubble.get(), kGreeting, 26);
    say->name = "txtGreeting";
    say->setFillColor(hexColor("4f000e"));
    // label() anchors at the top left; the greeting goes back to its centre to sit in the middle
    // of the bubble.
    say->anchorX = say->anchorY = 0.5;

    inner->alpha = 0;
    engine::TransitionParams p;
    p.time = kFadeMs;
    p.set("alpha", 1);
    Animations* anim = c_.animations.get();
    // A tap may close the reveal after 100 ms while the 1000 ms fade is still running, so the
    // completion handler must be able to find the bubble gone.
    std::weak_ptr<engine::Group> weakBubble = bubble;
    p.onComplete = [anim, weakBubble](engine::DisplayObject&) {
        auto b = weakBubble.lock();
        if (!b || b->isDead()) return;
        // Made visible before the pop-in, so that the greeting still shows when there are no
        // animations.
        b->isVisible = true;
        if (anim) anim->popIn(b, {100, true, {}});
    };
    c_.engine.transitions.to(inner, std::move(p));
}

}  // namespace client
