// The home screen's wife stories: each wife the enter reply names plays her story line by
// line, tap by tap, and ends with her welcome card; a wife without a story gets the card.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"

namespace client {

namespace {

constexpr const char* kStoryBg = "assets/image/story/scene/6.jpg";
constexpr const char* kBand = "assets/image/bg/bg58.png";
constexpr const char* kTextPlate = "assets/image/image9/image42.png";
constexpr const char* kPlayerMask = "assets/image/other/mask1.png";
constexpr double kTextWidth = 670, kPlateY = 1090;
constexpr double kPlayerScale = 1.5, kPictureScale = 1.4;

}  // namespace

// Builds the stage once and then leaves the play to showLine, which only refills the speaker and
// text groups. The creation order is the drawing order: the plate lies over the speaker's picture,
// and the blocker over everything else. The wives come from the last enter reply, so that reply
// must be mapped first; with none, showLine removes the overlay at once.
void HomeView::startStories() {
    // A new state drops the position and the flags left from an earlier play.
    story_ = StoryState{};
    story_.stories = wifeStory::load(c_);
    story_.wives = model_->unLockWives();
    auto overlay = ui::newGroup(view.get());
    overlay->name = "gWifeStory";
    story_.overlay = overlay;
    auto bg = engine::newImage(overlay.get(), kStoryBg, engine::BaseDir::Resource, engine::Engine::kDesignWidth,
                               engine::Engine::kDesignHeight);
    bg->name = "imgStoryBg";
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    auto top = engine::newImage(overlay.get(), kBand);
    top->name = "imgBandTop";
    top->rotation = 180;
    top->x = ui::_MW;
    top->y = top->height() / 2;
    auto bottom = engine::newImage(overlay.get(), kBand);
    bottom->name = "imgBandBottom";
    bottom->x = ui::_MW;
    bottom->y = engine::Engine::kDesignHeight - bottom->height() / 2;
    auto speaker = engine::newGroup(overlay.get());
    speaker->name = "gSpeaker";
    story_.speaker = speaker;
    auto plate = engine::newImage(overlay.get(), kTextPlate);
    plate->name = "imgTextPlate";
    plate->x = ui::_MW;
    plate->y = kPlateY;
    auto text = engine::newGroup(overlay.get());
    text->name = "gStoryText";
    story_.text = text;
    // On top of the story: takes every touch, and its taps move the story on.
    auto blocker = engine::newRect(overlay.get(), ui::_MW, ui::_MH, engine::Engine::kDesignWidth,
                                   engine::Engine::kDesignHeight);
    blocker->name = "maskStory";
    blocker->alpha = 0.01;
    blocker->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    blocker->addEventListener("tap", engine::TapListener([this](engine::TapEvent&) {
        onStoryTap();
        return true;
    }));
    showLine();
}

// Shows the line that story_.wife and story_.line point at; it moves neither itself. onStoryTap
// advances the line, and the end of a card advances the wife, and both then call this again.
void HomeView::showLine() {
    auto overlay = story_.overlay.lock();
    if (!overlay || overlay->isDead()) return;
    // Past the last wife the overlay goes, and with it the blocker, so the home screen takes
    // touches again.
    if (story_.wife >= story_.wives.size()) {
        overlay->removeSelf();
        return;
    }
    const int64_t wifeID = story_.wives[story_.wife];
    auto it = story_.stories.find(wifeID);
    // Two cases share this exit: a wife with no story, and a story whose lines are used up. With
    // three lines, indexes 0 to 2 are shown and the third tap makes the index 3, which brings the
    // card.
    if (it == story_.stories.end() || story_.line >= it->second.lines.size()) {
        endStory();
        return;
    }
    const WifeStoryLine& line = it->second.lines[story_.line];
    auto speaker = story_.speaker.lock();
    auto text = story_.text.lock();
    if (!speaker || !text) return;
    while (speaker->numChildren() > 0) speaker->child(1)->removeSelf();
    while (text->numChildren() > 0) text->child(1)->removeSelf();

    // Narration has no role name, so it gets neither a picture nor a name, only the text below.
    if (!line.roleName.empty()) {
        engine::ObjectPtr picture;
        // The empty image is tested before the wife id, so a line that has a wife id but no image
        // still shows the player.
        if (line.roleImg.empty()) {
            // The player's own figure on the left, cut to its upper part.
            engine::GroupPtr body = c_.userModel->createBody();
            body->xScale = body->yScale = kPlayerScale;
            body->x = 200;
            body->y = 760;
            body->mask.path = kPlayerMask;
            picture = body;
        } else if (line.wifeID) {
            // If the record doesn't hold this wife, picture stays null and the line appears with
            // its name and text only.
            if (WifeModel* w = c_.userModel->wife(*line.wifeID)) picture = w->createFullBody();
            if (picture) {
                // A roleScale of 0.5 gives 1.4 x 0.5 = 0.7. Only this branch uses roleScale; the
                // player and plain images have fixed scales.
                picture->xScale = picture->yScale = kPictureScale * line.roleScale;
                picture->x = 530;
                picture->y = 760;
            }
        } else {
            picture = engine::newImage(nullptr, line.roleImg);
            picture->xScale = picture->yScale = kPictureScale;
            picture->x = 530;
            picture->y = 760;
        }
        if (picture) {
            picture->name = "imgSpeaker";
            speaker->insert(picture);
        }
        engine::TextOptions n;
        n.parent = text.get();
        n.text = line.roleName;
        n.fontSize = 32;
        n.x = 60;
        n.y = kPlateY - 80;
        auto name = engine::newText(n);
        name->name = "txtRoleName";
        name->anchorX = 0;
        name->setFillColor(1, 0.85, 0.2);
    }
    engine::TextOptions t;
    t.parent = text.get();
    t.text = line.text;
    t.fontSize = 26;
    t.width = kTextWidth;
    t.x = ui::_MW;
    t.y = kPlateY + 10;
    auto body = engine::newText(t);
    body->name = "txtStoryLine";
    body->setFillColor(0.95, 0.95, 0.9);

    // Taps wait for the fade-in.
    story_.fading = true;
    // Both groups are reused from line to line, so their alpha must be set back before they can
    // fade in again.
    text->alpha = 0.01;
    speaker->alpha = 0.01;
    for (const auto& obj : {std::static_pointer_cast<engine::DisplayObject>(text),
                            std::static_pointer_cast<engine::DisplayObject>(speaker)}) {
        engine::TransitionParams p;
        p.time = kLineFadeMs;
        p.set("alpha", 1);
        c_.engine.transitions.to(obj, std::move(p));
    }
    // Uses the same time as the two transitions, so taps count again when the line is fully shown.
    c_.engine.timers.performWithDelay(overlay, kLineFadeMs, [this](engine::TimerEvent&) { story_.fading = false; });
}

void HomeView::onStoryTap() {
    // During the card the line index is already past the end, so a tap let through would reach
    // endStory again and start a second card for the same wife.
    if (story_.fading || story_.inCard) return;
    ++story_.line;
    showLine();
}

// Reads wives[wife] without a check; showLine, its caller, has made sure that the index is in
// range.
void HomeView::endStory() {
    auto overlay = story_.overlay.lock();
    if (!overlay) return;
    const int64_t wifeID = story_.wives[story_.wife];
    auto black = ui::newMaskLayer(overlay.get(), 1);
    black->name = "maskStoryBlack";
    story_.black = black;
    // Set before the card starts, so that the callback's reset comes after it even if the callback
    // ran at once.
    story_.inCard = true;
    c_.gUI->marryAnimations(wifeID, scope.wrap([this, wifeID] {
        if (WifeModel* w = c_.userModel->wife(wifeID)) w->setUnLock();
        if (auto b = story_.black.lock()) b->removeSelf();
        story_.inCard = false;
        // Both indexes must move before showLine runs; otherwise it would find the same wife with
        // her lines used up and play her card again.
        ++story_.wife;
        story_.line = 0;
        showLine();
    }));
}

}  // namespace client
