/*
 * Runs the server-area scene: choosing an area, entering it, and the dialogs around that. create
 * resets the session state, loads the shared layout, then refreshes the area line, shows the
 * notice and checks for a code update. The choice travels through runtimeData: the list and the
 * last-login row write the area's id there, and refreshRoute reads it back into chosen_, which
 * pressEnter uses. enter asks the model for the role and leads to the home scene or the
 * role-creation panel. Dialogs are groups of their own over the view, held weakly so that a late
 * callback finds them gone.
 */
#include "client/scene/default/serverArea/routeView.hpp"

#include <algorithm>

#include "client/data/runtimeData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/default/common/entryText.hpp"
#include "client/scene/default/login/loginView.hpp"
#include "client/scene/default/serverArea/roleCreateView.hpp"
#include "client/scene/default/serverArea/routeViewModel.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/engine.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// A value that can't be read as a number isn't zero here, so showNotice doesn't take it for a
// notice that was switched off.
bool exactlyZero(const json& v) {
    auto n = loose::toNumber(v);
    return n && *n == 0;
}

engine::ObjectPtr sharedOf(engine::DisplayObject* obj) { return obj ? obj->shared_from_this() : nullptr; }

// A button showing one picture, pressed or not.
ui::ButtonPtr imageButton(engine::Group* parent, const char* image, const char* name, double x, double y) {
    ui::ButtonOptions o;
    o.defaultImage = image;
    o.overImage = image;
    o.x = x;
    o.y = y;
    auto b = ui::newButton(o);
    if (!b) return nullptr;
    b->name = name;
    parent->insert(b);
    return b;
}

std::shared_ptr<ui::CusScrollView> verticalScroll(engine::Group* parent, double w, double h, const char* name) {
    ui::CusScrollViewOptions o;
    o.width = w;
    o.height = h;
    o.horizontalScrollDisabled = true;
    auto v = ui::newCusScrollView(o);
    v->name = name;
    parent->insert(v);
    return v;
}

}  // namespace

// The panel pops out, then its modal group goes (at once without the animations).
void RouteView::popOutAndRemove(const engine::ObjectPtr& panel, const std::weak_ptr<engine::Group>& group) {
    auto removeGroup = [group] {
        if (auto g = group.lock(); g && !g->isDead()) g->removeSelf();
    };
    // closeRouteView passes a null panel to skip the animation and have the group removed at once.
    if (!c_.animations || !panel || panel->isDead()) {
        removeGroup();
        return;
    }
    PopOutOptions o;
    o.onComplete = removeGroup;
    c_.animations->popOut(panel, o);
}

RouteView::RouteView(Context& c) : c_(c) {}

// Defined here, where RoleCreatePanel is a complete type, for the destruction of rolePanel_.
RouteView::~RouteView() = default;

bool RouteView::alive() const { return view && !view->isDead(); }

// Returns a copy, so a caller may keep pointers into it for as long as that copy lives; a missing
// list, or one that isn't an array, gives an empty array.
json RouteView::areas() const {
    const json& list = c_.runtimeData ? loose::get(c_.runtimeData->data.routeData, "url") : json::object();
    return list.is_array() ? list : json::array();
}

// Returns a reference, so the value used without runtime data is a static null that outlives the
// call.
const json& RouteView::other() const {
    static const json none;
    return c_.runtimeData ? loose::get(c_.runtimeData->data.routeData, "other") : none;
}

// An area's own state wins over the common one: own 3 with common 1 gives 3, no own state with
// common 1 gives 1, and neither gives 0.
int RouteView::stateOf(const json& area) const {
    const json& own = loose::get(area, "state");
    return static_cast<int>(loose::num(own.is_null() ? loose::get(other(), "state") : own, 0));
}

RouteView::StateLook RouteView::stateLook(int state) {
    switch (state) {
        case 1: return {"维护", "gray"};
        case 2: return {"新区", "green"};
        case 3: return {"火爆", "red"};
        case 4: return {"推荐", "green"};
        // An unknown state has an empty label and colour, which tint turns into white.
        default: return {};
    }
}

void RouteView::tint(engine::DisplayObject* obj, int state) const {
    if (!obj) return;
    const StateLook look = stateLook(state);
    if (look.colour.empty() || !c_.gColor) {
        // The reset matters for text that is reused, such as the area name, which may still carry
        // the colour of the area shown before.
        obj->setFillColor(1, 1, 1);
        return;
    }
    c_.gColor->setColor(obj, look.colour);
}

void RouteView::sound() const {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void RouteView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    Context& c = c_;
    if (c.gGuide) c.gGuide->clear();  // no tutorial overlay over the area choice
    // The model kept under the scene's name is used when it has the right type; otherwise a new
    // one is made, so model_ is set before any handler needs it.
    model_ = std::dynamic_pointer_cast<RouteViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<RouteViewModel>(c);
    rolePanel_.reset();
    chosen_ = nullptr;
    shownPage_ = 0;
    if (c.runtimeData) c.runtimeData->data.isInGame = false;
    if (c.userModel) {
        // The guid is copied by value before init resets the record and is put back afterwards, so
        // the account stays known while the rest starts anew.
        const std::string guid = c.userModel->data.guid;
        c.userModel->init();
        c.userModel->setGuid(guid);
    }
    if (c.gMusic) c.gMusic->playBGM("login");

    layout_ = c.ui ? c.ui->load(view.get(), LoginView::kLayout) : nullptr;
    if (layout_) {
        if (auto* sky = layout_->f<engine::Group>("gSky")) {
            auto img = engine::newImage(sky, kSky);
            img->name = "imgSky";
            img->anchorX = 0;
            img->anchorY = 0;
        }
        if (auto* version = layout_->f<engine::Text>("txtVersion"); version && c.runtimeData)
            version->setText(c.runtimeData->data.sVersion);
        wireRoute(*layout_);
    }
    // Runs even without a layout, since it also sets chosen_, which pressEnter needs.
    refreshRoute();
    showNotice();
    checkCodeUpdate();
}

void RouteView::wireRoute(ui::LayoutGroup& layout) {
    Context& c = c_;
    auto* route = layout.f<ui::Group>("gRoute");
    if (!route) return;
    if (auto* enter = route->f<ui::Button>("btnEnter")) enter->_onRelease = [this](engine::TouchEvent&) { pressEnter(); };
    if (auto* area = route->f("gChangeArea")) {
        c.gFunc->setTap(sharedOf(area), [this] {
            if (!alive()) return;
            sound();
            createRouteView();
        }, 0.95, 1.0);
    }
    if (auto* account = route->f("imgChangeAct")) {
        Sdk* sdk = c.sdk.get();
        const bool own = sdk && sdk->isOurSDK == 1;
        // With isOurSDK at 1 a tap opens the login again. Other channels show the button only if
        // they support logout; there the tap logs out, and the logout callback set by LoginView
        // starts the next login.
        account->isVisible = sdk && (own || sdk->isSupportLogout());
        c.gFunc->setTap(sharedOf(account), [sdk, own] {
            if (!sdk) return;
            if (own) {
                sdk->login(false);
            } else {
                sdk->logout();
            }
        });
        if (c.runtimeData && c.runtimeData->data.isTestAccount == 2) {
            auto sw = engine::newGroup(route);
            sw->name = "gTestRoute";
            sw->x = account->x;
            sw->y = account->y - 120;
            engine::newImage(sw.get(), kTestRouteBg)->name = "imgTestRouteBg";
            engine::newImage(sw.get(), kTestRouteLabel)->name = "imgTestRouteLabel";
            Context* cp = &c;
            c.gFunc->setTap(sw, [this, cp] {
                if (!alive()) return;
                sound();
                // routeChange flips between 1 and 0. With the route data dropped and noGetRoute
                // false, the login scene requests the data anew and then logs in by itself.
                cp->userModel->routeChange = cp->userModel->routeChange == 1 ? 0 : 1;
                if (cp->sdk) cp->sdk->_routeData = nullptr;
                engine::SceneOptions o;
                o.params = {{"isAutoLogin", true}, {"noGetRoute", false}};
                cp->gFunc->gotoScene(kLoginScene, o);
            });
        }
    }
    if (auto* contact = route->f("imgContant")) {
        const bool open = c.runtimeData && c.runtimeData->getIsOpenContantUS() == 1 &&
                          c.runtimeData->getChannelOpen() != 0;
        contact->isVisible = open;
        if (open) {
            c.gFunc->setTap(sharedOf(contact), [this] {
                if (!alive()) return;
                sound();
                createContentUs();
            });
        }
    }
}

void RouteView::refreshRoute() {
    // `found` points into this local copy, which therefore has to live until the end of the
    // method.
    const json list = areas();
    const json& current = c_.runtimeData ? c_.runtimeData->data.areaType : json();
    const json* found = nullptr;
    // Ids are compared as text, so a number and a string that read the same count as equal; a null
    // id matches nothing, not even an area without one.
    auto byId = [&list](const json& id) -> const json* {
        if (id.is_null()) return nullptr;
        const auto want = loose::text(id);
        for (const json& area : list)
            if (!loose::get(area, "areaType").is_null() && loose::str(area, "areaType") == want) return &area;
        return nullptr;
    };
    // The stored choice comes first, then defaultArea, then the last area of the list. With areas
    // 1 to 3, a stored 9 and a default of 2, area 2 is taken.
    found = byId(current);
    if (!found) found = byId(loose::get(other(), "defaultArea"));
    if (!found && !list.empty()) found = &list.back();
    // Set before the text is looked up, so the choice holds even if there is nothing to show it
    // in. It is null when the list is empty.
    chosen_ = found ? loose::get(*found, "areaType") : json();
    auto* route = layout_ ? layout_->f<ui::Group>("gRoute") : nullptr;
    auto* change = route ? route->f<ui::Group>("gChangeArea") : nullptr;
    auto* name = change ? change->f<engine::Text>("txtAreaName") : nullptr;
    if (!name) return;
    if (!found) {
        name->setText(RouteViewModel::kNoArea);
        tint(name, 1);  // gray, as the maintenance state
        return;
    }
    name->setText(loose::str(*found, "name"));
    tint(name, stateOf(*found));
}

void RouteView::pressEnter() {
    if (!alive()) return;
    Context& c = c_;
    if (c.sdk) c.sdk->submitOlExtraEvent(kEnterEvent);
    // The mask keeps a second press from sending another request until kEnterBlockMs has passed;
    // the early returns below leave its removal to the timer.
    auto blocker = ui::newMaskLayer(view.get());
    blocker->name = "enterBlocker";
    std::weak_ptr<engine::DisplayObject> weak = blocker;
    c.engine.timers.performWithDelay(blocker, kEnterBlockMs, [weak](engine::TimerEvent&) {
        if (auto b = weak.lock()) b->removeSelf();
    });
    if (chosen_.is_null()) {
        sound();
        if (c.gUI) c.gUI->toast(kPickArea);
        return;
    }
    // Stored before the state check, so an area under maintenance still becomes the current
    // choice.
    if (c.runtimeData) c.runtimeData->setAreaType(chosen_);
    sound();
    const json area = c.runtimeData ? c.runtimeData->getAreaConfig(chosen_) : json();
    if (loose::num(loose::get(area, "state"), 0) == 1) {
        // The area's own tips come first, then the common ones, then the built-in text.
        std::string tips = loose::str(area, "tips");
        if (tips.empty()) tips = loose::str(other(), "tips");
        if (tips.empty()) tips = kMaintenance;
        if (c.gUI) c.gUI->toast(tips);
        return;
    }
    enter();
}

// reqRole takes two callbacks: the first opens role creation, the second logs the role in and goes
// to the home scene after that reply. Each is wrapped by scope, so a reply that comes after the
// scene has ended runs nothing.
void RouteView::enter() {
    model_->reqRole(scope.wrap([this] { createRole(); }), scope.wrap([this] {
                        model_->reqRoleLogin(scope.wrap([this](const json&) { c_.gFunc->gotoScene(kHomeScene); }));
                    }));
}

void RouteView::createRouteView() {
    if (!alive()) return;
    // Removes a list that is still open, without animation, so that two don't lie on top of each
    // other.
    closeRouteView(false);
    Context& c = c_;
    auto g = engine::newGroup(view.get());
    g->name = "gRouteList";
    routeList_ = g;
    ui::newMaskLayer(g.get(), 0.6)->name = "routeListMask";
    auto panel = engine::newGroup(g.get());
    panel->name = "gRouteListPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    routePanel_ = panel;
    auto bg = engine::newRect(panel.get(), 0, 0, 680, 900);
    bg->name = "imgRouteListBg";
    bg->setFillColor(0.22, 0.16, 0.11);
    bg->strokeWidth = 4;
    bg->strokeColor = {0.75, 0.6, 0.35, 1};

    // The last area, and the page buttons beside the page shown.
    const RouteViewModel::LastLogin last = model_->getLastLogin();
    auto row = engine::newGroup(panel.get());
    row->name = "gLastArea";
    row->y = -370;
    auto rowBg = engine::newRect(row.get(), 0, 0, 600, 80);
    rowBg->setFillColor(0.35, 0.26, 0.18);
    entry::newLine(row.get(), "上次登录", 24, "txtLastTitle", -220, 0);
    auto lastName = entry::newLine(row.get(), last.name, 28, "txtLastName", 0, 0);
    // Without a last login the name is gray and a tap only asks for an area; with one, the tap
    // acts like picking a row.
    if (last.areaType.is_null()) {
        tint(lastName.get(), 1);
    } else {
        const json area = c.runtimeData ? c.runtimeData->getAreaConfig(last.areaType) : json();
        const int state = stateOf(area);
        tint(lastName.get(), state);
        auto label = entry::newLine(row.get(), stateLook(state).label, 24, "txtLastState", 200, 0);
        tint(label.get(), state);
    }
    const json lastId = last.areaType;
    c.gFunc->setTap(row, [this, lastId] {
        if (!alive()) return;
        sound();
        if (lastId.is_null()) {
            if (c_.gUI) c_.gUI->toast(kPickArea);
            return;
        }
        if (c_.runtimeData) c_.runtimeData->setAreaType(lastId);
        refreshRoute();
        closeRouteView(false);
    }, 1.0, 1.0);

    const auto pages = model_->getAreaListPages();
    const int count = static_cast<int>(areas().size());
    constexpr double kPagesWidth = 200;
    auto scroll = verticalScroll(panel.get(), kPagesWidth, 640, "svPages");
    scroll->x = -220;
    scroll->y = 60;
    // Pages run from the last down. With 25 areas and a kPageNum of 10, page 3 is labelled 21-25
    // at y = 40 and page 1 is labelled 1-10 at y = 220; std::min keeps the last label within the
    // count.
    for (int p = static_cast<int>(pages.size()); p >= 1; --p) {
        const int a = (p - 1) * RouteViewModel::kPageNum + 1, b = std::min(p * RouteViewModel::kPageNum, count);
        ui::ButtonOptions bo;
        bo.defaultImage = kPageButton;
        bo.overImage = kPageButtonOver;
        bo.text = std::to_string(a) + "-" + std::to_string(b) + "区";
        bo.size = 26;
        bo.x = kPagesWidth / 2;
        bo.y = 40 + (static_cast<int>(pages.size()) - p) * 90;
        auto btn = ui::newButton(bo);
        btn->name = "btnPage";
        btn->_onRelease = [this, p](engine::TouchEvent&) {
            if (!alive()) return;
            sound();
            showPage(p);
        };
        scroll->insert(btn);
    }
    auto rows = engine::newGroup(panel.get());
    rows->name = "gAreaList";
    rows->x = 110;
    rows->y = -260;
    pageList_ = rows;

    if (auto close = imageButton(panel.get(), kListClose, "btnRouteListClose", 310, -420))
        close->_onRelease = [this](engine::TouchEvent&) { closeRouteView(true); };

    // pageList_ has to be set by now, since showPage fills that group; with no pages it gets 0 and
    // the list stays empty.
    showPage(static_cast<int>(pages.size()));
    if (c.animations) c.animations->popIn(panel);
}

void RouteView::showPage(int page) {
    auto rows = pageList_.lock();
    if (!rows || rows->isDead()) return;
    while (rows->numChildren() > 0) rows->child(rows->numChildren())->removeSelf();
    const auto pages = model_->getAreaListPages();
    shownPage_ = page;
    if (page < 1 || page > static_cast<int>(pages.size())) return;
    const auto& list = pages[static_cast<size_t>(page - 1)];
    double y = 0;
    // Reverse order puts the page's last area on top: three rows land at y = 0, kRowHeight and 2 *
    // kRowHeight.
    for (auto it = list.rbegin(); it != list.rend(); ++it, y += kRowHeight) {
        const json area = *it;
        auto row = engine::newGroup(rows.get());
        row->name = "gAreaRow";
        row->y = y;
        auto bg = engine::newRect(row.get(), 0, 0, 380, kRowHeight - 6);
        bg->setFillColor(0.3, 0.22, 0.15);
        const int state = stateOf(area);
        auto name = entry::newLine(row.get(), loose::str(area, "name"), 24, "txtAreaRowName", -60, 0);
        tint(name.get(), state);
        auto label = entry::newLine(row.get(), stateLook(state).label, 24, "txtAreaRowState", 90, 0);
        tint(label.get(), state);
        if (loose::num(loose::get(area, "state"), 0) == 2) {
            auto badge = engine::newImage(row.get(), kNewBadge);
            badge->name = "imgNew";
            badge->x = 160;
        }
        // Copied into the handler, because the pages and the loop's area are gone by the time of
        // the tap.
        const json id = loose::get(area, "areaType");
        c_.gFunc->setTap(row, [this, id] {
            if (!alive()) return;
            sound();
            // The order matters: refreshRoute picks the area by the id stored here.
            if (c_.runtimeData) c_.runtimeData->setAreaType(id);
            refreshRoute();
            closeRouteView(false);
        }, 1.0, 1.0);
    }
}

// Forgets the weak handles first, so the list counts as closed at once and a new one can open
// while the old panel still pops out. With no list open it does nothing more.
void RouteView::closeRouteView(bool animated) {
    auto g = routeList_.lock();
    auto panel = routePanel_.lock();
    routeList_.reset();
    routePanel_.reset();
    pageList_.reset();
    shownPage_ = 0;
    if (!g || g->isDead()) return;
    popOutAndRemove(animated ? panel : nullptr, g);
}

void RouteView::createContentUs() {
    if (!alive()) return;
    Context& c = c_;
    auto g = engine::newGroup(view.get());
    g->name = "gContentUs";
    ui::newMaskLayer(g.get(), 0.6)->name = "contentUsMask";
    ui::LayoutPtr panel = c.ui ? c.ui->load(g.get(), kContactLayout) : nullptr;
    if (!panel) return;
    panel->name = "contentUs";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    constexpr double kContactWidth = 550;
    auto scroll = verticalScroll(panel.get(), kContactWidth, 240, "svContact");
    if (auto* at = panel->f("gList")) {
        scroll->x = at->x;
        scroll->y = at->y;
    }
    double y = 0;
    const std::vector<std::string> lines = c.runtimeData ? c.runtimeData->getContantUS() : std::vector<std::string>{};
    for (const std::string& line : lines) {
        engine::TextOptions o;
        o.text = line;
        o.width = 350;
        o.fontSize = 26;
        auto t = engine::newText(o);
        t->name = "txtContact";
        t->anchorX = 0.5;
        t->anchorY = 0;
        t->x = kContactWidth / 2;
        t->y = y;
        scroll->insert(t);
        // Wrapped lines differ in height, so each starts below the measured end of the one before,
        // plus 10: heights of 30 and 60 put the third line at y = 110.
        y += t->height() + 10;
    }
    std::weak_ptr<engine::Group> weak = g;
    if (auto* bottom = panel->f<ui::Button>("btnBottom")) {
        bottom->_onRelease = [this, weak](engine::TouchEvent&) {
            sound();
            if (auto v = weak.lock(); v && !v->isDead()) v->removeSelf();
        };
    }
    if (auto* close = panel->f("imgClose")) {
        std::weak_ptr<ui::LayoutGroup> weakPanel = panel;
        c.gFunc->setTap(sharedOf(close), [this, weak, weakPanel] {
            sound();
            popOutAndRemove(weakPanel.lock(), weak);
        });
    }
    if (c.animations) c.animations->popIn(panel);
}

void RouteView::showNotice() {
    Context& c = c_;
    if (!c.runtimeData || c.runtimeData->data.hadShowNotice) return;
    const json& status = loose::get(other(), "nStatus");
    // Only a status that reads as 0 turns the notice off; a missing one shows it. The flag is set
    // after this check, so a status of 0 is looked at again on the next opening.
    if (!status.is_null() && exactlyZero(status)) return;
    c.runtimeData->data.hadShowNotice = true;
    auto g = engine::newGroup(view.get());
    g->name = "gNotice";
    ui::newMaskLayer(g.get(), 0.6)->name = "noticeMask";
    auto panel = engine::newGroup(g.get());
    panel->name = "gNoticePanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    engine::newImage(panel.get(), kNoticeBg)->name = "imgNoticeBg";
    auto title = engine::newImage(panel.get(), kNoticeTitle);
    title->name = "imgNoticeTitle";
    title->y = -360;
    const std::string url = loose::str(other(), "nUrl");
    std::weak_ptr<engine::Group> weakPanel = panel;
    // Runs when the pop-in is over, or at once without animations; the weak panel covers a notice
    // that was closed and removed in the meantime.
    auto openWeb = [this, weakPanel, url] {
        auto p = weakPanel.lock();
        if (!p || p->isDead()) return;
        // No embedded browser here: the page's address, opened with the system's opener.
        auto web = engine::newGroup(p.get());
        web->name = "webNotice";
        web->y = 20;
        auto area = engine::newRect(web.get(), 0, 0, kWebWidth, kWebHeight);
        area->name = "webNoticeArea";
        area->setFillColor(0, 0, 0, 0.01);
        engine::TextOptions o;
        o.parent = web.get();
        o.text = url;
        o.width = kWebWidth - 40;
        o.fontSize = 24;
        engine::newText(o)->name = "txtNoticeUrl";
        Context* cp = &c_;
        c_.gFunc->setTap(web, [cp, url] {
            cp->engine.system.openURL(url);
        }, 1.0, 1.0);
    };
    std::weak_ptr<engine::Group> weak = g;
    auto close = imageButton(panel.get(), kNoticeClose, "btnNoticeClose", 300, -360);
    if (close) close->_onRelease = [this, weak, weakPanel](engine::TouchEvent&) {
        auto p = weakPanel.lock();
        if (!p || p->isDead()) return;
        // Takes the address group away before the panel pops out. It counts down because a removal
        // shifts the children after it, and child numbers start at 1.
        for (int i = p->numChildren(); i >= 1; --i)
            if (p->child(i)->name == "webNotice") p->child(i)->removeSelf();
        popOutAndRemove(p, weak);
    };
    // Above any dialog opened later, until the group goes.
    c.engine.loop.addFrameListener(g, [weak](int64_t) {
        if (auto v = weak.lock()) v->toFront();
    });
    if (c.animations) {
        PopInOptions o;
        o.onComplete = openWeb;
        c.animations->popIn(panel, o);
    } else {
        openWeb();
    }
}

void RouteView::checkCodeUpdate() {
    Context& c = c_;
    if (!c.runtimeData || c.runtimeData->data.hadCheckHotUpdate) return;
    const json& url = loose::get(other(), "hotUpdateUrl");
    if (c.hotMod) {
        // The address is handed over even when it is missing, but the version check runs only with
        // one.
        c.hotMod->updateServerUrl = loose::text(url);
        if (!url.is_null()) c.hotMod->checkCodeVersion(loose::get(other(), "hotVersion"));
    }
    // Set even without a hotMod or an address, so later openings of the scene skip this step.
    c.runtimeData->data.hadCheckHotUpdate = true;
}

void RouteView::createRole() {
    if (!alive()) return;
    // The panel shares the scene's model. A panel that is already open is destroyed by the
    // assignment, and its destructor removes its group.
    rolePanel_ = std::make_unique<RoleCreatePanel>(c_, model_);
    rolePanel_->open(view.get());
}

void RouteView::destroy(engine::SceneEvent& e) {
    // The panel goes first, so its callbacks end and its group is removed ahead of the scene's own
    // teardown.
    rolePanel_.reset();
    ui::Scene::destroy(e);
}

}  // namespace client
