// The wives screen's presentations: the visit result (floats, miracle split, the strip
// cross-fade), the birth popup and the one-key summons summary.
#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/wives/wifeView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

constexpr const char* kLight = "assets/image/other/light.png";
constexpr const char* kResultBg = "assets/image/bg/bg_wife_result.jpg";
constexpr const char* kDecorTop = "assets/image/wives/decor_top.png";
constexpr const char* kDecorBottom = "assets/image/wives/decor_bottom.png";
constexpr const char* kBubble = "assets/image/image9/image85.png";
constexpr const char* kExpCaption = "assets/image/tip/wife_exp.png";
constexpr const char* kFavorCaption = "assets/image/tip/wife_favor.png";
constexpr const char* kSummaryTitle = "assets/image/title/title_onekey.png";
constexpr const char* kCard = "assets/image/wives/card.png";

// A null object is ignored, so a figure whose picture could not be made can be passed without a
// check.
void fade(engine::Engine& e, const engine::ObjectPtr& obj, double alpha, int64_t ms, int64_t delay = 0) {
    if (!obj) return;
    engine::TransitionParams p;
    p.time = ms;
    p.delay = delay;
    p.set("alpha", alpha);
    e.transitions.to(obj, p);
}

}  // namespace

// Plays as a chain in which each step starts the next: the figure fades in, the bubble pops,
// timers release the floats, and a last timer makes the mask tappable. The steps hold weak
// references and stop when their target is gone, so removing the group ends the show.
void WifeView::showResult(Result r) {
    auto g = ui::newGroup(view.get());
    g->name = "gResult";
    result_ = g;
    auto mask = draw::page(g.get(), 0.7, "maskResult");
    // Reports each touch as handled, which keeps it from the panel behind. Closing is a separate
    // tap listener, added near the end.
    mask->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    if (const WifeModel* w = c_.userModel->wife(r.wifeID)) voice_ = w->playSound();
    auto light = engine::newImage(g.get(), kLight);
    light->x = ui::_MW;
    light->y = ui::_MH;
    auto bg = engine::newImage(g.get(), kResultBg);
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    // 2: the figure, and with the strip switch the alternate body cross-fading in.
    auto figure = ui::newGroup(g.get());
    figure->name = "gFigure";
    figure->alpha = 0;
    const WifeModel* w = c_.userModel->wife(r.wifeID);
    // A body at 115 %, standing at the bottom centre.
    auto stand = [&figure](std::shared_ptr<engine::Image> b, const char* name) {
        // Null is passed through for the caller to test. Both bodies get the same scale and
        // anchor, so they coincide during the cross-fade.
        if (!b) return b;
        figure->insert(b);
        b->name = name;
        b->xScale = b->yScale = 1.15;
        b->anchorY = 1;
        b->x = ui::_MW;
        b->y = ui::_H;
        return b;
    };
    std::shared_ptr<engine::Image> body = stand(w ? w->createFullBody() : nullptr, "imgBody");
    const UserModel::Switch strip = c_.userModel->data.isOpenStrip;
    // The switch may be unset; only a present value of 1 brings in the second body.
    if (w && strip && *strip == 1) {
        if (auto alt = stand(w->createFullStripBody(), "imgStripBody")) {
            // Starts invisible and fades in with the same delay and length as the first body fades
            // out. These fades act on the bodies, while the opening fade acts on the group around
            // them, so they do not overwrite each other.
            alt->alpha = 0;
            fade(c_.engine, alt, 1, kStripFadeMs, kStripDelayMs);
            fade(c_.engine, body, 0, kStripFadeMs, kStripDelayMs);
        }
    }
    auto plate = engine::newImage(figure.get(), "assets/image/wives/namePlate.png");
    plate->x = 80;
    plate->y = 500;
    auto nameImg = engine::newImage(figure.get(), "assets/image/wives/name/" + std::to_string(r.wifeID) + ".png");
    nameImg->name = "imgName";
    nameImg->x = 80;
    nameImg->y = 500;
    // 3: the edges blur in.
    for (const char* path : {kDecorTop, kDecorBottom}) {
        auto d = engine::newImage(g.get(), path);
        d->x = ui::_MW;
        // Compares pointers, not text, which works because the loop runs over these same two
        // constants.
        d->y = path == kDecorTop ? 60 : ui::_H - 60;
        c_.animations->imageBlur(d);
    }
    // 4: the bubble with her first line.
    auto bubble = ui::newGroup(g.get());
    bubble->name = "gBubble";
    bubble->x = 480;
    bubble->y = 380;
    // Hidden until the figure has faded in; the step that shows it also starts its pop-in.
    bubble->isVisible = false;
    guiparts::nine(bubble.get(), kBubble, 400, 160, 20, 0, 0, guiparts::sizes(c_));
    auto line = guiparts::text(bubble.get(), w ? w->getSpaeckText() : "", 24, "black", 360);
    line->name = "txtSpeak";
    // 5: a miracle splits the gain into `multiple` floats.
    const double multiple = r.miracle > 0 ? model_->miracleMultiple() : 1;
    const int floats = r.miracle > 0 ? static_cast<int>(multiple) : 1;
    const double each = r.expGain / multiple;
    std::weak_ptr<engine::Group> weak = g;
    // Each float is a group of its own that removes itself at the end of its animation. A timer
    // that fires after the result was closed finds no group and draws nothing.
    auto floatAt = [this, weak](const char* caption, const std::string& number, const char* name) {
        auto self = weak.lock();
        if (!self || self->isDead()) return;
        auto f = ui::newGroup(self.get());
        f->name = name;
        f->x = ui::_MW;
        f->y = ui::_MH;
        engine::newImage(f.get(), caption)->x = -60;
        NumImgOptions n;
        n.num = number;
        n.imgType = kExpNumStyle;
        n.parent = f.get();
        n.x = 40;
        if (auto img = c_.gUI->createNumImg(n)) img->name = "numFloat";
        UpToDisapperaOptions u;
        std::weak_ptr<engine::Group> wf = f;
        u.onComplete = [wf] {
            if (auto x = wf.lock()) x->removeSelf();
        };
        c_.animations->upToDisappera(f, u);
    };
    // No value means no favour float. A visit passes its gain in any case, so there the float is
    // shown for a gain of zero too.
    const std::optional<double> favorGain = r.favorGain;
    const std::optional<int64_t> sex = r.sex, childID = r.childID;
    // Shared because the nested callbacks below are copied into one another; they all refer to one
    // function instead of copies of it.
    auto done = std::make_shared<std::function<void()>>(std::move(r.done));
    // 6-9: the figure fades in; the bubble pops; the floats; then a tap closes.
    engine::TransitionParams p;
    p.time = kFigureFadeMs;
    p.set("alpha", 1);
    std::weak_ptr<engine::Group> weakBubble = bubble;
    std::weak_ptr<engine::Rect> weakMask = mask;
    p.onComplete = scope.wrap([=, this](engine::DisplayObject&) {
        auto b = weakBubble.lock();
        // The chain ends here if the result was removed during the fade.
        if (!b || b->isDead()) return;
        b->isVisible = true;
        PopInOptions po;
        po.onComplete = scope.wrap([=, this] {
            auto self = weak.lock();
            if (!self || self->isDead()) return;
            const std::string number = "+" + numText(each);
            if (floats > 1) {
                // Counting from 1 makes the first float wait one gap as well: three floats come
                // after one, two and three gaps.
                for (int i = 1; i <= floats; ++i)
                    c_.engine.timers.performWithDelay(self, kFloatGapMs * i,
                                                      [=](engine::TimerEvent&) { floatAt(kExpCaption, number, "gExpFloat"); });
            } else {
                floatAt(kExpCaption, number, "gExpFloat");
            }
            if (favorGain)
                c_.engine.timers.performWithDelay(self, kFavorFloatMs, [=](engine::TimerEvent&) {
                    floatAt(kFavorCaption, "+" + numText(*favorGain), "gFavorFloat");
                });
            // The tap listener does not exist before this delay, so an impatient tap cannot skip
            // the floats.
            c_.engine.timers.performWithDelay(self, kTapAfterMs, [=, this](engine::TimerEvent&) {
                auto m = weakMask.lock();
                if (!m || m->isDead()) return;
                auto tapped = scope.wrap([=, this] {
                    auto s = weak.lock();
                    // A further tap after the group has been removed ends here, so done and the
                    // birth popup do not run twice.
                    if (!s || s->isDead()) return;
                    if (voice_ && c_.gMusic) c_.gMusic->stop(*voice_);
                    voice_.reset();
                    playButton();
                    // The result goes first, then done refreshes the panel behind, and the birth
                    // popup is opened last, on top of both.
                    s->removeSelf();
                    if (*done) (*done)();
                    // Needs the child rows as well as both values, because showBirth reads the
                    // talent from childinfo.
                    if (loose::size(model_->d.childinfo) > 0 && sex && childID) showBirth(*sex, *childID);
                });
m->addEventListener("tap", engine::TapListener([tapped](engine::TapEvent&) {
    tapped();
    return true;
}));
            });
        });
        c_.animations->popIn(b, po);
    });
    c_.engine.transitions.to(figure, p);
}

// Offers to go to the new child. It takes sex and id as arguments but the talent from the model,
// so it must open while childinfo still holds the rows of this visit.
void WifeView::showBirth(int64_t sex, int64_t childID) {
    auto g = ui::newGroup(view.get());
    g->name = "gBirth";
    birth_ = g;
    ui::newMaskLayer(g.get(), 0.7)->name = "maskBirth";
    auto popup = ui::newGroup(g.get());
    popup->name = "gBirthPopup";
    popup->x = ui::_MW;
    popup->y = ui::_MH;
    popup->alpha = 0;
    fade(c_.engine, popup, 1, kBirthFadeMs);
    if (const ChildModel* child = c_.userModel->child(childID)) child->playSound();
    guiparts::nine(popup.get(), "assets/image/image9/image159.png", 640, 760, 30, 0, 0, guiparts::sizes(c_));
    engine::newImage(popup.get(), "assets/image/bg/bg_birth.jpg");
    // Sex 1 shows tip88 and 2 shows tip87; another value leaves the banner out.
    if (sex == 1 || sex == 2) {
        auto banner = engine::newImage(popup.get(), std::string("assets/image/tip/tip") + (sex == 1 ? "88" : "87") + ".png");
        banner->name = "imgSexBanner";
        banner->y = -320;
    }
    auto baby = engine::newImage(popup.get(), "assets/image/wives/child/baby/2.png");
    baby->name = "imgBaby";
    baby->y = -60;
    // This number names the badge's picture, so a talent of 3 loads child/3.png.
    const int64_t talent = loose::intAt(loose::at(model_->d.childinfo, 1), 6);
    auto badge = engine::newImage(popup.get(), "assets/image/wives/child/" + std::to_string(talent) + ".png");
    badge->name = "imgTalent";
    badge->x = 220;
    badge->y = -220;
    auto ask = engine::newImage(popup.get(), "assets/image/tip/tip86.png");
    ask->y = 200;
    std::weak_ptr<engine::Group> weak = g;
    // Leaves for the child scene with the id as parameter, after the sound is stopped; the popup
    // is not removed here.
    button(popup.get(), "是", "btnYes", -140, 300, scope.wrap([this, childID] {
               playButton();
               stopSound();
               engine::SceneOptions o;
               o.params = {{"childID", childID}};
               c_.gFunc->gotoScene("home.childView", std::move(o));
           }));
    button(popup.get(), "否", "btnNo", 140, 300, scope.wrap([this, weak] {
               playButton();
               if (auto s = weak.lock()) s->removeSelf();
           }));
}

// Shows the rows of expInfo before they are applied: the wives' own experience stays at the old
// value until the closing tap calls addWifeExp. Each card's gain is the difference between the
// two.
void WifeView::showSummary() {
    auto g = ui::newGroup(view.get());
    g->name = "gSummary";
    summary_ = g;
    // The handle is kept for the closing tap; without the music object there is nothing to stop.
    std::optional<int> jingle = c_.gMusic ? c_.gMusic->playEffect("up_bgm") : std::nullopt;
    auto mask = draw::page(g.get(), 1, "maskSummary");
    mask->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    auto title = engine::newImage(g.get(), kSummaryTitle);
    title->x = ui::_MW;
    title->y = 160;
    if (c_.particleDesigner) {
        if (auto emitter = c_.particleDesigner->newEmitter("assets/particle/4.json")) {
            g->insert(emitter);
            emitter->x = ui::_MW;
            emitter->y = 160;
        }
    }
    auto note = guiparts::text(g.get(), "一键传唤不触发生子", 26, "lightWhite");
    note->name = "txtNoBirth";
    note->x = ui::_MW;
    note->y = 250;
    // 2: one banner per miracle, 400 ms apart.
    size_t miracles = 0;
    // Entry 3 of a row lists that wife's miracles. Rows with two and one give three banners, after
    // 400, 800 and 1200 ms.
    for (const nlohmann::json& row : loose::list(model_->d.expInfo)) miracles += loose::size(loose::at(row, 3));
    for (size_t i = 1; i <= miracles; ++i)
        c_.engine.timers.performWithDelay(g, kSummaryMiracleMs * static_cast<int64_t>(i),
                                          scope.wrap([this](engine::TimerEvent&) { c_.gUI->miracle(WifeViewModel::kMiracleKind); }));
    // 3-4: two cards a line.
    engine::ScrollViewOptions so;
    so.parent = g.get();
    so.width = 550;
    so.height = 1100;
    so.x = ui::_MW;
    // The centre of the view: 1100 high from an upper edge at 300.
    so.y = 300 + 550;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    auto scroll = engine::newScrollView(so);
    scroll->name = "svSummary";
    size_t i = 0;
    for (const nlohmann::json& row : loose::list(model_->d.expInfo)) {
        const int64_t wifeID = loose::intAt(row, 1);
        const WifeModel* w = c_.userModel->wife(wifeID);
        auto card = ui::newGroup(nullptr);
        scroll->insert(card);
        card->name = "card" + std::to_string(wifeID);
        // Even cards go left at 140, odd ones right at 410, and the line is i / 2 in whole
        // numbers. The fourth card, i = 3, lands at 410, 410.
        card->x = 140 + static_cast<double>(i % 2) * 270;
        card->y = 140 + static_cast<double>(i / 2) * 270;
        card->alpha = 0;
        fade(c_.engine, card, 1, 500);
        engine::newImage(card.get(), kCard);
        // Cuts the body to a 180 square, so that the scaled figure does not run over the card's
        // texts.
        auto clip = engine::newContainer(card.get(), 180, 180);
        clip->y = -30;
        if (w) {
            if (auto body = w->createFullBody()) {
                clip->insert(body);
                body->xScale = body->yScale = 0.25;
            }
        }
        // The row carries the new total, so her present experience is taken off: 1250 against 1000
        // shows +250. Calling addWifeExp any earlier would spoil this. An unknown wife shows the
        // full number.
        const double gain = loose::numAt(row, 2) - (w ? w->getWifeExp() : 0);
        auto exp = guiparts::text(card.get(), "红颜经验", 22, "lightWhite");
        exp->y = 80;
        exp->x = -40;
        auto plus = guiparts::text(card.get(), " +" + numText(gain), 22, "green");
        plus->name = "txtGain";
        plus->x = 50;
        plus->y = 80;
        const size_t count = loose::size(loose::at(row, 3));
        if (count > 0) {
            auto m = guiparts::text(card.get(), "触发神迹 x" + std::to_string(count), 22, "yellow");
            m->name = "txtMiracles";
            m->y = 110;
        }
        ++i;
    }
    // Rounds up to whole lines: five cards take three lines, 810 high.
    scroll->setScrollHeight(static_cast<double>((i + 1) / 2) * 270);
    // 5: a tap from 500 ms on.
    std::weak_ptr<engine::Group> weak = g;
    std::weak_ptr<engine::Rect> weakMask = mask;
    // The tap is armed late, so the touch that started the summons does not close the summary at
    // once.
    c_.engine.timers.performWithDelay(g, kSummaryTapMs, [this, weak, weakMask, jingle](engine::TimerEvent&) {
        auto m = weakMask.lock();
        if (!m) return;
        auto tapped = scope.wrap([this, weak, jingle] {
            if (jingle && c_.gMusic) c_.gMusic->stop(*jingle);
            playButton();
            // This is where the gains enter the wives' experience. It must follow the drawing of
            // the cards, and it does not depend on the group still being there.
            model_->addWifeExp();
            if (auto s = weak.lock()) s->removeSelf();
        });
m->addEventListener("tap", engine::TapListener([tapped](engine::TapEvent&) {
    tapped();
    return true;
}));
    });
}

}  // namespace client
