/*
 * Keeps a strip of event icons in step with which events are open and fetches a boss event's art
 * on demand. createActiveButton fills a list of builders and runs refresh, which rebuilds the
 * icons through fixedIcon and bossIcon; a null answer means no icon. A boss tap goes through
 * tapBoss, which either enters the event or starts a download whose phases arrive in onZip.
 * Download state lives in ActiveStrip rather than in the icons, so it outlasts a rebuild.
 * Callbacks hold the strip and icon weakly and check them before use.
 */
#include "client/gamelib/gUI_activeButton.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/gamelib/gFileCache.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/downloadProgress.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/active/activeModels.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/init.hpp"
#include "client/util/loose.hpp"
#include "engine/files.hpp"

namespace client {

namespace {

using json = nlohmann::json;

std::string button(int n) { return "assets/image/button/btn" + std::to_string(n) + ".png"; }
std::string tip(int n) { return "assets/image/tip/tip" + std::to_string(n) + ".png"; }

// Icon 7 by the value of isOpenVipIcon: button, title, welfare tab.
struct VipIcon {
    int value, button, title, tab;
};
// A value without a row, such as 0 or 1, leaves icon 7 out of the strip. Value 3, for example,
// gives btn69.png, tip127.png and tab 4.
constexpr VipIcon kVipIcons[] = {{-1, 68, 126, 2}, {2, 83, 127, 7},  {3, 69, 127, 4},  {4, 84, 127, 8},
                                 {5, 95, 127, 9},  {6, 93, 127, 10}, {7, 96, 127, 11}, {8, 94, 127, 12}};

constexpr int kBossButton = 72, kBossTitle = 129;

// Null when gFunc is absent or the scene's model is not an M, so callers test the result before
// use.
template <class M>
std::shared_ptr<M> model(Context& c, const char* scene) {
    return c.gFunc ? std::dynamic_pointer_cast<M>(c.gFunc->getModel(scene)) : nullptr;
}

// The open test of an event whose model takes no argument, asked of a fresh model each time.
template <class M>
std::function<bool()> openTest(Context& c, const char* scene) {
    // The returned function keeps the context and the scene name as bare pointers, so both must
    // outlive it; the callers here pass string literals.
    Context* cp = &c;
    return [cp, scene] {
        auto m = model<M>(*cp, scene);
        return m && m->getIsOpen();
    };
}

// Looks at direct children only and returns the first match. The pointer owns nothing and is good
// only while the group keeps that child.
engine::DisplayObject* childNamed(engine::Group& g, const std::string& name) {
    for (const auto& c : g.children())
        if (c->name == name) return c.get();
    return nullptr;
}

}  // namespace

GUIActiveButton::GUIActiveButton(Context& c) : c_(c) {}

void GUIActiveButton::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void GUIActiveButton::toast(const std::string& text) {
    if (c_.gUI) c_.gUI->toast(text);
}

void GUIActiveButton::open(const std::string& scene, const json& params) {
    if (!c_.gFunc) return;
    engine::SceneOptions o;
    o.params = params;
    c_.gFunc->gotoScene(scene, o);
}

// The group starts out on the stage and refresh moves it into the strip. The child names set here
// matter: showImages finds and replaces "imgBtn" and "imgTitle" by name.
engine::GroupPtr GUIActiveButton::iconGroup(const std::string& btn, const std::string& title, bool red) {
    auto g = engine::newGroup(c_.engine.stage.get());
    g->name = "activeIcon";
    engine::newImage(g.get(), btn)->name = "imgBtn";
    // The light is optional: without the effects module there is no sprite to name or dim, and the
    // icon goes on without it.
    if (auto light = guiparts::loopEffect(c_.gUI ? c_.gUI->effects.get() : nullptr, g.get(), "circle_light_3", 1000, -4, 2)) {
        light->name = "light";
        light->alpha = 0.7;
    }
    auto t = engine::newImage(g.get(), title);
    t->name = "imgTitle";
    t->y = 33;
    if (red) {
        auto dot = engine::newImage(g.get(), kRed);
        dot->name = "imgRed";
        dot->x = 28;
        dot->y = -35;
    }
    return g;
}

// Each case either returns null, for an offer that is not running, or fills in the art, target
// scene, parameters and red dot that the shared code at the end turns into one tappable icon.
engine::GroupPtr GUIActiveButton::fixedIcon(const StripWeak& weak, int number) {
    const bool flag11 = c_.gUI && c_.gUI->bars.redFlag(11);
    const bool flag12 = c_.gUI && c_.gUI->bars.redFlag(12);
    const bool flag13 = c_.gUI && c_.gUI->bars.redFlag(13);
    std::string btn, title, scene;
    json params = json::object();
    bool red = false;
    std::function<bool()> isOpen;
    bool welfare = false;
    switch (number) {
        case 1:
            scene = "active.rechargeAwardView";
            // The same test serves twice: now, to decide whether the icon appears, and again on
            // each tap.
            isOpen = openTest<RechargeAwardViewModel>(c_, "active.rechargeAwardView");
            if (!isOpen()) return nullptr;
            btn = button(26), title = tip(98), red = flag11;
            break;
        case 2:
            scene = "active.atlistRankView";
            isOpen = openTest<AtlistRankViewModel>(c_, "active.atlistRankView");
            if (!isOpen()) return nullptr;
            btn = button(43), title = tip(95), red = flag12;
            break;
        case 3:
        case 4:
        case 5: {
            // Icons 3, 4 and 5 share one scene and differ by type: 3 opens type 4, 4 opens type 6
            // and 5 opens type 7.
            const int64_t type = number == 3 ? 4 : number == 4 ? 6 : 7;
            auto m = model<RecruitingViewModel>(c_, "active.recruitingView");
            if (!m || !m->getIsOpen(type)) return nullptr;
            btn = button(number == 3 ? 44 : number == 4 ? 56 : 59);
            title = tip(number == 3 ? 96 : number == 4 ? 122 : 123);
            scene = "active.recruitingView";
            params = {{"openType", type}};
            red = m->getIsAddRed(type);
            // Asks for the model again at tap time instead of holding on to m, so the answer is
            // current.
            isOpen = [this, type] {
                auto m2 = model<RecruitingViewModel>(c_, "active.recruitingView");
                return m2 && m2->getIsOpen(type);
            };
            break;
        }
        case 6:
            scene = "active.limitAwardView";
            isOpen = openTest<LimitAwardViewModel>(c_, "active.limitAwardView");
            if (!isOpen()) return nullptr;
            btn = button(45), title = tip(97), red = flag13;
            break;
        case 7: {
            auto m = model<ActiveViewModel>(c_, "active.activeView");
            if (!m) return nullptr;
            const int v = m->isOpenVipIcon();
            const VipIcon* icon = nullptr;
            for (const VipIcon& vi : kVipIcons)
                if (vi.value == v) icon = &vi;
            if (!icon) return nullptr;
            btn = button(icon->button), title = tip(icon->title), scene = "active.activeView";
            params = {{"activeType", icon->tab}};
            if (v == -1) {
                // A missing flag reads as -1, not 0, so the dot needs an explicit 0 in slot 20 as
                // well as RMB above zero.
                red = c_.userModel && c_.userModel->data.RMB > 0 &&
                      loose::toNumber(loose::at(c_.userModel->sceneData.isAddRed, 20)).value_or(-1) == 0;
            } else {
                // Here v doubles as the VIP level needed: with v 4, a player of level 3 sees the
                // icon but no dot.
                red = c_.userModel && v <= c_.userModel->data.vipLV && m->getVipAward(v);
            }
            welfare = true;
            break;
        }
        case 8: {
            if (!c_.userModel) return nullptr;
            // Without a clock the time counts as 0, which is past neither end time unless that is
            // negative.
            const double now = c_.userModel->services.curTime ? c_.userModel->services.curTime() : 0;
            const auto& sd = c_.userModel->sceneData;
            int tab = 0;
            // The month is tested first and hides the year offer. At time 500, a month end of 400
            // gives tab 3 whatever the year holds; a month end of 600 with a year end of 400 gives
            // tab 13; if both lie ahead there is no icon.
            if (now > sd.monthOvertime) {
                btn = button(98), title = tip(149), tab = 3;
            } else if (now > sd.yearOvertime) {
                btn = button(99), title = tip(148), tab = 13;
            } else {
                return nullptr;
            }
            scene = "active.activeView";
            params = {{"activeType", tab}};
            welfare = true;
            break;
        }
        default:
            return nullptr;
    }
    auto g = iconGroup(btn, title, red);
    g->fields["button"] = btn;
    g->fields["activeType"] = params;
    if (c_.gFunc) {
        // The handler keeps this as a bare pointer, so the GUIActiveButton must outlive its icons.
        // The strip is held weakly because it owns the icon that owns this handler.
        c_.gFunc->setTap(g, [this, weak, scene, params, isOpen, welfare] {
            playButton();
            auto strip = weak.lock();
            // Icons 7 and 8 open without a second test. The strip is refreshed afterwards so that
            // their picture and dot follow the current user data.
            if (welfare) {
                open(scene, params);
                if (strip && !strip->isDead() && strip->refresh) strip->refresh();
                return;
            }
            if (isOpen && isOpen()) {
                open(scene, params);
                return;
            }
            // The event closed after the icon was built: say so, then rebuild the strip so that
            // the stale icon goes.
            toast(kClosed);
            if (strip && !strip->isDead() && strip->refresh) strip->refresh();
        });
    }
    return g;
}

// Mode 1 forces the packaged art, used while a download runs; other modes prefer the event's
// unpacked files. Button and title fall back separately, so a folder holding only btn3.png gives a
// downloaded button over the packaged title.
void GUIActiveButton::showImages(engine::Group& icon, int64_t s, int mode) {
    engine::Engine& e = engine::Engine::current();
    std::string btn = button(kBossButton), title = tip(kBossTitle);
    engine::BaseDir btnDir = engine::BaseDir::Resource, titleDir = engine::BaseDir::Resource;
    if (mode != 1) {
        const std::string folder = GFileCache::activeFolder(std::to_string(s));
        if (engine::files::exists(e.paths, folder + "btn3.png", engine::BaseDir::Documents)) {
            btn = folder + "btn3.png";
            btnDir = engine::BaseDir::Documents;
        }
        if (engine::files::exists(e.paths, folder + "title1.png", engine::BaseDir::Documents)) {
            title = folder + "title1.png";
            titleDir = engine::BaseDir::Documents;
        }
    }
    // The old pair goes first; otherwise each swap would stack another button and title, and a
    // lookup by name would find the outdated one.
    if (auto* old = childNamed(icon, "imgBtn")) old->removeSelf();
    if (auto* old = childNamed(icon, "imgTitle")) old->removeSelf();
    auto b = engine::newImage(nullptr, btn, btnDir);
    b->name = "imgBtn";
    // The button goes in at position 1, not at the end, where it would cover the light and the
    // title.
    icon.insert(1, b);
    auto t = engine::newImage(&icon, title, titleDir);
    t->name = "imgTitle";
    t->y = 33;
}

// Builds the icon for one time row, or returns null if its event is not open. It begins with
// packaged art from iconGroup and is switched at once to the unpacked art where that exists.
engine::GroupPtr GUIActiveButton::bossIcon(const StripWeak& weak, const json& row) {
    const int64_t s = loose::integer(loose::get(row, "smallType"));
    auto m = model<MultiActiveViewModel>(c_, "active.multiActiveView");
    if (!m || !m->getIsOpen(s)) return nullptr;
    const std::string name = loose::str(row, "name");
    auto g = iconGroup(button(kBossButton), tip(kBossTitle), false);
    g->name = "bossIcon";
    g->fields["activeID"] = s;
    showImages(*g, s, 2);
    // An almost transparent cover over the icon, hidden until event s is loading. tapBoss shows it
    // and onZip hides it again, both finding it by the name "lock".
    auto lock = engine::newRect(g.get(), 0, 0, 130, 130);
    lock->name = "lock";
    lock->alpha = 0.01;
    lock->isVisible = false;
    lock->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    lock->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    auto strip = weak.lock();
    if (strip && strip->loading.count(s)) {
        // Still loading from an earlier build of the strip: keep the lock and the spinner.
        lock->isVisible = true;
    }
    std::weak_ptr<engine::Group> weakIcon = g;
    if (c_.gFunc) {
        c_.gFunc->setTap(g, [this, weak, s, name, weakIcon] {
            playButton();
            tapBoss(weak, s, name, weakIcon);
        });
    }
    return g;
}

// Runs its checks in order: already loading, closed, local art up to date, and only then a
// download. The loading check comes first so that a second tap cannot start the same download
// twice.
void GUIActiveButton::tapBoss(const StripWeak& weak, int64_t s, const std::string& name,
                              const std::weak_ptr<engine::Group>& weakIcon) {
    auto strip = weak.lock();
    if (!strip || strip->isDead()) return;
    if (strip->loading.count(s)) {
        toast(name + " 正在加载资源！");
        return;
    }
    auto m = model<MultiActiveViewModel>(c_, "active.multiActiveView");
    if (!m || !m->getIsOpen(s)) {
        toast(kClosed);
        if (strip->refresh) strip->refresh();
        return;
    }
    const json cfg = m->getMultiActiveConfig(s);
    if (!c_.gFileCache) return;
    const json ver = loose::get(cfg, "activityVer");
    // With the current version on disk the server is asked first, and the scene opens only in the
    // reply handler, which needs the reply as enterData. Capturing m keeps the model alive for
    // that long.
    if (c_.gFileCache->isSame(s, ver)) {
        m->reqPowerfulEnter({{"activityID", s}}, [this, s, m](const json& reply) {
            open("active.multiActiveView", {{"activeID", s}, {"enterData", reply}});
        });
        return;
    }
    // Marked before the call, so that a failure reported from within loadActiveZip already finds
    // the entry to erase.
    strip->loading.insert(s);
    const bool started = c_.gFileCache->loadActiveZip(
        loose::str(cfg, "activityUrl"), s, ver,
        [this, weak, s, name, weakIcon](const ActiveZipEvent& ev) { onZip(weak, s, name, weakIcon, ev); });
    if (!started) return;
    toast(name + " 准备下载！");
    // This set drives the bar and ends with the transfer, while loading also spans the unpacking
    // that follows.
    strip->downloading.insert(s);
    if (strip->bar) {
        // Each download adds 100 to the bar's maximum, so two at once run on a scale of 200.
        strip->bar->addMaxProgress(100);
        strip->bar->isVisible = true;
    }
    auto icon = weakIcon.lock();
    // The download goes on even if the icon has gone meanwhile; only the decoration below is
    // skipped.
    if (!icon || icon->isDead()) return;
    if (auto* lock = childNamed(*icon, "lock")) lock->isVisible = true;
    showImages(*icon, s, 1);
    auto spin = engine::newImage(icon.get(), kSpinner);
    spin->name = "spinner";
    if (c_.animations) c_.animations->circle(spin, {2000});
}

// Takes one download off the shared bar. Take two downloads and a maximum of 200: when the first
// finishes, finishedSum becomes 100; if the second then fails, the maximum drops to 100 and, with
// none left running, the bar is hidden and reset.
void GUIActiveButton::endDownload(ActiveStrip& strip, int64_t s, bool finished) {
    // Only the first call for a download counts. A failure while unpacking comes after "ended" has
    // already removed s, and must not take another 100 off the maximum.
    if (!strip.downloading.erase(s)) return;
    if (finished) {
        strip.finishedSum += 100;
    } else if (strip.bar) {
        strip.bar->addMaxProgress(-100);
    }
    if (strip.downloading.empty() && strip.bar) {
        strip.bar->isVisible = false;
        strip.bar->setMaxProgress(0);
        strip.bar->setCurProgress(0);
        strip.finishedSum = 0;
    }
}

// Moves event s through its phases. "ended" closes only the transfer and leaves s in loading, so
// taps are still refused until "complete" or a failure releases it. Once the strip is dead, events
// are dropped.
void GUIActiveButton::onZip(const StripWeak& weak, int64_t s, const std::string& name,
                            const std::weak_ptr<engine::Group>& weakIcon, const ActiveZipEvent& ev) {
    auto strip = weak.lock();
    if (!strip || strip->isDead()) return;
    // The icon may have been replaced by a refresh since the tap, in which case there is nothing
    // left to restore.
    auto restoreIcon = [&] {
        auto icon = weakIcon.lock();
        if (!icon || icon->isDead()) return;
        if (auto* lock = childNamed(*icon, "lock")) lock->isVisible = false;
        if (auto* spin = childNamed(*icon, "spinner")) spin->removeSelf();
        showImages(*icon, s, 2);
    };
    // Tested before the other phases, so an error flag on any of them counts as a failure.
    if (ev.phase == "failed" || ev.isError) {
        // A failed download or unpacking frees the event, so that the next tap retries.
        strip->loading.erase(s);
        endDownload(*strip, s, false);
        restoreIcon();
        return;
    }
    if (ev.phase == "complete") {
        strip->loading.erase(s);
        toast(name + " 加载完成！");
        restoreIcon();
        return;
    }
    if (ev.phase == "progress") {
        // An unknown or zero size would divide by zero, so such events leave the bar alone. With
        // one download finished and 50 of 200 bytes of the next here, the bar shows 25 + 100 =
        // 125.
        if (strip->bar && ev.bytesEstimated > 0)
            strip->bar->setCurProgress(static_cast<double>(ev.bytesTransferred) / static_cast<double>(ev.bytesEstimated) * 100 +
                                       strip->finishedSum);
        return;
    }
    if (ev.phase == "began") {
        toast(name + " 开始下载！");
        return;
    }
    if (ev.phase == "ended") {
        toast(name + " 下载完成！");
        endDownload(*strip, s, true);
    }
}

void GUIActiveButton::refresh(ActiveStrip& s) {
    if (!s.icons || s.icons->isDead()) return;
    common::cleanGroups(s.icons, 0);
    // shared_from_this needs the strip to be held by a shared_ptr, as createActiveButton does.
    std::weak_ptr<ActiveStrip> weak = std::static_pointer_cast<ActiveStrip>(s.shared_from_this());
    int placed = 0;
    // Walks the builders backwards: boss events, added last, take the first places and fixed icon
    // 1 comes last.
    for (auto it = s.builders.rbegin(); it != s.builders.rend(); ++it) {
        engine::GroupPtr icon = it->number > 0 ? fixedIcon(weak, it->number) : bossIcon(weak, it->row);
        if (!icon) continue;
        s.icons->insert(icon);
        // Fills rows of six from right to left, x running from 678 down to 78. Only icons actually
        // built advance placed, so closed events leave no gap; the eighth icon, placed 7, lands at
        // x 558, y 360.
        icon->x = kFirstX - (placed % kPerRow) * kStep;
        icon->y = kFirstY + (placed / kPerRow) * kStep;
        ++placed;
    }
}

ActiveStripPtr GUIActiveButton::createActiveButton(engine::Group* view) {
    auto strip = std::make_shared<ActiveStrip>();
    strip->name = "activeStrip";
    engine::insertInto(view ? view : c_.engine.stage.get(), strip);
    strip->icons = ui::newGroup(strip.get());
    strip->icons->name = "gIcons";
    strip->bar = UserModel::createDownloadProgress();
    strip->insert(strip->bar);
    strip->bar->name = "downloadBar";
    strip->bar->isVisible = false;
    // Starts at zero because tapBoss adds 100 for each download.
    strip->bar->setMaxProgress(0);
    strip->bar->x = 375;
    strip->bar->y = 1330;
    // The order of this list fixes the order on screen. Boss rows are read just here, so refresh
    // can drop or restore a listed event but does not pick up a row added later.
    for (int n = 1; n <= 8; ++n) strip->builders.push_back({n, nullptr});
    if (auto m = model<MultiActiveViewModel>(c_, "active.multiActiveView")) {
        for (const json& row : m->getAllOpenActive()) strip->builders.push_back({0, row});
    }
    std::weak_ptr<ActiveStrip> weak = strip;
    // The strip stores this function itself, so a strong pointer inside it would form a cycle and
    // the strip would never be freed.
    strip->refresh = [this, weak] {
        if (auto s = weak.lock(); s && !s->isDead()) refresh(*s);
    };
    strip->refresh();
    return strip;
}

}  // namespace client
