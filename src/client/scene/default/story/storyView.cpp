#include "client/scene/default/story/storyView.hpp"

#include "client/data/clientData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/default/common/entryText.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/loose.hpp"
#include "engine/engine.hpp"

namespace client {

using json = nlohmann::json;

namespace {

bool swallowTouch(engine::TouchEvent&) { return true; }

}  // namespace

std::string StoryView::scenePicture(const json& scene) {
    return "assets/image/story/scene/" + loose::text(scene) + ".jpg";
}

std::string StoryView::rolePicture(const json& step) {
    const std::string id = loose::text(loose::get(step, "role"));
    if (loose::num(loose::get(step, "isServant"), 0) == 1) return "assets/image/servant/full/" + id + ".png";
    return "assets/image/story/role/" + id + ".png";
}

bool StoryView::alive() const { return view && !view->isDead() && !done_; }

void StoryView::sound() const {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void StoryView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    steps_ = c_.clientData ? loose::list(loose::get(loose::get(c_.clientData->data, "story"), "begin")) : json::array();
    if (!steps_.is_array()) steps_ = json::array();
    step_ = -1;
    prevScene_ = nullptr;
    prevRole_ = -1;
    canTap_ = false;
    done_ = false;
    if (steps_.empty()) {
        // Nothing to tell: home opens on the next tick, once this scene is in place.
        c_.engine.timers.performWithDelay(view, 0, scope.wrap([this](engine::TimerEvent&) { finish(); }));
        return;
    }
    play(0);
}

void StoryView::play(int index) {
    if (!alive()) return;
    if (index < 0 || index >= static_cast<int>(steps_.size())) {
        finish();
        return;
    }
    step_ = index;
    canTap_ = false;
    const json step = steps_[static_cast<size_t>(index)];
    const json& scene = loose::get(step, "scene");
    if (!prevScene_.is_null() && scene == prevScene_) {
        draw(step);
        return;
    }
    // Out of black: a layer fades in, the step is drawn beneath it, the layer fades out.
    auto layer = engine::newRect(view.get(), ui::_MW, ui::_MH, ui::_W, ui::_H);
    layer->name = "storyFade";
    layer->setFillColor(0, 0, 0);
    layer->alpha = 0;
    layer->addEventListener("touch", engine::TouchListener(swallowTouch));
    engine::TransitionParams in;
    in.set("alpha", 1);
    in.onComplete = scope.wrap([this, step](engine::DisplayObject& l) {
        if (done_) return;
        draw(step);
        l.toFront();
        engine::TransitionParams out;
        out.set("alpha", 0.01);
        out.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
        c_.engine.transitions.to(l.shared_from_this(), std::move(out));
    });
    c_.engine.transitions.to(layer, std::move(in));
}

engine::GroupPtr StoryView::figure(const json& step) const {
    const double role = loose::num(loose::get(step, "role"), 0);
    if (role == 0) return nullptr;
    auto g = engine::newGroup();
    g->name = "gStoryFigure";
    if (role < 0) {
        // The player: the plain dress of office level 0, or the present figure.
        engine::GroupPtr body;
        if (c_.userModel) body = role == -1 ? c_.userModel->createBody(c_.userModel->data.figureID, 0, 0)
                                            : c_.userModel->createBody();
        if (body) {
            body->name = "gStoryPlayer";
            g->insert(body);
        }
        g->xScale = g->yScale = kPlayerScale;
        g->x = 200;
        g->y = ui::_H - 420;
        g->mask.path = kMask;
        g->mask.rotation = -90;
        return g;
    }
    auto img = engine::newImage(g.get(), rolePicture(step));
    img->name = "imgStoryRole";
    g->xScale = g->yScale = kPictureScale;
    g->x = ui::_W - 220;
    g->y = ui::_H - 560;
    return g;
}

void StoryView::draw(const json& step) {
    if (!alive()) return;
    Context& c = c_;
    if (typing_) c.engine.timers.cancel(typing_);
    typing_ = nullptr;
    const std::string effect = loose::str(step, "sound"), bgm = loose::str(step, "bgm");
    if (c.gMusic && !effect.empty()) c.gMusic->playEffect(effect);
    if (c.gMusic && !bgm.empty()) c.gMusic->playBGM(bgm);
    if (auto old = stepGroup_.lock()) old->removeSelf();
    auto g = engine::newGroup(view.get());
    g->name = "gStoryStep";
    stepGroup_ = g;
    prevScene_ = loose::get(step, "scene");

    auto bg = engine::newImage(g.get(), scenePicture(prevScene_), engine::BaseDir::Resource, ui::_W, ui::_H);
    bg->name = "imgStoryBg";
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    bg->addEventListener("tap", engine::TapListener([this](engine::TapEvent&) {
                             tapBackground();
                             return true;
                         }));
    const double role = loose::num(loose::get(step, "role"), 0);
    auto fig = figure(step);
    if (fig) g->insert(fig);

    auto top = engine::newImage(g.get(), kBar);
    top->name = "imgBarTop";
    top->x = ui::_MW;
    top->y = top->height() / 2;
    top->yScale = -1;
    auto bottom = engine::newImage(g.get(), kBar);
    bottom->name = "imgBarBottom";
    bottom->x = ui::_MW;
    bottom->y = ui::_H - bottom->height() / 2;
    auto box = engine::newImage(g.get(), kTextBox);
    box->name = "imgTextBox";
    box->x = ui::_MW;
    box->y = ui::_H - 200;
    double textTop = box->y - box->height() / 2 + 30;
    const std::string speaker = loose::str(step, "roleName");
    if (!speaker.empty()) {
        auto name = entry::newLine(g.get(), speaker, 32, "txtRoleName");
        name->anchorX = 0;
        name->anchorY = 0;
        name->x = ui::_MW - 350;
        name->y = textTop;
        if (c.gColor) c.gColor->setColor(name.get(), "yellow");
        textTop += 45;
    }
    ui::StrokeTextOptions so;
    so.parent = g.get();
    so.size = 26;
    so.width = 700;
    so.strokeColor = {0x4D / 255.0, 0x28 / 255.0, 0x18 / 255.0, 1};
    auto text = ui::newStrokeText(so);
    text->name = "txtStory";
    text->setFillColor(0xFF / 255.0, 0xF9 / 255.0, 0xD7 / 255.0);
    text->setAnchor(0, 0);
    text->x = ui::_MW - 350;
    text->y = textTop;
    text_ = text;
    shown_.clear();

    auto prompt = entry::newLine(g.get(), kPrompt, 28, "txtPrompt");
    prompt->x = ui::_W - 140;
    prompt->y = ui::_H - 90;
    if (c.gColor) c.gColor->setColorHex(prompt.get(), "73ddf7");
    if (c.animations) c.animations->breathingScale(prompt);

    ui::ButtonOptions bo;
    bo.defaultImage = kSkip;
    bo.overImage = kSkipOver;
    bo.x = ui::_W - 80;
    bo.y = 60;
    auto skipButton = ui::newButton(bo);
    if (skipButton) {
        skipButton->name = "btnSkip";
        skipButton->_onRelease = [this](engine::TouchEvent&) { skip(); };
        g->insert(skipButton);
    }

    chars_ = common::ustring(loose::str(step, "text"));
    typed_ = 0;
    const bool fadeIn = fig && role != prevRole_;
    prevRole_ = role;
    if (!fadeIn) {
        startTyping();
        return;
    }
    fig->alpha = 0;
    engine::TransitionParams p;
    p.time = kFigureFadeMs;
    p.set("alpha", 1);
    std::weak_ptr<engine::Group> weakStep = g;
    p.onComplete = scope.wrap([this, weakStep](engine::DisplayObject&) {
        auto s = weakStep.lock();
        if (s && stepGroup_.lock() == s && alive()) startTyping();
    });
    c.engine.transitions.to(fig, std::move(p));
}

void StoryView::startTyping() {
    canTap_ = true;
    if (chars_.empty()) return;
    typing_ = c_.engine.timers.performWithDelay(
        view, kCharMs,
        [this](engine::TimerEvent&) {
            if (typed_ >= chars_.size()) return;
            shown_ += chars_[typed_++];
            if (auto t = text_.lock()) t->setText(shown_);
            if (typed_ >= chars_.size()) typing_ = nullptr;
        },
        static_cast<int>(chars_.size()));
}

void StoryView::showWhole() {
    if (typing_) c_.engine.timers.cancel(typing_);
    typing_ = nullptr;
    shown_.clear();
    for (const auto& ch : chars_) shown_ += ch;
    typed_ = chars_.size();
    if (auto t = text_.lock()) t->setText(shown_);
}

void StoryView::tapBackground() {
    if (!alive() || !canTap_) return;
    sound();
    if (typed_ >= chars_.size()) {
        play(step_ + 1);
    } else {
        showWhole();
    }
}

void StoryView::skip() {
    if (!alive()) return;
    sound();
    finish();
}

void StoryView::finish() {
    if (done_) return;
    done_ = true;
    if (typing_) c_.engine.timers.cancel(typing_);
    typing_ = nullptr;
    if (c_.gFunc) c_.gFunc->gotoScene(kHomeScene, endOptions());
}

engine::SceneOptions StoryView::endOptions() {
    engine::SceneOptions o;
    o.effect = "fade";
    return o;
}

void StoryView::destroy(engine::SceneEvent& e) {
    if (typing_) c_.engine.timers.cancel(typing_);
    typing_ = nullptr;
    done_ = true;
    ui::Scene::destroy(e);
}

}  // namespace client
