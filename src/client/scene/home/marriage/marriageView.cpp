/*
 * Draws the marriage screen for grown children: two tabs, a top panel about the selected child, a
 * list under it and the dialogs for proposing and withdrawing. `create` maps the enter data,
 * `createMainView` takes both child lists from the model and checks a tab, and the tab's listener
 * has `showTab` fill the tab area. From then on `select_` and `tab_` decide what is redrawn: a row
 * tap goes through `selectRow` and `refreshTop`. Replies and dialogs mostly carry a child's id and
 * look the child up again before they redraw.
 */
#include "client/scene/home/marriage/marriageView.hpp"

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/marriage/marriageViewParts.hpp"
#include "client/scene/home/common/screenLine.hpp"
#include "client/scene/screenButton.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using namespace marriage_parts;

namespace {

constexpr double kRowGap = 90;
constexpr const char* kRowBg = "assets/image/image9/image41.png";
constexpr const char* kRowLight = "assets/image/other/seatLight.png";
constexpr const char* kBubble = "assets/image/image9/image85.png";

}  // namespace

MarriageView::MarriageView(Context& c) : c_(c) {
    // The cast gives null both when no model is registered under the name and when it is of
    // another type; either way the view makes its own, so `model_` is set from here on.
    model_ = std::dynamic_pointer_cast<MarriageViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<MarriageViewModel>(c);
}

// Null once the content group is released or dead. The builders ask here first and draw nothing in
// that case, which lets late replies call them.
engine::Group* MarriageView::content() const {
    auto g = content_.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

void MarriageView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

CommonButtonPtr MarriageView::button(engine::Group* parent, const std::string& text, const char* name, double x,
                                     double y, std::function<void()> fn, int type) {
    return screenButton(*c_.gUI, parent, text, name, x, y, std::move(fn), type);
}

void MarriageView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // Missing or non-object parameters become an empty object, so the lookup of `enterData` has
    // something to search.
    const nlohmann::json params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
    model_->mappingEnter(loose::get(params, "enterData"));
    auto g = ui::newGroup(view.get());
    g->name = "gContent";
    content_ = g;
    // The enter data must be mapped before this call, because the main view takes its child lists
    // from the model.
    createMainView(1);
    showNotices(1);
}

// Builds a masked popup with a red box and pops it in. Without a content group the returned Dialog
// is empty, so callers must test `panel` before adding to it.
MarriageView::Dialog MarriageView::dialog(const char* name, double width, double height, std::function<void()> onClose) {
    Dialog d;
    engine::Group* root = content();
    if (!root) return d;
    d.group = ui::newGroup(root);
    d.group->name = name;
    ui::newMaskLayer(d.group.get(), 0.7)->name = "mask";
    std::weak_ptr<ui::Group> weakGroup = d.group;
    // The close handler is made before the panel exists, so it gets a shared slot that is filled
    // further down. The slot is weak so that a handler kept by the box inside the panel does not
    // keep that panel alive.
    auto weakPanel = std::make_shared<std::weak_ptr<ui::Group>>();
    RedCommonBoxNewOptions bo;
    bo.width = width;
    bo.height = height;
    bo.btnClose = scope.wrap([this, weakGroup, weakPanel, onClose] {
        playButton();
        closeDialog(weakGroup, *weakPanel, onClose);
    });
    // The box is drawn around the screen centre; the panel's own origin is that centre.
    d.panel = ui::newGroup(d.group.get());
    d.panel->name = "panel";
    d.panel->x = ui::_MW;
    d.panel->y = ui::_MH;
    if (auto box = c_.gUI->boxes.createRedCommonBoxNew(bo)) {
        d.panel->insert(box);
        // The offset cancels the panel's own position, so the middle of the box falls on the
        // panel's origin and buttons can be placed relative to it, such as x -140 and 140 in the
        // chooser.
        box->x = -ui::_MW;
        box->y = -ui::_MH;
    }
    *weakPanel = d.panel;
    c_.animations->popIn(d.panel);
    return d;
}

// Plays the panel's pop-out and removes the whole group, mask included, when it completes; `after`
// runs last, so whatever it opens or redraws no longer finds the old dialog.
void MarriageView::closeDialog(const std::weak_ptr<ui::Group>& group, const std::weak_ptr<ui::Group>& panel,
                               std::function<void()> after) {
    auto close = scope.wrap([group, after] {
        if (auto g = group.lock()) g->removeSelf();
        if (after) after();
    });
    auto p = panel.lock();
    // With no live panel there is nothing to animate and no completion to wait for, so the group
    // is removed at once and `after` still runs.
    if (!p || p->isDead()) {
        close();
        return;
    }
    PopOutOptions po;
    po.onComplete = close;
    c_.animations->popOut(p, po);
}

// ---------------------------------------------------------------- main view

void MarriageView::createMainView(int tab) {
    // Rebuilds the screen from nothing, and is called again when a marriage has succeeded. The row
    // and light lists are emptied along with the groups, since their entries belong to rows that
    // are being removed.
    engine::Group* root = content();
    if (!root) return;
    common::cleanGroups(root, 0);
    rows_.clear();
    lights_.clear();
    auto bg = engine::newRect(root, ui::_MW, ui::_MH, ui::_W, ui::_H);
    bg->name = "bg";
    bg->setFillColor(0.22, 0.12, 0.1);
    auto header = ui::newGroup(root);
    header->name = "gHeader";
    guiparts::nine(header.get(), "assets/image/image9/image159.png", ui::_W, 110, 20, ui::_MW, 55, guiparts::sizes(c_));
    auto title = guiparts::text(header.get(), "姻缘祠", 40, "yellow");
    title->name = "txtTitle";
    title->x = ui::_MW;
    title->y = 55;
    if (auto rule = c_.gUI->vip.createRuleBtn(8)) {
        header->insert(rule);
        rule->x = 60;
        rule->y = 55;
    }
    auto lower = guiparts::nine(root, "assets/image/image9/image83.png", ui::_W, 620, 20, ui::_MW, 990, guiparts::sizes(c_));
    if (lower) lower->name = "imgLowerPanel";

    // The lists are taken here and reused by both tabs. Switching tabs does not fetch them again,
    // so a child that has just married changes tab only after another `createMainView`.
    auto lists = model_->getadultChildList();
    married_ = std::move(lists.first);
    unmarried_ = std::move(lists.second);

    auto area = ui::newGroup(root);
    area->name = "gTabArea";
    // Must be set before `buildTabs`, which ends by checking a tab: the listener draws into this
    // area, and `showTab` returns without drawing if there is none.
    tabArea_ = area;
    buildTabs(tab);

    auto back = button(root, "返回", "btnBack", ui::_W - 90, ui::_H - 60, scope.wrap([this] {
                           playButton();
                           c_.gFunc->gotoScene("home.homeView");
                       }));
    (void)back;
    buildBadge();
}

void MarriageView::buildTabs(int tab) {
    engine::Group* root = content();
    if (!root) return;
    struct Def {
        const char* name;
        const char* normal;
        const char* over;
        double x;
    };
    static const Def kDefs[] = {{"gTabUnmarried", "assets/image/tip/tip105.png", "assets/image/tip/tip104.png", 200},
                                {"gTabMarried", "assets/image/tip/tip107.png", "assets/image/tip/tip106.png", 550}};
    // Shared by both listeners and read when a tab is pressed, so the first tab's listener also
    // sees the second tab, which is added after it. The weak entries keep the listeners from
    // owning the tabs.
    auto strip = std::make_shared<std::vector<std::weak_ptr<Tab>>>();
    for (int n = 1; n <= 2; ++n) {
        const Def& def = kDefs[n - 1];
        auto g = ui::newGroup(root);
        g->name = def.name;
        g->x = def.x;
        g->y = 680;
        auto btn = guiparts::imageButton(g.get(), "assets/image/button/btn101.png", "assets/image/button/btn101_over.png", 0,
                                         0, "btn", {});
        if (btn) g->childObjs["btn"] = btn;
        auto normal = engine::newImage(g.get(), def.normal);
        g->childObjs["imgDefault"] = normal;
        auto over = engine::newImage(g.get(), def.over);
        g->childObjs["imgOver"] = over;
        TabOptions o;
        o.listener = scope.wrap([this, strip, n] {
            // `j` counts from 0 and `n` from 1: pressing tab 2 unchecks j = 0, while j = 1 gives 2
            // and is left alone.
            for (size_t j = 0; j < strip->size(); ++j)
                if (auto t = (*strip)[j].lock(); t && static_cast<int>(j) + 1 != n) t->setChecked(false);
            playButton();
            showTab(n);
        });
        strip->push_back(c_.gUI->pakTab(*g, std::move(o)));
    }
    // A value other than 2 selects the first tab, the same rule `showTab` applies to `tab_`.
    const size_t want = tab == 2 ? 1 : 0;
    if (want < strip->size())
        if (auto t = (*strip)[want].lock()) t->check();
}

void MarriageView::showTab(int tab) {
    auto area = tabArea_.lock();
    if (!area) return;
    common::cleanGroups(area.get(), 0);
    rows_.clear();
    lights_.clear();
    // `tab_` and `select_` are set before building, because `refreshTop` chooses its panel by
    // `tab_` and `drawRow` lights the row equal to `select_`.
    tab_ = tab == 2 ? 2 : 1;
    select_ = 1;
    if (tab_ == 2)
        buildMarried(area.get());
    else
        buildUnmarried(area.get());
}

void MarriageView::buildBadge() {
    engine::Group* root = content();
    if (!root) return;
    auto g = ui::newGroup(root);
    g->name = "gIncoming";
    incomingHolder_ = g;
    g->x = 90;
    g->y = ui::_H - 70;
    guiparts::imageButton(g.get(), "assets/image/button/btn141.png", "assets/image/button/btn141_over.png", 0, 0,
                          "btnIncoming", scope.wrap([this] {
                              playButton();
                              // The incoming proposals open only after the reply. The callback
                              // handed on replaces the count alone, so the button and its holder
                              // stay in place.
                              model_->reqLookMarry(scope.wrap([this](const nlohmann::json&) {
                                  openIncoming(scope.wrap([this] {
                                      if (auto b = badge_.lock()) b->removeSelf();
                                      buildBadgeCount();
                                  }));
                              }));
                          }));
    buildBadgeCount();
}

void MarriageView::buildBadgeCount() {
    engine::Group* root = content();
    if (!root) return;
    auto holder = incomingHolder_.lock();
    if (!holder || holder->isDead()) return;
    auto badge = ui::newGroup(holder.get());
    badge->name = "gBadge";
    badge->y = -60;
    // Stored before the count is tested, so even an empty badge can be found and removed at the
    // next rebuild. A missing, zero or negative count leaves the group without picture or number.
    badge_ = badge;
    const auto& waiting = model_->d.tMarryNum.waiting;
    if (!waiting || *waiting <= 0) return;
    engine::newImage(badge.get(), "assets/image/other/redNum.png")->name = "imgBadge";
    auto t = guiparts::text(badge.get(), numText(*waiting), 22, "lightWhite");
    t->name = "txtBadge";
    c_.animations->breathingScale(badge);
}

// ---------------------------------------------------------------- unmarried tab

void MarriageView::buildUnmarried(engine::Group* area) {
    // Returns with `rows_` still empty, so a later `refreshSelect` stops at the range check in
    // `drawRow`.
    if (unmarried_.empty()) {
        auto t = guiparts::text(area, "老爷还没有未婚成年子嗣", 30, "lightWhite");
        t->name = "txtEmpty";
        t->x = ui::_MW;
        t->y = 400;
        auto link = joinedLine(c_, area, {{"前往", false}, {"我的子嗣", true}, {"培养", false}}, ui::_MW - 110, 460,
                               "gGoChild", "yellow");
        if (auto* mine = link ? named(link.get(), "txtPart2") : nullptr) {
            auto* text = dynamic_cast<engine::Text*>(mine);
            // The line is placed by its centre, hence half the text width is added: a text 100
            // wide starting at x = 80 gets its line at 130. If the part is not a Text, a width of
            // 120 is assumed.
            auto under = engine::newRect(link.get(), mine->x + (text ? text->width() / 2 : 60), 478,
                                         text ? text->width() : 120, 2);
            under->name = "rectUnderline";
            c_.gFunc->setTap(mine->shared_from_this(), scope.wrap([this] {
                playButton();
                c_.gFunc->gotoScene("home.childView");
            }));
        }
        return;
    }
    auto list = topAndList(area, unmarried_.front());
    // Both lists get their full size first, because `drawRow` checks the position against `rows_`
    // and writes its light by index.
    rows_.assign(unmarried_.size(), {});
    lights_.assign(unmarried_.size(), {});
    for (size_t n = 1; n <= unmarried_.size(); ++n) {
        auto row = ui::newGroup(nullptr);
        list->insert(row);
        rows_[n - 1] = row;
        row->name = "row" + std::to_string(n);
        row->x = 360;
        // Rows are placed by their centres: 45, 135, 225 and so on. Three rows end at 270, which
        // is the scroll height set after the loop.
        row->y = kRowGap / 2 + static_cast<double>(n - 1) * kRowGap;
        drawRow(n);
    }
    list->setScrollHeight(static_cast<double>(unmarried_.size()) * kRowGap);
    selectRow(1);
}

// Shared by both tabs. `top_` has to be set before `refreshTop`, which draws into it; callers pass
// the first child of a list they have found not to be empty.
std::shared_ptr<engine::ScrollView> MarriageView::topAndList(engine::Group* area, ChildModel* first) {
    auto top = ui::newGroup(area);
    top->name = "gTop";
    top_ = top;
    refreshTop(first);
    auto list = draw::verticalList(area, 15, 740, 720, 420, 0, 0);
    list->name = "svList";
    return list;
}

// Redraws one row of the unmarried list in place, leaving its group and position in the scroll
// list alone. Positions count from 1; one outside the list, or a row already gone, is ignored.
// `unmarried_` has the same length as `rows_`, so the one range check covers both.
void MarriageView::drawRow(size_t n) {
    if (n < 1 || n > rows_.size()) return;
    auto row = rows_[n - 1].lock();
    if (!row) return;
    common::cleanGroups(row.get(), 0);
    ChildModel& c = *unmarried_[n - 1];
    guiparts::nine(row.get(), kRowBg, 700, 80, 10, 0, 0, guiparts::sizes(c_));
    auto light = engine::newImage(row.get(), kRowLight);
    light->name = "imgLight";
    // Taken from `select_`, so the selected row stays lit when it is redrawn after a rename or a
    // withdrawal.
    light->isVisible = n == select_;
    lights_[n - 1] = light;
    const char* colour = sexColour(c.sex);
    if (const char* icon = statusIcon(c.status)) {
        auto img = engine::newImage(row.get(), icon);
        img->name = "imgStatusIcon";
        img->x = -320;
        BreathingScaleOptions bo;
        bo.showScale = 0.8;
        bo.hideScale = 0.6;
        c_.animations->breathingScale(img, bo);
    }
    tinted(row.get(), c.nickName, -290, -16, "txtRowName", colour);
    tinted(row.get(), "身份:" + c.getIdentityName() + "    属性:" + numText(c.getTotalAttr()), -290, 18, "txtRowInfo",
           colour, 22);
    const size_t position = n;
    c_.gFunc->setTap(row, scope.wrap([this, position] {
        playButton();
        selectRow(position);
        // The child is looked up by position at the time of the tap, with a bounds check, so the
        // handler holds no pointer to it.
        const auto& list = shownList();
        if (position <= list.size()) refreshTop(list[position - 1]);
    }));
}

void MarriageView::selectRow(size_t position) {
    select_ = position;
    std::vector<engine::DisplayObject*> raw;
    // A light that is gone stays in the list as null. Leaving it out would shift the later ones
    // and light the wrong row.
    for (auto& l : lights_) raw.push_back(l.lock().get());
    MarriageViewModel::setLight(position, raw);
}

void MarriageView::refreshSelect() {
    // Married rows are drawn by `buildMarried` and are not in `rows_`, so there is nothing to
    // redraw on that tab.
    if (tab_ != 1) return;
    drawRow(select_);
}

// Redraws the top panel for a child. Null, as from an id that is no longer found, falls back to
// the first child of the shown list; if that list is empty the panel is just cleared.
void MarriageView::refreshTop(ChildModel* child) {
    auto top = top_.lock();
    if (!top || top->isDead()) return;
    const auto& list = shownList();
    if (!child) child = list.empty() ? nullptr : list.front();
    common::cleanGroups(top.get(), 0);
    if (!child) return;
    if (tab_ == 2)
        topMarried(top.get(), *child);
    else
        topUnmarried(top.get(), *child);
}

void MarriageView::topUnmarried(engine::Group* top, ChildModel& c) {
    const WifeModel* mother = c.getMommy();
    screenLine(top, "母亲：" + (mother ? mother->name : std::string()), 40, 140, "txtMother");
    screenLine(top, "亲密：" + numText(mother ? mother->favor : 0) + "  (亲密度影响孩子升级属性)", 40, 175, "txtFavor");
    if (auto body = c.createChildBody()) {
        top->insert(body);
        body->name = "imgChildBody";
        body->x = 200;
        body->y = 420;
    }
    auto name = guiparts::text(top, c.nickName, 30, "yellow");
    name->name = "txtName";
    name->x = 200;
    name->y = 620;
    // The line is at least 40 wide, so a very short or empty name still shows where to tap.
    engine::newRect(top, 200, 640, std::max(40.0, name->width()), 2)->name = "rectUnderline";
    // An almost transparent rectangle gives the name a fixed tap area of 220 by 50, whatever the
    // length of the text.
    auto nameArea = engine::newRect(top, 200, 620, 220, 50);
    nameArea->name = "nameArea";
    nameArea->alpha = 0.01;
    // The handlers keep the id and ask the user model again when they run, so a child that is gone
    // by then is simply not opened.
    const int64_t id = c.childID;
    c_.gFunc->setTap(nameArea, scope.wrap([this, id] {
        playButton();
        if (ChildModel* child = c_.userModel->child(id)) openNaming(*child);
    }));
    const double x = 430;
    screenLine(top, "身份：" + c.getIdentityName(), x, 230, "txtIdentity");
    screenLine(top, "属性：" + numText(c.getTotalAttr()), x, 265, "txtTotal");
    screenLine(top, "武力：" + numText(c.force), x, 300, "txtForce");
    screenLine(top, "智力：" + numText(c.brains), x, 335, "txtBrains");
    screenLine(top, "政治：" + numText(c.political), x, 370, "txtPolitical");
    screenLine(top, "魅力：" + numText(c.charm), x, 405, "txtCharm");
    // Label and action are settled when the panel is drawn. Only status 0 offers a new marriage; a
    // refused (3) or timed-out (4) request still has to be ended through `withdraw` first, as a
    // pending one does. A change to or from status 0 therefore needs `refreshTop`.
    const bool idle = c.status == 0;
    button(top, idle ? "联姻" : "终止联姻", "btnAction", x + 130, 560, scope.wrap([this, id, idle] {
               if (idle) {
                   playButton();
                   openChooser(id);
               } else {
                   withdraw(id);
               }
           }));
    // Created hidden even when it has nothing to say, because `tickCountdown` writes the timeout
    // message into it if the request expires while the panel is open.
    auto status = tinted(top, "", x, 470, "txtStatus", kGreen);
    status->isVisible = false;
    if (c.status == 4 || c.status == 3) {
        status->setText(c.status == 4 ? "（联姻请求已超时）" : "（联姻请求被拒绝）");
        status->isVisible = true;
    }
    // Only pending requests go further: 1 is open to the whole server, 2 is addressed to one
    // player, whose name and number the bubble shows.
    if (c.status != 1 && c.status != 2) return;
    // The bubble of a pending proposal.
    auto bubble = ui::newGroup(top);
    bubble->name = "gBubble";
    bubble->x = 200;
    bubble->y = 250;
    guiparts::nine(bubble.get(), kBubble, 330, 80, 20, 0, 0, guiparts::sizes(c_));
    if (c.status == 1)
        joinedLine(c_, bubble.get(), {{"正向", false}, {"全服", true}, {"招亲中...", false}}, -150, 0, "gBubbleText");
    else
        joinedLine(c_, bubble.get(),
                   {{"正向", false}, {c.requestName, true}, {"(编号：" + std::to_string(c.requestUserID) + ")提亲中...", false}},
                   -150, 0, "gBubbleText");
    // Weak, so the tap handler on the bubble does not keep the bubble itself alive.
    std::weak_ptr<ui::Group> weakBubble = bubble;
    const bool sound = c.status == 2;
    c_.gFunc->setTap(bubble, scope.wrap([this, weakBubble, sound] {
        if (sound) playButton();
        if (auto b = weakBubble.lock()) c_.animations->popIn(b);
    }));
    const auto& days = model_->d.tMarryNum.days;
    if (!days) return;
    // The deadline in seconds: with 3 days and a request at 1000 it is 259200 + 1000 = 260200, so
    // at time 200200 there are 60000 seconds left.
    const double end = *days * 86400 + c.requestTime;
    auto cd = tinted(top, "(倒计时：" + Timelib::format(end - c_.timelib->getCurTime()) + ")", x, 505, "txtCountdown",
                     kGreen);
    std::weak_ptr<engine::Text> weakCd = cd, weakStatus = status;
    // The callback needs its own timer's handle to cancel it, but the handle is known only after
    // the timer has been started. The shared slot bridges that; the timer repeats until
    // `tickCountdown` cancels it.
    auto handle = std::make_shared<engine::TimerHandle>();
    *handle = c_.engine.timers.performWithDelay(
        view, 1000, [this, handle, id, weakCd, weakStatus](engine::TimerEvent&) { tickCountdown(handle, id, weakCd, weakStatus); },
        0);
}

// Runs once a second for one drawn panel. It ends its own timer when the text is gone, the child
// or the number of days is missing, the request is no longer pending, or the time is up.
void MarriageView::tickCountdown(const std::shared_ptr<engine::TimerHandle>& handle, int64_t childID,
                                 const std::weak_ptr<engine::Text>& text, const std::weak_ptr<engine::Text>& statusLine) {
    // Only this panel's own text: a redrawn panel runs its own timer.
    auto cd = text.lock();
    ChildModel* c = c_.userModel->child(childID);
    const auto& days = model_->d.tMarryNum.days;
    if (!cd || cd->isDead() || !c || !days || (c->status != 1 && c->status != 2)) {
        c_.engine.timers.cancel(*handle);
        return;
    }
    // Worked out anew from the request time on each tick instead of counted down, so late or
    // skipped ticks do not make the display drift.
    const double left = *days * 86400 + c->requestTime - c_.timelib->getCurTime();
    // Zero still counts as running; the request expires at the first tick with a negative rest.
    if (left >= 0) {
        cd->setText("(倒计时：" + Timelib::format(left) + ")");
        return;
    }
    // Changes the client's own record without asking the server. The next tick would also stop on
    // this status, but the timer is cancelled below right away.
    c->status = 4;
    cd->isVisible = false;
    if (auto status = statusLine.lock(); status && !status->isDead()) {
        status->setText("（联姻请求已超时）");
        status->isVisible = true;
    }
    c_.engine.timers.cancel(*handle);
}

void MarriageView::openNaming(ChildModel& c) {
    RenameOptions o;
    o.birth = 2;
    o.childID = static_cast<double>(c.childID);
    o.defaultName = c.nickName;
    // The completion handler is made before the dialog exists, so it reaches the dialog through
    // this slot, filled once `rename` has returned one.
    auto dialog = std::make_shared<std::weak_ptr<ui::Group>>();
    const int64_t id = c.childID;
    o.onComplete = scope.wrap([this, dialog, id](const std::string&, std::function<void()>) {
        if (auto d = dialog->lock()) d->removeSelf();
        c_.gUI->toast("改名成功！");
        // The name appears in the top panel and in the selected row, so both are redrawn. The
        // child is fetched by id because the reference passed in may not outlive the dialog.
        refreshTop(c_.userModel->child(id));
        refreshSelect();
    });
    if (auto d = c_.gUI->rename(o)) {
        view->insert(d);
        *dialog = d;
    }
}

// ---------------------------------------------------------------- married tab

void MarriageView::buildMarried(engine::Group* area) {
    if (married_.empty()) {
        auto t = guiparts::text(area, "老爷还没有已婚成年子嗣", 30, "lightWhite");
        t->name = "txtEmpty";
        t->x = ui::_MW;
        t->y = 400;
        return;
    }
    auto list = topAndList(area, married_.front());
    const double gap = 130;
    lights_.assign(married_.size(), {});
    for (size_t n = 1; n <= married_.size(); ++n) {
        const ChildModel& c = *married_[n - 1];
        // A child without family data takes the spouse's place itself, so the right half of the
        // row and its date always have a record to read.
        const ChildModel& s = c.family ? *c.family : c;
        auto row = ui::newGroup(nullptr);
        list->insert(row);
        row->name = "row" + std::to_string(n);
        row->x = 360;
        // Same layout as the unmarried list with a larger step: centres at 65, 195, 325, and 390
        // as the height for three rows.
        row->y = gap / 2 + static_cast<double>(n - 1) * gap;
        guiparts::nine(row.get(), kRowBg, 700, 120, 10, 0, 0, guiparts::sizes(c_));
        auto light = engine::newImage(row.get(), kRowLight);
        light->name = "imgLight";
        lights_[n - 1] = light;
        tinted(row.get(), c.nickName, -320, -40, "txtRowName", sexColour(c.sex));
        tinted(row.get(), "身份：" + c.getIdentityName(), -320, -10, "txtRowIdentity", sexColour(c.sex), 22);
        tinted(row.get(), "属性：" + numText(c.getTotalAttr()), -320, 18, "txtRowTotal", sexColour(c.sex), 22);
        tinted(row.get(), s.nickName, 40, -40, "txtSpouseName", sexColour(s.sex));
        // The identity is the spouse's, but the name is looked up through the child's own method,
        // which is given the spouse's identity id.
        tinted(row.get(), "身份：" + c.getIdentityName(s.identityID), 40, -10, "txtSpouseIdentity", sexColour(s.sex), 22);
        tinted(row.get(), "属性：" + numText(s.getTotalAttr()), 40, 18, "txtSpouseTotal", sexColour(s.sex), 22);
        screenLine(row.get(), "亲家：" + c.requestName + "  " + c_.timelib->formatDate(s.marriageTime), -320, 46,
                 "txtRowInLaw", 20);
        const size_t position = n;
        c_.gFunc->setTap(row, scope.wrap([this, position] {
            playButton();
            selectRow(position);
            if (position <= married_.size()) refreshTop(married_[position - 1]);
        }));
    }
    list->setScrollHeight(static_cast<double>(married_.size()) * gap);
    // Must follow the loop: the lights are created without a visibility of their own, and this
    // call sets them once all are in the list.
    selectRow(1);
}

void MarriageView::topMarried(engine::Group* top, ChildModel& c) {
    const ChildModel& s = c.family ? *c.family : c;
    screenLine(top, "亲家：" + c.requestName, 40, 140, "txtInLaw");
    // The marriage bonus shown is the total attribute of the spouse, not of the player's child.
    screenLine(top, "联姻加成：" + numText(s.getTotalAttr()), 40, 175, "txtBonus");
    screenLine(top, c_.timelib->formatDate(s.marriageTime), 40, 210, "txtDate");
    if (auto body = c.createChildBody()) {
        top->insert(body);
        body->name = "imgChildBody";
        body->x = 250;
        body->y = 440;
    }
    if (auto body = s.createChildBody()) {
        top->insert(body);
        body->name = "imgSpouseBody";
        body->x = 500;
        body->y = 440;
    }
    auto bubble = ui::newGroup(top);
    bubble->name = "gBubble";
    bubble->x = ui::_MW;
    bubble->y = 600;
    guiparts::nine(bubble.get(), kBubble, 420, 70, 20, 0, 0, guiparts::sizes(c_));
    guiparts::text(bubble.get(), "孩儿夫妇前来向父亲大人请安！", 22, "black")->name = "txtGreeting";
    std::weak_ptr<ui::Group> weakBubble = bubble;
    // A tap only plays the greeting's pop-in again; nothing is requested or changed.
    c_.gFunc->setTap(bubble, scope.wrap([this, weakBubble] {
        playButton();
        if (auto b = weakBubble.lock()) c_.animations->popIn(b);
    }));
}

// ---------------------------------------------------------------- chooser and withdrawal

void MarriageView::openChooser(int64_t childID) {
    Dialog d = dialog("gChooser", 600, 420);
    if (!d.panel) return;
    std::weak_ptr<ui::Group> weakGroup = d.group, weakPanel = d.panel;
    button(d.panel.get(), "招亲", "btnSeek", -140, 20, scope.wrap([this, childID] {
               playButton();
               model_->reqLookMarryObject(childID, scope.wrap([this, childID](const nlohmann::json&) { openOffers(childID); }));
           }),
           6);
    button(d.panel.get(), "提亲", "btnPropose", 140, 20, scope.wrap([this, childID, weakGroup] {
               playButton();
               // When the proposal dialog calls back, the chooser is removed without a pop-out,
               // then the panel and the row are redrawn to show the child's new status.
               openProposal(childID, scope.wrap([this, childID, weakGroup] {
                   if (auto g = weakGroup.lock()) g->removeSelf();
                   refreshTop(c_.userModel->child(childID));
                   refreshSelect();
               }));
           }),
           6);
}

void MarriageView::withdraw(int64_t childID) {
    TextOptionOptions o;
    o.texts = {"是否终止联姻"};
    o.okListener = scope.wrap([this, childID] {
        // Looked up when the player confirms, not when the question is shown, so the request id
        // sent is the current one; a child gone in the meantime sends nothing.
        const ChildModel* c = c_.userModel->child(childID);
        if (!c) return;
        model_->reqStopMarry(childID, c->requestID, scope.wrap([this, childID](int64_t code, const nlohmann::json& refund) {
            afterWithdrawal(childID, code, gfunc::getAwardToStr(refund, [this](const nlohmann::json& f) {
                                return c_.userModel->getFormatName(f);
                            }));
        }));
    });
    c_.gUI->showTextOption(o);
}

// Tells the player how the withdrawal ended. Code 1 is a plain success, 2 means the other side had
// already accepted, 3 and 4 that the request was refused or had timed out; other codes report that
// it does not exist.
void MarriageView::afterWithdrawal(int64_t childID, int64_t code, const std::string& refund) {
    // Captured by value in the nested handlers below, since those run after this function has
    // returned.
    auto message = [this](const std::string& text, std::function<void()> ok) {
        TextOptionOptions o;
        o.texts = {text};
        o.showType = 2;
        o.okListener = std::move(ok);
        c_.gUI->showTextOption(o);
    };
    auto redraw = scope.wrap([this, childID] {
        refreshTop(c_.userModel->child(childID));
        refreshSelect();
    });
    const std::string done = "终止成功，已返还 " + refund;
    switch (code) {
        case 1: message(done, redraw); break;
        case 2:
            message("亲家已同意，无法终止！", scope.wrap([this, childID] {
                        // The child is now married and belongs to the other list. Redrawing the
                        // panel would not move it, so the whole main view is rebuilt and takes
                        // both lists again.
                        openSuccess(childID, 1, scope.wrap([this] { createMainView(1); }));
                    }));
            break;
        // Two messages in a row: first the reason, then on OK the refund text, and only the second
        // OK redraws. Code 4 does the same with its own reason.
        case 3: message("本次提亲被拒绝！", scope.wrap([message, done, redraw] { message(done, redraw); })); break;
        case 4: message("本次提亲已超时！", scope.wrap([message, done, redraw] { message(done, redraw); })); break;
        default: message("请求不存在！", redraw); break;
    }
}

}  // namespace client
