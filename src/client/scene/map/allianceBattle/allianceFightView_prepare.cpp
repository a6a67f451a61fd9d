// The preparation view of the battle overlay: the battle weekdays and the dispatch
// countdown, the speech bubble, the line-up dialog, the servant picker and the plan dialog.
#include <algorithm>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/allianceBattle/allianceFightView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;

constexpr const char* kBackground = "assets/image/scene/alliance/bg/bg5.jpg";
constexpr const char* kTopFrame = "assets/image/bg/bg58.png";
constexpr const char* kTitle = "assets/image/scene/alliance/title/title15.png";
constexpr const char* kInfoPanel = "assets/image/image9/image117.png";
constexpr const char* kBuilding = "assets/image/scene/alliance/bg/bg10.png";
constexpr const char* kBubble = "assets/image/image9/image138.png";
constexpr const char* kBubbleTail = "assets/image/chat/chat15.png";
constexpr const char* kArrayTitle = "assets/image/scene/alliance/title/title16.png";
constexpr const char* kPickerTitle = "assets/image/title/title62.png";
constexpr const char* kPlanTitle = "assets/image/title/title163.png";
// Dialog boxes are placed by their centre, so edges are at plus and minus half these sizes: for
// kBoxH 1140 the top is -570 and the bottom 570. kPickerRowH is used both as the row height of the
// list and to centre things inside a row.
constexpr double kBoxW = 700, kBoxH = 1140, kPickerW = 706, kPickerH = 1020, kPickerRowH = 180;
// The bubble's position is its centre as well, so whatever is put into it is laid out around 0, 0.
constexpr double kBubbleW = 400, kBubbleH = 190, kBubbleX = ui::_MW + 120, kBubbleY = 470;

}  // namespace

// Turns the model's text runs into one wrapped text object. A run keeps its own colour if GColor
// knows the name; otherwise it is drawn in the default colour, which is looked up from the colour
// argument.
ui::MultiTextPtr AllianceFightView::multiText(const AllianceFightViewModel::Text& runs, double size, double width,
                                              const char* colour) const {
    ui::MultiTextOptions mo;
    for (const auto& r : runs) {
        // An empty or unknown colour name gives a null pointer here, and the run is then built
        // without a colour instead of dereferencing it.
        const engine::Color* col = r.colour.empty() ? nullptr : GColor::getColor(r.colour);
        mo.texts.push_back(col ? ui::MultiTextRun(r.text, *col) : ui::MultiTextRun(r.text));
    }
    mo.size = size;
    mo.width = width;
    if (const engine::Color* col = GColor::getColor(colour)) mo.defaultColor = *col;
    return c_.ui ? ui::newMultiText(mo, c_.ui->multiTextDefaults) : ui::newMultiText(mo);
}

// Joins the weekdays with "，" inside a fixed sentence. For {1, 3} it appends numToCh(1), then "，"
// and numToCh(3); an empty list leaves only the surrounding words.
std::string AllianceFightView::weekText(const std::vector<int64_t>& days) {
    std::string s = "开战时间：（每周";
    for (size_t i = 0; i < days.size(); ++i) s += (i ? "，" : "") + numlib::numToCh(static_cast<double>(days[i]));
    return s + "开战）";
}

// Builds the building image and the speech bubble with one shared tap action, and returns the
// bubble so that the caller can fill it. The bubble height is a parameter, while width and
// position are fixed by the constants.
std::shared_ptr<engine::Group> AllianceFightView::buildingAndBubble(engine::Group* parent, const std::string& building,
                                                                    double bubbleH, const std::string& bubbleName,
                                                                    std::function<void()> onTap) {
    auto img = engine::newImage(parent, building);
    img->name = "imgBuilding";
    img->x = ui::_MW;
    img->y = 800;
    // The image receives a copy of onTap because the bubble takes the original by std::move
    // further down. Moving it here already would leave the bubble without a usable action.
    c_.gFunc->setTap(img, scope.wrap(onTap), 0.99);
    auto bubble = ui::newGroup(parent);
    bubble->name = bubbleName;
    bubble->x = kBubbleX;
    bubble->y = kBubbleY;
    guiparts::nine(bubble.get(), kBubble, kBubbleW, bubbleH, 30, 0, 0, guiparts::sizes(c_));
    auto tail = engine::newImage(bubble.get(), kBubbleTail);
    // The tail sits left of the centre and just below the lower edge: with a height of 190 that is
    // x -100 and y 105, where the frame ends at 95.
    tail->x = -kBubbleW / 4;
    tail->y = bubbleH / 2 + 10;
    c_.gFunc->setTap(bubble, scope.wrap(std::move(onTap)));
    if (c_.animations) {
        BreathingScaleOptions bo;
        bo.hideScale = 0.95;
        c_.animations->breathingScale(bubble, bo);
    }
    return bubble;
}

// Shared by the close buttons of all three dialogs. The handles come in as references to the weak
// members, so the caller passes the box as panel and the group holding mask and box as root.
void AllianceFightView::closeDialog(std::weak_ptr<engine::DisplayObject>& panel, std::weak_ptr<engine::DisplayObject>& root) {
    guiparts::closePopup(c_.animations.get(), panel, root);
}

// The dialogs are held by weak handles and belong to the display tree, so these raw pointers are
// for immediate use and must not be stored.
engine::Group* AllianceFightView::arrayDialog() const { return alive(arrayRoot_); }
engine::Group* AllianceFightView::picker() const { return alive(pickerRoot_); }
engine::Group* AllianceFightView::planDialog() const { return alive(planRoot_); }

// ---------------------------------------------------------------- the view

void AllianceFightView::createPrepareView(engine::Group* parent) {
    auto g = ui::newGroup(parent);
    g->name = "gPrepare";
    auto bg = engine::newImage(g.get(), kBackground);
    bg->name = "imgBackground";
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    auto frame = engine::newImage(g.get(), kTopFrame);
    frame->rotation = 180;
    frame->x = ui::_MW;
    // Half the frame's own height puts the upper edge of the centred image at y 0, whatever size
    // the picture has.
    frame->y = frame->height() / 2;
    auto title = engine::newImage(g.get(), kTitle);
    title->name = "imgTitle";
    title->x = ui::_MW;
    title->y = 60;

    guiparts::nine(g.get(), kInfoPanel, 471, 94, 20, ui::_MW, 200, guiparts::sizes(c_));
    label(g.get(), weekText(model_->d.openFightWeekNum), 24, "yellow3", ui::_MW, 180)->name = "txtWeek";
    // The caption is anchored at its right end and the number at its left end, both at ui::_MW.
    // They meet in the middle, and a number of changing width never pushes the caption.
    label(g.get(), "派遣倒计时：", 24, "yellow3", ui::_MW, 220, 1)->name = "txtCountLabel";
    auto count = label(g.get(), "", 24, "yellow3", ui::_MW, 220, 0);
    count->name = "txtCount";
    gfunc::CountdownOptions co;
    co.txtObj = count;
    // If the end of the preparation has already passed, the difference is negative and is clamped:
    // an end at 1000 with now at 1030 counts down from 0, not from -30.
    co.iCountSeconds = std::max(0.0, model_->getPreOverTime() - model_->now());
    co.isCallback = true;
    co.onComplete = scope.wrap([this] { prepareEnded(); });
    gfunc::displayCountdown(c_.engine.timers, co);

    auto bubble = buildingAndBubble(g.get(), kBuilding, kBubbleH, "gBubble", [this] { pressBubble(); });
    // The words live in a group of their own, so drawBubbleText can empty it without losing the
    // bubble's frame and tail.
    auto text = ui::newGroup(bubble.get());
    text->name = "gBubbleText";
    // This handle has to be set before drawBubbleText runs, because that method finds its target
    // only through it and returns silently when it is empty.
    bubbleText_ = text;
    bubble_ = bubble;
    drawBubbleText();
}

// Throws away the old words and writes the model's current prepare text. It is called when the
// view is built and again through refreshText after a tap on the bubble or a change of the
// line-up.
void AllianceFightView::drawBubbleText() {
    auto g = bubbleText_.lock();
    // Server replies can lead here, so the group may be gone by then; in that case nothing is
    // drawn.
    if (!g || !common::isExist(g.get())) return;
    common::cleanGroups(g.get(), 0);
    if (auto t = multiText(model_->getPrepareText(), 22, 320, "yellow3")) {
        g->insert(t);
        t->name = "txtBubble";
        // Minus half the wrap width of 320, and minus half the measured height below, centre the
        // text on the bubble. The height is known only once the text exists, so a text 60 high
        // goes to y -30.
        t->x = -160;
        t->y = -t->height() / 2;
    }
}

void AllianceFightView::refreshText() { drawBubbleText(); }

// Runs when the countdown is over. The view is not closed at once: colseFun is called from the OK
// handler of the prompt, and without gUI or an overlay there is no prompt at all.
void AllianceFightView::prepareEnded() {
    if (!c_.gUI || !overlay()) return;
    TextOptionOptions o;
    o.texts = {"已达开战日..."};
    o.showType = 2;
    o.okListener = scope.wrap([this] {
        playButton();
        colseFun();
    });
    c_.gUI->showTextOption(o);
}

// The bubble reacts at once with fresh text and a pop, but the line-up dialog opens only in the
// callback of reqCheckJoin, so it is drawn from the model as it stands at that time.
void AllianceFightView::pressBubble() {
    playButton();
    refreshText();
    if (auto b = bubble_.lock(); b && c_.animations) c_.animations->popIn(b);
    model_->reqCheckJoin(scope.wrap([this](const json&) { showArrayDialog(); }));
}

// ---------------------------------------------------------------- the line-up dialog

void AllianceFightView::refreshArray() {
    // showArrayDialog also removes an old dialog, but only after its early return. Removing it
    // here makes sure that outdated rows disappear even if no new dialog can be built.
    if (auto r = arrayRoot_.lock()) r->removeSelf();
    refreshText();
    showArrayDialog();
}

void AllianceFightView::showArrayDialog() {
    engine::Group* parent = overlay();
    if (!parent || !c_.gUI) return;
    // Any earlier dialog is removed before the new one is made, so repeated calls replace it
    // rather than stack a second mask and box on top.
    if (auto old = arrayRoot_.lock()) old->removeSelf();
    auto root = ui::newGroup(parent);
    root->name = "gArrayDialog";
    arrayRoot_ = root;
    ui::newMaskLayer(root.get(), 0.7)->name = "mask";
    auto box = c_.gUI->boxes.createCommonBox(kBoxW, kBoxH);
    if (!box) return;
    root->insert(box);
    box->name = "boxArray";
    box->x = ui::_MW;
    box->y = ui::_MH;
    arrayBox_ = box;
    auto title = engine::newImage(box.get(), kArrayTitle);
    title->y = -kBoxH / 2 + 40;
    const auto& d = model_->d;
    const double top = -kBoxH / 2;
    label(box.get(), "参战人数：" + std::to_string(d.joinList.size()), 26, "blue5", -300, top + 110, 0)->name = "txtJoinNum";
    label(box.get(), "总战斗力：" + numlib::Y(d.totalFightValue), 26, "blue5", 40, top + 110, 0)->name = "txtJoinPower";

    engine::ScrollViewOptions so;
    so.parent = box.get();
    so.width = kBoxW - 60;
    so.height = kBoxH - 330;
    so.left = -so.width / 2;
    // The list is 640 wide from x -320 and 810 high from y -420 to 390. That leaves room above for
    // the totals at -460 and below for the buttons at 490; change the heights together.
    so.top = top + 150;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    so.hideScrollBar = true;
    auto list = engine::newScrollView(so);
    list->name = "svArray";
    auto content = ui::newGroup(nullptr);
    content->name = "gSections";
    list->insert(content);
    // Positions in the scroll view start at its left edge. Shifting the content by half the width
    // lets drawSection lay out its rows around a centre of 0.
    content->x = so.width / 2;
    double y = 0;
    const auto sections = model_->joinList();
    // Positions count from 1 to 4 while the sections are indexed from 0, so joinList must deliver
    // four entries. A position without rows is skipped and takes up no height.
    for (int p = 1; p <= 4; ++p) {
        const auto& rows = sections[static_cast<size_t>(p - 1)];
        if (!rows.empty()) drawSection(*content, p, rows, y);
    }
    // Only now does y hold the summed height of the drawn sections, so the scroll range cannot be
    // set earlier.
    list->setScrollHeight(y);
    if (d.joinList.empty()) label(box.get(), "暂无人派遣", 28, "yellow3", 0, top + 400)->name = "txtNobody";

    CommonButtonOptions bo;
    bo.width = 200;
    bo.height = 70;
    bo.parent = box.get();
    bo.text = d.myJoinServantID > 0 ? "变更" : "派遣";
    bo.onRelease = scope.wrap([this](engine::TouchEvent&) {
        playButton();
        // The chosen ID is ignored: in dispatch mode the picker calls this after the request's
        // reply, and the dialog is then rebuilt from the model, which covers a new dispatch, a
        // change and a withdrawal alike.
        showServantPicker(scope.wrap([this](int64_t) {
            refreshMySend();
            refreshArray();
        }));
    });
    if (auto b = c_.gUI->createCommonButton(bo)) {
        b->name = "btnDispatch";
        b->x = -150;
        b->y = kBoxH / 2 - 80;
    }
    // The same options object serves the second button. Size and parent carry over from the first,
    // so only the text and the handler are replaced.
    bo.text = "锦囊";
    bo.onRelease = scope.wrap([this](engine::TouchEvent&) {
        playButton();
        // Without a line-up entry, or with a plan already used this round, the player gets a
        // message and the plan dialog stays closed.
        if (model_->d.myJoinIndex == 0) return toast("请先派遣门客！");
        if (model_->myPlanID() > 0) return toast("锦囊使用后无法更换！");
        showPlanDialog();
    });
    if (auto b = c_.gUI->createCommonButton(bo)) {
        b->name = "btnPlan";
        b->x = 150;
        b->y = kBoxH / 2 - 80;
    }
    // The handler is attached only if the box has a close button that really is a ui::Button; the
    // cast gives null otherwise.
    if (auto* close = dynamic_cast<ui::Button*>(box->btnClose()))
        close->_onRelease = scope.wrap([this](engine::TouchEvent&) {
            playButton();
            closeDialog(arrayBox_, arrayRoot_);
        });
    if (c_.animations) c_.animations->popIn(box);
}

// Draws the block of one position at height y and then advances y past it, so calls must come in
// display order. In a row, field 1 is the user ID, 3 the nickname, 4 the servant, 5 the power and
// 6 the plan; in the plan, 1 is its ID, 3 the ambush servant and 4 that servant's power.
void AllianceFightView::drawSection(engine::Group& content, int position, const std::vector<json>& rows, double& y) {
    const double left = -(kBoxW - 60) / 2 + 20;
    auto section = ui::newGroup(&content);
    section->name = "gSection" + std::to_string(position);
    section->y = y;
    // The header pictures are numbered from 9 on: position 1 loads tip9.png and position 4 loads
    // tip12.png.
    auto header = engine::newImage(section.get(), "assets/image/scene/alliance/tip/tip" + std::to_string(8 + position) + ".png");
    header->name = "imgSection";
    header->x = 0;
    header->y = 25;
    const int64_t lv = model_->d.myAllianceLV;
    label(section.get(),
          std::to_string(lv) + "级联盟职位加成" + std::to_string(model_->getAllianceAdd(lv, position)) + "%", 22,
          "yellow3", (kBoxW - 60) / 2 - 20, 25, 1)
        ->name = "txtBonus";
    // The rows start below the header. With one plain row and one with an ambush, ry ends at 65 +
    // 80 + 112 = 257 and y grows by 267.
    double ry = 65;
    const int64_t me = c_.userModel->data.userID;
    for (const json& row : rows) {
        auto entry = ui::newGroup(section.get());
        entry->name = "gJoinRow";
        entry->y = ry;
        const bool own = loose::intAt(row, 1) == me;
        auto nick = label(entry.get(), loose::textAt(row, 3), 26, own ? "yellow3" : "blue1", left, 15, 0);
        nick->name = "txtNick";
        const json& plan = loose::at(row, 6);
        const int64_t planID = loose::intAt(plan, 1);
        if (planID != 0) {
            auto icon = engine::newImage(entry.get(), "assets/image/scene/alliance/other/" + std::to_string(planID) + ".png");
            icon->name = "imgPlan";
            // The icon follows the nickname by its measured width, so the label has to be created
            // first.
            icon->x = left + nick->width() + 30;
            icon->y = 15;
        }
        label(entry.get(), "门客：" + servantName(loose::intAt(row, 4)), 22, "blue5", left, 50, 0)->name = "txtServant";
        label(entry.get(), "战斗力：" + numlib::Y(loose::numAt(row, 5)), 22, "blue5", left + 320, 50, 0)->name = "txtPower";
        double h = 80;
        // An ambush servant adds a third text line at y 82, and the row grows from 80 to 112 so
        // that the next one does not overlap it.
        if (loose::intAt(plan, 3) > 0) {
            label(entry.get(), "伏兵：" + servantName(loose::intAt(plan, 3)), 22, "blue5", left, 82, 0)->name = "txtAmbush";
            label(entry.get(), "战斗力：" + numlib::Y(loose::numAt(plan, 4)), 22, "blue5", left + 320, 82, 0)->name =
                "txtAmbushPower";
            h = 112;
        }
        ry += h;
    }
    y += ry + 10;
}

// ---------------------------------------------------------------- the servant picker

void AllianceFightView::showServantPicker(std::function<void(int64_t)> listener, int iType) {
    if (!c_.gUI) return;
    if (auto old = pickerRoot_.lock()) old->removeSelf();
    // There is one listener and one mode at a time, replaced with each opening. Any iType other
    // than kAmbush is treated as a dispatch.
    pickerListener_ = std::move(listener);
    pickerType_ = iType == kAmbush ? kAmbush : kDispatch;
    // The picker hangs on the view and not on the dialog that asked for it. Removing that dialog
    // does not take the picker along, which is why pick and sendPlan remove it themselves.
    auto root = ui::newGroup(view.get());
    root->name = "gFightPicker";
    pickerRoot_ = root;
    ui::newMaskLayer(root.get(), 0.6)->name = "mask";
    auto box = c_.gUI->boxes.createCommonBox(kPickerW, kPickerH);
    if (!box) return;
    root->insert(box);
    box->name = "boxPicker";
    box->x = ui::_MW;
    box->y = ui::_MH;
    pickerBox_ = box;
    auto title = engine::newImage(box.get(), kPickerTitle);
    title->y = -kPickerH / 2 + 40;
    if (auto* close = dynamic_cast<ui::Button*>(box->btnClose()))
        close->_onRelease = scope.wrap([this](engine::TouchEvent&) {
            playButton();
            closeDialog(pickerBox_, pickerRoot_);
        });
    // Needs pickerBox_ from above, since the list is drawn into whatever box that handle points
    // to.
    drawPickerList();
    if (c_.animations) c_.animations->popIn(box);
}

// Rebuilds the list and the order button inside the open box. It serves both the first drawing and
// each change of the sort order, while title, mask and close button stay.
void AllianceFightView::drawPickerList() {
    auto box = std::dynamic_pointer_cast<engine::Group>(pickerBox_.lock());
    if (!box || !common::isExist(box.get())) return;
    playButton();
    // The old parts are collected first and removed afterwards, because removeSelf changes the
    // child list that the first loop is walking through.
    std::vector<engine::ObjectPtr> stale;
    for (const auto& child : box->children())
        if (child->name == "servantList" || child->name == "btnOrder") stale.push_back(child);
    for (const auto& child : stale) child->removeSelf();
    model_->getHadFightServantDic();
    const std::vector<int64_t> ids = model_->getServantOrder(model_->d.upDown);
    RowViewOptions ro;
    ro.width = kPickerW - 36;
    ro.height = kPickerH - 230;
    ro.rowHeight = kPickerRowH;
    ro.rowNum = static_cast<int>(ids.size());
    ro.y = -30;
    // The IDs are captured by value, so the callback still has them if a row is created after this
    // method has returned. Row numbers start at 1, so row 1 shows ids[0], and a number outside the
    // list draws nothing.
    ro.createItemFunc = scope.wrap([this, ids](RowGroup& row) {
        if (row.index >= 1 && static_cast<size_t>(row.index) <= ids.size())
            drawPickerRow(row, ids[static_cast<size_t>(row.index - 1)]);
    });
    if (auto list = c_.gUI->boxes.createRowView(ro)) {
        list->name = "servantList";
        box->insert(list);
    }
    CommonButtonOptions bo;
    bo.text = model_->d.upDown == 1 ? "战力升序" : "战力降序";
    bo.width = 200;
    bo.height = 70;
    bo.onRelease = scope.wrap([this](engine::TouchEvent&) {
        // Only 1 and 0 are ever written here, and any value other than 1 flips to 1. The redraw
        // then fetches the new order and replaces the button with one carrying the other text.
        model_->d.upDown = model_->d.upDown == 1 ? 0 : 1;
        drawPickerList();
    });
    if (auto btn = c_.gUI->createCommonButton(bo)) {
        btn->name = "btnOrder";
        box->insert(btn);
        btn->y = kPickerH / 2 - 70;
    }
}

void AllianceFightView::drawPickerRow(engine::Group& row, int64_t servantID) {
    // Emptying the row first means that drawing it again replaces the content instead of adding to
    // it. An ID without a servant leaves the row blank but in place.
    common::cleanGroups(&row, 0);
    row.name = "gPickerRow";
    ServantModel* s = c_.userModel->servant(servantID);
    if (!s) return;
    // Inside a row x is measured from the middle and y from the upper edge, so left is -335 and
    // the vertical centre is 90.
    const double left = -(kPickerW - 36) / 2;
    if (auto head = s->createHead()) {
        row.insert(head);
        head->xScale = head->yScale = 0.9;
        head->x = left + 90;
        head->y = kPickerRowH / 2;
    }
    label(&row, s->getName(), 30, "orange", left + 180, 35, 0)->name = "txtName";
    const std::pair<const char*, std::string> lines[] = {{"等级：", numText(static_cast<double>(s->lv))},
                                                         {"武力资质：", numText(s->getBookAttr(1))},
                                                         {"战斗力：", numlib::Y(s->getFightValue())}};
    double y = 75;
    for (const auto& [name, value] : lines) {
        auto l = label(&row, name, 24, nullptr, left + 180, y, 0);
        // Each value starts where its caption ends, using the measured width, so captions of
        // different length need no fixed columns.
        label(&row, value, 24, "green", left + 180 + l->width(), y, 0)->name = "txtValue";
        y += 35;
    }

    // The state text or the button of the row.
    const int type = model_->getCheckType(servantID);
    const bool had = model_->d.servantDic.count(servantID) > 0;
    std::string state, button;
    // A row ends up with a state text, a button or neither, never both. An entry in servantDic
    // comes first and hides whatever the check type would offer.
    if (had) {
        state = "已派遣";
    } else if (pickerType_ == kDispatch) {
        // For a dispatch, type 2 is the one servant that can be withdrawn. Types 1 and 4 only show
        // why they cannot be picked, and the rest get a button named after whether a servant is
        // already dispatched.
        switch (type) {
        case 1: state = "伏兵"; break;
        case 2: button = "撤销"; break;
        case 4: state = "派遣中"; break;
        default: button = model_->d.myJoinServantID > 0 ? "变更" : "派遣";
        }
    } else {
        switch (type) {
        // In ambush mode type 1 shows neither text nor button, and the row ends at the empty
        // button check below.
        case 1: break;
        case 2: state = "派遣中"; break;
        default: button = "派遣";
        }
    }
    // This gives 225, so a button 150 wide reaches from 150 to 300 and stays within the row's edge
    // at 335.
    const double rx = (kPickerW - 36) / 2 - 110;
    if (!state.empty()) label(&row, state, 28, "red", rx, kPickerRowH / 2)->name = "txtState";
    if (button.empty()) return;
    CommonButtonOptions bo;
    bo.text = button;
    bo.width = 150;
    bo.height = 66;
    bo.parent = &row;
    // The button's text goes along because pick decides by it what to do; the word for withdrawing
    // must be the same in both places.
    bo.onRelease = scope.wrap([this, servantID, button](engine::TouchEvent&) { pick(servantID, button); });
    if (auto btn = c_.gUI->createCommonButton(bo)) {
        btn->name = "btnRow";
        btn->x = rx;
        btn->y = kPickerRowH / 2;
    }
}

// In ambush mode the choice just goes to the listener and the picker stays open, to be removed
// once the plan request has succeeded. In dispatch mode the server is asked first, and the picker
// closes in the reply.
void AllianceFightView::pick(int64_t servantID, const std::string& label) {
    if (pickerType_ == kAmbush) {
        playButton();
        if (auto l = pickerListener_) l(servantID);
        return;
    }
    const bool withdraw = label == "撤销";
    // Servant ID 0 stands for a withdrawal, both in the request and in the later call to the
    // listener.
    model_->reqCheckServant(withdraw ? 0 : servantID, scope.wrap([this, withdraw, servantID, label](const json&) {
        playButton();
        toast(withdraw ? "撤销成功" : label + "成功");
        // The listener is copied into a local before the picker goes, so it stays valid even if
        // its own work opens a picker and overwrites the member.
        auto listener = pickerListener_;
        if (auto r = pickerRoot_.lock()) r->removeSelf();
        if (listener) listener(withdraw ? 0 : servantID);
    }));
}

// ---------------------------------------------------------------- the plan dialog

void AllianceFightView::showPlanDialog() {
    engine::Group* parent = overlay();
    if (!parent || !c_.gUI) return;
    if (auto old = planRoot_.lock()) old->removeSelf();
    auto root = ui::newGroup(parent);
    root->name = "gPlanDialog";
    planRoot_ = root;
    ui::newMaskLayer(root.get(), 0.7)->name = "mask";
    auto box = c_.gUI->boxes.createCommonBox(kBoxW, kBoxH);
    if (!box) return;
    root->insert(box);
    box->name = "boxPlan";
    box->x = ui::_MW;
    box->y = ui::_MH;
    planBox_ = box;
    const double top = -kBoxH / 2;
    auto title = engine::newImage(box.get(), kPlanTitle);
    title->y = top + 40;
    label(box.get(), "每轮盟战只能使用一个锦囊", 26, "blue5", 0, top + 105)->name = "txtPlanHint";

    engine::ScrollViewOptions so;
    so.parent = box.get();
    so.width = kBoxW - 60;
    so.height = kBoxH - 330;
    so.left = -so.width / 2;
    so.top = top + 140;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    so.hideScrollBar = true;
    auto list = engine::newScrollView(so);
    list->name = "svPlan";
    const double left = -(kBoxW - 60) / 2;
    double y = 0;
    // Without server data the absent table is used, and the dialog then opens with its hints but,
    // having no entries to walk, no plan rows.
    const cfg::Table& planDic = c_.serverData ? c_.serverData->table("planDic") : cfg::Table::absent();
    for (const json& plan : loose::list(planDic)) {
        if (loose::integer(loose::get(plan, "isShow")) != 1) continue;
        const int64_t propID = loose::integer(loose::get(plan, "propID"));
        const PropModel* prop = c_.userModel->prop(propID);
        // A plan whose item the player does not own is still listed, with a count of 0; usePlan
        // turns down the attempt to use it.
        const double count = prop ? prop->number : 0;
        auto row = ui::newGroup(nullptr);
        row->name = "gPlanRow";
        list->insert(row);
        row->x = so.width / 2;
        row->y = y;
        if (auto icon = c_.gUI->icons.createIconWithNumNotTap(json::array({2, propID, 0, count}))) {
            row->insert(icon);
            // The icon's own number is hidden because the count has its own label beside it.
            if (icon->txtNum) icon->txtNum->isVisible = false;
            icon->x = left + 70;
            icon->y = 70;
        }
        const std::string name = loose::str(c_.userModel->env.configRow("props", propID), "name");
        const std::string effect = loose::str(c_.userModel->env.configRow("props", propID), "effect");
        label(row.get(), name, 26, "deepYellow", left + 140, 20, 0)->name = "txtPlanName";
        label(row.get(), "数量：" + numText(count), 22, "blue5", left + 140, 55, 0)->name = "txtPlanCount";
        auto eff = guiparts::text(row.get(), effect, 20, "blue5", 450);
        eff->anchorX = 0;
        eff->anchorY = 0;
        eff->x = left + 140;
        eff->y = 75;
        CommonButtonOptions bo;
        bo.text = "使用";
        bo.width = 130;
        bo.height = 60;
        bo.parent = row.get();
        // The plan is captured by value, so the button keeps its own copy after the loop has moved
        // on.
        bo.onRelease = scope.wrap([this, plan](engine::TouchEvent&) { usePlan(plan); });
        if (auto btn = c_.gUI->createCommonButton(bo)) {
            btn->name = "btnUse";
            btn->x = -left - 80;
            btn->y = 70;
        }
        // Each row takes 140 plus a gap of 25, so three shown plans give a scroll height of 495.
        // Hidden plans leave the loop before this step and leave no gap.
        y += 140 + 25;
    }
    list->setScrollHeight(y);
    label(box.get(), "1.锦囊使用后无法取消，锦囊效果只在本轮盟战有效", 22, "blue5", left + 10, kBoxH / 2 - 130, 0);
    label(box.get(), "2.只能在备战日使用锦囊，开战日无法使用", 22, "blue5", left + 10, kBoxH / 2 - 95, 0);
    if (auto* close = dynamic_cast<ui::Button*>(box->btnClose()))
        close->_onRelease = scope.wrap([this](engine::TouchEvent&) {
            playButton();
            closeDialog(planBox_, planRoot_);
        });
    if (c_.animations) c_.animations->popIn(box);
}

// Checks the model again at the moment of the tap, since the dialog may have been open for a
// while. The order of the checks decides which message appears when several apply.
void AllianceFightView::usePlan(const json& plan) {
    playButton();
    const int64_t planID = loose::integer(loose::get(plan, "planID"));
    const int64_t propID = loose::integer(loose::get(plan, "propID"));
    const PropModel* prop = c_.userModel->prop(propID);
    if (!prop || prop->number <= 0) return toast("道具数量不足！");
    if (model_->myPlanID() > 0) return toast("锦囊使用后无法更换！");
    if (model_->d.myJoinServantID == 0) return toast("请先派遣门客！");
    // Plan 1 needs a second servant, so the request waits until the ambush picker reports one.
    // Other plans are sent straight away with servant ID 0.
    if (planID == 1) {
        showServantPicker(scope.wrap([this, propID](int64_t servantID) { sendPlan(1, servantID, propID); }), kAmbush);
        return;
    }
    sendPlan(planID, 0, propID);
}

// Both dialogs stay open until the reply callback runs. The picker handle may be empty, as only
// plan 1 opens it, so each is removed only if it still exists; the line-up is then rebuilt.
void AllianceFightView::sendPlan(int64_t planID, int64_t servantID, int64_t propID) {
    model_->reqUsePlan(planID, servantID, propID, scope.wrap([this](const json&) {
        if (auto r = planRoot_.lock()) r->removeSelf();
        if (auto r = pickerRoot_.lock()) r->removeSelf();
        refreshArray();
        toast("锦囊使用成功！");
    }));
}

}  // namespace client
