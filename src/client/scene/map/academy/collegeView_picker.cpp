// The academy's servant picker for one seat: the seat's expected gain and study time over
// a table of the servants in picker order, a seated one marked "已派遣", any other with
// "派遣", which seats him.
#include "client/context.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_boxes.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/servantModel.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/academy/collegeView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Builds a popup in which one seat, counted from 1, gets its servant. openPicker removes a picker
// still open, then lays out mask, frame, header texts and list; the list calls back for its rows,
// which pickerRow fills. The button in a row sends the request, and the callback of that request
// closes the picker and redraws the seat. Only a weak handle to the root is kept in picker_, so
// the other methods lock it before use. The offsets here are measured from the centre of the popup
// box.
constexpr double kPickerUp = 30, kHeaderY = -410, kTimeY = -372, kPanelY = 40, kTableY = 70;

}  // namespace

// A successful lock is not enough: the group may still be held somewhere when isExist no longer
// counts it as present, and then null is returned too.
engine::Group* CollegeView::picker() const {
    auto p = picker_.lock();
    return p && common::isExist(p.get()) ? static_cast<engine::Group*>(p.get()) : nullptr;
}

// With no picker left this does nothing, which openPicker relies on when it calls here first.
void CollegeView::closePicker(bool animated) {
    auto root = picker_.lock();
    if (!root) return;
    if (animated) guiparts::closePopup(c_.animations.get(), pickerBox_, picker_);
    else root->removeSelf();
}

void CollegeView::openPicker(size_t seat) {
    // Seats count from 1. With three seats, 1 to 3 pass and seat - 1 indexes 0 to 2; any other
    // number returns before the open picker is touched.
    if (seat < 1 || seat > model_->d.seatStatus.size()) return;
    // The old root has to go before picker_ is overwritten below, as the handle to it would be
    // lost.
    closePicker(false);
    auto root = engine::newGroup(view.get());
    root->name = "collegePicker";
    picker_ = root;
    ui::newMaskLayer(root.get(), 0.6)->name = "pickerMask";
    RedCommonBoxNewOptions o;
    o.width = kPickerW;
    o.height = kPickerH;
    o.titlePath = "assets/image/title/title62.png";
    o.btnClose = scope.wrap([this] { closePicker(true); });
    auto frame = c_.gUI->boxes.createRedCommonBoxNew(o);
    if (!frame) return;
    // The red box draws at the screen centre; a holder there lets it pop in about its middle.
    auto box = engine::newGroup(root.get());
    box->name = "pickerBox";
    box->x = ui::_MW;
    box->y = ui::_MH - kPickerUp;
    box->insert(frame);
    // Moving the frame back by half a screen cancels the position of the box, so the frame ends
    // kPickerUp above where it would draw by itself.
    frame->x = -ui::_MW;
    frame->y = -ui::_MH;
    pickerBox_ = box;
    auto panel = engine::newImage(box.get(), "assets/image/image9/image209.png", engine::BaseDir::Resource, 670, 800);
    panel->name = "imgPickerPanel";
    panel->y = kPanelY;

    // The config is looked up by the seatID stored in the seat's status, not by the seat's
    // position.
    const json& config = model_->getSeatConfig(model_->d.seatStatus[seat - 1].seatID);
    const std::string gain = gfunc::getAwardToStr(
        loose::get(config, "rewardFormat"), [this](const json& f) { return c_.userModel->getFormatName(f); });
    // The value starts at the measured right edge of its label, so both must be anchored at their
    // left.
    auto pair = [&](const std::string& label, const std::string& value, const char* colour, double y, const char* name) {
        auto l = guiparts::text(box.get(), label, 26, "lightWhite");
        l->anchorX = 0;
        l->x = -kTableW / 2 + 20;
        l->y = y;
        auto v = guiparts::text(box.get(), value, 26, colour);
        v->name = name;
        v->anchorX = 0;
        v->x = l->x + l->width();
        v->y = y;
    };
    pair("预计收益：", gain, "greenLight", kHeaderY, "txtGain");
    pair("学习时长：", CollegeViewModel::getSecToUp(loose::num(config, "seconds", 0)), "lightWhite", kTimeY,
         "txtStudyTime");

    const std::vector<ServantModel*> order = model_->getServantWithSort();
    const std::set<int64_t> seated = model_->getHadSetServant();
    // Rows hold ids and not ServantModel pointers because the row callback runs on its own copy
    // after this function's locals are gone. It looks the servant up again and leaves the row
    // empty if he is no longer found.
    std::vector<std::pair<int64_t, bool>> rows;
    for (ServantModel* s : order) rows.emplace_back(s->servantID, seated.count(s->servantID) > 0);
    RowViewOptions ro;
    ro.width = kTableW;
    ro.height = kTableH;
    ro.rowHeight = kPickerRow;
    ro.rowNum = static_cast<int>(rows.size());
    ro.isTableView = true;
    ro.x = 0;
    ro.y = kTableY;
    ro.createItemFunc = scope.wrap([this, rows, seat](RowGroup& row) {
        if (row.index < 1 || static_cast<size_t>(row.index) > rows.size()) return;
        const auto& [id, isSeated] = rows[static_cast<size_t>(row.index - 1)];
        if (ServantModel* s = c_.userModel->servant(id)) pickerRow(row, *s, seat, isSeated);
    });
    if (auto list = c_.gUI->boxes.createRowView(ro)) {
        list->name = "pickerList";
        box->insert(list);
    }
    if (c_.animations) c_.animations->popIn(box);
}

// Clears the row first, so filling the same group again does not stack a second set of parts on
// it.
void CollegeView::pickerRow(engine::Group& row, ServantModel& s, size_t seat, bool seated) {
    common::cleanGroups(&row, 0);
    const double left = -kTableW / 2;
    const double mid = kPickerRow / 2;
    auto frame = engine::newImage(&row, "assets/image/image9/image210.png", engine::BaseDir::Resource, 645, 160);
    frame->y = mid;
    if (auto head = s.createHead()) {
        row.insert(head);
        head->x = left + 100;
        head->y = mid;
    }
    auto name = draw::text(&row, s.getName(), left + 190, mid - 30, 28, draw::hexColor("fee959"), 0);
    name->name = "txtName";
    auto label = guiparts::text(&row, "技能经验：", 24, "pinkGray");
    label->anchorX = 0;
    label->x = left + 190;
    label->y = mid + 25;
    auto exp = guiparts::text(&row, numText(s.skillExp), 24, "greenLight");
    exp->name = "txtSkillExp";
    exp->anchorX = 0;
    exp->x = label->x + label->width();
    exp->y = label->y;
    // A seated servant gets the label where the button would stand, and the return keeps the
    // button from being made.
    if (seated) {
        auto t = guiparts::text(&row, "已派遣", 30, "red");
        t->name = "txtSeated";
        t->x = kTableW / 2 - 110;
        t->y = mid;
        return;
    }
    const int64_t id = s.servantID;
    CommonButtonOptions bo;
    bo.text = "派遣";
    bo.width = 151;
    bo.height = 64;
    bo.size = 32;
    bo.colorHex = "4b2510";
    bo.path = "assets/image/button/btn117.png";
    bo.pathOver = "assets/image/button/btn117_over.png";
    bo.parent = &row;
    bo.onRelease = scope.wrap([this, id, seat](engine::TouchEvent&) {
        playButton();
        // The seat list is read again at the press, since it may have become shorter while the
        // picker was open. The lower bound was already checked in openPicker.
        if (seat > model_->d.seatStatus.size()) return;
        model_->reqSetServant(id, model_->d.seatStatus[seat - 1].seatID, scope.wrap([this, seat] {
            closePicker(false);
            buildSeat(seat);
            refreshCounter();
            layoutBuyButton();
        }));
    });
    if (auto btn = c_.gUI->createCommonButton(bo)) {
        btn->name = "btnSend";
        btn->x = kTableW / 2 - 110;
        btn->y = mid;
    }
}

}  // namespace client
