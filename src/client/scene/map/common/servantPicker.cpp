/*
 * Shows a popup list of the player's servants, where a row can offer a button to pick or restore
 * its servant and a toggle below changes the order. open builds the mask and the box once; draw
 * fills the box and runs again after each toggle, replacing the list and the toggle button. Order
 * and status come from the caller's SortieList, while the servants themselves are looked up in the
 * user model. The display tree owns the popup and the picker holds only weak references, so its
 * methods check that their target is still there.
 */
#include "client/scene/map/common/servantPicker.hpp"

#include "client/context.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/sortieList.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/numlib.hpp"

namespace client {

ServantPicker::ServantPicker(Context& c, SortieList& list, std::function<void(int64_t)> onPick)
    : ServantPicker(c, list, std::move(onPick), Style{}) {}

ServantPicker::ServantPicker(Context& c, SortieList& list, std::function<void(int64_t)> onPick, Style style)
    : c_(c), list_(list), onPick_(std::move(onPick)), style_(std::move(style)) {}

ServantPicker::~ServantPicker() = default;

// Null before open and after the popup is gone. Locking alone is not enough, since a group taken
// off the display may still be held elsewhere, hence the isExist test.
engine::Group* ServantPicker::group() const {
    auto r = root_.lock();
    return r && common::isExist(r.get()) ? static_cast<engine::Group*>(r.get()) : nullptr;
}

void ServantPicker::open(engine::Group* parent) {
    auto root = std::make_shared<engine::Group>();
    root->name = "servantPicker";
    engine::insertInto(parent, root);
    ui::newMaskLayer(root.get(), 0.6)->name = "mask";
    root_ = root;
    ui::GroupPtr box;
    if (style_.commonBox) {
        auto common = c_.gUI->boxes.createCommonBox(kWidth, style_.height);
        if (common) {
            if (auto title = engine::newImage(common.get(), kTitle)) {
                title->name = "imgTitle";
                // The common box has its origin at its centre, so this is 40 below the top edge: a
                // height of 900 gives -410.
                title->y = -style_.height / 2 + 40;
            }
            if (auto* btn = dynamic_cast<ui::Button*>(common->btnClose()))
                btn->_onRelease = scope_.wrap([this](engine::TouchEvent&) {
                    if (c_.gMusic) c_.gMusic->playEffect("button");
                    close(true);
                });
        }
        box = common;
    } else {
        RedCommonBoxNewOptions o;
        o.width = kWidth;
        o.height = style_.height;
        o.titlePath = kTitle;
        o.btnClose = scope_.wrap([this] { close(true); });  // the box's button plays the sound
        box = c_.gUI->boxes.createRedCommonBoxNew(o);
    }
    if (!box) return;
    root->insert(box);
    // Must be set before draw, which finds the box only through box_ and returns early without it.
    box_ = box;
    draw();
    if (c_.animations) c_.animations->popIn(box);
}

void ServantPicker::draw() {
    auto box = std::dynamic_pointer_cast<engine::Group>(box_.lock());
    if (!box || !common::isExist(box.get())) return;
    // Played here to cover both opening and reordering; the toggle's handler plays nothing itself.
    if (c_.gMusic) c_.gMusic->playEffect("button");
    if (auto old = list_view_.lock()) old->removeSelf();

    const std::vector<ServantModel*> order = list_.getServantOrder(*c_.userModel);
    // The row callback runs from the list view, so it captures IDs instead of model pointers and
    // looks each servant up when its row is drawn. An ID that no longer resolves leaves the row
    // blank.
    std::vector<int64_t> ids;
    for (ServantModel* s : order) ids.push_back(s->servantID);
    RowViewOptions ro;
    ro.width = kListWidth;
    ro.height = style_.listHeight;
    ro.rowHeight = kRowHeight;
    ro.rowNum = static_cast<int>(ids.size());
    // The red box is laid out in screen coordinates, the common box about its own centre.
    const double ox = style_.commonBox ? 0 : ui::_MW, oy = style_.commonBox ? 0 : ui::_MH;
    ro.x = ox;
    ro.y = oy;
    ro.createItemFunc = scope_.wrap([this, ids](RowGroup& row) {
        // Row indexes count from 1, so row 1 shows ids[0]; an index outside the list draws
        // nothing.
        if (row.index < 1 || static_cast<size_t>(row.index) > ids.size()) return;
        if (ServantModel* s = c_.userModel->servant(ids[static_cast<size_t>(row.index - 1)])) drawRow(row, *s);
    });
    auto view = c_.gUI->boxes.createRowView(ro);
    if (view) {
        view->name = "servantList";
        box->insert(view);
        list_view_ = view;
    }

    // The toggle under the list.
    CommonButtonOptions bo;
    bo.text = SortieList::orderLabel(list_.upDown);
    bo.width = 200;
    bo.height = 70;
    bo.onRelease = scope_.wrap([this](engine::TouchEvent&) {
        // A toggle given by the style replaces the list's own, so it has to change list_ itself:
        // the draw that follows reads order and label from there again.
        if (style_.toggle)
            style_.toggle();
        else
            list_.toggleOrder(*c_.storageData);
        draw();
    });
    // Collected first and removed in a second loop, because removeSelf changes the children being
    // iterated.
    std::vector<engine::ObjectPtr> stale;
    for (const auto& child : box->children())
        if (child->name == "btnOrder") stale.push_back(child);
    for (const auto& child : stale) child->removeSelf();
    if (auto btn = c_.gUI->createCommonButton(bo)) {
        btn->name = "btnOrder";
        box->insert(btn);
        btn->x = ox;
        btn->y = oy + style_.listHeight / 2 + 70;
    }
}

// Draws one row from scratch. It empties the row first because the restore callback calls it again
// on the same group. Across, positions are measured from the row's centre; down, from its top.
void ServantPicker::drawRow(engine::Group& row, ServantModel& s) {
    common::cleanGroups(&row, 0);
    const double left = -kListWidth / 2;
    if (auto head = s.createHead()) {
        row.insert(head);
        head->x = left + 90;
        head->y = kRowHeight / 2;
    }
    auto name = guiparts::text(&row, s.getName(), 30, style_.nameColour);
    name->name = "txtName";
    name->anchorX = 0;
    name->x = left + 180;
    name->y = 35;
    auto line = [&](const std::string& label, const std::string& value, double y) {
        // Without a value colour, label and value form one text. Otherwise they are two, and the
        // value starts where the label's measured width ends.
        if (!style_.valueColour) {
            auto t = guiparts::text(&row, label + value, 24, style_.labelColour);
            t->anchorX = 0;
            t->x = left + 180;
            t->y = y;
            return;
        }
        auto l = guiparts::text(&row, label, 24, style_.labelColour);
        l->anchorX = 0;
        l->x = left + 180;
        l->y = y;
        auto v = guiparts::text(&row, value, 24, style_.valueColour);
        v->anchorX = 0;
        v->x = l->x + l->width();
        v->y = y;
    };
    line("等级：", numText(static_cast<double>(s.lv)), 75);
    line("武力资质：", numText(s.getBookAttr(1)), 110);
    line("战斗力：", numlib::Y(s.getFightValue()), 145);

    // A spent servant gets no button, an available one the pick button, and any other status the
    // restore button.
    const int status = list_.getServantStatus(s.servantID);
    if (status == SortieList::kSpent) return;
    const int64_t id = s.servantID;
    CommonButtonOptions bo;
    bo.width = 150;
    bo.height = 66;
    bo.parent = &row;
    if (status == SortieList::kAvailable) {
        bo.text = "出战";
        if (style_.pickPath) {
            bo.path = style_.pickPath;
            // The pressed picture is optional and falls back to the normal one.
            bo.pathOver = style_.pickPathOver ? style_.pickPathOver : style_.pickPath;
        }
        bo.onRelease = scope_.wrap([this, id](engine::TouchEvent&) {
            if (c_.gMusic) c_.gMusic->playEffect("button");
            // The callback is copied to a local so that the call after closing does not read the
            // member. Closing without animation takes the popup down before pick runs, so pick can
            // bring up its own display.
            auto pick = onPick_;
            close(false);
            if (pick) pick(id);
        });
    } else {
        bo.text = "恢复";
        if (style_.restoreType) {
            bo.btnType = style_.restoreType;
            bo.width = 151;
            bo.height = 64;
        }
        // The button belongs to the row, so a shared pointer in its handler would form a cycle and
        // keep the row alive.
        std::weak_ptr<engine::DisplayObject> weakRow = row.shared_from_this();
        bo.onRelease = scope_.wrap([this, id, weakRow](engine::TouchEvent&) {
            // The row may be gone by the time the restore completes, so row and servant are both
            // looked up again. Only this row is redrawn; the list order is not recomputed.
            list_.restore(c_, id, scope_.wrap([this, id, weakRow] {
                auto r = std::dynamic_pointer_cast<engine::Group>(weakRow.lock());
                ServantModel* s = c_.userModel->servant(id);
                if (r && common::isExist(r.get()) && s) drawRow(*r, *s);
            }));
        });
    }
    if (auto btn = c_.gUI->createCommonButton(bo)) {
        // bo.parent has already named the row as parent, so unlike the toggle this button needs no
        // insert.
        btn->name = "btnRow";
        btn->x = kListWidth / 2 - 110;
        btn->y = kRowHeight / 2;
    }
}

// Does nothing if the popup was never opened or has been freed. The animated way hands box and
// root to closePopup; the other removes the root at once.
void ServantPicker::close(bool animated) {
    auto root = root_.lock();
    if (!root) return;
    if (animated) {
        guiparts::closePopup(c_.animations.get(), box_, root_);
    } else {
        root->removeSelf();
    }
}

}  // namespace client
