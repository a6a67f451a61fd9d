// The expedition's sweep dialog (a wave chosen with the slider or minus and plus, its
// soldier cost, the sweep sent) and its ranking dialog.
#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/common/rankRow.hpp"
#include "client/scene/map/expedition/taofaView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/button.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

// The slider's width also places the minus and plus buttons, 45 beyond its ends: x = -245 and 245.
constexpr double kOneKeyW = 650, kOneKeyH = 400, kSliderW = 400;
constexpr double kRankW = 700, kRankH = 1050, kListW = 640, kListH = 760;

// Closes a dialog whose box sits in it: the box pops out, then the dialog goes.
void wireClose(Context& c, CommonBox& box, const std::weak_ptr<engine::DisplayObject>& dialog) {
    // If the box has no button of this type, nothing is wired and the dialog gets no close handler
    // here.
    auto* close = dynamic_cast<ui::Button*>(box.btnClose());
    if (!close) return;
    // The handler is stored on the box's own button, so it holds box and dialog weakly; strong
    // handles would let the box keep itself alive. The context is held as a plain pointer and must
    // outlive the dialog.
    std::weak_ptr<engine::DisplayObject> panel = box.shared_from_this();
    Context* cp = &c;
    close->_onRelease = [cp, panel, dialog](engine::TouchEvent&) {
        if (cp->gMusic) cp->gMusic->playEffect("button");
        guiparts::closePopup(cp->animations.get(), panel, dialog);
    };
}

// A dialog over the screen: a 0.7 dark mask and a common box of that size at (x, y) with
// its title image; both null when the box cannot be built.
struct BoxDialog {
    ui::GroupPtr dialog;
    CommonBoxPtr box;
};
// The mask goes in before the box so that it lies beneath it. On failure the dialog is already
// removed again, so callers need only test the returned dialog.
BoxDialog boxDialog(Context& c, engine::Group* parent, const char* name, double w, double h, double y,
                    const std::string& title) {
    auto dialog = ui::newGroup(parent);
    dialog->name = name;
    inputMask(dialog.get(), 0.7, (std::string(name) + "Mask").c_str());
    auto box = c.gUI->boxes.createCommonBox(w, h);
    if (!box) {
        dialog->removeSelf();
        return {};
    }
    dialog->insert(box);
    box->x = ui::_MW;
    box->y = y;
    // Coordinates in the box run from its centre, so this puts the title 10 above the top edge.
    engine::newImage(box.get(), title)->y = -h / 2 - 10;
    return {dialog, box};
}

}  // namespace

// Null once the slider is gone; the pointer is borrowed for immediate use.
Slider* TaofaView::oneKeySlider() const {
    auto s = slider_.lock();
    return s && common::isExist(s.get()) ? s.get() : nullptr;
}

// ---------------------------------------------------------------- sweep dialog

engine::Group* TaofaView::showOneKey(std::function<void()> done) {
    if (!view) return nullptr;
    auto [dialog, box] = boxDialog(c_, view.get(), "taofaOneKey", kOneKeyW, kOneKeyH, ui::_MH - 20,
                                   "assets/image/title/title143.png");
    if (!dialog) return nullptr;
    oneKey_ = dialog;
    // Read once for the line at the top; the cost line and the sweep button read the count afresh.
    const double soldiers = c_.userModel->data.soldier;
    auto icon = engine::newImage(box.get(), "assets/image/res/1.png");
    icon->x = -60;
    icon->y = -130;
    label(box.get(), numlib::Y(soldiers), 26, nullptr, -30, -130, 0)->name = "txtSoldier";
    label(box.get(), "请选择需要推到的波数：", 26, nullptr, -kOneKeyW / 2 + 50, -70, 0)->name = "txtChoose";

    SliderOptions so;
    so.parent = box.get();
    so.width = kSliderW;
    so.value = 0;
    auto slider = c_.gUI->sliders.newSlider(so);
    slider->name = "sliderWave";
    slider->x = 0;
    slider->y = 20;
    slider_ = slider;
    auto marker = ui::newGroup(box.get());
    marker->name = "gWaveMarker";
    marker->y = -25;
    engine::newImage(marker.get(), "assets/image/other/numTip2.png");
    label(marker.get(), "", 22, nullptr, 0, -4)->name = "txtMarker";
    marker_ = marker;
    auto cost = label(box.get(), "", 26, nullptr, 0, 85);
    cost->name = "txtCost";
    costText_ = cost;

    // The range is fixed when the dialog opens and captured by the handlers below. It must hold at
    // least one wave, because std::clamp needs its lower bound not above its upper one;
    // reqEnterOneKey is the call that fetches the list beforehand.
    const int64_t first = model_->oneKeyFirst();
    const int64_t entries = model_->oneKeyLast() - first + 1;
    std::weak_ptr<Slider> weakSlider = slider;
    slider->listener = scope.wrap([this, weakSlider, first, entries](const SliderEvent&) {
        auto s = weakSlider.lock();
        if (!s) return;
        const double v = std::clamp(s->value, 0.0, 1.0);
        // Maps 0..1 onto the waves, rounding down. With first 12 and 5 entries, 0.5 gives 12 + 2 =
        // 14 and 0.74 gives floor(2.96), also 14; the last wave, 16, needs the slider at its very
        // end.
        showOneKeyWave(first + static_cast<int64_t>(std::floor(v * static_cast<double>(entries - 1))));
    });
    // Moves one wave at a time and stops at both ends of the range.
    auto step = [this, weakSlider, first, entries](int64_t by) {
        playEffect("button");
        const int64_t wave = std::clamp(oneKeyWave_ + by, first, first + entries - 1);
        // The inverse of the slider's mapping: wave 14 of 12..16 gives 2 / 4 = 0.5. A single entry
        // would divide by zero, so it uses 0. The knob moves before showOneKeyWave, which places
        // the marker from the knob's position.
        if (auto s = weakSlider.lock())
            s->setValue(entries > 1 ? static_cast<double>(wave - first) / static_cast<double>(entries - 1) : 0);
        showOneKeyWave(wave);
    };
    for (int side = 0; side < 2; ++side) {
        auto b = guiparts::imageButton(box.get(), "assets/image/button/btn79.png", "assets/image/button/btn79.png",
                                       side ? kSliderW / 2 + 45 : -kSliderW / 2 - 45, 20, side ? "btnAdd" : "btnSub",
                                       scope.wrap([step, side] { step(side ? 1 : -1); }));
        if (b) engine::newImage(b.get(), side ? "assets/image/other/add.png" : "assets/image/other/sub.png");
    }
    std::weak_ptr<engine::DisplayObject> weakDialog = dialog;
    // A press checks for expiry first, then the cost, and only then sends the sweep; either check
    // ends the press with nothing sent.
    auto go = c_.gUI->createCommonButton({.text = std::string("讨伐"),
                                          .onRelease = scope.wrap([this, weakDialog, done](engine::TouchEvent&) {
                                              playEffect("button");
                                              if (expired()) return;
                                              const auto need = model_->oneKeyCost(oneKeyWave_);
                                              // A wave without a known cost is refused like one
                                              // that costs too much. Having exactly the needed
                                              // soldiers is enough.
                                              if (!need || *need > c_.userModel->data.soldier) {
                                                  c_.gUI->toast(kOneKeyNoSoldier);
                                                  return;
                                              }
                                              // The dialog stays up until the reply arrives, then
                                              // gives way to the result popup with the number of
                                              // waves won. The caller's done is passed on as that
                                              // popup's listener, so it runs when the popup is
                                              // closed.
                                              model_->reqOneKeyFight(oneKeyWave_, scope.wrap([this, weakDialog, done](int64_t won) {
                                                  if (auto d = weakDialog.lock()) d->removeSelf();
                                                  TaofaResultArgs r;
                                                  r.iType = 3;
                                                  r.iWave = won;
                                                  r.listener = done;
                                                  showResult(std::move(r));
                                              }));
                                          }),
                                          .btnType = 36,
                                          .colorHex = std::string("def0f5"),
                                          .parent = box.get()});
    if (go) {
        go->name = "btnOneKeyFight";
        go->y = 150;
    }
    // Closing by the box's button does not call done, as no sweep took place.
    wireClose(c_, *box, weakDialog);
    // Must follow the creation of slider, marker and cost text, which it fills in. The first wave
    // matches the slider's starting value of 0.
    showOneKeyWave(first);
    if (c_.animations) c_.animations->popIn(box);
    return dialog.get();
}

// Makes this wave the chosen one, which the sweep button and the step buttons then read from
// oneKeyWave_, and redraws cost and marker. Parts that no longer exist are skipped.
void TaofaView::showOneKeyWave(int64_t wave) {
    oneKeyWave_ = wave;
    const double soldiers = c_.userModel->data.soldier;
    // A wave outside the range is displayed with cost 0, though the sweep button still refuses it.
    const double cost = model_->oneKeyCost(wave).value_or(0);
    if (auto t = std::dynamic_pointer_cast<engine::Text>(costText_.lock())) {
        t->setText("消耗士兵：" + numlib::Y(cost) + "/" + numlib::Y(soldiers));
        // Equal counts are green, in line with the button's own test.
        if (c_.gColor) c_.gColor->setColor(t.get(), cost <= soldiers ? "green" : "red");
    }
    auto marker = std::dynamic_pointer_cast<engine::Group>(marker_.lock());
    if (!marker) return;
    for (const auto& child : marker->children())
        if (auto* t = dynamic_cast<engine::Text*>(child.get())) t->setText(std::to_string(wave));
    // The knob's x is relative to the slider and the marker is the slider's sibling, so the two
    // offsets are added to get a position in the box.
    if (Slider* s = oneKeySlider(); s && s->_imgCircle) marker->x = s->x + s->_imgCircle->x;
}

// ---------------------------------------------------------------- ranking dialog

engine::Group* TaofaView::showRank(const json& reply) {
    if (!view) return nullptr;
    auto [dialog, box] =
        boxDialog(c_, view.get(), "taofaRank", kRankW, kRankH, ui::_MH, "assets/image/title/title144.png");
    if (!dialog) return nullptr;
    // From the box's centre: -525 + 70 = -455. The own lines at the bottom start at 525 - 90 =
    // 435.
    const double headY = -kRankH / 2 + 70;
    label(box.get(), "排名", 26, nullptr, -230, headY);
    label(box.get(), "玩家昵称", 26, nullptr, -20, headY);
    label(box.get(), "讨伐分数", 26, nullptr, 210, headY);

    const std::vector<rankRow::BattleRow> rows = rankRow::readBattleList(loose::get(reply, "taofaRank"));
    struct Shade {
        const char *name, *score;
    };
    // Indexed by place - 1, for the first three places only.
    static constexpr Shade kShades[] = {{"DF320A", "E61C17"}, {"FEE959", "E6D120"}, {"6CFF00", "88C233"}};
    GUI* gui = c_.gUI.get();
    GColor* colours = c_.gColor.get();
    RowViewOptions ro;
    ro.width = kListW;
    ro.height = kListH;
    ro.rowHeight = kRankRowH;
    ro.rowNum = static_cast<int>(rows.size());
    ro.x = ui::_MW;
    ro.y = ui::_MH - 20;
    // The rows are captured by value, since the list may build its items after this function and
    // the reply are gone.
    ro.createItemFunc = [gui, colours, rows](RowGroup& row) {
        const size_t place = static_cast<size_t>(row.index);
        // row.index counts from 1; an index outside the rows leaves the item empty.
        if (place < 1 || place > rows.size()) return;
        const double y = kRankRowH / 2;
        // Places with a medal show just the medal; the rest get a badge with the place number
        // written over it.
        if (auto medal = rankRow::medalPath(static_cast<int64_t>(place))) {
            engine::newImage(&row, *medal)->x = -230;
        } else {
            auto badge = engine::newImage(&row, rankRow::badgePath(rankRow::BadgeKind::Battle));
            badge->x = -230;
            badge->y = y;
            auto n = guiparts::text(&row, std::to_string(place), 24);
            n->name = "txtPlace";
            n->x = -230;
            n->y = y;
        }
        // Medal and badge are still unnamed here, so this finds whichever was made, names it and
        // centres it in the row. The place number already has its name and is passed over.
        for (auto& child : row.children())
            if (child->name.empty()) {
                child->name = "imgPlace";
                child->y = y;
            }
        auto name = guiparts::text(&row, rows[place - 1].nickName, 24);
        name->name = "txtName";
        name->x = -20;
        name->y = y;
        auto score = guiparts::text(&row, rows[place - 1].value.text(), 24);
        score->name = "txtScore";
        score->x = 210;
        score->y = y;
        // The limit of 3 keeps the index inside kShades; lower places keep the default text
        // colour.
        if (place <= 3 && colours) {
            colours->setColorHex(name.get(), kShades[place - 1].name);
            colours->setColorHex(score.get(), kShades[place - 1].score);
        }
        (void)gui;
    };
    if (auto rv = c_.gUI->boxes.createRowView(ro)) {
        rv->name = "rankList";
        // The list is a child of the dialog, not of the box, hence its screen coordinates; the
        // pop-in below is given the box alone.
        dialog->insert(rv);
    }
    // The own place and score come from the reply, separately from the rows, while the nickname
    // comes from the user model.
    const rankRow::OwnPlace own = rankRow::readOwnPlace(loose::get(reply, "rank"));
    const double ownY = kRankH / 2 - 90;
    label(box.get(), "昵称：" + c_.userModel->data.nickName, 24, nullptr, -kListW / 2, ownY, 0)->name = "txtMyName";
    label(box.get(), "排名：" + own.place.text(), 24, nullptr, -kListW / 2, ownY + 40, 0)->name = "txtMyRank";
    label(box.get(), "讨伐分数：" + own.value.text(), 24, nullptr, 40, ownY + 40, 0)->name = "txtMyScore";
    wireClose(c_, *box, dialog);
    if (c_.animations) c_.animations->popIn(box);
    return dialog.get();
}

}  // namespace client
