// The profile's promotion panel (the office held and the next one with their gains, the
// merit bar, "btnUp") and the celebration of a promotion.
#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/profile/userView.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

constexpr const char* kRoleMask = "assets/image/other/mask2.jpg";
// The two figures stand side by side at the same height: the office held on the left, the next one
// on the right.
constexpr double kRoleLeftX = 195, kRoleRightX = 555, kRoleY = 330;

void setText(engine::DisplayObject* obj, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(obj)) t->setText(text);
}

// Empties a group, or does nothing for null. Children count from 1 and the rest move up after a
// removal, so taking child 1 until none is left reaches them all.
void clear(engine::Group* g) {
    if (!g) return;
    while (g->numChildren() > 0) g->child(1)->removeSelf();
}

// Merit over the target x 100; a target of 0 or none fills the bar.
double meritShare(double exp, const nlohmann::json& target) {
    // Merit 50 towards a target of 200 gives 25. The share is not capped here: merit 300 towards
    // 200 gives 150.
    const double t = loose::num(target, "exp", 0);
    return t > 0 ? exp / t * 100 : 100;
}

}  // namespace

// Gives the open panel or null. A removed group can still be held by someone, so a successful lock
// is not enough and isDead() is asked too. The pointer owns nothing: use it at once and don't
// store it.
engine::Group* UserView::upView() const {
    auto g = up_.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

engine::Group* UserView::upEffect() const {
    auto g = effect_.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

// Opens the panel once: a call while it is still open changes nothing. The button handlers are set
// before refreshUp() fills in the figures, gains and merit.
void UserView::createUpView() {
    if (upView()) return;
    auto panel = ui::newGroup(view.get());
    panel->name = "gUpView";
    up_ = panel;
    ui::newMaskLayer(panel.get(), 1)->name = "maskUp";
    auto layout = c_.ui->load(panel.get(), kUpLayout);
    if (!layout) return;
    // Stored before refreshUp() is called, because that method finds the layout through this
    // member and returns early without it.
    upLayout_ = layout;
    ui::Button* close = nullptr;
    ui::Button* up = nullptr;
    ui::bindParts(*layout, {{"btnClose", &close}, {"btnUp", &up}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kUpLayout);
    if (close) {
        close->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            // The profile is redrawn first, then the panel goes. A promotion to the last office
            // ends with the same two steps.
            refreshUserDetail();
            if (auto p = up_.lock()) p->removeSelf();
        };
    }
    if (up) {
        up->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            promote();
        };
    }
    refreshUp();
}

// Redraws the whole panel from the user model and keeps nothing of the earlier drawing, so it can
// run again after each promotion. It does nothing once the layout is gone.
void UserView::refreshUp() {
    auto layout = std::dynamic_pointer_cast<ui::LayoutGroup>(upLayout_.lock());
    if (!layout || layout->isDead()) return;
    const UserModel::Data& d = c_.userModel->data;
    const nlohmann::json& cur = c_.userModel->getOfficeCfg();
    const nlohmann::json& next = c_.userModel->getNextOfficeCfg();
    struct Column {
        const char* name;
        const nlohmann::json* row;
        int64_t lv;
    };
    // At the last office the right column's row is null: its name becomes empty and drawGains()
    // only clears its old lines.
    for (const Column& col : {Column{"gLeft", &cur, d.officeLV}, Column{"gRight", &next, d.officeLV + 1}}) {
        auto* g = layout->f<ui::Group>(col.name);
        if (!g) continue;
        setText(g->f("txtLongName"), col.row->is_null() ? "" : loose::str(*col.row, "name"));
        drawGains(g->f<engine::Group>("gDetail"), *col.row, false);
    }
    if (auto* role = layout->f<engine::Group>("gRole")) {
        clear(role);
        struct Figure {
            int64_t lv;
            double x;
        };
        // Both bodies use the same figure ID and differ in the office alone: at office 4 the left
        // one is built for 4 and the right one for 5.
        for (const Figure& f : {Figure{d.officeLV, kRoleLeftX}, Figure{d.officeLV + 1, kRoleRightX}}) {
            engine::GroupPtr body = c_.userModel->createBody(d.figureID, f.lv, 0);
            body->name = "gRoleBody";
            body->x = f.x;
            body->y = kRoleY;
            body->mask.path = kRoleMask;
            role->insert(body);
        }
    }
    if (auto* bar = layout->f("imgProgress")) {
        c_.gUI->pakProgress(bar->shared_from_this(), meritShare(d.exp, next));
    }
    // With no next office the text ends in MAX, which agrees with the bar: meritShare() finds no
    // target in the null row and gives 100.
    const std::string target = next.is_null() ? "MAX" : numText(loose::num(next, "exp", 0));
    setText(layout->f("txtProgress"), "政绩：" + numText(d.exp) + "/" + target);
}

// Lists an office's gains from the top down, one per line. The effect form uses a larger font and
// its own line gap, and splits label and value; the panel form writes each gain as one text in one
// colour.
void UserView::drawGains(engine::Group* detail, const nlohmann::json& row, bool forEffect) {
    if (!detail) return;
    // Cleared before the null test, so a missing row leaves the column empty instead of showing
    // the former office's gains.
    clear(detail);
    if (row.is_null()) return;
    const double gap = forEffect ? kEffectGap : kPanelGap;
    double y = 0;
    for (const OfficeGain& g : officeGains(row, servantName(row), forEffect)) {
        engine::TextOptions t;
        t.parent = detail;
        t.fontSize = forEffect ? 28 : 24;
        t.y = y;
        if (forEffect) {
            t.text = g.label;
            auto label = engine::newText(t);
            label->name = "txtGain";
            label->anchorX = 0;
            label->setFillColor(0, 0, 0);
            t.text = g.value;
            // The value begins where the label ends: a label 80 wide puts it at x 80. This needs
            // the left anchor (anchorX 0) on both texts.
            t.x = label->width();
            auto value = engine::newText(t);
            value->name = "txtGainValue";
            value->anchorX = 0;
            value->setFillColor(0.85, 0.1, 0.1);
        } else {
            t.text = g.text();
            auto line = engine::newText(t);
            line->name = "txtGain";
            line->anchorX = 0;
            c_.gColor->setColor(line.get(), "color3");
        }
        y += gap;
    }
}

// Asks for the promotion if there is a next office and the merit reaches its target. Equality is
// enough: for a target of 500, merit 499 shows the hint and 500 sends the request.
void UserView::promote() {
    const nlohmann::json& next = c_.userModel->getNextOfficeCfg();
    if (next.is_null()) return;
    if (c_.userModel->data.exp < loose::num(next, "exp", 0)) {
        c_.gUI->showTextOption({.texts = {"政绩不足，无法升官！"}, .showType = 2});
        return;
    }
    // Taken before the request, because the reply stores the new office in the model before the
    // callback runs. The celebration needs the old office for the former figure and name.
    const int64_t oldLV = c_.userModel->data.officeLV;
    model_->reqOfficeUp(scope.wrap([this, oldLV] { afterPromotion(oldLV); }));
}

// Runs after the model holds the new office. The bar moves first, its end starts the celebration,
// and the celebration's end either refreshes the panel for the next step or closes it. Nothing is
// played if the panel was closed before the reply.
void UserView::afterPromotion(int64_t oldLV) {
    auto layout = std::dynamic_pointer_cast<ui::LayoutGroup>(upLayout_.lock());
    if (!layout || layout->isDead()) return;
    auto* up = layout->f<ui::Button>("btnUp");
    // Stays off while the bar and the celebration run, so no second request starts from this panel
    // meanwhile. The celebration's callback turns it on again if another office follows.
    if (up) up->setEnabled(false);
    const int64_t lv = c_.userModel->data.officeLV;
    if (c_.sdk) {
        c_.sdk->submitExtraData(1);
        // Offices 5 and 10 make a second submission on top of the first, so lv has to be the new
        // office, read after the reply.
        if (lv == 5 || lv == 10) c_.sdk->submitExtraData(10);
    }
    // The bar fills towards the target just reached, then the celebration.
    const double share = meritShare(c_.userModel->data.exp, c_.userModel->getOfficeCfg());
    auto* bar = layout->f("imgProgress");
    // Called without a value, so the bar keeps its position and the proxy tells where the movement
    // starts.
    ProgressProxyPtr proxy = bar ? c_.gUI->pakProgress(bar->shared_from_this()) : nullptr;
    ChangeValueOptions o;
    // Without a bar the change still runs from 0 and moves nothing visible. Its onComplete is
    // needed all the same, as it starts the celebration.
    o.fromValue = proxy ? proxy->value() : 0;
    // The share is measured against getOfficeCfg(): after a step of one office this is the row
    // promote() read as the next one.
    o.toValue = share;
    o.time = kBarMs;
    o.onChange = [proxy](const ValueEvent& v) {
        if (proxy) proxy->setValue(v.value);
    };
    o.onComplete = scope.wrap([this, oldLV](const ValueEvent&) {
        // The panel may have been closed while the bar was moving; then there is no celebration.
        if (!upView()) return;
        playEffect(oldLV, [this] {
            // After a step from 3 to 4 the refreshed panel shows 4 on the left and 5 on the right.
            // At the last office nothing is left to promote to, so the panel closes.
            if (!c_.userModel->getNextOfficeCfg().is_null()) {
                auto l = std::dynamic_pointer_cast<ui::LayoutGroup>(upLayout_.lock());
                if (auto* b = l ? l->f<ui::Button>("btnUp") : nullptr) b->setEnabled(true);
                refreshUp();
            } else {
                refreshUserDetail();
                if (auto p = up_.lock()) p->removeSelf();
            }
        });
    });
    c_.animations->changeValue(layout, o);
}

// Plays the celebration over the profile and calls done when the player taps it away. The order
// is: the layout fades in, the gains slide in, then the new figure and name replace the old ones.
// Taps count from the end of the slide.
void UserView::playEffect(int64_t oldLV, std::function<void()> done) {
    const int64_t lv = c_.userModel->data.officeLV;
    auto effect = ui::newGroup(view.get());
    effect->name = "gUpEffect";
    effect_ = effect;
    // Loaded before the blocker is created, so that the blocker lies above it in the same group.
    auto layout = c_.ui->load(effect.get(), kEffectLayout);
    // Over the effect: takes every touch; its tap ends the effect once it listens.
    auto blocker = engine::newRect(effect.get(), engine::Engine::kDesignWidth / 2, engine::Engine::kDesignHeight / 2,
                                   engine::Engine::kDesignWidth, engine::Engine::kDesignHeight);
    blocker->name = "maskEffect";
    // Almost clear, so the effect stays visible through it.
    blocker->alpha = 0.01;
    blocker->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    // Without a layout the blocker has to go as well, and done still runs; otherwise the promotion
    // button would stay disabled.
    if (!layout) {
        effect->removeSelf();
        if (done) done();
        return;
    }
    auto channel = std::make_shared<std::optional<int>>(c_.gMusic ? c_.gMusic->playEffect("up_bgm") : std::nullopt);
    // Shared by the tap listener, the timer and the slide's end, which all run after this method
    // has returned.
    auto tappable = std::make_shared<bool>(false);
    blocker->addEventListener("tap", engine::TapListener([this, tappable, channel, done](engine::TapEvent&) {
        // An early tap is swallowed without ending anything. The accepted tap clears the flag
        // first, so a further tap cannot run done twice.
        if (!*tappable) return true;
        *tappable = false;
        playButton();
        if (auto e = effect_.lock()) e->removeSelf();
        if (c_.gMusic) c_.gMusic->stopChannel(*channel);
        if (done) done();
        return true;
    }));

    if (auto* bg = layout->f("imgRoleBg")) c_.animations->circle(bg->shared_from_this(), {.time = 25000});
    std::shared_ptr<engine::Group> newBody;
    if (auto* role = layout->f<engine::Group>("gRole")) {
        engine::GroupPtr oldBody = c_.userModel->createBody(c_.userModel->data.figureID, oldLV, 0);
        oldBody->name = "gOldBody";
        newBody = c_.userModel->createBody(c_.userModel->data.figureID, lv, 0);
        newBody->name = "gNewBody";
        for (const auto& b : {oldBody, newBody}) {
            b->xScale = b->yScale = 1.2;
            role->insert(b);
        }
        // The new figure lies over the old one, inserted after it and nearly clear, until the end
        // of the slide fades it in.
        newBody->alpha = 0.01;
    }
    std::shared_ptr<engine::Image> oldName, newName;
    engine::DisplayObject* nameBg = layout->f("imgOfficeNameBg");
    // Both names take the place of the background image, and the new one waits hidden. Without
    // that image both pointers stay null, and the later steps skip them.
    if (auto* nb = nameBg) {
        auto* parent = nb->parent();
        oldName = engine::newImage(parent, "assets/image/office/name1/" + std::to_string(oldLV) + ".png");
        newName = engine::newImage(parent, "assets/image/office/name1/" + std::to_string(lv) + ".png");
        for (const auto& n : {oldName, newName}) {
            n->x = nb->x;
            n->y = nb->y;
        }
        oldName->name = "imgOldName";
        newName->name = "imgNewName";
        newName->isVisible = false;
    }
    if (auto* title = layout->f<engine::Image>("imgTitle")) {
        title->path = "assets/image/office/up_title/" + std::to_string(lv) + ".png";
        c_.animations->seal(title->shared_from_this());
    }
    auto* right = layout->f<ui::Group>("gRight");
    // The model already holds the new office, so these are the gains just won, drawn in the
    // two-colour form.
    if (right) drawGains(right->f<engine::Group>("gDetail"), c_.userModel->getOfficeCfg(), true);

    layout->alpha = 0;
    engine::TransitionParams fade;
    fade.time = kEffectFadeMs;
    fade.set("alpha", 1);
    c_.engine.transitions.to(layout, std::move(fade));

    // The gains slide in from the left while the right part moves to its place.
    engine::Engine* eng = &c_.engine;
    Animations* anim = c_.animations.get();
    // The closures below hold the display objects weakly: the screen may remove them before the
    // timer or a transition ends, and each step then skips what is gone.
    std::weak_ptr<engine::DisplayObject> weakRight = right ? right->shared_from_this() : nullptr;
    std::weak_ptr<engine::Group> weakNew = newBody;
    std::weak_ptr<engine::Image> weakOld = oldName, weakNewName = newName;
    std::weak_ptr<engine::DisplayObject> weakNameBg = nameBg ? nameBg->shared_from_this() : nullptr;
    // The delay equals the fade's time, so the slide begins as the fade ends.
    c_.engine.timers.performWithDelay(effect, kEffectFadeMs, [eng, anim, weakRight, weakNew, weakOld, weakNewName,
                                                              weakNameBg, tappable](engine::TimerEvent&) {
        // Without the right part there is no slide to wait for. The else branch then allows the
        // tap at once, because the blocker would otherwise never go away.
        if (auto r = weakRight.lock()) {
            r->x = -engine::Engine::kDesignWidth;
            engine::TransitionParams slide;
            slide.time = kEffectSlideMs;
            slide.set("x", 0);
            // Once the slide is over, the tap is allowed and the change of office is shown: the
            // new figure fades in, the old name is hidden, and the new name and its background get
            // the seal animation.
            slide.onComplete = [eng, anim, weakNew, weakOld, weakNewName, weakNameBg, tappable](engine::DisplayObject&) {
                *tappable = true;
                if (auto n = weakNew.lock()) {
                    engine::TransitionParams in;
                    in.time = kFigureFadeMs;
                    in.set("alpha", 1);
                    eng->transitions.to(n, std::move(in));
                }
                if (auto o = weakOld.lock()) o->isVisible = false;
                if (auto n = weakNewName.lock()) {
                    n->isVisible = true;
                    anim->seal(n);
                }
                if (auto b = weakNameBg.lock()) anim->seal(b);
            };
            eng->transitions.to(r, std::move(slide));
        } else {
            *tappable = true;
        }
    });
}

}  // namespace client
