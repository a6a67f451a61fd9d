// The item bag: the screen, its tabs, the items grid, the detail panel and the use step.
#include "client/scene/home/bag/propsView.hpp"

#include <algorithm>
#include <cmath>

#include "client/data/clientData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "client/util/tablelib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// The order gives the tab numbers: index 0 is tab 1, and so on. tabs_ uses the same index, hence
// the t + 1 and first - 1 below.
constexpr const char* kTabs[3] = {"gProps", "gMaterial", "gCloth"};

// Children are counted from 1, so this removes the first one until none is left. A null group is
// ignored, which lets callers pass the result of a failed cast.
void clear(engine::Group* g) {
    if (!g) return;
    while (g->numChildren() > 0) g->child(1)->removeSelf();
}

// Whether a client table (a list of ids, or a map keyed by id) names the prop.
bool listed(const json& table, int64_t id) {
    if (table.is_array()) {
        for (const json& v : table)
            if (loose::integer(v) == id) return true;
        return false;
    }
    // A table that is neither a list nor a map, such as null, names no item.
    return table.is_object() && table.contains(std::to_string(id));
}

}  // namespace

// Prefers the model gFunc already holds for this screen and makes a new one only when there is
// none of the right type.
PropsView::PropsView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<PropsViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<PropsViewModel>(c);
}

void PropsView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    const json params = e.params && e.params->is_object() ? *e.params : json::object();
    // Mapped before createMain(), because building the first tab already reads the model.
    model_->mappingEnter(loose::get(params, "enterData"));
    createMain();
}

CommonButtonOptions PropsView::brownButton(const std::string& text, const std::string& path, engine::Group* parent) {
    CommonButtonOptions bo;
    bo.text = text;
    bo.colorHex = "4b2510";
    bo.path = path;
    // Cuts the last four characters, so the path must end in a three-letter extension:
    // "btn115.png" becomes "btn115_over.png".
    bo.pathOver = path.substr(0, path.size() - 4) + "_over.png";
    bo.parent = parent;
    return bo;
}

// Shared settings for a list that is centred across the screen and scrolls only up and down; the
// caller sets whatever else it needs.
engine::ScrollViewOptions PropsView::listOptions(engine::Group* parent, double top, double height) {
    engine::ScrollViewOptions o;
    o.parent = parent;
    o.left = (engine::Engine::kDesignWidth - kGridWidth) / 2;
    o.top = top;
    o.width = kGridWidth;
    o.height = height;
    o.hideBackground = true;
    o.horizontalScrollDisabled = true;
    return o;
}

void PropsView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

// Walks the layout one name at a time: "gDetailContent.btnUse.btn" finds gDetailContent, looks in
// it for btnUse, and in that for btn. It gives null when a name is missing or when an object on
// the way has no named parts, so results need a check.
engine::DisplayObject* PropsView::part(const std::string& dotted) const {
    const ui::NameTable* table = layout_.get();
    engine::DisplayObject* obj = nullptr;
    size_t start = 0;
    while (table) {
        const size_t dot = dotted.find('.', start);
        obj = table->f(dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (!obj || dot == std::string::npos) return obj;
        table = dynamic_cast<const ui::NameTable*>(obj);
        start = dot + 1;
    }
    return nullptr;
}

// Does nothing when the part is missing or is not a text.
void PropsView::setText(const std::string& dotted, const std::string& text) const {
    if (auto* t = dynamic_cast<engine::Text*>(part(dotted))) t->setText(text);
}

void PropsView::createMain(int tab) {
    layout_ = c_.ui->load(view.get(), kLayout);
    if (!layout_) return;
    ui::Button* close = nullptr;
    engine::DisplayObject* topBg = nullptr;
    engine::DisplayObject* btnUse = nullptr;
    engine::DisplayObject* time = nullptr;
    ui::bindParts(*layout_,
                  {{"btnClose", &close}, {"gSceneBg.imgTopBg", &topBg}, {"gDetailContent.btnUse", &btnUse},
                   {"gDetailContent.txtTime", &time}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    // The height, the button's x and the text colour are saved as the layout gives them, before a
    // tab or an item changes them. refreshContent() and showDetail() put them back.
    if (topBg) topBgHeight_ = topBg->height();
    if (btnUse) useX_ = btnUse->x;
    if (auto* t = dynamic_cast<engine::Text*>(time)) timeColor_ = t->fill;
    if (close) {
        close->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            // An unset flag counts as not being in the home scene, so closing leads to the map.
            c_.gFunc->gotoScene(c_.userModel->sceneData.inHome.value_or(false) ? "home.homeView" : "map.mapView");
        };
    }
    if (auto* btn = dynamic_cast<ui::Button*>(part("gDetailContent.btnUse.btn"))) {
        btn->_onRelease = [this](engine::TouchEvent&) {
            // The item is looked up at the moment of the tap, because this one button serves
            // whichever item the panel shows. Status -2 is worn and -1 is used.
            PropModel* p = shown();
            if (!p) return;
            if (p->status == -2) wear(p->propID);
            else if (p->status == -1) onUse(p->propID);
        };
    }
    for (int t = 0; t < 3; ++t) {
        auto* g = dynamic_cast<ui::Group*>(part(std::string("gTabs.") + kTabs[t]));
        if (!g) {
            c_.gDebug->print(std::string("layout: missing part 'gTabs.") + kTabs[t] + "'");
            // A missing tab is logged and its entry stays null; the other tabs still work, and
            // later code checks the entry.
            continue;
        }
        TabOptions o;
        o.defaultColor = "coffee3";
        o.overColor = "coffee5";
        o.listener = scope.wrap([this, t] { refreshContent(t + 1); });
        tabs_[t] = c_.gUI->pakTab(*g, std::move(o));
        if (t + 1 == kCrafting) {
            auto dot = engine::newImage(g, kRedDot);
            dot->name = "imgRed";
            dot->x = kRedDotX;
            dot->y = kRedDotY;
            redDot_ = dot;
        }
    }
    refreshRedDot();
    // Brings a number outside the tabs to the nearest valid one, which also keeps first - 1 inside
    // tabs_.
    const int first = std::clamp(tab, kItems, kOutfits);
    if (tabs_[first - 1]) tabs_[first - 1]->check();
    else refreshContent(first);
}

// Rebuilds the content from nothing for the given tab. The old objects are removed first, then the
// members that refer to them are reset, and only then is the new tab built, so nothing left of the
// old tab is used while building.
void PropsView::refreshContent(int tab) {
    if (!layout_) return;
    playButton();
    clear(dynamic_cast<engine::Group*>(part("gContent")));
    for (int t = 0; t < 3; ++t)
        if (t + 1 != tab && tabs_[t]) tabs_[t]->setChecked(false);
    // Puts the shared parts back to their starting state before the new tab is built.
    if (auto* d = part("gDetailContent")) d->isVisible = true;
    if (auto* bg = part("gSceneBg.imgTopBg")) bg->setHeight(topBgHeight_);
    tab_ = tab;
    grid_.reset();
    cells_ = 0;
    cards_.clear();
    // Until a tab sets a new one, refreshAndAddProps() does nothing, so awards cannot be added to
    // a list that was just removed.
    addProps_ = nullptr;
    list_.clear();
    if (tab == kCrafting) buildCompound();
    else buildGridTab(tab == kOutfits);
}

// ---------------------------------------------------------------- grids

void PropsView::buildGridTab(bool cloth) {
    auto* content = dynamic_cast<engine::Group*>(part("gContent"));
    if (!content) return;
    // The list holds plain pointers to the user model's items; this screen does not own them.
    list_ = cloth ? c_.userModel->getClothProps() : c_.userModel->getExistProps();
    tablelib::bubbleSort(list_, [](PropModel* a, PropModel* b) { return a->sort < b->sort; });
    engine::ScrollViewOptions o = listOptions(content, kGridTop, kGridHeight);
    o.isBounceEnabled = false;
    grid_ = engine::newScrollView(o);
    grid_->name = cloth ? "svCloth" : "svProps";
    // Kept for later awards. The second value of each format is taken as the item's ID, and those
    // without a model are skipped. New items go to the end, as the list is not sorted again until
    // the tab is rebuilt.
    addProps_ = [this](const json& newProps) {
        for (const json& f : loose::list(newProps))
            if (PropModel* p = c_.userModel->prop(loose::intAt(f, 2))) list_.push_back(p);
        drawGrid();
    };
    drawGrid();
    // The first item after sorting is shown at once; an empty list passes null, which shows the
    // notice that there is nothing to use.
    showDetail(list_.empty() ? nullptr : list_.front());
}

bool PropsView::isGreyed(const PropModel& p) const {
    if (p.number <= 0) return true;
    // Being past its time greys an item only on the outfits tab; a negative result from isPast()
    // means the time has run out.
    return tab_ == kOutfits && model_->isPast(p) < 0;
}

void PropsView::drawGrid() {
    // The grid may have been removed by the time a reply asks for a redraw.
    if (!grid_ || grid_->isDead()) return;
    clear(&grid_->content());
    const bool cloth = tab_ == kOutfits;
    const double rowGap = cloth ? kClothRowGap : kRowGap;
    const int n = static_cast<int>(list_.size());
    // Rounds up to whole rows and never goes below the minimum. With 5 columns, 27 items need (27
    // + 4) / 5 * 5 = 30 cells.
    cells_ = std::max(kMinCells, (n + kColumns - 1) / kColumns * kColumns);
    const int rows = cells_ / kColumns;
    auto target = ui::scrollTargetOf(grid_);
    for (int i = 0; i < cells_; ++i) {
        auto cell = engine::newGroup(&grid_->content());
        cell->name = "gCell" + std::to_string(i + 1);
        // The remainder gives the column and the quotient the row: with 5 columns, index 7 is
        // column 2 of row 1, both counted from 0.
        cell->x = kCellLeft + (i % kColumns) * kColumnGap;
        cell->y = kCellTop + (i / kColumns) * rowGap;
        // Cells past the end of the list get an empty icon and no tap.
        if (i >= n) {
            cell->insert(c_.gUI->icons.createIcon(json::array()));
            continue;
        }
        PropModel* p = list_[static_cast<size_t>(i)];
        const json format = json::array({2, p->propID, 0, p->number});
        engine::ObjectPtr icon = cloth ? c_.gUI->icons.createIcon(format)
                                       : engine::ObjectPtr(c_.gUI->icons.createIconWithNumNotTap(format));
        icon->name = "propIcon" + std::to_string(p->propID);
        cell->insert(icon);
        if (isGreyed(*p)) GColor::setGray(icon.get());
        GFunc::setView(*cell, target);
        // The tap keeps the ID and not the pointer, so it looks up the item's model anew when it
        // fires.
        const int64_t id = p->propID;
        c_.gFunc->setTap(cell, scope.wrap([this, id] {
            playButton();
            showDetail(c_.userModel->prop(id));
        }));
    }
    // Only a grid of more than five rows scrolls; its height follows the rows.
    grid_->setIsLocked(cells_ <= kMinCells, "vertical");
    grid_->setScrollHeight(kCellTop + (rows - 1) * rowGap + kCellHalf + kGridPad);
    // A short grid is locked, so an offset left over from scrolling could not be undone by hand;
    // it is moved back to the top at once.
    if (cells_ <= kMinCells) {
        engine::ScrollToPositionOptions top;
        top.x = 0;
        top.y = 0;
        top.time = 0;
        grid_->scrollToPosition(top);
    }
}

engine::ScrollView* PropsView::grid() const { return grid_ && !grid_->isDead() ? grid_.get() : nullptr; }

// An ID of 0 stands for no item, as showDetail() sets it for null.
PropModel* PropsView::shown() const { return shownID_ ? c_.userModel->prop(shownID_) : nullptr; }

void PropsView::refreshAndAddProps(const json& newProps) {
    if (addProps_) addProps_(newProps);
}

// ---------------------------------------------------------------- detail panel

void PropsView::showDetail(PropModel* p) {
    if (!layout_) return;
    auto* img = dynamic_cast<engine::Group*>(part("gDetailContent.gPropImg"));
    // Removes the former item's icon, and with it the object its countdown timer is tied to.
    clear(img);
    if (auto* old = dynamic_cast<ui::Group*>(part("gDetailContent"))) {
        if (auto* editor = old->f("gEditorButton")) {
            editor->removeSelf();
            // The name is erased along with the object, so that a later lookup does not return a
            // button that was removed.
            old->childObjs.erase("gEditorButton");
        }
    }
    // From here to the time colour, whatever an earlier item may have hidden, moved or recoloured
    // is restored, since the same parts are reused for each item.
    if (auto* use = part("gDetailContent.btnUse")) {
        use->isVisible = true;
        use->x = useX_;
    }
    for (const char* name : {"btn", "btnTip"})
        if (auto* o = part(std::string("gDetailContent.btnUse.") + name)) o->isVisible = true;
    setText("gDetailContent.txtPropTip1", "效果：");
    for (const char* name : {"txtEffect", "txtTimeTip", "txtTime"})
        if (auto* o = part(std::string("gDetailContent.") + name)) o->isVisible = true;
    if (auto* t = dynamic_cast<engine::Text*>(part("gDetailContent.txtTime"))) t->setFillColor(timeColor_);
    // Set before the first tick() below, which finds its item through this ID.
    shownID_ = p ? p->propID : 0;
    if (!p) {
        for (const char* name : {"txtPropTip1", "txtEffect", "txtTimeTip"}) setText(std::string("gDetailContent.") + name, "");
        if (auto* use = part("gDetailContent.btnUse")) use->isVisible = false;
        // The notice borrows the time text, which is why its colour is reset above on each call.
        setText("gDetailContent.txtTime", "暂时无可使用道具");
        c_.gColor->setColor(part("gDetailContent.txtTime"), "lightWhite");
        return;
    }
    if (img) {
        engine::GroupPtr icon = p->createIcon();
        icon->name = "imgPropIcon";
        img->insert(icon);
        shownIcon_ = icon;
        if (p->isExpired == 1) {
            // The timer is stored before tick() is called by hand, because that first tick cancels
            // it if the item's time is already over. The direct call also fills the text without a
            // second's delay.
            tick_ = c_.engine.timers.performWithDelay(icon, kTickMs, [this](engine::TimerEvent&) { tick(); }, 0);
            tick();
        }
    }
    setText("gDetailContent.txtPropName", "《" + p->name + "》");
    setText("gDetailContent.txtPropNum", "(数量：" + numText(p->number) + ")");
    setText("gDetailContent.txtEffect", p->effect);
    // Items without a time limit have no countdown, so both time texts are hidden.
    if (p->isExpired != 1) {
        for (const char* name : {"txtTimeTip", "txtTime"})
            if (auto* o = part(std::string("gDetailContent.") + name)) o->isVisible = false;
    }
    if (p->status == -2) detailCloth(*p);
    else detailItem(*p);
}

void PropsView::tick() {
    PropModel* p = shown();
    auto icon = shownIcon_.lock();
    // The icon may be gone or another item shown by the time the timer fires.
    if (!p || !icon || icon->isDead()) return;
    auto* tip = part("gDetailContent.txtTimeTip");
    auto* time = part("gDetailContent.txtTime");
    if (p->number <= 0) {
        if (tip) tip->isVisible = false;
        if (time) time->isVisible = false;
        return;
    }
    const double left = model_->isPast(*p);
    // Exactly 0 is still shown as a time. Below 0 the text stays at its final wording, so the
    // timer is stopped.
    if (left < 0) {
        setText("gDetailContent.txtTime", "已过期");
        if (tick_) c_.engine.timers.cancel(tick_);
        return;
    }
    setText("gDetailContent.txtTime", Timelib::format(left));
}

void PropsView::detailItem(PropModel& p) {
    auto* use = part("gDetailContent.btnUse");
    // Status 0 has no action, so the whole button is hidden. Of the others, positive ones get the
    // label for selling and negative ones the label for using.
    if (p.status == 0) {
        if (use) use->isVisible = false;
        return;
    }
    setText("gDetailContent.btnUse.btnTip", p.status > 0 ? "出售" : "使用");
    // Hides the button and its label but leaves their group in place. showDetail() makes both
    // visible again for the next item.
    if (p.status == -1 && isRecruitDone(p)) {
        for (const char* name : {"btn", "btnTip"})
            if (auto* o = part(std::string("gDetailContent.btnUse.") + name)) o->isVisible = false;
    }
}

// True when the item's entry in the table leads to a servant who is already unlocked (isLock 0),
// so using it again has no point. An unlisted item or an unknown servant gives false.
bool PropsView::isRecruitDone(const PropModel& p) const {
    const json& table = c_.clientData->table("getServantProp");
    if (!listed(table, p.propID)) return false;
    const ServantModel* s = c_.userModel->servant(loose::integer(loose::get(table, std::to_string(p.propID))));
    return s && s->isLock == 0;
}

// ---------------------------------------------------------------- use

void PropsView::onUse(int64_t propID) {
    playButton();
    PropModel* p = c_.userModel->prop(propID);
    if (!p) return;
    // Checked ahead of the branches below, so none of them opens a dialog for an item that has run
    // out.
    if (p->number <= 0) {
        c_.gUI->toast("暂时未拥有此道具！");
        return;
    }
    // The order matters: the two special IDs come first, then the tables, and the generic use
    // takes the rest. An item named in both tables opens the servant picker.
    if (propID == kRenameProp) return openRename(*p);
    if (propID == kFigureProp) return openFigure();
    if (listed(c_.clientData->table("needShowServantListProp"), propID)) return openServantPicker(*p);
    // One piece is used at a time and no result callback is passed; a servant gained this way is
    // presented by useStep() itself.
    if (listed(c_.clientData->table("getServantProp"), propID)) return useStep(propID, 1, "", nullptr);
    genericUse(*p);
}

void PropsView::useStep(int64_t propID, double num, const json& attach, std::function<void(const json&)> done) {
    c_.gReq->reqUseProp({{"propID", propID}, {"num", num}, {"attach", attach}},
                        scope.wrap([this, propID, done](const json& awards, const json& newProps) {
                            // The awards are shown first, if the caller wants that. Then the panel
                            // is redrawn with the item's new count, the grid takes in new items,
                            // and newly unlocked servants come last.
                            if (done) done(awards);
                            showDetail(c_.userModel->prop(propID));
                            refreshAndAddProps(newProps);
                            c_.gUI->showUnLockServant(true);
                        }));
}

bool PropsView::opensAmount(const PropModel& p) const {
    const auto& on = c_.userModel->sceneData.oneKeySwitch.oneKeyUseProp;
    // An unset switch counts as on; only an explicit 0 turns the choice of an amount off. Below
    // kAmountFrom a single piece is used without asking.
    return !(on && *on == 0) && p.number >= kAmountFrom;
}

void PropsView::genericUse(PropModel& p) {
    // The ID and name are copied because the callback runs after this method has returned, when
    // the reference p should no longer be relied on.
    const int64_t id = p.propID;
    const std::string name = p.name;
    auto use = [this, id, name](int64_t amount) {
        useStep(id, static_cast<double>(amount), "", [this, name, amount](const json& awards) {
            showResult(name, amount, awards);
        });
    };
    if (!opensAmount(p)) use(1);
    else openAmount(p, use);
}

}  // namespace client
