// The trade screen's one-key dialog (choose the city up to which the server trades at
// once, with its cost) and the trade ranking dialog.
#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/rankRow.hpp"
#include "client/scene/map/trade/tradeView.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;
using tradeview::alive;
using tradeview::setText;

namespace {

constexpr const char* kOneKeyTitle = "assets/image/scene/trade/title/title3.png";
constexpr const char* kRankTitle = "assets/image/scene/trade/title/title4.png";
constexpr const char* kSilverBar = "assets/image/scene/trade/box/box4.png";
constexpr const char* kKnobLabel = "assets/image/scene/trade/box/box5.png";
constexpr const char* kSub = "assets/image/other/sub.png";
constexpr const char* kAdd = "assets/image/other/add.png";
constexpr const char* kStepButton = "assets/image/button/btn128.png";
constexpr const char* kStepButtonOver = "assets/image/button/btn128_over.png";
constexpr double kOneKeyW = 650, kOneKeyH = 400, kSliderY = 60;
constexpr double kRankW = 700, kRankH = 1050, kListW = 610, kListH = 710, kRowH = 75;


}  // namespace

// ---------------------------------------------------------------- one-key dialog

void TradeView::openOneKey() {
    // Without cost entries there is nothing to choose and the dialog stays shut, as it does while
    // one is already open.
    if (oneKeyDialog() || !model_->d.oneKeyData || model_->d.oneKeyData->empty()) return;
    auto [dialog, box] = openBox("gOneKeyDialog", 0.6, kOneKeyW, kOneKeyH);
    if (!box) return;
    oneKey_ = dialog;
    const double top = -kOneKeyH / 2;
    draw::picture(box.get(), kOneKeyTitle, 0, top, "imgOneKeyTitle");
    draw::frame(box.get(), kSilverBar, 260, 44, top + 70);
    draw::picture(box.get(), "assets/image/res/2.png", -100, top + 70, "imgSilver");
    auto silver = guiparts::text(box.get(), numlib::Y(c_.userModel->data.money), 24, "white");
    silver->name = "txtOneKeySilver";
    silver->y = top + 70;
    auto ask = guiparts::text(box.get(), "请选择需要推到的据点：", 26, "lightWhite");
    ask->name = "txtOneKeyAsk";
    ask->y = -60;

    auto line = ui::newGroup(box.get());
    line->name = "gCostLine";
    line->y = 140;
    // showOneKeyChoice() lays out the children of this line from left to right in the order they
    // are added, taking x as their left edge. A new piece therefore needs anchorX = 0 and its
    // right place in this order.
    oneKeyCostLine_ = line;
    auto head = guiparts::text(line.get(), "消耗银两：", 26, "lightWhite");
    head->name = "txtCostHead";
    head->anchorX = 0;
    auto cost = guiparts::text(line.get(), "", 26);
    cost->name = "txtCost";
    cost->anchorX = 0;
    oneKeyCost_ = cost;
    auto of = guiparts::text(line.get(), "/" + numlib::Y(c_.userModel->data.money), 26, "lightWhite");
    of->name = "txtCostOf";
    of->anchorX = 0;

    SliderOptions so;
    so.parent = box.get();
    so.width = 480;
    auto slider = c_.gUI->sliders.newSlider(so);
    slider->name = "sliderOneKey";
    slider->x = 0;
    slider->y = kSliderY;
    slider->setValue(0);
    oneKeySlider_ = slider;
    auto knob = ui::newGroup(box.get());
    knob->name = "gKnobLabel";
    knob->y = kSliderY - 45;
    draw::picture(knob.get(), kKnobLabel, 0, 0, "imgKnobLabel");
    guiparts::text(knob.get(), "", 20)->name = "txtKnob";
    oneKeyLabel_ = knob;

    // The range is fixed when the dialog opens: choices run from c to c + entries - 1, and the
    // slider and both step buttons work on these copies.
    const int64_t c = model_->d.curMap;
    const auto entries = static_cast<int64_t>(model_->d.oneKeyData->size());
    std::weak_ptr<Slider> weakSlider = slider;
    // The slider holds this listener, so the listener captures the slider weakly. With c = 12 and
    // 5 entries a value of 0.6 gives floor(2.4) = 2, city 14; rounding down means that the last
    // city is reached only at the right end.
    slider->listener = [this, weakSlider, c, entries](const SliderEvent&) {
        auto s = weakSlider.lock();
        if (!s) return;
        const double f = std::clamp(s->value, 0.0, 1.0);
        showOneKeyChoice(c + static_cast<int64_t>(std::floor(f * static_cast<double>(entries - 1))));
    };
    // Moves the choice by one and stops at both ends. The knob is set first because
    // showOneKeyChoice() reads its position for the label. The number is then passed on directly
    // and not worked out from the knob: with 50 entries the first step is stored as 1/49, and 1/49
    // * 49 comes out just under 1, which the listener's floor would turn into 0.
    auto step = [this, weakSlider, c, entries](int64_t by) {
        playButton();
        const int64_t next = std::clamp(oneKeyChoice_ + by, c, c + entries - 1);
        // One entry: the knob stays at the left end (no division by zero).
        if (auto s = weakSlider.lock())
            s->setValue(entries > 1 ? static_cast<double>(next - c) / static_cast<double>(entries - 1) : 0.0);
        showOneKeyChoice(next);
    };
    for (int side = 0; side < 2; ++side) {
        auto b = guiparts::imageButton(box.get(), kStepButton, kStepButtonOver, side ? 280 : -280, kSliderY,
                                       side ? "btnPlus" : "btnMinus", scope.wrap([step, side] { step(side ? 1 : -1); }));
        if (b) engine::newImage(b.get(), side ? kAdd : kSub);
    }
    // This first call fills the empty cost and knob texts, so the widgets it uses must already be
    // stored in their members.
    showOneKeyChoice(c);

    CommonButtonOptions bo;
    bo.text = "通商";
    bo.width = 160;
    bo.height = 70;
    bo.parent = box.get();
    bo.onRelease = scope.wrap([this](engine::TouchEvent&) {
        playButton();
        if (!refreshCheck()) return;
        const auto& costs = *model_->d.oneKeyData;
        const auto k = static_cast<size_t>(oneKeyChoice_ - model_->d.curMap);
        const double need = k < costs.size() ? costs[k] : 0;
        // The chosen city's cost is compared with the purse again on release. An equal amount
        // passes, which matches the green colour in showOneKeyChoice().
        if (need > c_.userModel->data.money) {
            c_.gUI->toast(kNoMoney);
            return;
        }
        // The dialog goes before the popup appears, and completeOneKey() redraws the route only
        // when the player closes the popup.
        model_->reqOneKeyFight(oneKeyChoice_, scope.wrap([this](int64_t advanced) {
            if (auto* d = oneKeyDialog()) d->removeSelf();
            TradeResultOptions o;
            o.form = TradeResultOptions::kOneKey;
            o.advanced = advanced;
            o.awards = model_->d.awardWin;
            o.onClose = scope.wrap([this] { completeOneKey(); });
            showResult(std::move(o));
        }));
    });
    draw::placeButton(c_.gUI->createCommonButton(bo), "btnOneKeyTrade", 0, kOneKeyH / 2 - 50);

}

// Slider, step buttons and the opening call all end here, so cost, colour, centring and knob label
// change together. For current city 12 and n = 14 it reads costs[2]; a city past the end of the
// list shows a cost of 0.
void TradeView::showOneKeyChoice(int64_t n) {
    oneKeyChoice_ = n;
    const auto& costs = model_->d.oneKeyData ? *model_->d.oneKeyData : std::vector<double>{};
    const auto k = static_cast<size_t>(std::max<int64_t>(0, n - model_->d.curMap));
    const double cost = k < costs.size() ? costs[k] : 0;
    if (auto* t = dynamic_cast<engine::Text*>(alive(oneKeyCost_))) {
        t->setText(numlib::Y(cost));
        if (cost <= c_.userModel->data.money)
            t->setFillColor(draw::hexColor("5cd603"));
        else
            draw::colour(*t, "red");
    }
    // The cost line centred as one line.
    if (auto* line = dynamic_cast<engine::Group*>(alive(oneKeyCostLine_))) {
        // The pieces are lined up from 0 and then shifted left by half the total: widths 130, 60
        // and 70 give 0, 130, 190 and end at -130, 0, 60. This must follow the new cost text,
        // whose width it measures. Children count from 1.
        double x = 0;
        for (int i = 1; i <= line->numChildren(); ++i) {
            line->child(i)->x = x;
            x += line->child(i)->width();
        }
        for (int i = 1; i <= line->numChildren(); ++i) line->child(i)->x -= x / 2;
    }
    auto* s = dynamic_cast<Slider*>(alive(oneKeySlider_));
    if (auto* knob = dynamic_cast<engine::Group*>(alive(oneKeyLabel_))) {
        // The circle's x is relative to the slider, while the label is a sibling of the slider, so
        // the slider's own x is added.
        knob->x = s && s->_imgCircle ? s->x + s->_imgCircle->x : 0;
        for (int i = 1; i <= knob->numChildren(); ++i)
            if (knob->child(i)->name == "txtKnob") setText(knob->child(i), numText(static_cast<double>(n)));
    }
}

void TradeView::completeOneKey() {
    // The shown city is updated first because refreshBoatState() places the boat from screenCity_,
    // whereas placeView() goes by curMap.
    screenCity_ = model_->d.curMap;
    placeView();
    refreshTop();
    refreshHouse();
    refreshBoatState();
}

// ---------------------------------------------------------------- ranking dialog

void TradeView::openRank(const json& reply) {
    // Header and row cells use the same x values, -220, 0 and 220, so a column has to be moved in
    // both places.
    auto [dialog, box] = openBox("gRankDialog", 0.7, kRankW, kRankH);
    if (!box) return;
    const double top = -kRankH / 2;
    draw::picture(box.get(), kRankTitle, 0, top, "imgRankTitle");
    draw::frame(box.get(), "assets/image/image9/image21.png", kListW, 50, top + 90)->name = "imgRankHeader";
    struct Column {
        const char* text;
        double x;
    };
    for (const Column& col : {Column{"排名", -220}, Column{"玩家昵称", 0}, Column{"通商分数", 220}}) {
        auto t = guiparts::text(box.get(), col.text, 28);
        t->name = "txtRankHead";
        t->setFillColor(draw::hexColor("e8e2a6"));
        t->x = col.x;
        t->y = top + 90;
    }

    const std::vector<rankRow::BattleRow> rows = rankRow::readBattleList(loose::get(reply, "tradeRank"));
    GUI* gui = c_.gUI.get();
    RowViewOptions ro;
    ro.width = kListW;
    ro.height = kListH;
    ro.rowHeight = kRowH;
    ro.rowNum = static_cast<int>(rows.size());
    ro.delayRow = 10;
    ro.x = ui::_MW;
    ro.y = ui::_MH - 20;
    // The factory captures rows by value because the row view keeps it beyond this call. Row
    // indexes count from 1, so place 1 is rows[0]; an index outside the list leaves the row empty.
    ro.createItemFunc = [gui, rows](RowGroup& row) {
        const auto place = static_cast<size_t>(row.index);
        if (place < 1 || place > rows.size()) return;
        const double mid = kRowH / 2;
        if (auto medal = rankRow::medalPath(static_cast<int64_t>(place))) {
            draw::picture(&row, *medal, -220, mid, "imgPlace");
        } else {
            draw::picture(&row, rankRow::badgePath(rankRow::BadgeKind::Battle), -220, mid, "imgPlace");
            auto num = guiparts::text(&row, std::to_string(place), 32);
            num->name = "txtPlace";
            num->setFillColor(draw::hexColor("fffcb2"));
            num->setStrokeColor(0, 0, 0);
            num->strokeWidth = 2;
            num->x = -220;
            num->y = mid;
        }
        const auto colour = rankRow::topColour(static_cast<int64_t>(place));
        const rankRow::BattleRow& r = rows[place - 1];
        auto name = guiparts::text(&row, r.nickName, 28, colour ? colour->c_str() : nullptr);
        name->name = "txtName";
        name->y = mid;
        auto value = guiparts::text(&row, r.value.text(), 28, colour ? colour->c_str() : nullptr);
        value->name = "txtValue";
        value->x = 220;
        value->y = mid;
        (void)gui;
    };
    if (auto rv = c_.gUI->boxes.createRowView(ro)) {
        rv->name = "rankList";
        // The list goes into the dialog and not the box because its position is given in screen
        // coordinates, while the box's children are placed around its centre.
        dialog->insert(rv);
    }

    const rankRow::OwnPlace own = rankRow::readOwnPlace(loose::get(reply, "rank"));
    auto foot = ui::newGroup(box.get());
    foot->name = "gRankOwn";
    foot->y = kRankH / 2 - 110;
    struct Piece {
        std::string text;
        const char* hex;
        const char* name;
    };
    // Sets the pieces of one line side by side from x = -280, each starting where the one before
    // ended, so a long name or rank pushes the later pieces to the right instead of running into
    // them.
    auto lineOf = [&foot](double y, std::vector<Piece> pieces) {
        double x = -280;
        for (const Piece& p : pieces) {
            auto t = guiparts::text(foot.get(), p.text, 26);
            t->name = p.name;
            t->anchorX = 0;
            t->x = x;
            t->y = y;
            t->setFillColor(draw::hexColor(p.hex));
            x += t->width();
        }
    };
    lineOf(-25, {{"昵称：", "e8e2a6", "txtOwnNameHead"}, {c_.userModel->data.nickName, "e8e2a6", "txtOwnName"}});
    lineOf(25, {{"排名：", "e8e2a6", "txtOwnRankHead"},
                {own.place.text(), "5cb922", "txtOwnRank"},
                {"    通商分数：", "e8e2a6", "txtOwnScoreHead"},
                {own.value.text(), "5cb922", "txtOwnScore"}});

}

}  // namespace client
