// The prison's popups: the arrival of a prisoner, the details of a captured one and the
// all-done bubble. They read the model and send nothing.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_boxes.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/prison/prisonerView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// kArrivalDrop is how far above its resting place the arrival panel starts. The caption strip and
// the three caption texts share kCaptionY, so they move together when it changes.
constexpr double kArrivalDrop = 100, kCaptionY = 300, kCaptionW = 700, kCaptionH = 90;
constexpr double kDetailW = 730, kDetailH = 530, kDetailUp = 100;
constexpr double kRowGap = 35, kInfoX = 20, kBubbleW = 460, kBubbleH = 160, kTipW = 400;

}  // namespace

// Builds the popup transparent and lets it slide in; a tap on the mask closes it, but only after
// the slide has ended. When the model has no entry for k, nothing is opened.
void PrisonerView::openArrival(int64_t k) {
    const PrisonerEntry* e = model_->hadEntry(k);
    if (!e) return;
    auto popup = engine::newGroup(view.get());
    popup->name = "gArrival";
    // Shared because the mask's callback and the transition's callback both outlive this call and
    // must see the same flag.
    auto ready = std::make_shared<bool>(false);
    // The mask's callback is stored under the popup itself, so it refers to the popup weakly; a
    // shared pointer there would keep the group alive through its own child.
    std::weak_ptr<engine::Group> weakPopup = popup;
    auto panel = engine::newGroup(nullptr);
    std::weak_ptr<engine::Group> weakPanel = panel;
    fightdraw::inputMask(popup.get(), 0.5, "arrivalMask", scope.wrap([this, ready, weakPopup, weakPanel] {
        // Taps during the slide are dropped. The first tap that counts clears the flag, so a
        // second one during the closing animation neither repeats the sound nor starts another
        // popOut.
        if (!*ready) return;
        *ready = false;
        playButton();
        auto p = weakPanel.lock();
        PopOutOptions o;
        o.onComplete = [weakPopup] {
            if (auto g = weakPopup.lock()) g->removeSelf();
        };
        // The group goes when the closing animation ends, or at once when there are no animations
        // or the panel is already gone.
        if (p && c_.animations) c_.animations->popOut(p, o);
        else if (auto g = weakPopup.lock()) g->removeSelf();
    }));
    // Inserted after the mask so that it is drawn in front of it. The panel was made without a
    // parent because the mask's callback needed a reference to it first.
    popup->insert(panel);
    panel->name = "arrivalPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH - kArrivalDrop;
    panel->alpha = 0;
    engine::newImage(panel.get(), "assets/image/bg/bg138.jpg")->name = "imgArrivalBg";
    engine::newImage(panel.get(), "assets/image/map/npc_body/" + std::to_string(e->imageID) + ".png")->name =
        "imgArrivalBody";
    for (const char* frame : {"assets/image/bg/bg139.png", "assets/image/image9/image69.png",
                              "assets/image/image9/image19.png"})
        engine::newImage(panel.get(), frame);
    auto strip = engine::newRect(panel.get(), 0, kCaptionY, kCaptionW, kCaptionH);
    strip->setFillColor(0, 0, 0);
    strip->alpha = 0.8;
    const json& config = model_->getPrisonerConfig(k);
    auto title = engine::newImage(panel.get(), "assets/image/title/title81.png");
    title->x = -30;
    // Half the strip's height above the strip's y: 300 - 45 = 255.
    title->y = kCaptionY - kCaptionH / 2;
    const int64_t number = loose::integer(loose::get(config, "prisonerID"));
    auto num = engine::newImage(panel.get(), "assets/image/num/23/" + std::to_string(number) + ".png");
    num->name = "imgArrivalNum";
    num->x = title->x + title->width() / 2 + 30;
    num->y = title->y;
    // The caption, the name in yellow.
    const double size = 26, left = -310;
    // Three texts, so that only the name takes the yellow. Each starts where the one before it
    // ends: if the first is 170 wide, the name begins at -310 + 170 = -140.
    auto a = draw::text(panel.get(), "启禀大人，犯人", left, kCaptionY, size, draw::hexColor("ffffff"), 0);
    auto b = draw::text(panel.get(), loose::str(config, "name") + " ", a->x + a->width(), kCaptionY, size,
                        draw::hexColor("ffffff"), 0);
    b->name = "txtArrivalName";
    draw::colour(*b, "yellow");
    draw::text(panel.get(), "已押到！听候大人发落", b->x + b->width(), kCaptionY, size, draw::hexColor("ffffff"), 0);

    // The panel drops 100 to the middle of the screen while it fades in. Only the end of this
    // transition sets the flag that lets a tap close the popup.
    engine::TransitionParams in;
    in.time = kArrivalInMs;
    in.set("alpha", 1).set("y", ui::_MH);
    in.onComplete = [ready](engine::DisplayObject&) { *ready = true; };
    c_.engine.transitions.to(panel, std::move(in));
}

// The entry is read during this call only; the close handler keeps no reference to it, so the
// caller's object need not outlive the popup.
void PrisonerView::openDetails(const PrisonerEntry& entry) {
    playButton();
    auto popup = engine::newGroup(view.get());
    popup->name = "gDetails";
    ui::newMaskLayer(popup.get(), 0.5)->name = "detailsMask";
    auto box = c_.gUI->boxes.createCommonBox(kDetailW, kDetailH);
    if (!box) return;
    popup->insert(box);
    box->name = "boxDetails";
    box->x = ui::_MW;
    box->y = ui::_MH - kDetailUp;
    std::weak_ptr<engine::DisplayObject> weakBox = box, weakPopup = popup;
    if (auto* close = dynamic_cast<ui::Button*>(box->btnClose())) {
        close->_onRelease = [this, weakBox, weakPopup](engine::TouchEvent&) {
            playButton();
            guiparts::closePopup(c_.animations.get(), weakBox, weakPopup);
        };
    }
    auto title = engine::newImage(box.get(), "assets/image/title/title74.png");
    title->y = -kDetailH / 2;
    engine::newImage(box.get(), "assets/image/image9/image44.png", engine::BaseDir::Resource, 680, 420)->name =
        "imgDetailPanel";
    auto stage = engine::newImage(box.get(), "assets/image/bg/bg122.png");
    stage->x = -180;
    stage->y = 60;
    auto body = engine::newImage(box.get(), "assets/image/map/npc_body/" + std::to_string(entry.imageID) + ".png");
    body->name = "imgDetailBody";
    body->xScale = body->yScale = 0.85;
    // Anchored at its lower edge, so the figure stands on the stage picture's position whatever
    // the height of its own picture.
    body->anchorY = 1;
    body->x = stage->x;
    body->y = stage->y;
    auto plate = engine::newImage(box.get(), "assets/image/bg/bg23.png");
    plate->yScale = 1.2;
    plate->x = stage->x;
    plate->y = 150;
    const auto lines = PrisonerViewModel::getSplitName(entry.name);
    const double lineH = 26;
    // Centres the lines on the plate: one line sits at 150, two at 150 - 13 = 137 and 163.
    double y = plate->y - lineH * static_cast<double>(lines.size() - 1) / 2;
    for (const std::string& l : lines) {
        draw::text(box.get(), l, plate->x, y, 22, draw::hexColor("ffffff"))->name = "txtDetailName";
        y += lineH;
    }
    // The value starts at the label's measured width, so labels of different length need no fixed
    // column.
    auto row = [&](const std::string& label, const std::string& value, double at) {
        auto l = draw::text(box.get(), label, kInfoX, at, 22, draw::hexColor("572300"), 0);
        draw::text(box.get(), value, kInfoX + l->width(), at, 22, draw::hexColor("572300"), 0);
    };
    double at = -120;
    row("惩罚消耗：", numText(entry.needPrestige) + "名望", at);
    // The special prisoner gets no limit row and what follows moves up: the reward heading is at
    // -85 for it and at -50 for the others.
    if (entry.prisonerID != PrisonerViewModel::kSpecialID) {
        at += kRowGap;
        row("惩罚上限：", numText(entry.maxTimes), at);
    }
    at += kRowGap;
    draw::text(box.get(), "有几率获得：", kInfoX, at, 22, draw::hexColor("572300"), 0);
    auto rewards = draw::label(box.get(), model_->getAwardToStr(entry.rewardFormat), 22, 230);
    rewards->name = "txtDetailRewards";
    // Anchored at the upper left corner, so a longer reward text grows downwards from under the
    // heading.
    rewards->anchorX = 0;
    rewards->anchorY = 0;
    rewards->x = kInfoX;
    rewards->y = at + 20;
    draw::colour(*rewards, "yellow");
    if (c_.animations) {
        c_.animations->popIn(box);
    }
}

void PrisonerView::openAllDone() {
    engine::Group* parent = bottom();
    auto bubble = engine::newGroup(parent ? parent : view.get());
    bubble->name = "gAllDone";
    bubble->x = ui::_MW;
    bubble->y = kFigureY - 100;
    auto img = engine::newImage(bubble.get(), "assets/image/chat/chat4.png", engine::BaseDir::Resource, kBubbleW, kBubbleH);
    img->name = "imgAllDone";
    // Mirrors the picture alone; the tip is a child of the bubble, not of the picture, and stays
    // readable.
    img->xScale = -1;
    // The clamp keeps the tip number within 1 to 3 whatever the generator returns.
    tip_ = static_cast<size_t>(std::clamp(c_.langRandom->random(3.0), 1.0, 3.0));
    showTip(*bubble, tip_);
    std::weak_ptr<engine::Group> weak = bubble;
    bubble->addEventListener("touch", engine::TouchListener([this, weak](engine::TouchEvent& e) {
        // Reacts to the release only, and only inside the bubble's bounds, so a touch dragged off
        // it leaves the tip as it is.
        if (e.phase != engine::Phase::Ended) return true;
        auto b = weak.lock();
        if (!b || b->isDead()) return true;
        const engine::Bounds r = b->contentBounds();
        if (e.x < r.xMin || e.x > r.xMax || e.y < r.yMin || e.y > r.yMax) return true;
        // Drawn again until it differs from the tip on show, so each tap brings a visible change:
        // after tip 2 comes 1 or 3.
        size_t next = tip_;
        while (next == tip_) next = static_cast<size_t>(std::clamp(c_.langRandom->random(3.0), 1.0, 3.0));
        tip_ = next;
        playButton();
        showTip(*b, tip_);
        if (c_.animations) c_.animations->popIn(b, PopInOptions{100, true, {}});
        return true;
    }));
    if (c_.animations) c_.animations->popIn(bubble, PopInOptions{100, true, {}});
}

void PrisonerView::showTip(engine::Group& bubble, size_t tip) {
    // The old text goes before the new one is added, so there is at most one to find. The loop
    // must stop after the removal, which changes the list it walks.
    for (const auto& child : bubble.children())
        if (child->name == "txtAllDone") {
            child->removeSelf();
            break;
        }
    // Tips are numbered from 1 and the array from 0; the clamp holds the index within 0 to 2.
    auto t = draw::label(&bubble, kTips[std::clamp<size_t>(tip, 1, 3) - 1], 22, kTipW);
    t->name = "txtAllDone";
    t->setFillColor(0, 0, 0);
}

}  // namespace client
