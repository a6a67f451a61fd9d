/*
 * Shows the current main mission as a small banner and, on a tap, as a popup with its task,
 * progress, rewards and action button. Everything drawn comes from one positional record in the
 * user model, read again at each redraw because a claim replaces it with the next mission. The
 * banner carries the shared state: weak links to the popup, mask and effects groups, and the two
 * redraw functions refreshMian and refresh. A claim asks the residence's view model, stamps the
 * popup, shows the awards and then runs both redraws.
 */
#include "client/gamelib/gUI_mainMission.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeViewModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/init.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;

// x is the left edge and y the vertical middle of the line. A colour name that is not known leaves
// the text's default colour.
std::shared_ptr<engine::Text> leftText(engine::Group* parent, const std::string& s, double x, double y,
                                       const char* colour) {
    engine::TextOptions t;
    t.parent = parent;
    t.text = s;
    t.font = ui::_DefaultFont;
    t.fontSize = 26;
    auto txt = engine::newText(t);
    txt->anchorX = 0;
    txt->anchorY = 0.5;
    txt->x = x;
    txt->y = y;
    if (const engine::Color* c = GColor::getColor(colour)) txt->setFillColor(*c);
    return txt;
}

engine::Color hexColor(const std::string& text) {
    const auto c = GColor::hex(text);
    return {c[0], c[1], c[2], 1};
}

}  // namespace

GUIMainMission::GUIMainMission(Context& c) : c_(c) {}

void GUIMainMission::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

// The additional height for award rows beyond the first, with four awards to a row: 1 to 4 awards
// give 0, 5 to 8 give 100, 9 give 200.
double GUIMainMission::extraHeight(size_t awards) {
    // Without this, no awards would give (0 - 1) * 100 = -100 and shrink the popup below its base
    // height.
    if (awards == 0) return 0;
    return (std::ceil(static_cast<double>(awards) / 4) - 1) * 100;
}

const json& GUIMainMission::record() const {
    // Static so that the returned reference stays valid when there is no user model.
    static const json empty = json::array();
    return c_.userModel ? c_.userModel->sceneData.mainMission : empty;
}

// Redraws the banner from nothing, so it can be called again after any change of the record. The
// first entry being 1 means all missions are done, and the banner then stays blank.
void GUIMainMission::drawBanner(MainMissionBanner& b) {
    common::cleanGroups(&b, 0);
    const json& r = record();
    if (loose::intAt(r, 1) == 1) return;
    const bool claimable = loose::intAt(r, 3) == 1;
    auto bg = engine::newImage(&b, "assets/image/bg/bg282.png");
    bg->name = "imgBg";
    engine::TextOptions t;
    t.parent = &b;
    // Entry 2 is the number and entry 5 the title, so 12 and "X" read "12.X".
    t.text = loose::textAt(r, 2) + "." + loose::textAt(r, 5);
    t.font = ui::_DefaultFont;
    t.fontSize = 24;
    auto txt = engine::newText(t);
    txt->name = "txtTitle";
    txt->anchorX = 0;
    txt->x = -48;
    if (const engine::Color* c = GColor::getColor(claimable ? "green" : "red")) txt->setFillColor(*c);
    auto marker = engine::newImage(&b, claimable ? "assets/image/other/finish.png" : "assets/image/other/question.png");
    marker->name = "imgMarker";
    marker->x = -95;
    marker->y = 1;
    if (c_.animations) {
        BreathingScaleOptions o;
        o.hideScale = 0.7;
        c_.animations->breathingScale(marker, o);
    }
    auto glow = engine::newImage(&b, "assets/image/light/light8.png");
    glow->name = "imgGlow";
    // Placed relative to the marker, giving -104 and -11.5 here, so moving the marker takes the
    // glow along.
    glow->x = marker->x - 9;
    glow->y = marker->y - 12.5;
    // Kept for openPopup, which picks the popup's mode from it.
    b.fields["claimable"] = claimable;
}

// Creates the banner and wires its redraw and its tap. `claimed` is run after a successful reply
// to a claim, before the popup shows the result. A null view means the stage.
MainMissionBannerPtr GUIMainMission::mainMission(engine::Group* view, std::function<void()> claimed) {
    auto b = std::make_shared<MainMissionBanner>();
    b->name = "mainMission";
    engine::insertInto(view ? view : c_.engine.stage.get(), b);
    b->x = kX;
    b->y = kY;
    // Stored as std::function<void()>; claim must ask for exactly this type to find it again.
    b->fields["claimed"] = claimed;
    // Both closures end up held by the banner, so they refer to it weakly to avoid keeping it
    // alive themselves.
    std::weak_ptr<MainMissionBanner> weak = b;
    b->refreshMian = [this, weak] {
        if (auto self = weak.lock(); self && !self->isDead()) drawBanner(*self);
    };
    b->refreshMian();
    if (c_.gFunc) {
        std::weak_ptr<engine::DisplayObject> weakView;
        if (view) weakView = view->shared_from_this();
        c_.gFunc->setTap(b, [this, weak, weakView] {
            auto self = weak.lock();
            if (!self || self->isDead()) return;
            auto v = weakView.lock();
            // The stage serves when no view was given, and also when the given one has gone by the
            // time of the tap.
            openPopup(self, v ? static_cast<engine::Group*>(v.get()) : c_.engine.stage.get());
        });
    }
    return b;
}

void GUIMainMission::openPopup(const std::shared_ptr<MainMissionBanner>& b, engine::Group* view) {
    playButton();
    // Mask, popup and effects are separate siblings, added in this order so that the award effects
    // appear above the popup and the popup above the mask.
    auto mask = ui::newGroup(view);
    mask->name = "mainMissionMask";
    ui::newMaskLayer(mask.get(), 0.7);
    auto popup = ui::newGroup(view);
    popup->name = "mainMissionPopup";
    popup->x = ui::_MW;
    popup->y = ui::_MH;
    // Apart from the popup because drawPopup empties that group; an award line still playing here
    // outlives the redraw.
    auto effects = ui::newGroup(view);
    effects->name = "mainMissionEffects";
    effects->x = ui::_MW;
    effects->y = 467;
    b->popup = popup;
    b->mask = mask;
    b->effects = effects;
    std::weak_ptr<MainMissionBanner> weak = b;
    std::weak_ptr<engine::DisplayObject> weakView = view->shared_from_this();
    // Installed anew at each opening, since it is tied to the view of that opening. It does
    // nothing once the banner or the view has gone.
    b->refresh = [this, weak, weakView](int mode) {
        auto self = weak.lock();
        auto v = weakView.lock();
        if (!self || !v || v->isDead()) return;
        drawPopup(self, static_cast<engine::Group*>(v.get()), mode);
    };
    if (c_.animations) c_.animations->popIn(popup);
    const bool* claimable = b->field<bool>("claimable");
    // Mode 1 offers the claim, mode 0 the way to the task; a banner without the field counts as
    // not claimable.
    b->refresh(claimable && *claimable ? 1 : 0);
}

// Rebuilds the popup's whole content for one mode. E, the height of the award rows after the
// first, runs through the layout: box, both panels, scroll view and button all depend on it and
// must change together.
void GUIMainMission::drawPopup(const std::shared_ptr<MainMissionBanner>& b, engine::Group* view, int mode) {
    auto popup = b->popup.lock();
    if (!popup || popup->isDead()) return;
    common::cleanGroups(popup, 0);
    const json& r = record();
    const json awards = loose::list(loose::at(r, 7));
    const double E = extraHeight(awards.size());
    const double boxH = 500 + E;

    if (c_.gUI) {
        auto box = c_.gUI->boxes.createCommonFlowerBox(700, boxH);
        popup->insert(box);
        box->x = 0;
        box->y = 0;
        box->name = "box";
    }
    auto title = engine::newImage(popup.get(), "assets/image/title/title112.png");
    // Measured from the box's top edge: with 5 awards boxH is 600 and the title sits at -255.
    title->y = -boxH / 2 + 45;

    // The task panel.
    ui::Sprite9ImageOptions so;
    so.path = "assets/image/image9/image163.png";
    so.infoCache = guiparts::sizes(c_);
    so.width = 630;
    so.height = 135 + E;
    so.anchorX = 0;
    so.x = -315;
    // Half of E moves the centre up as the height grows by E, so the lower edge stays at -17.5 and
    // the panel grows upwards only.
    so.y = -85 - E / 2;
    so.parent = popup.get();
    ui::newSprite9Image(so);
    const bool offices = loose::intAt(r, 11) == 1;
    auto shown = [&](size_t i) {
        // With entry 11 set to 1 the progress values are office ids, so they are shown as office
        // names and not as numbers.
        if (offices && c_.userModel) return c_.userModel->getOfficeName(loose::intAt(r, i));
        return loose::textAt(r, i);
    };
    leftText(popup.get(), loose::textAt(r, 2) + ".【" + loose::textAt(r, 5) + "】", -300, -125, "coffee")->name =
        "txtQuest";
    leftText(popup.get(), "任务：" + loose::textAt(r, 9), -300, -95, "black")->name = "txtTask";
    auto goal = leftText(popup.get(), "目标：", -300, -65, "black");
    goal->name = "txtGoal";
    ui::MultiTextOptions mo;
    // The current value, entry 12, comes before the goal, entry 6: "(3/10)". It is green when
    // claimable and red otherwise.
    mo.texts = {ui::MultiTextRun("(" + shown(12) + "/" + shown(6) + ")", hexColor(mode == 1 ? "00ff00" : "ff0000"))};
    mo.size = 26;
    mo.width = 600;
    mo.defaultColor = hexColor("fffcdd");
    if (auto progress = ui::newMultiText(mo)) {
        popup->insert(progress);
        progress->name = "txtProgress";
        progress->x = goal->x + goal->width();
        // The label is anchored at its middle but the progress is placed by its top, so half the
        // height is taken off: a text 30 high goes to -80.
        progress->y = goal->y - progress->height() / 2;
    }

    // The reward panel.
    so.path = "assets/image/image9/image164.png";
    so.infoCache = guiparts::sizes(c_);
    // `so` is reused, so width, left edge and parent carry over from the task panel. The upper
    // edge works out at 5 for any E, and this panel grows downwards.
    so.height = 140 + E;
    so.y = 75 + E / 2;
    ui::newSprite9Image(so);
    leftText(popup.get(), "奖励：", -300, 30, "deepYellow");
    engine::ScrollViewOptions sv;
    sv.parent = popup.get();
    sv.width = 630;
    sv.height = 140 + E;
    sv.left = -260;
    // Reduces to 5, the upper edge of the reward panel, so the view covers the panel's full
    // height.
    sv.top = 75 + E / 2 - (140 + E) / 2;
    sv.horizontalScrollDisabled = true;
    sv.hideBackground = true;
    auto scroll = engine::newScrollView(sv);
    scroll->name = "svAwards";
    for (size_t i = 1; i <= awards.size() && c_.gUI; ++i) {
        auto icon = c_.gUI->icons.createIconWithNum(awards[i - 1], true);
        scroll->insert(icon);
        icon->name = "awardIcon";
        icon->fields["index"] = i;
        // i counts from 1 and rows hold four: award 4 is column 4 of row 0 at (540, 70), award 5
        // is column 1 of row 1 at (90, 200).
        const size_t col = (i - 1) % 4 + 1, row = (i - 1) / 4;
        icon->x = -60 + static_cast<double>(col) * 150;
        icon->y = 70 + static_cast<double>(row) * 130;
        guiparts::loopEffect(c_.gUI->effects.get(), icon.get(), "box_light", 600);
    }

    // The action button.
    std::weak_ptr<MainMissionBanner> weak = b;
    std::weak_ptr<engine::DisplayObject> weakView = view->shared_from_this();
    if (c_.gUI) {
        CommonButtonOptions bo;
        bo.width = 151;
        bo.height = 64;
        bo.parent = popup.get();
        if (mode == 0) {
            bo.text = "前往";
            bo.colorHex = "4c220b";
            bo.path = "assets/image/button/btn117.png";
            bo.pathOver = "assets/image/button/btn117_over.png";
            bo.onRelease = [this](engine::TouchEvent&) {
                playButton();
                go();
            };
        } else {
            bo.text = "领取";
            bo.colorHex = "4b2501";
            bo.path = "assets/image/button/btn115.png";
            bo.pathOver = "assets/image/button/btn115_over.png";
        }
        auto btn = c_.gUI->dialogs.createCommonButtonNew(bo);
        if (btn) {
            btn->name = "btnAction";
            btn->x = 0;
            btn->y = 210 + E;
            if (mode != 0) {
                // The claim handler is set after the button exists because it needs the button, to
                // remove it later. The reference is weak since the button itself holds the
                // handler.
                std::weak_ptr<engine::DisplayObject> weakBtn = btn;
                btn->btn->_onRelease = [this, weak, weakView, E, weakBtn](engine::TouchEvent&) {
                    auto self = weak.lock();
                    auto v = weakView.lock();
                    if (!self || !v || v->isDead()) return;
                    claim(self, static_cast<engine::Group*>(v.get()), E, weakBtn);
                };
            }
        }
    }

    // The close button.
    ui::ButtonOptions cb;
    cb.defaultImage = guiparts::kCloseButton;
    cb.overImage = guiparts::kCloseButtonOver;
    cb.parent = popup.get();
    cb.anchorY = 0;
    cb.x = 320;
    cb.y = -boxH / 2 - 10;
    cb.onRelease = [this, weak](engine::TouchEvent&) {
        playButton();
        auto self = weak.lock();
        if (!self) return;
        auto p = self->popup.lock();
        if (!p || p->isDead()) return;
        // Takes away the three groups opened together. It is handed to popOut so that the popup
        // remains until its closing animation is over.
        auto finish = [this, weak] {
            auto s = weak.lock();
            if (!s) return;
            if (auto e = s->effects.lock()) e->removeSelf();
            if (auto p2 = s->popup.lock()) p2->removeSelf();
            if (auto m = s->mask.lock()) m->removeSelf();
            // Read at closing time: after the last mission has been claimed, closing the popup is
            // what removes the banner.
            if (loose::intAt(record(), 1) == 1) s->removeSelf();
        };
        if (c_.animations) c_.animations->popOut(p, {100, finish});
        else finish();
    };
    if (auto close = ui::newButton(cb)) close->name = "btnClose";
}

// Sends the claim and plays its result. E is passed on so that the seal and the award line land
// where the button was, at 210 + E.
void GUIMainMission::claim(const std::shared_ptr<MainMissionBanner>& b, engine::Group* view, double E,
                           std::weak_ptr<engine::DisplayObject> button) {
    auto model = c_.gFunc ? std::dynamic_pointer_cast<HomeViewModel>(c_.gFunc->getModel("home.homeView")) : nullptr;
    // Tested before the blocking mask is made, so giving up here leaves the popup usable.
    if (!model) {
        c_.engine.log.line("mainMission: the residence has no view model");
        return;
    }
    // Added to the view last, so it lies over the popup and stops further taps while the request
    // and the stamp run.
    auto block = ui::newMaskLayer(view, 0.01);
    block->name = "claimMask";
    std::weak_ptr<engine::DisplayObject> weakBlock = block;
    // Copied before the request, because the reply puts the next mission's awards into the record.
    const json claimedAwards = loose::list(loose::at(record(), 7));
    std::weak_ptr<MainMissionBanner> weak = b;
    model->reqMainMission([this, weak, weakBlock, E, button, claimedAwards](bool unlocked) {
        auto self = weak.lock();
        if (!self || self->isDead()) {
            if (auto m = weakBlock.lock()) m->removeSelf();
            return;
        }
        if (auto* claimed = self->field<std::function<void()>>("claimed"); claimed && *claimed) (*claimed)();
        // After the reply the record describes the next mission. Both flags are taken now and kept
        // for the delayed step below.
        const bool allDone = loose::intAt(record(), 1) == 1;
        const bool nextClaimable = loose::intAt(record(), 3) == 1;
        playButton();
        if (auto btn = button.lock()) btn->removeSelf();
        auto popup = self->popup.lock();
        // The popup can be gone by the time the reply comes; then only the mask is left to clear
        // and nothing is stamped.
        if (!popup || popup->isDead()) {
            if (auto m = weakBlock.lock()) m->removeSelf();
            return;
        }
        auto seal = engine::newImage(popup.get(), "assets/image/tip/tip22.png");
        seal->name = "imgSeal";
        seal->xScale = seal->yScale = 0.7;
        seal->x = 0;
        seal->y = 210 + E;
        auto afterStamp = [this, weak, weakBlock, E, unlocked, claimedAwards, allDone, nextClaimable] {
            auto s = weak.lock();
            if (!s) return;
            if (auto fx = s->effects.lock(); fx && !fx->isDead() && c_.gUI) {
                auto line = c_.gUI->awards.createAwardFullEffect(claimedAwards);
                fx->insert(line);
                line->x = 0;
                line->y = 210 + E;
            }
            if (unlocked && c_.gUI) c_.gUI->showUnLockServant(true);
            // The mask stays until this timer fires, so the old mission cannot be closed or
            // claimed again while its awards are shown.
            c_.engine.timers.performWithDelay(kAfterStampMs, [this, weak, weakBlock, allDone, nextClaimable](engine::TimerEvent&) {
                if (auto m = weakBlock.lock()) m->removeSelf();
                auto s2 = weak.lock();
                if (!s2) return;
                auto p = s2->popup.lock();
                if (!p || p->isDead()) return;
                if (allDone) {
                    // The popup stays open with its seal and the banner is not redrawn; the close
                    // button then removes both.
                    if (c_.gUI) c_.gUI->toast(kAllDone);
                    return;
                }
                if (s2->refreshMian) s2->refreshMian();
                // The mode is passed in directly, while refreshMian just before has renewed the
                // "claimable" field for the next opening.
                if (s2->refresh) s2->refresh(nextClaimable ? 1 : 0);
            });
        };
        if (c_.animations) {
            SealOptions so;
            so.onComplete = afterStamp;
            c_.animations->seal(seal, so);
        } else {
            // Without animations the stamp counts as finished at once, and the awards and the
            // timer follow from here.
            afterStamp();
        }
    });
}

// Opens the scene where the task is done. Entry 8 is a row id in the gotoScene table, whose
// address names the scene.
void GUIMainMission::go() {
    const json& r = record();
    // One arm of the choice is a temporary, so the whole expression gives a json value, and
    // binding it to the reference keeps it alive to the end of the method.
    const json& row = c_.clientData ? loose::get(c_.clientData->table("gotoScene"), loose::textAt(r, 8)) : json();
    const std::string address = loose::str(row, "address");
    // An id without a row or address is logged and the popup stays as it is.
    if (address.empty()) {
        c_.engine.log.line("mainMission: go-to id " + loose::textAt(r, 8) + " has no scene");
        return;
    }
    engine::SceneOptions o;
    o.params = {{"isLight", HomeViewModel::isLight(loose::at(r, 10))}};
    if (c_.gFunc) c_.gFunc->gotoScene(address, o);
}

}  // namespace client
