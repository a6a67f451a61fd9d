// The displays the raid's screens share: the result popup of an attack or of the rank
// award, the end banners of the wave and boss stages, and the enemy's taunt bubble.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/raid/raidView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Kinds 1 to 4 have a picture each. Any other value, the failure's 5 included, falls to the
// default one.
const char* bannerOf(int kind) {
    switch (kind) {
        case 1: return "assets/image/tip/tip67.png";
        case 2: return "assets/image/tip/tip25.png";
        case 3: return "assets/image/tip/tip65.png";
        case 4: return "assets/image/tip/tip66.png";
        default: return "assets/image/tip/tip24.png";
    }
}

// "副本分数+n": the label and the green gain, centred on x.
void pointsLabel(engine::Group& parent, const char* label, double points, double x, double y, const char* name) {
    // Both texts hang on their left edges, the gain starting where the label ends, so the pair can
    // be centred by moving the group back half their joint width: with texts 104 and 40 wide the
    // group sits at x - 72.
    auto g = ui::newGroup(&parent);
    g->name = name;
    auto a = guiparts::text(g.get(), label, 26);
    a->anchorX = 0;
    auto b = guiparts::text(g.get(), "+" + numText(points), 26, "green");
    b->name = "txtGain";
    b->anchorX = 0;
    b->x = a->width();
    g->x = x - (a->width() + b->width()) / 2;
    g->y = y;
}

// The emitter is an extra: without a designer, or when the design yields no emitter, the display
// simply stays without it. The position is in the parent's own coordinates.
void particleAt(Context& c, engine::Group& parent, double x, double y) {
    if (!c.particleDesigner) return;
    if (auto e = c.particleDesigner->newEmitter("assets/particle/3.json")) {
        parent.insert(e);
        e->x = x;
        e->y = y;
    }
}

}  // namespace

// Builds the popup for one outcome, chosen by o.index: 5 is a lost attack and takes its own sound,
// panel and texts, while the other values share the success layout. The popup goes away on a tap
// on its mask, and o.listener then decides what follows.
ui::GroupPtr RaidView::createResultPopup(RaidResultOptions o) {
    auto popup = ui::newGroup(view ? view.get() : c_.engine.stage.get());
    popup->name = "raidResult";
    // Shared by the mask's tap handler and the timer below. It starts false, so a tap left over
    // from the fight cannot close the popup unseen, and it drops back to false on the first
    // accepted tap, so the listener runs once.
    auto armed = std::make_shared<bool>(false);
    // The handler belongs to a mask inside the popup; a strong pointer captured there would let
    // the popup keep itself alive.
    std::weak_ptr<engine::DisplayObject> weak = popup;
    auto listener = o.listener;
    fightdraw::inputMask(popup.get(), 0.7, "resultMask", scope.wrap([this, armed, weak, listener] {
        if (!*armed) return;
        *armed = false;
        playButton();
        // The listener runs first and may rebuild the screen beneath, popup included, which is why
        // the popup is looked up again before it is removed.
        if (listener) listener();
        if (auto p = weak.lock()) p->removeSelf();
    }));
    // The callback holds the flag alone, so it touches no display object when it fires.
    c_.engine.timers.performWithDelay(popup, kPopupArmMs, [armed](engine::TimerEvent&) { *armed = true; });

    auto panel = ui::newGroup(popup.get());
    panel->name = "resultPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    const int kind = o.index;
    const bool failed = kind == 5;
    playEffect(failed ? "fight_fail" : "fight_success");
    draw::picture(panel.get(), failed ? "assets/image/bg/bg56.png" : "assets/image/bg/bg57.png", 0, 0, "imgPanel");

    const std::string level = numText(static_cast<double>(o.level));
    const std::string waveName = loose::str(model_->legionRow(o.level), "name");
    std::string headline;
    switch (kind) {
        case 1: headline = "对【Vostrak】造成了" + numText(o.hurtValue) + "点伤害"; break;
        case 2: headline = "击败【第" + level + "波" + waveName + "】"; break;
        case 3: headline = "恭喜大人成功击杀了【Vostrak】"; break;
        case 4: headline = "恭喜大人在【围剿Vostrak】活动中获得第" + model_->d.bossRank.text() + "名"; break;
        default:
            // The lost wave attack passes the damage before minus the damage after, which is
            // negative when damage was added: 300 before and 500 after gives -200, shown as 200.
            headline = "对【第" + level + "波" + waveName + "】造成了" + numText(std::fabs(o.hurtValue)) + "点伤害";
    }
    auto head = guiparts::text(panel.get(), headline, 28);
    head->name = "txtHeadline";
    head->y = -210;
    draw::picture(panel.get(), bannerOf(kind), 0, -300, "imgBanner");

    if (failed) {
        guiparts::text(panel.get(), "战斗失败", 30)->y = -20;
        guiparts::text(panel.get(), "请官老爷再接再厉哦", 24)->y = 30;
    } else {
        // Both labels show the raid points earned.
        const bool showPoints = !(kind == 4 && o.nPoint == 0);
        // Kind 1 has no award row, so its two labels stand one above the other in the middle. The
        // other kinds set them side by side above the awards; kind 4 with 0 points drops them and
        // the row moves up from 20 to 0.
        if (kind == 1) {
            pointsLabel(*panel, "副本分数", o.nPoint, 0, -25, "gScore");
            pointsLabel(*panel, "副本积分", o.nPoint, 0, 25, "gPoints");
        } else if (showPoints) {
            pointsLabel(*panel, "副本分数", o.nPoint, -150, -100, "gScore");
            pointsLabel(*panel, "副本积分", o.nPoint, 150, -100, "gPoints");
        }
        if (kind != 1) {
            auto row = ui::newGroup(panel.get());
            row->name = "gAwards";
            row->y = showPoints ? 20 : 0;
            double x = 0;
            for (const json& a : loose::list(o.tAward)) {
                // An entry that reads 0 here gets no icon and takes no room, so the row closes up
                // over it.
                if (loose::intAt(a, 1) == 0) continue;
                auto icon = c_.gUI->icons.createIconWithNumNotTap(a);
                if (!icon) continue;
                icon->name = "award";
                row->insert(icon);
                // x runs along the left edges while icons are placed by their middles: two icons
                // 80 wide with a gap of 10 stand at 40 and 130, and x ends at 180.
                icon->x = x + icon->width() / 2;
                x += icon->width() + kAwardGap;
            }
            // The gap after the last icon is taken off before halving, so those two icons give
            // -(180 - 10) / 2 = -85 and the row is centred. An empty row stays at 0.
            row->x = -(x - (x > 0 ? kAwardGap : 0)) / 2;
        }
        particleAt(c_, *panel, 0, -300);
    }
    if (c_.animations) c_.animations->popIn(panel);
    return popup;
}

// Kind 1 is the end of the waves, any other value the end of the boss. The banner goes into owner,
// or into the view without one; with neither, nothing is built and done is not called.
ui::GroupPtr RaidView::createEndBanner(int kind, std::function<void()> done, engine::Group* owner) {
    engine::Group* parent = owner ? owner : view.get();
    if (!parent) return nullptr;
    auto banner = ui::newGroup(parent);
    banner->name = "raidEndBanner";
    constexpr double kPlateY = 560;
    draw::picture(banner.get(), "assets/image/other/ironplate.png", ui::_MW, kPlateY, "imgIronPlate");
    draw::picture(banner.get(), kind == 1 ? "assets/image/tip/tip78.png" : "assets/image/tip/tip68.png", ui::_MW,
                  kPlateY - 120, "imgEndTip");
    draw::picture(banner.get(), "assets/image/box/box21.png", ui::_MW, kPlateY + 30, "imgEndBox");
    auto line = [&](const std::string& s, double y, const char* name) {
        auto t = guiparts::text(banner.get(), s, 26);
        t->name = name;
        t->x = ui::_MW;
        t->y = y;
    };
    if (kind == 1) {
        line("蒙古军团已被全部歼灭", kPlateY + 30, "txtEnd");
    } else {
        // The killer and the number of participants are read once, here, so the model must hold
        // them before the banner is built.
        const RaidViewModel::BossKiller& k = model_->d.bossKiller;
        line("击杀者：" + k.name, kPlateY + 10, "txtKiller");
        line("参与人数：" + k.participants.text() + "人", kPlateY + 50, "txtCount");
        auto open = [this] {
            playButton();
            openDamageRanking();
        };
        auto btn = guiparts::imageButton(banner.get(), "assets/image/button/btn39.png", "assets/image/button/btn39.png",
                                         ui::_MW, kPlateY + 150, "btnDamageRank", scope.wrap(open));
        draw::picture(banner.get(), "assets/image/title/title63.png", ui::_MW, kPlateY + 150, "imgDamageRankTitle");
        // After an attack whose reply left the boss at 0 the ranking opens without a tap.
        c_.engine.timers.performWithDelay(banner, kBannerRankMs, scope.wrap([this, open](engine::TimerEvent&) {
                                              if (model_->d.showRank != 1) return;
                                              // Cleared before the ranking opens, so a banner
                                              // built later for the same kill does not open it
                                              // again by itself.
                                              model_->d.showRank = 0;
                                              open();
                                          }));
        (void)btn;
    }
    particleAt(c_, *banner, ui::_MW, kPlateY - 120);
    // The parts already stand at their final screen positions; the whole group is lifted and
    // slides back to 0, which leaves the children's coordinates alone.
    banner->y = -kBannerDrop;
    engine::TransitionParams p;
    p.time = kBannerSlideMs;
    p.set("y", 0);
    c_.engine.transitions.to(banner, std::move(p));
    // Called as the slide starts, not when it ends.
    if (done) done();
    return banner;
}

void RaidView::openDamageRanking() {
    // The dialog waits for the model's answer, because it is built from the data this request
    // brings.
    model_->reqDamage(scope.wrap([this] { createDamageRankDialog(); }));
}

// Shows one random line in a bubble that fades and removes itself, so callers need not keep the
// returned group. The list of lines must not be empty.
ui::GroupPtr RaidView::createTaunt(engine::Group* parent) {
    engine::Group* into = parent ? parent : view.get();
    if (!into) return nullptr;
    const auto& lines = tauntLines();
    const size_t n = lines.size();
    // The index counts from 1 here, hence lines[i - 1] below. The clamp keeps it within 1 to n
    // whatever the generator returns, and without a generator the first line is used.
    size_t i = c_.langRandom ? static_cast<size_t>(c_.langRandom->random(static_cast<double>(n))) : 1;
    i = std::clamp<size_t>(i, 1, n);
    auto taunt = ui::newGroup(into);
    taunt->name = "raidTaunt";
    taunt->x = ui::_W - 170;
    taunt->y = 330;
    auto bubble = engine::newImage(taunt.get(), "assets/image/chat/chat4.png");
    bubble->name = "imgBubble";
    bubble->xScale = bubble->yScale = 0.5;
    auto txt = guiparts::text(taunt.get(), lines[i - 1], 22, "yellow", 200);
    txt->name = "txtTaunt";
    // The transition's end callback must not own the taunt: its screen may be torn down during the
    // wait, and then there is nothing left to remove.
    std::weak_ptr<engine::DisplayObject> weak = taunt;
    engine::TransitionParams p;
    p.delay = kTauntShowMs;
    p.time = kTauntFadeMs;
    p.set("alpha", 0);
    p.onComplete = [weak](engine::DisplayObject&) {
        if (auto t = weak.lock()) t->removeSelf();
    };
    if (c_.animations) {
        PopInOptions po;
        po.noMask = true;
        c_.animations->popIn(taunt, po);
    }
    c_.engine.transitions.to(taunt, std::move(p));
    return taunt;
}

}  // namespace client
