// The boss event's fight page: opened on the reply of "091301", it shows the boss with its
// HP bar, the prop slot and the use button, or the chest once the boss has fallen; a use
// ("091302") plays the event's animation and the reward popup; the chest opens once
// ("091307").
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/propModel.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/bossEvents/multiActiveView.hpp"
#include "client/scene/active/bossEvents/multiActiveView_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Runs the boss fight from entry to reward. Entering sends a request, and its reply builds the
// page, stores its record in fight_ and lets the boss's status choose between boss, chest and
// notice. A use sends the chosen prop; its reply leads either straight to the chest or into one of
// three animations, and afterUse then redraws the boss or swaps in the chest. Handlers on the page
// hold its record weakly and check it again when they run, because the page can be closed while a
// request is under way.
constexpr double kNameX = 150, kNameY = 190, kRoleY = 470, kBarY = 730, kSlotY = 830, kUseY = 930;
constexpr double kChestY = 560, kPlateY = 720, kCell = 150;
constexpr int64_t kChestOpenMs = 500, kLightTurnMs = 5000;
constexpr const char* kLight = "assets/image/light/light11.png";
constexpr const char* kPlate = "assets/image/bg/bg196.png";

// A full-screen blocker that takes every touch and tap.
std::shared_ptr<engine::Rect> blocker(engine::Group* parent, const char* name) {
    // Returning true from both listeners marks the event as handled, which keeps it from the page
    // underneath.
    auto layer = draw::page(parent, 0.01, name);
    layer->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    layer->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    return layer;
}

// Gives a raw pointer, or null when the object is freed or no longer exists for the display. The
// temporary strong reference ends with the call, so use the result at once and don't store it.
template <class T>
T* alive(const std::weak_ptr<T>& w) {
    auto p = w.lock();
    return p && common::isExist(p.get()) ? p.get() : nullptr;
}

}  // namespace

// The current HP comes from the model and the maximum from the open page's config; with no page
// open a null json stands in for the maximum.
double MultiActiveView::percent() const {
    return multiActive::bossPercent(model_->d.txtBloodValue, fight_ ? loose::get(fight_->cfg, "maxBlood") : json());
}

// Returns null by design, since the page exists only after the server's reply. Until then the
// reply's callback is what keeps the record alive. The config is read before the request, so it is
// ready when the page is built.
engine::GroupPtr MultiActiveView::activeView(const json& params) {
    auto p = std::make_shared<FightPage>();
    p->activeID = loose::integer(loose::get(params, "activeID"));
    // Stays empty when the parameter is missing or not a number, and refreshSlot then falls back
    // to its own choice.
    if (const auto s = loose::toNumber(loose::get(params, "shopPropID"))) p->shopPropID = static_cast<int64_t>(*s);
    p->cfg = model_->getMultiActiveConfig(p->activeID);
    model_->reqIntoActive({{"activityID", p->activeID}}, scope.wrap([this, p] { buildFightPage(p); }));
    return nullptr;
}

void MultiActiveView::buildFightPage(const std::shared_ptr<FightPage>& p) {
    if (!view) return;
    // Must be set before anything is drawn: percent, drawBoss and showChest take the record from
    // fight_, not from the argument.
    fight_ = p;
    auto root = ui::newGroup(view.get());
    root->name = "fightView";
    p->root = root;
    // Goes in first so that the slot, tabs and buttons added later lie above it and still get
    // their touches.
    blocker(root.get(), "layer");
    multiActive::artImage(c_, root.get(), folder_ + "bg2.jpg", "imgBg", ui::_MW, ui::_MH, ui::_W, ui::_H);
    if (auto header = draw::picture(root.get(), "assets/image/bg/bg125.png", ui::_MW, 0, "imgHeader")) header->anchorY = 0;
    auto boss = ui::newGroup(root.get());
    boss->name = "gBoss";
    p->boss = boss;
    auto chest = ui::newGroup(root.get());
    chest->name = "gChest";
    p->chest = chest;
    // Has to precede the switch below, which calls the slot's refresh and hides the use button
    // made here.
    buildSlot(p, *root);

    // Fallen and prized share a branch because showChest itself tells a closed chest from an
    // emptied one. The slot is filled only while the boss is alive; in the other states it stays
    // an empty group.
    switch (model_->getBossStatus(p->activeID)) {
        case MultiActiveViewModel::kAlive:
            drawBoss();
            if (p->slot.refresh) p->slot.refresh(std::nullopt);
            break;
        case MultiActiveViewModel::kFallen:
        case MultiActiveViewModel::kPrized:
            showChest();
            if (auto* b = alive(p->btnUse)) b->isVisible = false;
            break;
        default: {
            draw::picture(root.get(), kPlate, ui::_MW, ui::_MH, "imgDayOver");
            auto t = guiparts::text(root.get(), loose::textAt(loose::get(p->cfg, "noticeTxt"), 4), 24);
            t->name = "txtDayOver";
            t->x = ui::_MW;
            t->y = ui::_MH;
            if (auto* b = alive(p->btnUse)) b->isVisible = false;
        }
    }

    // The rank strip on its first tab and the ticker.
    auto strip = ui::newGroup(root.get());
    strip->name = "gRank";
    p->strip = strip;
    std::weak_ptr<FightPage> weak = p;
    std::vector<ui::Group*> groups;
    const char* labels[2][2] = {{"assets/image/button/btn73.png", "assets/image/button/btn73_over.png"},
                                {"assets/image/button/btn74.png", "assets/image/button/btn74_over.png"}};
    for (int i = 0; i < 2; ++i) {
        auto g = ui::newGroup(root.get());
        g->name = i == 0 ? "gTab1" : "gTab2";
        g->x = ui::_MW + (i == 0 ? -110 : 110);
        g->y = 1005;
        ui::ButtonOptions to;
        to.defaultImage = "assets/image/button/btn11.png";
        to.overImage = "assets/image/button/btn11_over.png";
        auto btn = ui::newButton(to);
        if (!btn) continue;
        btn->name = "btn";
        g->insertWithTag("btn", btn);
        g->insertWithTag("imgDefault", engine::newImage(nullptr, labels[i][0]));
        g->insertWithTag("imgOver", engine::newImage(nullptr, labels[i][1]));
        groups.push_back(g.get());
    }
    // Keeps the click sound off for a tab callback that runs while pakTabs is still setting up.
    // The flag is cleared right after, so later callbacks, made by the player, do sound.
    auto opening = std::make_shared<bool>(true);
    auto tabs = c_.gUI->widgets.pakTabs(groups, scope.wrap([this, weak, opening](int tab) {
        if (!weak.lock()) return;
        if (!*opening) playButton();
        if (tab == 2) {
            allianceRank();
        } else {
            singleRank();
        }
    }));
    *opening = false;
    // Stored on the root so that the tabs last as long as the page.
    root->fields["tabs"] = tabs;

    auto clip = engine::newContainer(root.get(), ui::_W, 40);
    clip->name = "gTicker";
    clip->x = ui::_MW;
    clip->y = ui::_H - 20;
    auto content = ui::newGroup(clip.get());
    content->name = "gTickerContent";
    content->x = -ui::_MW;  // the content's x 0 is the clip's left edge
    p->ticker = content;
    refreshNotice();

    auto close = draw::picture(root.get(), "assets/image/button/btn67.png", ui::_W - 50, 50, "btnClose");
    std::weak_ptr<engine::Group> weakRoot = root;
    c_.gFunc->setTap(close, scope.wrap([this, weakRoot, weak] {
        playButton();
        if (auto r = weakRoot.lock()) r->removeSelf();
        // Clears the record only if it is still this page's, so closing one page can't drop the
        // state of another opened since.
        if (fight_ == weak.lock()) fight_.reset();
    }));
}

// Rebuilds the whole boss group from the model's current HP, both on opening and after a use, so
// the model must be up to date first. Does nothing once the group is gone, as after the boss has
// fallen.
void MultiActiveView::drawBoss() {
    auto p = fight_;
    auto* boss = p ? alive(p->boss) : nullptr;
    if (!boss) return;
    common::cleanGroups(boss, 0);
    // Taken once so that the picture, the bar and the text all show the same value.
    const double P = percent();
    multiActive::artImage(c_, boss, folder_ + "name.png", "imgName", kNameX, kNameY);
    auto role = multiActive::artImage(c_, boss, folder_ + "role" + std::to_string(multiActive::roleOf(P)) + ".png",
                                      "imgRole", ui::_MW, kRoleY);
    role->fields["role"] = multiActive::roleOf(P);
    p->imgRole = role;
    if (c_.animations) c_.animations->upDownAction(role, {1000});
    auto plate = draw::picture(boss, "assets/image/progress/progress13_bg.png", ui::_MW, kBarY, "imgBloodBg");
    // Falls back to 500 when the plate has no usable width. A plate 600 wide gives a fill of 600,
    // shown at 576 after the 0.96 scale.
    const double w = plate && plate->width() > 0 ? plate->width() : 500;
    // The fill at the plate's width by 23, drawn at 96 % of that width; a plain picture, since
    // the progress bar's mask works on one picture.
    auto fill = engine::newImage(boss, "assets/image/progress/progress9.png", engine::BaseDir::Resource, w, 23);
    if (fill) {
        fill->x = ui::_MW;
        fill->y = kBarY;
        fill->xScale = 0.96;
        fill->name = "imgBlood";
        p->imgBlood = fill;
        p->bar = c_.gUI->pakProgress(fill);
        if (p->bar) p->bar->setValue(P);
    }
    auto txt = guiparts::text(boss, numlib::pointTwo(P) + "%", 22);
    txt->name = "txtBloodValue";
    txt->x = ui::_MW;
    txt->y = kBarY;
    p->txtBloodValue = txt;
}

// Makes only the empty slot, its handlers and the use button; refreshSlot draws the contents
// later.
void MultiActiveView::buildSlot(const std::shared_ptr<FightPage>& p, engine::Group& page) {
    auto slot = ui::newGroup(&page);
    slot->name = "gSlot";
    slot->x = ui::_MW;
    slot->y = kSlotY;
    // Remembered so that afterUse can put the slot back at its resting height.
    p->slot.homeY = kSlotY;
    p->slot.group = slot;
    std::weak_ptr<FightPage> weak = p;
    // The record owns this function, so a strong pointer to the record in it would be a cycle and
    // neither would be freed.
    p->slot.refresh = scope.wrap([this, weak](std::optional<int64_t> propID) {
        if (auto pp = weak.lock()) refreshSlot(pp, propID);
    });
    c_.gFunc->setTap(slot, scope.wrap([this, weak] {
        auto pp = weak.lock();
        if (!pp) return;
        playButton();
        PropShopOptions o;
        o.activeID = pp->activeID;
        // Read at tap time, because refreshSlot changes it: 1 when propIndex finds no prop, 2
        // otherwise.
        o.openIndex = pp->slot.openIndex;
        o.isChange = 2;
        // The shop gets its own copy of the refresh function. If the page closes first, that copy
        // finds no record and does nothing.
        o.listener = [refresh = pp->slot.refresh](int64_t id) {
            if (refresh) refresh(id);
        };
        createPropShopView(o);
    }));

    CommonButtonOptions bo;
    bo.text = loose::str(p->cfg, "buttionTxt");
    bo.width = 160;
    bo.onRelease = scope.wrap([this, weak](engine::TouchEvent&) {
        if (auto pp = weak.lock()) use(pp);
    });
    if (auto b = c_.gUI->createCommonButton(bo)) {
        draw::placeButton(b, "btnUse", ui::_MW, kUseY);
        page.insert(b);
        p->btnUse = b;
    }
}

// Redraws the slot and settles which prop a use will send. An id passed in wins; next comes the
// prop the page was opened with, as long as some are held; then the first that propIndex offers.
// Opened with prop 12 but holding none, and with propIndex giving 7, the slot takes 7.
void MultiActiveView::refreshSlot(const std::shared_ptr<FightPage>& p, std::optional<int64_t> propID) {
    auto* slot = alive(p->slot.group);
    if (!slot) return;
    common::cleanGroups(slot, 0);
    const auto first = model_->propIndex(p->activeID);
    auto held = [this](int64_t id) {
        auto* prop = c_.userModel ? c_.userModel->prop(id) : nullptr;
        return prop && prop->number > 0;
    };
    if (propID) {
        p->slot.propID = *propID;
    } else if (p->shopPropID && held(*p->shopPropID)) {
        p->slot.propID = *p->shopPropID;
    } else {
        p->slot.propID = first.value_or(0);
    }
    auto* btn = alive(p->btnUse);
    // Overrides the choice above, even an id passed in: the prop becomes 0, the slot invites the
    // player to buy, and the use button is disabled and greyed.
    if (!first) {
        p->slot.propID = 0;
        p->slot.openIndex = 1;
        draw::picture(slot, "assets/image/props/icon_back/1.png", 0, 0, "imgPlaceholder");
        draw::picture(slot, "assets/image/props/light_mask.png", 0, 0, "imgMask");
        auto t1 = guiparts::text(slot, "点击", 22);
        t1->y = -14;
        auto t2 = guiparts::text(slot, "购买", 22);
        t2->y = 14;
        if (btn) {
            if (btn->btn) btn->btn->setEnabled(false);
            GUIBoxes::fillGrey(btn);
        }
        return;
    }
    p->slot.openIndex = 2;
    // Undoes the empty state: fillGrey may have greyed the button earlier, so the flag is cleared
    // on every object in its tree.
    if (btn) {
        if (btn->btn) btn->btn->setEnabled(true);
        engine::walk(*btn, [](engine::DisplayObject& d, int) { d.grayscale = false; });
    }
    if (auto* prop = c_.userModel ? c_.userModel->prop(p->slot.propID) : nullptr)
        if (auto icon = prop->createIconWithNum()) {
            icon->name = "icon";
            slot->insert(icon);
        }
}

void MultiActiveView::use(const std::shared_ptr<FightPage>& p) {
    playButton();
    if (!model_->checkCanDropPropTime(p->activeID)) return;
    // Copied before the request so that the animation shows the prop that was sent, even if the
    // slot changes while waiting.
    const int64_t propID = p->slot.propID;
    std::weak_ptr<FightPage> weak = p;
    model_->reqPropAck({{"activityID", p->activeID}, {"propID", propID}}, scope.wrap([this, weak, propID] {
        auto pp = weak.lock();
        // The record may have been freed, replaced by another page's, or have lost its display
        // group; in each case the reply is dropped.
        if (!pp || pp != fight_ || !alive(pp->root)) return;
        // HP at zero with isMykill at 0 skips the animation: the text is shown and afterUse goes
        // straight to the chest. With isMykill at 1 the animation plays even though the HP is
        // zero.
        if (model_->d.txtBloodValue <= 0 && model_->d.isMykill == 0) {
            toast(model_->d.killText);
            if (auto* b = alive(pp->btnUse)) b->isVisible = false;
            afterUse();
        } else {
            // 1 plays the rain, 2 the pop, and any other value the flight.
            const int64_t kind = loose::integer(loose::get(pp->cfg, "animation"));
            if (kind == 1) {
                playRainUse(propID);
            } else if (kind == 2) {
                playPopUse(propID);
            } else {
                playFlyUse(propID);
            }
            refreshNotice();
        }
        // Runs after either branch without waiting for the animation, and redraws whichever rank
        // tab is open.
        if (pp->rankTab == 2) {
            allianceRank();
        } else {
            singleRank();
        }
    }));
}

// Settles the page after a use. At zero HP or below the chest is shown and the boss and slot
// groups are removed for good, so later calls to drawBoss or refreshSlot return early. Otherwise
// the slot goes back to its place, the slot and the button are visible again, and the boss is
// redrawn with its new HP.
void MultiActiveView::afterUse() {
    auto p = fight_;
    if (!p || !alive(p->root)) return;
    if (model_->d.txtBloodValue <= 0) {
        showChest();
        if (auto b = p->boss.lock()) b->removeSelf();
        if (auto s = p->slot.group.lock()) s->removeSelf();
        return;
    }
    if (auto* s = alive(p->slot.group)) {
        s->y = p->slot.homeY;
        s->isVisible = true;
    }
    if (auto* b = alive(p->btnUse)) b->isVisible = true;
    drawBoss();
}

void MultiActiveView::showChest() {
    auto p = fight_;
    auto* chest = p ? alive(p->chest) : nullptr;
    if (!chest) return;
    common::cleanGroups(chest, 0);
    // An award already taken shows the emptied chest with no tap handler, so it can't be opened
    // again.
    if (model_->d.isPrize == 1) {
        draw::picture(chest, "assets/image/other/box3.png", ui::_MW, kChestY, "imgChest");
        return;
    }
    auto light = draw::picture(chest, kLight, ui::_MW, kChestY, "imgLight");
    if (c_.animations) c_.animations->circle(light, {kLightTurnMs});
    p->light = light;
    auto box = ui::newGroup(chest);
    box->name = "gBox";
    box->x = ui::_MW;
    box->y = kChestY;
    draw::picture(box.get(), "assets/image/other/box1.png", 0, 0, "imgChest");
    draw::picture(chest, kPlate, ui::_MW, kPlateY, "imgChestPlate");
    auto caption = guiparts::text(chest, loose::textAt(loose::get(p->cfg, "noticeTxt"), 3), 24);
    caption->name = "txtChest";
    caption->x = ui::_MW;
    caption->y = kPlateY;
    std::weak_ptr<engine::Group> weakBox = box;
    std::weak_ptr<FightPage> weak = p;
    // Set when the award reply arrives, not on the tap; if that callback never runs, the chest can
    // still be tapped.
    auto opened = std::make_shared<bool>(false);
    // Swaps only the picture inside the box group, so the group keeps its place and its tap
    // handler.
    auto become = [](engine::Group& b, const char* path) {
        common::cleanGroups(&b, 0);
        draw::picture(&b, path, 0, 0, "imgChest");
    };
    c_.gFunc->setTap(box, scope.wrap([this, weak, weakBox, opened, become] {
        auto pp = weak.lock();
        if (!pp || *opened) return;
        playButton();
        model_->reqAllclothingAward({{"activityID", pp->activeID}}, scope.wrap([this, weak, weakBox, opened, become] {
            auto b = weakBox.lock();
            if (!b || !common::isExist(b.get())) return;
            *opened = true;
            become(*b, "assets/image/other/box2.png");
            // The opening chest stays for 500 ms before the reward popup appears, the emptied
            // chest replaces it and the light is hidden. The box is checked again because the page
            // may close in that time.
            c_.engine.timers.performWithDelay(
                b, kChestOpenMs, scope.wrap([this, weak, weakBox, become](engine::TimerEvent&) {
                    auto b2 = weakBox.lock();
                    if (!b2 || !common::isExist(b2.get())) return;
                    showFightReward({});
                    become(*b2, "assets/image/other/box3.png");
                    if (auto pp2 = weak.lock())
                        if (auto l = pp2->light.lock()) l->isVisible = false;
                }));
        }));
    }));
}

// Shows the awards held in the model's tReward at the moment of the call, so that list must be
// filled first. The caller's listener runs when the player closes the popup, not when it opens.
engine::GroupPtr MultiActiveView::showFightReward(const FightRewardOptions& o) {
    if (!view) return nullptr;
    const json list = loose::list(model_->d.tReward);
    const size_t n = list.size();
    // Four awards fit a row and each further row adds 160: 1 to 4 give 320, 5 give 480, 9 give
    // 640. Zero is handled apart, because floor(-1 / 4) is -1 and would shrink the panel to 160.
    const double h = 320 + 160 * (n == 0 ? 0 : std::floor((static_cast<double>(n) - 1) / 4));
    auto g = ui::newGroup(view.get());
    g->name = "fightReward";
    auto dim = draw::page(g.get(), 0.7, "dim");
    auto panel = ui::newGroup(g.get());
    panel->name = "panel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    if (auto bg = guiparts::nine(panel.get(), "assets/image/image9/image100.png", 640, h, 20, 0, 0, guiparts::sizes(c_)))
        bg->name = "imgPanel";
    draw::picture(panel.get(), "assets/image/tip/tip130.png", 0, -h / 2, "imgTitle");
    if (c_.particleDesigner)
        if (auto fx = c_.particleDesigner->newEmitter("assets/particle/3.json")) {
            fx->name = "emitter";
            panel->insert(fx);
            fx->y = -h / 2;
        }
    if (o.itotal > 0) {
        const std::string v = numText(o.itotal);
        auto t = guiparts::text(panel.get(), "活动积分 +" + v + "       活动分数 +" + v, 26, "green");
        t->name = "txtPoints";
        t->y = -h / 2 + 90;
    }
    auto icons = ui::newGroup(panel.get());
    icons->name = "gAwards";
    multiActive::awardIcons(c_, *icons, list, -h / 2 + 200, kCell);
    // Left empty when there is no music object.
    auto channel = std::make_shared<std::optional<int>>();
    if (c_.gMusic) *channel = c_.gMusic->playEffect("up_bgm");
    g->fields["channel"] = channel;
    std::weak_ptr<engine::Group> weakGroup = g, weakPanel = panel;
    std::weak_ptr<engine::DisplayObject> weakDim = dim;
    // Stops a second tap during the closing animation from running the listener twice.
    auto closing = std::make_shared<bool>(false);
    c_.gFunc->touchRelease(dim, scope.wrap([this, weakGroup, weakPanel, weakDim, channel, closing,
                                            listener = o.listener] {
        if (*closing || !alive(weakGroup)) return;
        *closing = true;
        playButton();
        if (auto d = weakDim.lock()) d->removeSelf();
        // The dim layer goes at once, while the panel animates out. Only after that does the sound
        // stop and the listener run, with the group removed last.
        draw::popOutThen(c_.animations.get(), weakPanel.lock(), scope.wrap([this, weakGroup, channel, listener] {
            if (c_.gMusic) c_.gMusic->stopChannel(*channel);
            if (listener) listener();
            if (auto gg = weakGroup.lock()) gg->removeSelf();
        }));
    }));
    if (c_.animations) c_.animations->popIn(panel);
    return g;
}

}  // namespace client
