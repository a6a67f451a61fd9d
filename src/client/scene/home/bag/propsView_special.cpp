// The item bag's props with dialogs of their own: the rename dialog (prop 25), the figure
// picker (prop 86) and the servant picker of the servant items.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/bag/propsView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"
#include "engine/textfield.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// The grid and servant picker draw from these image paths. kPickerClose and kPickerConfirm are
// passed twice to imageButton, so those two buttons have no separate pressed image, while the tabs
// do, through overImage.
constexpr const char* kPickerTitle = "assets/image/title/title141.png";
constexpr const char* kPickerClose = "assets/image/button/btn133.png";
constexpr const char* kPickerConfirm = "assets/image/button/btn132.png";
constexpr const char* kCellBg = "assets/image/bg/bg166.png";
constexpr const char* kCellPressed = "assets/image/image9/image84.png";
constexpr const char* kServantTitle = "assets/image/title/title62.png";
constexpr const char* kServantRow = "assets/image/image9/image210.png";
constexpr int kFigures = 10;
// Offset between the two id ranges of the figures: tab 1 covers ids 1 to 10 and tab 2 covers 1001
// to 1010. Both buildFigureGrid and pressFigure compute ids from it and must agree.
constexpr int64_t kFemale = 1000;
constexpr double kCellGap = 150, kCellW = 120, kCellH = 140, kBigScale = 1.6, kSlide = 616;
constexpr double kServantRowHeight = 150, kPickerW = 706, kPickerH = 1000, kRowGap = 170, kListW = 610, kListH = 760;

// Cuts the last four characters, so the path has to end in a dot and a three-letter extension:
// "btn80.png" gives "btn80_over.png".
void overImage(const std::string& path, ui::ImageSource& normal, ui::ImageSource& over) {
    normal = path;
    over = path.substr(0, path.size() - 4) + "_over.png";
}

}  // namespace

// Takes the keyboard focus away by handing it to no field. Both rename buttons call it before
// their dialog goes, so the focus does not stay on a field that is being removed.
void PropsView::closeKeyboard() { engine::setKeyboardFocus(c_.engine, nullptr); }

// ---------------------------------------------------------------- rename

void PropsView::openRename(PropModel&) {
    auto dialog = ui::newGroup(view.get());
    dialog->name = "gRenameDialog";
    // The mask goes in before the box, which puts it beneath the box in the dialog group.
    ui::newMaskLayer(dialog.get(), 0.8)->name = "maskRename";
    auto box = c_.ui->load(dialog.get(), kRenameLayout);
    if (!box) return;
    box->x = ui::_MW;
    box->y = ui::_MH;
    // These start as null and are tested before use, so a layout that lacks one of them loses just
    // that button or the placement of the input field.
    ui::Button* cancel = nullptr;
    ui::Button* ok = nullptr;
    engine::DisplayObject* inputBg = nullptr;
    ui::bindParts(*box, {{"btnCancel", &cancel}, {"btnOk", &ok}, {"imgInputBg", &inputBg}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kRenameLayout);
    ui::InputFieldOptions o;
    o.width = 360;
    o.height = 55;
    o.size = 30;
    o.align = "center";
    o.holder = "请输入昵称";
    if (const engine::Color* white = GColor::getColor("lightWhite")) o.textColor = *white;
    // The field joins the same box as its background and can take the background's coordinates
    // unchanged. Without a background it keeps the position given by the option defaults.
    if (inputBg) {
        o.x = inputBg->x;
        o.y = inputBg->y;
    }
    auto field = ui::newInputField(o);
    field->name = "inputRename";
    box->insert(field);
    // The field opens with the current nickname, so confirming it unedited ends in confirmRename's
    // early return and uses up no prop.
    field->setText(c_.userModel->data.nickName);
    c_.animations->popIn(box);
    // The handlers belong to buttons inside the dialog. Strong pointers to the box, field or
    // dialog would form a cycle and keep the dialog in memory after its removal.
    std::weak_ptr<engine::DisplayObject> weakBox = box, weakDialog = dialog;
    std::weak_ptr<ui::InputField> weakField = field;
    if (cancel) {
        cancel->_onRelease = scope.wrap([this, weakBox, weakDialog](engine::TouchEvent&) {
            playButton();
            closeKeyboard();
            guiparts::closePopup(c_.animations.get(), weakBox, weakDialog);
        });
    }
    if (ok) {
        ok->_onRelease = scope.wrap([this, weakField, weakDialog](engine::TouchEvent&) {
            playButton();
            closeKeyboard();
            auto f = weakField.lock();
            const std::string name = f ? f->text() : std::string();
            // checkNickName returns a reason when it rejects the name. The reason is shown and the
            // dialog stays open for another try. A field that no longer exists counts as an empty
            // name and passes through the same check.
            if (auto why = UserModel::checkNickName(name)) {
                c_.gUI->showTextOption({.texts = {*why}, .showType = 2});
                return;
            }
            // The dialog goes before the request is sent, so it is already closed while the answer
            // is awaited.
            if (auto d = weakDialog.lock()) d->removeSelf();
            confirmRename(name);
        });
    }
}

// Spends one rename prop, with the name as the extra argument of useStep. The model's nickname
// changes inside the callback, so until then the rest of the client still reads the old one.
void PropsView::confirmRename(const std::string& name) {
    if (name == c_.userModel->data.nickName) return;
    useStep(kRenameProp, 1, name, [this, name](const json&) {
        c_.userModel->data.nickName = name;
        c_.gUI->toast("改名成功！");
    });
}

// ---------------------------------------------------------------- figure picker

void PropsView::openFigure() {
    // createRole knows nothing of props; what a confirmed figure leads to is decided by this
    // callback.
    createRole([this](int64_t id) { confirmFigure(id); });
}

// Builds the figure picker and returns its group. The caller's onConfirm receives the figure id
// last stored by pressFigure. Closing the picker after a confirmation is left to the caller; the
// close button removes it without calling onConfirm.
engine::GroupPtr PropsView::createRole(std::function<void(int64_t)> onConfirm) {
    // picker_ describes one picker at a time. The old group has to be removed while picker_ still
    // refers to it, because the reset on the next line drops that reference.
    if (auto old = picker_.group.lock()) old->removeSelf();
    picker_ = Picker{};
    picker_.onConfirm = std::move(onConfirm);
    auto g = engine::newGroup(view.get());
    g->name = "gFigurePicker";
    picker_.group = g;
    ui::newMaskLayer(g.get(), 0.5)->name = "maskFigure";
    auto layout = c_.ui->load(g.get(), kRoleLayout);
    // Without the layout the caller still gets a group, holding just the mask. picker_.layout
    // stays unset, which makes buildFigureGrid and pressFigure return early.
    if (!layout) return g;
    picker_.layout = layout;
    layout->x = ui::_MW;
    layout->y = ui::_MH;
    // The creation controls stay out of the picker; its title image stands where the
    // layout's title stood.
    auto hide = [](engine::DisplayObject* o) {
        if (o) o->isVisible = false;
    };
    // The title may be an image or a text. It is hidden rather than removed because its position
    // is read below for the replacement image.
    engine::DisplayObject* title = layout->f("imgTitle") ? layout->f("imgTitle") : layout->f("txtTitle");
    hide(title);
    hide(layout->f("btnCreate"));
    hide(layout->f("btnTabMale"));
    hide(layout->f("btnTabFemale"));
    if (auto* create = layout->f<ui::Group>("gCreateBtn")) {
        hide(create->f("btnRandomName"));
        hide(create->f("imgInputBg") ? create->f("imgInputBg") : create->f("imgNameBg"));
    }
    auto titleImg = engine::newImage(layout.get(), kPickerTitle);
    titleImg->name = "imgPickerTitle";
    if (title) {
        titleImg->x = title->x;
        titleImg->y = title->y;
    }
    std::weak_ptr<engine::Group> weak = g;
    auto* box = layout->f("imgBg");
    // Coordinates in the layout run from its centre, so half the background's size gives the
    // edges. With the fallback of 360 and 610 the close button lands at x 320, y -570, just inside
    // the top right corner.
    const double halfW = box ? box->width() / 2 : 360, halfH = box ? box->height() / 2 : 610;
    guiparts::imageButton(layout.get(), kPickerClose, kPickerClose, halfW - 40, -halfH + 40, "btnPickerClose",
                          scope.wrap([this, weak] {
                              playButton();
                              if (auto p = weak.lock()) p->removeSelf();
                          }));
    // The creation button was hidden above, but it still marks the place for the confirm button.
    // Without it the position is 0, 530.
    engine::DisplayObject* create = layout->f("btnCreate");
    guiparts::imageButton(layout.get(), kPickerConfirm, kPickerConfirm, create ? create->x : 0, create ? create->y : 530,
                          "btnPickerConfirm", scope.wrap([this] {
                              // The id is read from the figureID field of gRole at the moment of
                              // the press, so it matches the large figure on show. If pressFigure
                              // has not stored one, the press does nothing.
                              auto* role = picker_.layout ? picker_.layout->f("gRole") : nullptr;
                              const int64_t* id = role ? role->field<int64_t>("figureID") : nullptr;
                              if (id && picker_.onConfirm) picker_.onConfirm(*id);
                          }));
    // The two tabs at the left.
    for (int t = 0; t < 2; ++t) {
        auto tabGroup = ui::newGroup(layout.get());
        tabGroup->name = t ? "gTabFemale" : "gTabMale";
        tabGroup->x = -halfW + 20;
        // Tabs stand 90 apart, starting 260 below the top edge: with the fallback height they sit
        // at y -350 and -260.
        tabGroup->y = -halfH + 260 + t * 90;
        tabGroup->xScale = tabGroup->yScale = 0.8;
        ui::ButtonOptions bo;
        overImage(t ? "assets/image/button/btn81.png" : "assets/image/button/btn80.png", bo.defaultImage, bo.overImage);
        auto btn = ui::newButton(bo);
        // A tab whose button could not be made leaves its entry in picker_.tabs empty, which is
        // why the entries are tested before setChecked.
        if (!btn) continue;
        btn->name = "btn";
        tabGroup->insertWithTag("btn", btn);
        TabOptions o;
        o.listener = scope.wrap([this, t] {
            playButton();
            buildFigureGrid(t + 1);
        });
        picker_.tabs[t] = c_.gUI->pakTab(*tabGroup, std::move(o));
    }
    // The first tab is marked and its grid built here, and the grid selects a figure itself. The
    // confirm button therefore has an id to send before the player has pressed anything.
    if (picker_.tabs[0]) picker_.tabs[0]->setChecked(true);
    buildFigureGrid(1);
    return g;
}

// Replaces the grid with that of tab 1 or 2 and preselects a random figure. Other tab numbers are
// refused, since the number also serves to index picker_.tabs.
void PropsView::buildFigureGrid(int tab) {
    auto* head = picker_.layout ? picker_.layout->f<engine::Group>("gHead") : nullptr;
    if (!head || (tab != 1 && tab != 2)) return;
    picker_.tab = tab;
    // 2 - tab is the index of the other tab: tab 1 unchecks tabs[1] and tab 2 unchecks tabs[0].
    if (picker_.tabs[2 - tab]) picker_.tabs[2 - tab]->setChecked(false);
    if (auto old = picker_.grid.lock()) old->removeSelf();
    auto grid = engine::newGroup(head);
    grid->name = "gFigureGrid";
    picker_.grid = grid;
    // The frames belong to the grid just removed. Setting selected to -1 matters too: otherwise
    // pressFigure would ignore the preselection whenever it fell on the index chosen in the
    // previous tab.
    picker_.frames.clear();
    picker_.selected = -1;
    for (int i = 0; i < kFigures; ++i) {
        const int64_t id = (tab == 2 ? kFemale : 0) + i + 1;
        auto cell = engine::newGroup(grid.get());
        cell->name = "gFigureCell" + std::to_string(id);
        // Five columns in two rows, centred on the head group. Cell 7 has column 2 and row 1,
        // which gives x 0 and y 75; the x values run from -300 to 300.
        cell->x = (i % 5 - 2) * kCellGap;
        cell->y = (i / 5 - 0.5) * kCellGap;
        engine::newImage(cell.get(), kCellBg);
        ui::ButtonOptions bo;
        bo.defaultImage = kCellBg;
        bo.overImage = kCellPressed;
        bo.parent = cell.get();
        if (auto b = ui::newButton(bo)) {
            b->name = "btnFigure";
            b->_onRelease = scope.wrap([this, i](engine::TouchEvent&) { pressFigure(i); });
        }
        // The selection frame starts hidden. Frames are pushed in cell order, so that pressFigure
        // can match a frame to its cell by index.
        auto frame = engine::newImage(cell.get(), kCellPressed);
        frame->name = "imgSelect";
        frame->isVisible = false;
        picker_.frames.push_back(frame);
        // The container crops the full body to 120 by 140, and the offset of 232 decides which
        // part shows. Bodies of the second tab are drawn at 0.9 and raised by 20, to y 212.
        auto clip = engine::newContainer(cell.get(), kCellW, kCellH);
        auto body = c_.userModel->createBody(id, 18, 0);
        clip->insert(body);
        body->y = 232;
        if (id > kFemale) {
            body->xScale = body->yScale = 0.9;
            body->y -= 20;
        }
    }
    // Subtracting 1 turns a draw from 1 to kFigures into an index. A result outside 0 to 9 falls
    // back to the first cell, as does a missing generator.
    const int pick = c_.langRandom ? static_cast<int>(c_.langRandom->random(kFigures)) - 1 : 0;
    pressFigure(pick < 0 || pick >= kFigures ? 0 : pick);
}

// Selects a cell: shows its frame, stores the id for the confirm button and swaps the large
// figure. Pressing the selected cell again is ignored, so no figure slides against its own copy.
void PropsView::pressFigure(int index) {
    if (index < 0 || index >= kFigures || index == picker_.selected || !picker_.layout) return;
    playButton();
    // Has to be worked out before selected is overwritten. After a tab change selected is -1 while
    // picker_.big still holds the other tab's figure, so that swap runs as if the new cell lay
    // further on.
    const bool fromRight = picker_.selected < 0 || index > picker_.selected;
    picker_.selected = index;
    for (size_t i = 0; i < picker_.frames.size(); ++i)
        if (auto f = picker_.frames[i].lock()) f->isVisible = static_cast<int>(i) == index;
    const int64_t id = (picker_.tab == 2 ? kFemale : 0) + index + 1;
    auto* role = picker_.layout->f<engine::Group>("gRole");
    if (!role) return;
    role->fields["figureID"] = id;
    // The outgoing figure is locked before picker_.big is pointed at the new one; afterwards there
    // would be no way to reach it.
    auto old = picker_.big.lock();
    auto body = c_.userModel->createBody(id, 18, 0);
    body->name = "gPickerFigure";
    body->xScale = body->yScale = kBigScale;
    role->insert(body);
    picker_.big = body;
    // The first figure of a picker has nothing to replace and simply stays where it was inserted.
    if (!old || old->isDead()) return;
    // The old figure leaves to the left when the new cell lies further on, else right.
    if (c_.animations) c_.animations->slideSwap(old, body, fromRight ? -kSlide : kSlide, kSlideMs);
}

// Choosing the figure already worn shows a toast and leaves the picker open. Otherwise one prop is
// used, and the picker stays on screen until the callback has stored the new id.
void PropsView::confirmFigure(int64_t figureID) {
    if (figureID == c_.userModel->data.figureID) {
        c_.gUI->toast("请大人选择其他形象！");
        return;
    }
    useStep(kFigureProp, 1, figureID, [this, figureID](const json&) {
        c_.userModel->data.figureID = figureID;
        c_.gUI->toast("形象切换成功！");
        if (auto p = picker_.group.lock()) p->removeSelf();
    });
}

// ---------------------------------------------------------------- servant picker

std::string PropsView::servantValue(int64_t propID, ServantModel& s) {
    // These cases must follow those of servantNumber, as the label returned here is printed
    // directly before that number.
    if (propID == kSkillExpProp) return "技能经验：";
    if (propID == kBookExpProp) return "书籍经验：";
    (void)s;
    return "属性：";
}

// The number a servant item is meant to raise: skill experience, book experience or, for other
// props, the total attributes. It is read once when a row is built and again after a use, to
// animate the difference.
static double servantNumber(int64_t propID, ServantModel& s) {
    if (propID == PropsView::kSkillExpProp) return s.skillExp;
    if (propID == PropsView::kBookExpProp) return s.bookExp;
    return s.getTotalAttr();
}

void PropsView::redrawServantHeader(int64_t propID) {
    auto t = std::dynamic_pointer_cast<engine::Text>(servantHeader_.lock());
    // The prop is looked up afresh, so the count is the current one. If the model has no such
    // prop, the previous text stays.
    const PropModel* p = c_.userModel->prop(propID);
    if (t && p) t->setText(p->name + "x" + numText(p->number));
}

void PropsView::openServantPicker(PropModel& p) {
    // Handlers keep this id and not the reference p, because they run long after this call and
    // look the prop up again.
    const int64_t propID = p.propID;
    auto picker = ui::newGroup(view.get());
    picker->name = "gServantPicker";
    servantPicker_ = picker;
    // Must be emptied before the rows are built: a row's index is taken from the size of this
    // list.
    servantRows_.clear();
    ui::newMaskLayer(picker.get(), 0.7)->name = "maskServant";
    auto weakPicker = std::weak_ptr<engine::DisplayObject>(picker);
    // The close handler goes into the options before the box exists. It shares this holder, which
    // is filled once the box has been created.
    auto weakBox = std::make_shared<std::weak_ptr<engine::DisplayObject>>();
    RedCommonBoxNewOptions o;
    o.width = kPickerW;
    o.height = kPickerH;
    o.titlePath = kServantTitle;
    o.btnClose = scope.wrap([this, weakBox, weakPicker] { guiparts::closePopup(c_.animations.get(), *weakBox, weakPicker); });
    auto box = c_.gUI->boxes.createRedCommonBoxNew(o);
    picker->insert(box);
    *weakBox = box;
    // Top edge of the box, which is centred on ui::_MH. The header sits 130 below it and the list
    // begins at 170: its centre is at 170 plus half of 760.
    const double top = ui::_MH - kPickerH / 2;
    auto header = guiparts::text(box.get(), "", 28);
    header->name = "txtServantHeader";
    c_.gColor->setColorHex(header.get(), "fee959");
    header->anchorX = 0;
    header->x = ui::_MW - kListW / 2;
    header->y = top + 130;
    servantHeader_ = header;
    // The text has to be set before the effect line is placed, since that line starts 20 to the
    // right of the header's measured width.
    redrawServantHeader(propID);
    auto effect = guiparts::text(box.get(), p.effect, 24, "lightWhite");
    effect->anchorX = 0;
    effect->x = header->x + header->width() + 20;
    effect->y = header->y;

    engine::ScrollViewOptions so;
    so.parent = box.get();
    so.x = ui::_MW;
    so.y = top + 170 + kListH / 2;
    so.width = kListW;
    so.height = kListH;
    so.hideBackground = true;
    so.horizontalScrollDisabled = true;
    auto list = engine::newScrollView(so);
    list->name = "svServants";
    auto target = ui::scrollTargetOf(list);
    const std::vector<ServantModel*> servants = model_->getUnLockServantsBySort();
    for (size_t i = 0; i < servants.size(); ++i) {
        ServantModel& s = *servants[i];
        auto row = engine::newGroup(&list->content());
        row->name = "gServantRow" + std::to_string(s.servantID);
        row->x = kListW / 2;
        // Rows are 150 high and 170 apart, leaving gaps of 20: their centres lie at 80, 250, 420
        // and so on.
        row->y = 80 + static_cast<double>(i) * kRowGap;
        guiparts::nine(row.get(), kServantRow, 600, 150, 20, 0, 0, guiparts::sizes(c_));
        auto head = s.createHead();
        head->xScale = head->yScale = 0.88;
        head->x = -220;
        row->insert(head);
        auto line = [&](const std::string& text, double y) {
            auto t = guiparts::text(row.get(), text, 26, "coffee");
            t->anchorX = 0;
            t->x = -130;
            t->y = y;
            return t;
        };
        line(s.name, -45);
        line("等级：" + numText(static_cast<double>(s.lv)), 0);
        const double value = servantNumber(propID, s);
        auto valueText = line(servantValue(propID, s) + numText(value), 45);
        valueText->name = "txtServantValue";
        ServantRow r;
        r.servantID = s.servantID;
        // Kept as the starting point of the counting animation after the next use.
        r.value = value;
        r.row = row;
        r.valueText = valueText;
        servantRows_.push_back(r);
        const int index = static_cast<int>(servantRows_.size()) - 1;
        const int64_t servantID = s.servantID;
        CommonButtonOptions bo = brownButton("使用", "assets/image/button/btn117.png", row.get());
        bo.width = 151;
        bo.height = 64;
        bo.size = 32;
        bo.onRelease = scope.wrap([this, propID, servantID, index](engine::TouchEvent&) {
            playButton();
            // The prop may have been used up since the picker opened, so it is fetched at each
            // press and a missing one ends the handler.
            PropModel* prop = c_.userModel->prop(propID);
            if (!prop) return;
            // Props without an amount dialog use one piece at once; for the others the dialog
            // supplies n.
            if (!opensAmount(*prop)) return servantUse(propID, servantID, index, 1);
            openAmount(*prop, [this, propID, servantID, index](int64_t n) { servantUse(propID, servantID, index, n); });
        });
        if (auto b = c_.gUI->createCommonButtonNew(bo)) {
            b->name = "btnServantUse";
            b->x = 200;
            if (b->btn) b->btn->view = target;
        }
    }
}

// Uses the prop on one servant, then updates the picker in place. The header is redrawn first, as
// that does not depend on the row still being there.
void PropsView::servantUse(int64_t propID, int64_t servantID, int index, int64_t amount) {
    useStep(propID, static_cast<double>(amount), servantID, [this, propID, servantID, index](const json& awards) {
        redrawServantHeader(propID);
        if (index < 0 || static_cast<size_t>(index) >= servantRows_.size()) return;
        ServantRow& r = servantRows_[static_cast<size_t>(index)];
        auto row = r.row.lock();
        ServantModel* s = c_.userModel->servant(servantID);
        // The picker may have been closed while the request was under way, in which case the row
        // is gone and there is nothing left to animate.
        if (!row || row->isDead() || !s) return;
        if (auto line = c_.gUI->awards.createAwardFullEffectFast(awards)) {
            line->name = "gServantAward";
            row->insert(line);
            line->y = kServantRowHeight / 2 - 20;
        }
        // Counts from the number last recorded to the servant's present one. Storing the new value
        // at once lets the next use continue from it: after 100 to 150, the next count starts at
        // 150.
        const double from = r.value, to = servantNumber(propID, *s);
        r.value = to;
        std::weak_ptr<engine::DisplayObject> weakText = r.valueText;
        const std::string prefix = servantValue(propID, *s);
        ChangeValueOptions o;
        o.fromValue = from;
        o.toValue = to;
        o.onChange = [weakText, prefix](const ValueEvent& v) {
            // Values between the two ends can be fractions, so they are rounded to whole numbers
            // for display.
            if (auto t = std::dynamic_pointer_cast<engine::Text>(weakText.lock())) t->setText(prefix + numText(std::round(v.value)));
        };
        // The same handler runs at completion, so that the text ends on the value reported last.
        o.onComplete = o.onChange;
        if (auto t = r.valueText.lock()) c_.animations->changeValue(t, o);
    });
}

}  // namespace client
