// The servant screen: opening, the roster with its red dots and the blink of new servants,
// and the frame of the detail view (upper panel, tab bar and tab red dots).
#include "client/scene/home/servants/servantView.hpp"

#include <algorithm>

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/servants/servantView_parts.hpp"
#include "client/tools/common.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using namespace servant_parts;

namespace {

constexpr const char* kPressFrame = "assets/image/image9/image64.png";
constexpr const char* kRed = "assets/image/other/red.png";

// Tab number, its group in gTabs and its label.
struct TabDef {
    int number;
    const char* group;
};
// The numbers are the ones selectTab() switches on; 1 is handled by its default case.
constexpr TabDef kTabs[] = {{1, "gBtnAttr"}, {2, "gBtnSkill"}, {3, "gBtnHalo"}};

}  // namespace

ServantView::ServantView(Context& c) : c_(c) {
    // The cast gives null if no model came back or it has another type; the screen then works with
    // one of its own.
    model_ = std::dynamic_pointer_cast<ServantViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<ServantViewModel>(c);
}

// Fills the model, builds the screen, then turns to the guide. Params that are missing or not an
// object become an empty object, so the lookup of enterData has an object to read.
void ServantView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    const nlohmann::json params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
    // Has to come before createView(), whose cards take their order and red dots from the model.
    model_->mappingEnter(loose::get(params, "enterData"));
    createView();
    GGuide* guide = c_.gGuide.get();
    // Guide 6 is triggered from the callback of guide 5's check. A tap on a card later checks
    // guide 6, and the finished detail view triggers guide 7, so the numbers must stay in step
    // across these three places.
    if (guide) guide->checkRun({5}, scope.wrap([guide](bool) { guide->checkTrigger({6}); }));
}

// roster_ is an owning pointer and outlives the removal of the scroll view, hence the isDead()
// test.
engine::ScrollView* ServantView::roster() const { return roster_ && !roster_->isDead() ? roster_.get() : nullptr; }

engine::Group* ServantView::detail() const {
    auto g = detail_.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

engine::Group* ServantView::bookDialog() const {
    auto g = bookDialog_.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

// Looks the servant up by id on each call. servantID_ keeps its value after the view is closed, so
// the detail() test is what makes this null then, and the refresh methods return early on that
// null.
ServantModel* ServantView::detailServant() const { return detail() ? c_.userModel->servant(servantID_) : nullptr; }

void ServantView::playButton() { play("button"); }

void ServantView::play(const char* sound) {
    if (c_.gMusic) c_.gMusic->playEffect(sound);
}

// ---------------------------------------------------------------- roster

void ServantView::createView() {
    layout_ = c_.ui->load(view.get(), kLayout);
    ui::Button* close = nullptr;
    engine::Text* count = nullptr;
    if (layout_) {
        ui::bindParts(*layout_, {{"btnClose", &close}, {"gTop.txtServantNum", &count}},
                      [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    }
    if (count) count->setText("门客数量：" + numText(static_cast<double>(c_.userModel->getUnLockServant().size())));
    if (close) {
        close->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            // An unset inHome counts as false and leads to the map.
            c_.gFunc->gotoScene(c_.userModel->sceneData.inHome.value_or(false) ? "home.homeView" : "map.mapView");
        };
    }
    engine::ScrollViewOptions so;
    so.parent = view.get();
    so.left = 0;
    so.top = kScrollTop;
    so.width = kScrollWidth;
    so.height = kScrollHeight;
    so.bottomPadding = kScrollBottom;
    so.horizontalScrollDisabled = true;
    // Scrolling is locked if guide 5 is current. This is read once, while the roster is being
    // created.
    so.verticalScrollDisabled = c_.gGuide && c_.gGuide->guideID == 5;
    so.hideBackground = true;
    roster_ = engine::newScrollView(so);
    roster_->name = "svServants";
    buildCards(true);
}

// Throws all cards away and builds them again in the model's order. It runs on opening and again
// whenever a detail view opened from a card closes, so changes made there show in the order and
// the red dots. Only the first build scrolls and empties the list of new servants.
void ServantView::buildCards(bool first) {
    if (!roster()) return;
    engine::Group& content = roster_->content();
    while (content.numChildren() > 0) content.child(1)->removeSelf();
    // A reference into the user data: the clear() at the end empties the model's own list, not a
    // copy.
    std::vector<int64_t>& fresh = c_.userModel->data.needShowServantRed;
    const bool blink = !fresh.empty();
    const auto target = ui::scrollTargetOf(roster_);
    engine::ObjectPtr last;
    size_t i = 0;
    for (ServantModel* s : model_->getUnLockServantsBySort()) {
        auto g = engine::newGroup(nullptr);
        g->name = "gCard_" + std::to_string(s->servantID);
        roster_->insert(g);
        g->x = kCardX[i % 3];
        // Three cards make a row, and i / 3 is an integer division. For i = 7 the column is 7 % 3
        // = 1 and the row 2, so y is kFirstRowY + 2 * kRowGap.
        g->y = kFirstRowY + kRowGap * static_cast<double>(i / 3);
        ++i;
        auto card = s->newCardImg();
        card->name = "card";
        g->insert(card);
        auto press = engine::newImage(g.get(), kPressFrame);
        press->name = "imgPress";
        pressLook(*g, press);
        auto red = engine::newImage(g.get(), kRed);
        red->name = "imgRed";
        red->x = 95;
        red->y = -110;
        red->isVisible = model_->isCanShowRed(s->servantID);
        if (blink && std::find(fresh.begin(), fresh.end(), s->servantID) != fresh.end()) {
            auto frame = engine::newImage(g.get(), kPressFrame);
            frame->name = "imgNew";
            blinkFrame(c_.engine, frame, kBlinkShowMs, kBlinkFadeMs);
        }
        // The tap keeps the id and not the pointer, and looks the servant up again when it comes;
        // an id that gives no servant then opens nothing.
        const int64_t id = s->servantID;
        GFunc::setView(*g, target);
        c_.gFunc->setTap(g, [this, id] {
            GGuide* guide = c_.gGuide.get();
            // Handed to the guide's check of guide 6, which calls it back; without a guide it is
            // called directly. The flag it receives is not used.
            auto open = scope.wrap([this, id](bool) {
                ServantModel* sv = c_.userModel->servant(id);
                if (!sv) return;
                playButton();
                createServantDetail(*sv, [this] { buildCards(false); });
            });
            if (guide) guide->checkRun({6}, open);
            else open(false);
        }, 1.0, 1.0);
        last = g;
    }
    // A later build, or one without new servants, ends here and leaves the scroll position alone.
    if (!first || !blink) return;
    GFunc::ScrollToItemOptions o;
    o.view = roster_;
    o.item = last;
    o.time = kScrollMs;
    c_.gFunc->scrollToItem(o);
    // Emptied after the blinking frames are made, so rebuilding the cards later does not make the
    // same servants blink again.
    fresh.clear();
}

// ---------------------------------------------------------------- detail view

engine::Group* ServantView::part(const char* path) const {
    // Finds a group by its path inside the open detail layout. The result is null if the layout is
    // gone, the path leads nowhere or the object is not a group, so callers test it.
    auto layout = detailLayout_.lock();
    if (!layout || layout->isDead()) return nullptr;
    return dynamic_cast<engine::Group*>(ui::findPart(*layout, path));
}

ProgressProxy* ServantView::bar() const {
    auto layout = detailLayout_.lock();
    if (!layout || layout->isDead()) return nullptr;
    engine::DisplayObject* img = ui::findPart(*layout, "gCenter.imgProgress");
    if (!img) return nullptr;
    // An image already wrapped carries its proxy in a field, so repeated refreshes work with the
    // same proxy and wrap the image only the first time.
    auto* proxy = img->field<ProgressProxyPtr>(ProgressProxy::kField);
    if (proxy && *proxy) return proxy->get();
    auto made = c_.gUI->pakProgress(img->shared_from_this());
    return made.get();
}

// Opens the detail view of one servant; onClose runs when it is closed. The id is stored before
// anything is drawn, because the tabs and refresh methods fetch the servant through
// detailServant().
void ServantView::createServantDetail(ServantModel& s, std::function<void()> onClose) {
    // An open view is closed first, which also runs its own callback. This must precede the
    // assignments below, or the old view's closing would use up the new callback and voice.
    if (detail()) closeDetail();
    servantID_ = s.servantID;
    onDetailClose_ = std::move(onClose);
    firstDetailBuild_ = true;
    // The channel is kept so that closeDetail() can stop a voice that is still playing.
    voice_ = model_->getVoice(s.servantID);
    auto layout = openLayer(view.get(), "gServantDetail", ui::MaskLayer::kDefaultAlpha, kDetailLayout, detail_);
    if (!layout) return;
    detailLayout_ = layout;
    ui::Button* close = nullptr;
    ui::Button* btnGet = nullptr;
    ui::Button* btnTba = nullptr;
    ui::Button* btnPart = nullptr;
    ui::bindParts(*layout,
                  {{"btnClose", &close}, {"gCenter.btnGet", &btnGet}, {"gCenter.btnTba", &btnTba},
                   {"gCenter.btnPart", &btnPart}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kDetailLayout);
    if (close) {
        close->_onRelease = [this](engine::TouchEvent&) { closeDetail(); };
    }
    if (btnGet) {
        btnGet->_onRelease = [this](engine::TouchEvent&) { levelUp(); };
    }
    if (btnTba) {
        btnTba->_onRelease = [this](engine::TouchEvent&) {
            ServantModel* sv = detailServant();
            // A promotion needs a row for the next honor. refreshServantTopDetail() hides the
            // button by the same test, and this one guards the tap itself.
            if (!sv || !sv->getHonorConfig(sv->honorID + 1).is_object()) return;
            playButton();
            createPromote();
        };
    }
    if (btnPart) {
        btnPart->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            createBreakdown();
        };
    }
    // The tabs are wrapped before the refresh, because selectTab() marks the chosen one through
    // the Tab object that the wrapping leaves on each group.
    buildTabs();
    refreshServantDetail();
    if (c_.gGuide) c_.gGuide->checkTrigger({7});
}

// Makes a named group with a mask and loads a layout above it. The caller's slot is set before the
// load, so the layer can be found and removed even if the load gives null.
ui::LayoutPtr ServantView::openLayer(engine::Group* parent, const char* name, double alpha, const char* path,
                                     std::weak_ptr<engine::Group>& slot) {
    auto g = ui::newGroup(parent);
    g->name = name;
    slot = g;
    ui::newMaskLayer(g.get(), alpha)->name = "mask";
    return c_.ui->load(g.get(), path);
}

void ServantView::closeDetail() {
    if (c_.gMusic) c_.gMusic->stopChannel(voice_);
    voice_.reset();
    playButton();
    // The callback is moved out and the member cleared before it runs, so it is called once at
    // most and may itself open another detail view with a new callback.
    auto done = std::move(onDetailClose_);
    onDetailClose_ = nullptr;
    // Removed before the callback, so detail() is already null while the roster is rebuilt.
    if (auto g = detail_.lock()) g->removeSelf();
    if (done) done();
}

void ServantView::refreshServantDetail() {
    if (!detailServant()) return;
    buildUpperPanel();
    // The first tab is chosen silently, since no tab was tapped.
    selectTab(1, false);
    refreshMoney();
}

void ServantView::refreshMoney() {
    auto layout = detailLayout_.lock();
    if (!layout || layout->isDead()) return;
    if (auto* t = dynamic_cast<engine::Text*>(ui::findPart(*layout, "money.txtValue")))
        t->setText(numlib::Y(c_.userModel->data.money));
}

void ServantView::buildUpperPanel() {
    ServantModel* s = detailServant();
    if (!s) return;
    if (engine::Group* bg = part("gCenter.imgServantBg")) {
        clearGroup(bg);
        const std::string path = backdropOf(s->servantType);
        // The group was cleared above, so a servant type without an image shows no backdrop
        // instead of the previous one.
        if (imageExists(path)) engine::newImage(bg, path)->name = "imgBackdrop";
    }
    if (engine::Group* role = part("gCenter.gRole")) {
        clearGroup(role);
        auto body = s->createFullBody();
        body->name = "gFullBody";
        role->insert(body);
    }
    refreshServantTopDetail();
}

// Redraws the texts, honor badge, bar and main button without rebuilding the figure. Below the
// level cap the button raises the level; otherwise it offers a promotion, or disappears when no
// higher honor exists.
void ServantView::refreshServantTopDetail() {
    ServantModel* s = detailServant();
    auto layout = detailLayout_.lock();
    if (!s || !layout || layout->isDead()) return;
    clearGroup(part("gCenter.gServantRole"));
    engine::Group* honor = part("gCenter.gHonor");
    clearGroup(honor);
    auto text = [&layout](const char* name) { return dynamic_cast<engine::Text*>(ui::findPart(*layout, name)); };
    auto set = [&text](const char* name, const std::string& value) {
        if (auto* t = text(name)) t->setText(value);
    };
    set("gCenter.txtLv", "等级：" + numText(static_cast<double>(s->lv)));
    set("gCenter.txtAttr", "属性：" + numText(s->getTotalAttr()));
    set("gCenter.txtSpec", "特长：" + s->getSpecialtyName());
    set("gCenter.txtForce", "武力：" + numText(s->getAttr(1).total));
    set("gCenter.txtBrains", "智力：" + numText(s->getAttr(2).total));
    set("gCenter.txtPolitical", "政治：" + numText(s->getAttr(3).total));
    set("gCenter.txtCharm", "魅力：" + numText(s->getAttr(4).total));
    set("gCenter.txtName", s->getName());
    // Honor 1 has no badge; from 2 on one is drawn if its image exists.
    if (honor && s->honorID > 1) {
        const std::string badge = honorBadge(s->honorID);
        if (imageExists(badge)) engine::newImage(honor, badge)->name = "imgHonor";
    }

    const auto cap = s->getMaxLv();
    // Without a known cap this is false, so the servant gets the promotion branch below.
    const bool below = cap && s->lv < *cap;
    const nlohmann::json& next = s->getNextLvConfig();
    const auto nextExp = loose::toNumber(loose::get(next, "exp"));
    // Exp 30 of a needed 120 sets the bar to 25.
    if (cap && s->lv != *cap) {
        // A level past the table's end has no cost to divide by: the bar stands full.
        if (ProgressProxy* b = bar()) b->setValue(nextExp && *nextExp > 0 ? s->exp / *nextExp * 100 : 100);
    }
    auto* btnGet = ui::findPart(*layout, "gCenter.btnGet");
    auto* btnTba = ui::findPart(*layout, "gCenter.btnTba");
    auto* redTba = ui::findPart(*layout, "gCenter.imgRedTba");
    engine::Text* tip = text("gCenter.txtBtnTip");
    // The text shows what is still missing, not the whole cost: exp 30 of 120 gives 90. Without a
    // cost for the next level it shows MAX.
    if (below) {
        set("gCenter.txtProgress", nextExp ? "升级所需：" + numText(*nextExp - s->exp) + "银两" : "升级所需：MAX");
        if (btnGet) btnGet->isVisible = true;
        if (btnTba) btnTba->isVisible = false;
        if (redTba) redTba->isVisible = false;
        if (tip) {
            tip->setText("升级");
            c_.gColor->setColor(tip, "coffee3");
        }
        // What follows is for a servant who cannot level up further and would undo the button
        // states just set.
        return;
    }
    set("gCenter.txtProgress", "升级所需：MAX");
    if (btnGet) btnGet->isVisible = false;
    if (btnTba) btnTba->isVisible = true;
    if (redTba) redTba->isVisible = model_->isCanUpHonnor(s->servantID);
    if (tip) {
        tip->setText("提拔");
        c_.gColor->setColor(tip, "lightWhite");
    }
    // With the highest honor reached, this overrides the promotion state set just above: button
    // and red dot are hidden and the tip turns into a red notice.
    if (!s->getHonorConfig(s->honorID + 1).is_object()) {
        if (btnTba) btnTba->isVisible = false;
        if (redTba) redTba->isVisible = false;
        if (tip) {
            tip->setText("等级已达上限");
            c_.gColor->setColor(tip, "red");
        }
    }
}

// ---------------------------------------------------------------- tabs

void ServantView::buildTabs() {
    ServantModel* s = detailServant();
    for (const TabDef& t : kTabs) {
        auto* g = dynamic_cast<ui::Group*>(part((std::string("gBottom.gTabs.") + t.group).c_str()));
        if (!g) continue;
        // The third tab shows only for a servant who has the honor bonus that getIsHadHonorAdd()
        // reports.
        if (t.number == 3) g->isVisible = s && s->getIsHadHonorAdd();
        TabOptions o;
        o.defaultColor = o.defaultStrokeColor = "coffee3";
        o.overColor = o.overStrokeColor = "coffee5";
        const int number = t.number;
        o.listener = [this, number] { selectTab(number, true); };
        c_.gUI->pakTab(*g, std::move(o));
    }
}

// Marks one tab as checked, shifts the red dots and draws the tab's content. Taps pass sound =
// true, the first display false.
void ServantView::selectTab(int number, bool sound) {
    if (sound) playButton();
    tab_ = number;
    for (const TabDef& t : kTabs) {
        auto* g = part((std::string("gBottom.gTabs.") + t.group).c_str());
        if (!g) continue;
        auto* tab = g->field<std::shared_ptr<Tab>>(Tab::kField);
        if (tab && *tab) (*tab)->setChecked(t.number == number);
        if (auto* red = dynamic_cast<ui::Group*>(g) ? dynamic_cast<ui::Group*>(g)->f("imgRed") : nullptr) {
            // The dot sits elsewhere on the selected tab, so both positions are set again at every
            // change of tab.
            red->x = t.number == number ? kRedSelectedX : kRedX;
            red->y = t.number == number ? kRedSelectedY : kRedY;
        }
    }
    // The redraw of the chosen tab is kept in refreshBottom, so the content can be drawn again by
    // calling it, without asking which tab is open. Any number other than 2 and 3 gets the servant
    // book.
    switch (number) {
        case 2: refreshBottom = [this] { refreshSkill(); }; break;
        case 3: refreshBottom = [this] { refreshHalo(); }; break;
        default: refreshBottom = [this] { refreshServantBook(); }; break;
    }
    refreshBottom();
}

// Asks the model whether the book or a skill can be raised and shows the dots accordingly; the
// third tab's dot is switched off here. Missing dots are skipped.
void ServantView::refreshTabRed() {
    ServantModel* s = detailServant();
    if (!s) return;
    auto red = [this](const char* group) {
        auto* g = dynamic_cast<ui::Group*>(part((std::string("gBottom.gTabs.") + group).c_str()));
        return g ? g->f("imgRed") : nullptr;
    };
    if (auto* r = red("gBtnAttr")) r->isVisible = model_->isCanUpBookByExp(s->servantID);
    if (auto* r = red("gBtnSkill")) r->isVisible = model_->isCanUpSkill(s->servantID);
    if (auto* r = red("gBtnHalo")) r->isVisible = false;
}

// Prepares the bottom area for a tab's content: dots brought up to date, old content removed,
// title and value written.
void ServantView::openTab(const char* title, const std::string& value) {
    refreshTabRed();
    clearGroup(part("gBottom.gScroll"));
    auto layout = detailLayout_.lock();
    if (!layout) return;
    if (auto* t = dynamic_cast<engine::Text*>(ui::findPart(*layout, "gBottom.txtTitle"))) t->setText(title);
    if (auto* t = dynamic_cast<engine::Text*>(ui::findPart(*layout, "gBottom.txtTitleValue"))) t->setText(value);
}

// Creates the scroll view that holds a tab's content, with a fixed height and the width given. It
// goes into the group that openTab() clears, so openTab() has to run first. Null means that group
// is not there.
std::shared_ptr<engine::ScrollView> ServantView::tabScroll(double width) {
    engine::Group* holder = part("gBottom.gScroll");
    if (!holder) return nullptr;
    engine::ScrollViewOptions so;
    so.parent = holder;
    so.left = 0;
    so.top = 0;
    so.width = width;
    so.height = kTabScrollHeight;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    auto sv = engine::newScrollView(so);
    sv->name = "svTab";
    tabScroll_ = sv;
    return sv;
}

}  // namespace client
