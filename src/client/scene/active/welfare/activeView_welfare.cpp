/*
 * Builds the welfare hall: a fixed frame, a scrolling strip of tabs and a content group that holds
 * one page at a time. create feeds the enter reply to the model and takes the tab list once; the
 * screen then works from that copy. selectTab empties the content, rebuilds the strip and hands
 * over to the page builder for the tab's type. Pages get a refresh callback that redraws only the
 * strip, which is how a red dot goes out after a claim.
 */
#include "client/scene/active/welfare/activeView_welfare.hpp"

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"
#include "engine/transition.hpp"

namespace client {

using json = nlohmann::json;

namespace {
constexpr double kW = engine::Engine::kDesignWidth;
}  // namespace

WelfareView::WelfareView(Context& c) : c_(c) {
    // The cast gives null when the registered model is missing or of another type; create then
    // stops after the base scene is set up.
    model_ = std::dynamic_pointer_cast<ActiveViewModel>(c.gFunc->getModel(kName));
}

void WelfareView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void WelfareView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    if (!model_) return;
    const json params = e.params && e.params->is_object() ? *e.params : json::object();
    // The reply must be mapped before the next two calls, since both the tab list and the opening
    // position are worked out from it.
    model_->mappingEnter(loose::get(params, "enterData"));
    tabs_ = model_->getButtonPath();
    createMainView(model_->getActiveOrder(loose::get(params, "activeType")));
}

void WelfareView::frame() {
    auto top = engine::newImage(view.get(), "assets/image/bg/bg74.png");
    top->name = "imgTop";
    top->anchorY = 0;
    top->x = kW / 2;
    auto bottom = engine::newImage(view.get(), "assets/image/bg/bg75.png");
    bottom->name = "imgBottom";
    bottom->anchorY = 1;
    bottom->x = kW / 2;
    bottom->y = engine::Engine::kDesignHeight;
    ui::ButtonOptions bo;
    bo.defaultImage = "assets/image/button/btn18.png";
    bo.overImage = "assets/image/button/btn18_over.png";
    bo.parent = view.get();
    bo.x = 690;
    bo.y = 60;
    auto close = ui::newButton(bo);
    close->name = "btnClose";
    close_ = close;
    close->_onRelease = [this](engine::TouchEvent&) {
        playButton();
        c_.gUI->bars.homeORmap();
    };
}

void WelfareView::createMainView(size_t position) {
    // The frame's pictures lie under the content, its close button above it.
    frame();
    auto content = engine::newGroup(view.get());
    content->name = "gContent";
    content_ = content;
    auto title = engine::newGroup(content.get());
    title->name = "gTitle";
    content->fields["gTitle"] = std::weak_ptr<engine::Group>(title);
    title_ = title;
    if (auto close = close_.lock()) close->toFront();
    engine::ScrollViewOptions so;
    so.parent = view.get();
    so.x = kW / 2;
    so.y = kStripY;
    so.width = kStripW;
    so.height = kStripH;
    so.verticalScrollDisabled = true;
    so.hideBackground = true;
    // One gap per tab, matching the half-gap margin buildTabButtons leaves at each end: the first
    // tab is centred at kTabGap / 2.
    so.scrollWidth = kTabGap * static_cast<double>(tabs_.size());
    auto strip = engine::newScrollView(so);
    strip->name = "svTabs";
    strip_ = strip;
    fadeEnds(*strip);
    for (int side = 0; side < 2; ++side) {
        auto arrow = engine::newImage(view.get(), "assets/image/other/direction1.png");
        arrow->name = side == 0 ? "imgLeft" : "imgRight";
        // Each arrow stands 30 beyond its end of the strip; the left one is the same picture
        // turned round.
        arrow->x = kW / 2 + (side == 0 ? -1 : 1) * (kStripW / 2 + 30);
        arrow->y = kStripY;
        if (side == 0) arrow->rotation = 180;
        if (c_.animations) c_.animations->breathingScale(arrow, {1, 0.8, 800});
    }
    buildTabButtons();
    // With no tabs the frame and the empty strip stay, and no page is built.
    if (tabs_.empty()) return;
    if (position < 1 || position > tabs_.size()) position = 1;
    selectTab(position, false);
    engine::ScrollToPositionOptions to;
    // Moving the strip left is a negative offset: position 3 scrolls by two gaps, which brings the
    // third tab to the left edge if the strip can scroll that far.
    to.x = -kTabGap * static_cast<double>(position - 1);
    to.time = kOpenScrollMs;
    strip->scrollToPosition(to);
}

// Throws away the old buttons and makes new ones from tabs_, selected_ and the model's claim
// states. The order and number of tabs do not change here, because tabs_ is not read again.
void WelfareView::buildTabButtons() {
    auto strip = strip_.lock();
    if (!strip) return;
    for (auto& g : tabGroups_)
        if (auto old = g.lock()) old->removeSelf();
    tabGroups_.clear();
    auto target = ui::scrollTargetOf(strip);
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const auto& tab = tabs_[i];
        auto g = engine::newGroup(nullptr);
        g->name = "gTab" + std::to_string(i + 1);
        append(*strip, g);
        g->x = kTabGap / 2 + kTabGap * static_cast<double>(i);
        g->y = kStripH / 2;
        ui::ButtonOptions bo;
        bo.defaultImage = "assets/image/button/btn19.png";
        bo.overImage = "assets/image/button/btn19_over.png";
        bo.parent = g.get();
        auto btn = ui::newButton(bo);
        btn->name = "btn";
        const bool on = i + 1 == selected_;
        btn->setStatus(on ? "over" : "default");
        // The selected tab is disabled, so tapping it again does not rebuild its page.
        btn->setEnabled(!on);
        GFunc::setView(*btn, target);
        btn->_onRelease = [this, i](engine::TouchEvent&) { selectTab(i + 1, true); };
        auto title = engine::newImage(g.get(), tab.title);
        title->name = "imgTitle";
        if (!tab.red.empty()) {
            auto red = engine::newImage(g.get(), tab.red);
            red->name = "imgRed";
            red->x = btn->width() / 2 - 12;
            red->y = -btn->height() / 2 + 12;
            // The dot is decided only when the button is built, so a claim shows up after the next
            // refresh and not by itself.
            red->isVisible = model_->getIsCanGetAward(tab.type, tab.tier);
        }
        tabGroups_.push_back(g);
    }
}

void WelfareView::refresh() { buildTabButtons(); }

// A position out of range is ignored here, whereas createMainView falls back to the first tab.
// tapped is false for the opening selection, which keeps it silent.
void WelfareView::selectTab(size_t position, bool tapped) {
    if (position < 1 || position > tabs_.size()) return;
    if (tapped) playButton();
    // Set before refresh, because buildTabButtons uses it to choose the highlighted button.
    selected_ = position;
    auto content = content_.lock();
    if (!content) return;
    auto title = title_.lock();
    // The loop runs over a copy, since removeSelf changes the list of children. The title group
    // itself is kept for the next page and only emptied below.
    for (const auto& child : std::vector<engine::ObjectPtr>(content->children()))
        if (child != title) child->removeSelf();
    if (title)
        for (const auto& child : std::vector<engine::ObjectPtr>(title->children())) child->removeSelf();
    refresh();
    const auto& tab = tabs_[position - 1];
    // The page receives its position and a way to redraw the strip without rebuilding itself, so
    // its own content survives a claim.
    TabOptions o{position, scope.wrap([this] { refresh(); })};
    switch (tab.type) {
        case 1: createSign(*content, o, tab.tier); break;
        case 2: createFirstCharge(*content, o, tab.tier); break;
        case 3:
        case 13: createMonthCard(*content, o, tab.tier); break;
        case 4:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12: VIPWelfare(*content, o, tab.tier); break;
        case 5: groupWelfare(*content, o, tab.tier); break;
        case 6: createMiracle(*content, o, tab.tier); break;
        case 14: createUnlock(*content, o, tab.tier); break;
        default: break;
    }
}

// Asks the model for a fresh list instead of using tabs_, so the answer follows the switches as
// they are now. A bad index counts as 1, and 0, which is no tab type, means there are no tabs.
int64_t WelfareView::typeAt(size_t index) const {
    const auto tabs = model_->getButtonPath();
    if (index < 1 || index > tabs.size()) index = 1;
    return tabs.empty() ? 0 : tabs[index - 1].type;
}

// The picture goes into the shared title group, not the page's content; selectTab clears it before
// the next page sets its own.
void WelfareView::setTitle(engine::Group&, const std::string& path) {
    auto title = title_.lock();
    if (!title) return;
    auto img = engine::newImage(title.get(), path);
    img->name = "imgTitle";
    img->x = kW / 2;
    img->y = 60;
}

void WelfareView::background(engine::Group& content, const std::string& path) {
    auto bg = engine::newImage(&content, path);
    bg->name = "imgBg";
    bg->x = kW / 2;
    bg->y = engine::Engine::kDesignHeight / 2 - 60;
    // Sent to the back so that the order in which a page adds its parts does not matter.
    bg->toBack();
}

// Covers the whole screen with an almost invisible rectangle whose listener returns true, which
// keeps touches from what lies below. It belongs to the view and not to the content, so changing
// tabs does not remove it; the caller must, using the returned handle.
std::shared_ptr<engine::DisplayObject> WelfareView::blocker() {
    auto b = engine::newRect(view.get(), kW / 2, engine::Engine::kDesignHeight / 2, kW, engine::Engine::kDesignHeight);
    b->name = "maskClaim";
    b->alpha = 0.01;
    b->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    return b;
}

std::vector<std::shared_ptr<engine::DisplayObject>> WelfareView::awardRow(engine::Group& parent, const json& list,
                                                                          double y, double gap, bool glow) {
    std::vector<std::shared_ptr<engine::DisplayObject>> glows;
    const auto& items = loose::list(list);
    const double n = static_cast<double>(items.size());
    const double step = 108 + gap;
    for (size_t i = 0; i < items.size(); ++i) {
        auto icon = c_.gUI->icons.createIconWithNum(items[i]);
        if (!icon) continue;
        icon->name = "icon";
        parent.insert(icon);
        // Centres the row on the screen. With three items and a gap of 12 the step is 120 and the
        // offsets are -120, 0 and 120; with two they are -60 and 60. An item that yields no icon
        // still counts, so its place stays empty.
        icon->x = kW / 2 + (static_cast<double>(i) - (n - 1) / 2) * step;
        icon->y = y;
        if (glow)
            if (auto e = guiparts::loopEffect(c_.gUI->effects.get(), icon.get(), "box_light", 600)) {
                e->name = "glow";
                glows.push_back(e);
            }
    }
    return glows;
}

void WelfareView::toRecharge(engine::Group& parent, double x, double y) {
    ui::ButtonOptions bo;
    bo.defaultImage = "assets/image/button/btn20.png";
    bo.overImage = "assets/image/button/btn20_over.png";
    bo.parent = &parent;
    bo.x = x;
    bo.y = y;
    auto btn = ui::newButton(bo);
    btn->name = "btnRecharge";
    auto label = engine::newImage(&parent, "assets/image/title/title35.png");
    label->x = x;
    label->y = y;
    btn->_onRelease = [this](engine::TouchEvent&) {
        playButton();
        c_.gFunc->gotoScene("home.rechargeView");
    };
}

// Each day from 4 to 6 adds 130 to the offset: 80, 210, 340. It stops there, and days up to 3 need
// no scrolling.
double WelfareView::signScroll(int64_t curDay) {
    if (curDay > 5) return 340;
    if (curDay == 5) return 210;
    if (curDay == 4) return 80;
    return 0;
}

void WelfareView::fadeEnds(engine::ScrollView& v) {
    const engine::ImageInfo m = c_.engine.images.info(kFadeMask, engine::BaseDir::Resource);
    // Without a usable picture the view simply stays unmasked; the size test also prevents a
    // division by zero below.
    if (!m.found || m.width <= 0 || m.height <= 0) return;
    v.mask.path = kFadeMask;
    // Stretches the mask to the view: a mask 100 wide on a view 600 wide gets a scale of 6.
    v.mask.xScale = v.viewWidth() / m.width;
    v.mask.yScale = v.viewHeight() / m.height;
}

void WelfareView::append(engine::ScrollView& v, const engine::ObjectPtr& o) {
    // Child positions count from 1, so one past the present count is the end.
    v.insert(v.content().numChildren() + 1, o);
}

bool WelfareView::isOpenableLink(const std::string& url) {
    // Searching from position 0 only matches at the very start, so a scheme later in the text does
    // not count. The test is case-sensitive and an empty text fails it.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace client
