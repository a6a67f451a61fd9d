/*
 * Draws one affair at a time from the model's record and sends the player's choice. create() maps
 * the enter data first; createMainView() then binds the layout's parts and ends in
 * refreshContent(), which picks between the question and the panel for an empty stock. Answers, an
 * elapsed countdown and used items lead back to refreshContent(), with the model's record changed
 * before the redraw. Layout pointers stay null when a part is missing, hence the checks before
 * their use.
 */
#include "client/scene/home/affairs/affairsView.hpp"

#include <algorithm>

#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/common/restorePropDialog.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/init.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

constexpr const char* kPanelBg = "assets/image/bg/bg278.png";
// The backdrop covers y 654 to 1254; buildNoAffairs() places it by its centre, 654 + 600 / 2 =
// 954.
constexpr double kBackdropTop = 654, kBackdropHeight = 600;

// Looks at direct children only and gives the first with that name, or null when there is none or
// the group itself is null, so callers can cast the result without a check of their own.
engine::DisplayObject* childOf(engine::Group* g, const std::string& name) {
    if (!g) return nullptr;
    for (const auto& ch : g->children())
        if (ch->name == name) return ch.get();
    return nullptr;
}

}  // namespace

// Takes the model that gFunc holds under this screen's name, so a record already mapped there is
// kept; a new model is made only when there is none of the right type.
AffairsView::AffairsView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<AffairsViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<AffairsViewModel>(c);
}

// Null both before the panel is first built and after it was removed. countdown() relies on this
// to ignore a tick that comes after the panel has gone.
engine::Group* AffairsView::noAffairsPanel() const {
    auto p = panel_.lock();
    return p && !p->isDead() ? p.get() : nullptr;
}

void AffairsView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // Missing or non-object params become an empty object, so the lookup of enterData below has
    // something to work on.
    const nlohmann::json params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
    // The record must be mapped before the view is built, because createMainView() ends by drawing
    // it.
    model_->mappingEnter(loose::get(params, "enterData"));
    createMainView();
}

void AffairsView::createMainView() {
    layout_ = c_.ui->load(view.get(), kLayout);
    if (!layout_) return;
    ui::Button* close = nullptr;
    engine::Group* answers = nullptr;
    ui::bindParts(*layout_,
                  {{"gTop", &gTop_}, {"gContent", &gContent_}, {"gBack.gResImage", &gResImage_},
                   {"gContent.txtInstro", &txtInstro_}, {"gContent.gAnswer", &answers}, {"gTop.txtAffairs", &txtAffairs_},
                   {"gTop.txtProgress", &txtProgress_}, {"gTop.imgProgress", &imgProgress_}, {"btnClose", &close}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    // The top bar: head, office, top-up, influence and resources as the hubs show them.
    if (gTop_) c_.gUI->bars.homeTop(gTop_);
    // Wrapped once here and reused; refreshContent() only sets its value from 0 to 100.
    if (imgProgress_) progress_ = c_.gUI->pakProgress(imgProgress_->shared_from_this());
    if (answers) {
        for (const auto& ch : answers->children()) {
            auto* slot = dynamic_cast<engine::Group*>(ch.get());
            if (!slot) continue;
            // The index is taken before the push and counts groups only, so other children of
            // gAnswer do not shift it: the third group gets 2 and stands for the third answer of
            // the question.
            const size_t i = slots_.size();
            slots_.push_back(slot);
            if (auto* btn = dynamic_cast<ui::Button*>(childOf(slot, "btn")))
                btn->_onRelease = scope.wrap([this, i](engine::TouchEvent&) { answer(i); });
        }
    }
    if (close) {
        close->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            c_.gFunc->gotoScene("home.homeView");
        };
    }
    // Comes last, since it fills the slots and the progress bar gathered above.
    refreshContent();
}

void AffairsView::refreshTopMsg() {
    if (auto fn = GUIBars::refreshTopMsgOf(gTop_)) fn();
}

void AffairsView::refreshContent() {
    UserModel& u = *c_.userModel;
    // The experience bar.
    const nlohmann::json& next = u.getNextOfficeCfg();
    // Without a next office there is no amount to reach, so the bar is full and the text ends in
    // MAX.
    if (next.is_null()) {
        if (progress_) progress_->setValue(100);
        if (txtProgress_) txtProgress_->setText(numText(u.data.exp) + "/MAX");
    } else {
        const double need = loose::num(next, "exp", 0);
        // With 300 of 1200 this gives 25. A need of 0 or less shows a full bar instead of dividing
        // by it.
        if (progress_) progress_->setValue(need > 0 ? u.data.exp / need * 100 : 100);
        if (txtProgress_) txtProgress_->setText(numText(u.data.exp) + "/" + numText(need));
    }
    // Each refresh adds a new picture and perhaps a new panel, so the old ones are taken away
    // first or they would pile up.
    if (gResImage_) common::cleanGroups(gResImage_, 0);
    if (auto p = panel_.lock()) p->removeSelf();
    const AffairsViewModel::Affairs& a = model_->affairs;
    // With no affair left the slots and the question are emptied, and the panel takes over. The
    // early return keeps the question code below from showing the slots again.
    if (a.lastTimes <= 0) {
        for (engine::Group* s : slots_) s->isVisible = false;
        if (txtInstro_) txtInstro_->setText("");
        buildNoAffairs();
        return;
    }
    if (txtAffairs_) txtAffairs_->setText("政务事件：" + numText(a.lastTimes) + "/" + numText(model_->cap()));
    const nlohmann::json& q = model_->getQuestionConfig();
    if (txtInstro_) txtInstro_->setText(loose::str(q, "questionTxt"));
    // Without a question in the table no picture is added, and the group stays empty after the
    // clearing above.
    if (gResImage_ && !q.is_null()) {
        auto pic = engine::newImage(gResImage_, "assets/image/bg/affairs/" + std::to_string(a.affairsID) + ".jpg");
        pic->name = "imgAffairs";
        pic->yScale = kPictureScaleY;
        pic->y = -kPictureLift;
    }
    const nlohmann::json& answers = loose::list(loose::get(q, "answer"));
    for (size_t i = 0; i < slots_.size(); ++i) {
        engine::Group* slot = slots_[i];
        // A question with fewer answers than slots leaves the rest hidden.
        const bool has = i < answers.size();
        slot->isVisible = has;
        if (!has) continue;
        const nlohmann::json& ans = answers[i];
        if (auto* t = dynamic_cast<engine::Text*>(childOf(slot, "txtAnswer")))
            t->setText(std::to_string(i + 1) + "." + loose::str(ans, "answerTxt"));
        auto* others = dynamic_cast<engine::Group*>(childOf(slot, "gAnswerOthers"));
        if (!others) continue;
        common::cleanGroups(others, 0);
        // This amount is worked out on the client for display only. What the player is given is
        // the reward in the reply, which afterAnswer() shows.
        const std::string award = gfunc::getAwardToStr(model_->getAnswerAward(ans),
                                                       [&u](const nlohmann::json& f) { return u.getFormatName(f); });
        ui::MultiTextOptions mo;
        const engine::Color gold = draw::hexColor("fee959");
        mo.texts = {ui::MultiTextRun(" 获得", draw::hexColor("fff6e4")), ui::MultiTextRun("（", gold),
                    ui::MultiTextRun(award, gold), ui::MultiTextRun("）", gold)};
        mo.size = 24;
        mo.width = 750;
        if (auto line = ui::newMultiText(mo)) {
            others->insert(line);
            line->name = "txtReward";
            line->x = 0;
            line->y = -line->height() / 2;
        }
    }
}

// ---------------------------------------------------------------- answering

void AffairsView::answer(size_t slot) {
    const nlohmann::json& answers = loose::list(loose::get(model_->getQuestionConfig(), "answer"));
    // The slot is checked against the current question, not the layout, because a question may
    // have fewer answers than there are slots. An empty stock sends nothing.
    if (slot >= answers.size() || model_->affairs.lastTimes <= 0) return;
    playButton();
    // The request carries the answer's own ID from the table, which need not equal the slot's
    // index.
    const int64_t answerID = loose::integer(loose::get(answers[slot], "answerID"));
    model_->reqProgressAffairs(answerID, scope.wrap([this, slot](const nlohmann::json& reward) { afterAnswer(slot, reward); }));
}

// Runs after the model has taken the new record and the awards. The steps are: first mask, award
// effect, top bar refresh, second mask, fade-out over 200 ms, redraw, fade-in over 400 ms. The
// masks overlap, so one of them lies over the view from the reply to the end of the fade-in.
void AffairsView::afterAnswer(size_t slot, const nlohmann::json& reward) {
    auto first = ui::newMaskLayer(view.get(), ui::MaskLayer::kDefaultAlpha);
    first->name = "answerBlocker";
    // The callbacks hold the masks weakly: the view owns them, and one that has already gone is
    // simply skipped.
    std::weak_ptr<engine::DisplayObject> weakFirst = first;
    auto effect = c_.gUI->awards.createAwardFullEffect(reward, scope.wrap([this, weakFirst] {
        refreshTopMsg();
        auto second = ui::newMaskLayer(view.get(), ui::MaskLayer::kDefaultAlpha);
        second->name = "fadeBlocker";
        std::weak_ptr<engine::DisplayObject> weakSecond = second;
        // Without the content group there is nothing to fade and no transition end to remove the
        // masks, so both go right here.
        if (!gContent_) {
            if (auto b = weakFirst.lock()) b->removeSelf();
            second->removeSelf();
            return;
        }
        engine::TransitionParams out;
        out.time = kFadeOutMs;
        out.set("alpha", 0);
        out.onComplete = scope.wrap([this, weakFirst, weakSecond](engine::DisplayObject&) {
            if (auto b = weakFirst.lock()) b->removeSelf();
            // The redraw happens at alpha 0, so the player does not see the old question being
            // swapped for the new one.
            refreshContent();
            engine::TransitionParams in;
            in.time = kFadeInMs;
            in.set("alpha", 1);
            in.onComplete = [weakSecond](engine::DisplayObject&) {
                if (auto b = weakSecond.lock()) b->removeSelf();
            };
            c_.engine.transitions.to(gContent_->shared_from_this(), std::move(in));
        });
        c_.engine.transitions.to(gContent_->shared_from_this(), std::move(out));
    }));
    if (effect) {
        view->insert(effect);
        // The effect starts where the chosen answer stands.
        if (slot < slots_.size()) {
            effect->x = slots_[slot]->x;
            effect->y = slots_[slot]->y;
        }
    }
}

// ---------------------------------------------------------------- no affairs

void AffairsView::buildNoAffairs() {
    // Everything below hangs on this one group, so a single removeSelf() takes down the whole
    // panel. The member keeps only a weak pointer, as the view holds the group.
    auto panel = ui::newGroup(view.get());
    panel->name = "gNoAffairs";
    panel_ = panel;
    auto back = engine::newRect(panel.get(), ui::_MW, kBackdropTop + kBackdropHeight / 2, engine::Engine::kDesignWidth,
                                kBackdropHeight);
    back->name = "rectBack";
    back->setFillColor({34 / 255.0, 31 / 255.0, 33 / 255.0, 1});
    // Both listeners return true to mark the event as handled, which keeps touches and taps on the
    // backdrop from reaching what lies under it.
    back->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    back->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    guiparts::nine(panel.get(), "assets/image/image9/image163.png", 700, 300, 20, ui::_MW, 830, guiparts::sizes(c_));
    auto pic = engine::newImage(panel.get(), kPanelBg);
    pic->name = "imgNoAffairs";
    pic->x = ui::_MW;
    pic->y = 790;
    auto first = guiparts::text(panel.get(), "暂时无政务需要处理", 40, "lightWhite2");
    first->name = "txtNoAffairs";
    first->x = ui::_MW;
    first->y = 880;
    // The countdown line: three texts side by side, centred.
    auto line = ui::newGroup(panel.get());
    line->name = "gCountdown";
    line->y = 940;
    const engine::Color col = draw::hexColor("e9de8f");
    auto open = guiparts::text(line.get(), "（距离下次政务:", 35);
    auto count = guiparts::text(line.get(), " " + Timelib::format(model_->getAffairsCoolTime()), 35);
    auto shut = guiparts::text(line.get(), "）", 35);
    count->name = "txtCountdown";
    txtCount_ = count;
    for (auto* t : {open.get(), count.get(), shut.get()}) {
        t->setFillColor(col);
        ui::setAnchor(t, 0, 0.5);
    }
    // With widths of 240, 130 and 30 the total is 400, so the texts start at the centre minus 200,
    // plus 40 and plus 170. This relies on the left anchor set in the loop above. The places are
    // worked out once; countdown() changes only the middle text.
    const double w = open->width() + count->width() + shut->width();
    open->x = ui::_MW - w / 2;
    count->x = open->x + open->width();
    shut->x = count->x + count->width();

    // The prop strip.
    auto strip = ui::newGroup(panel.get());
    strip->name = "gProp";
    strip->y = 1130;
    // Without the item's model the strip holds just the button, and useProp() answers a tap on it
    // with the toast.
    if (PropModel* prop = model_->getAddTimesPropModel()) {
        if (auto icon = prop->createIcon()) {
            strip->insert(icon);
            icon->name = "imgProp";
            icon->x = 90;
            icon->y = 0;
        }
        auto name = guiparts::text(strip.get(), prop->name + "（数量：" + numText(prop->number) + "）", 28);
        name->name = "txtPropName";
        name->setFillColor(draw::hexColor("fee959"));
        ui::setAnchor(name.get(), 0, 0.5);
        name->x = 160;
        name->y = -20;
        auto effect = guiparts::text(strip.get(), prop->effect, 24, "lightWhite2", 380);
        effect->name = "txtPropEffect";
        ui::setAnchor(effect.get(), 0, 0.5);
        effect->x = 160;
        effect->y = 20;
    }
    CommonButtonOptions bo;
    bo.text = "使用";
    bo.width = 140;
    bo.height = 60;
    bo.size = 32;
    bo.colorHex = "4b2510";
    bo.path = "assets/image/button/btn115.png";
    bo.pathOver = "assets/image/button/btn115_over.png";
    bo.parent = strip.get();
    bo.onRelease = scope.wrap([this](engine::TouchEvent&) { useProp(); });
    if (auto use = c_.gUI->dialogs.createCommonButtonNew(bo)) {
        use->name = "btnUse";
        use->x = 640;
        use->y = 0;
    }
    // Called once by hand, so a wait that is already over ends now and not a second later.
    countdown();
    // The timer is tied to the panel, not to the view, because it has no use once the panel is
    // gone.
    c_.engine.timers.performWithDelay(panel, kTickMs, scope.wrap([this](engine::TimerEvent&) { countdown(); }), 0);
}

void AffairsView::countdown() {
    if (!noAffairsPanel()) return;
    const double remaining = model_->getAffairsCoolTime();
    if (auto t = txtCount_.lock()) t->setText(" " + Timelib::format(remaining));
    // Exactly 0 seconds left already counts as over.
    if (remaining > 0) return;
    if (auto p = panel_.lock()) p->removeSelf();
    // The stock is raised locally, without a request, and must go up before the refresh, which
    // would otherwise build the panel again. The affair and question IDs are not touched, so a
    // stock of 0 becomes 1 and the question of the last record is shown.
    model_->addAffairsTimes();
    refreshContent();
}

void AffairsView::useProp() {
    playButton();
    PropModel* prop = model_->getAddTimesPropModel();
    // Covers both a missing model and an empty count, so no request goes out for an item the
    // player does not hold.
    if (!prop || prop->number < 1) {
        c_.gUI->toast("您没有政务令");
        return;
    }
    // Both paths below end in this one request. The dialog gets its own copy, since it calls back
    // after this method has returned.
    auto use = [this](int n) { model_->reqUseProp(scope.wrap([this] { afterUse(); }), n); };
    if (c_.userModel->sceneData.oneKeySwitch.oneKeyRestoreAffairs == 1) {
        RestorePropDialogOptions o;
        o.prop = prop;
        // No more can be chosen than the stock's cap or the number held: a cap of 5 with 12 items
        // gives 5.
        o.max = static_cast<int>(std::min(model_->cap(), prop->number));
        o.popIn = true;
        o.useColor = "4b2510";
        o.onUse = scope.wrap([use](int n) { use(n); });
        createRestorePropDialog(c_, view.get(), o);
        return;
    }
    use(1);
}

// The model has added the used amount to the stock before it calls back, so the refresh finds
// affairs to show.
void AffairsView::afterUse() {
    if (auto p = panel_.lock()) p->removeSelf();
    refreshContent();
}

void AffairsView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

}  // namespace client
