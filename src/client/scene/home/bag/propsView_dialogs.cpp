// The item bag's amount dialog and its result windows: the floating line for one award,
// the icon window for several, the figure window for servant and wife gains.
#include <algorithm>
#include <cmath>
#include <map>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/bag/propsView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kAmountTitle = "assets/image/title/title129.png";
constexpr const char* kSub = "assets/image/other/sub.png";
constexpr const char* kAdd = "assets/image/other/add.png";
constexpr const char* kStepButton = "assets/image/button/btn128.png";
constexpr const char* kStepButtonOver = "assets/image/button/btn128_over.png";
constexpr const char* kResultPanel = "assets/image/image9/image100.png";
constexpr const char* kResultHeader = "assets/image/tip/tip130.png";
constexpr const char* kResultParticle = "assets/particle/3.json";
constexpr const char* kServantCard = "assets/image/bg/bg198.png";
constexpr const char* kWifeCard = "assets/image/bg/bg197.png";
constexpr double kAmountWidth = 700, kAmountHeight = 520, kEffectWidth = 485;
// kIconsPerRow enters only the panel height; the placement of the icons uses a literal 4, so the
// two must change together or the rows will not fit the panel.
constexpr double kResultWidth = 640, kIconsPerRow = 4, kIconGap = 150, kShortRowGap = 50;
// kCardSpan is the distance between the two card columns, kCardGap the one between rows.
constexpr double kFigureViewWidth = 550, kFigureViewHeight = 1100, kCardGap = 300, kCardSpan = 270;

// An anchorX of 0 makes x the left edge of the text, which lets a following text be placed at x
// plus width; the default of 0.5 centres it on x.
std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& s, double size, const char* colour,
                                    double x, double y, double anchorX = 0.5) {
    auto t = guiparts::text(parent, s, size, colour);
    t->x = x;
    t->y = y;
    t->anchorX = anchorX;
    return t;
}

}  // namespace

// Makes a full-screen black rectangle that consumes both touch and tap, so nothing beneath it
// reacts while a window is open. The result of onTap is ignored, and an empty onTap gives a plain
// blocker. Create it before the window's contents, or it would cover them.
std::shared_ptr<engine::Rect> PropsView::backdrop(engine::Group* parent, double alpha, std::function<bool()> onTap) {
    auto r = engine::newRect(parent, ui::_MW, ui::_MH, ui::_W, ui::_H);
    r->setFillColor(0, 0, 0);
    r->alpha = alpha;
    r->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    r->addEventListener("tap", engine::TapListener([onTap](engine::TapEvent&) {
        if (onTap) onTap();
        return true;
    }));
    return r;
}

// ---------------------------------------------------------------- amount dialog

void PropsView::openAmount(PropModel& p, std::function<void(int64_t)> done) {
    auto dialog = ui::newGroup(view.get());
    dialog->name = "gAmountDialog";
    ui::newMaskLayer(dialog.get(), 0.7)->name = "maskAmount";
    auto box = c_.gUI->boxes.createCommonFlowerBox(kAmountWidth, kAmountHeight);
    dialog->insert(box);
    engine::newImage(box.get(), kAmountTitle)->y = -kAmountHeight / 2 + 30;
    const double left = -kAmountWidth / 2 + 60;
    auto icon = p.createIconWithNum();
    icon->name = "amountIcon";
    icon->x = left + 60;
    icon->y = -90;
    box->insert(icon);
    label(box.get(), p.name, 40, "coffee", left + 140, -150, 0)->name = "txtAmountName";
    auto effect = guiparts::text(box.get(), "效果：" + p.effect, 24, "black", kEffectWidth);
    effect->name = "txtAmountEffect";
    effect->anchorX = 0;
    effect->anchorY = 0;
    effect->x = left + 140;
    effect->y = -120;
    label(box.get(), "数量：", 28, "black", left, 40, 0);
    auto amountText = label(box.get(), "1", 28, "green", left + 90, 40, 0);
    amountText->name = "txtAmount";
    auto total = label(box.get(), " / " + numText(p.number), 28, "black", left + 90 + amountText->width(), 40, 0);
    total->name = "txtAmountTotal";

    // Whole items only, and at least 1, which keeps the division for the slider finite and gives
    // the clamp below a valid range.
    const double number = std::max(1.0, std::floor(p.number));
    // Lives on the heap because the slider, the step buttons and the use button all read or change
    // it after this method has returned.
    auto amount = std::make_shared<int64_t>(1);
    std::weak_ptr<engine::Text> weakAmount = amountText, weakTotal = total;
    // Rewrites the amount and moves the total behind it, because going from 9 to 10 widens the
    // number and the total would otherwise overlap it.
    auto show = [weakAmount, weakTotal, amount] {
        auto a = weakAmount.lock();
        auto t = weakTotal.lock();
        if (!a || !t) return;
        a->setText(std::to_string(*amount));
        t->x = a->x + a->width();
    };
    SliderOptions so;
    so.parent = box.get();
    // The slider runs from 0 to 1 as a share of the stock, so one item out of 10 starts it at 0.1.
    so.value = 1 / number;
    auto slider = c_.gUI->sliders.newSliderNew(so);
    slider->name = "sliderAmount";
    slider->x = 0;
    slider->y = 110;
    std::weak_ptr<Slider> weakSlider = slider;
    // Rounds up and then clamps: with 10 items a position of 0.34 gives 3.4 and so 4, while
    // position 0 is raised to 1. The slider refers to itself weakly here, since its own listener
    // must not keep it alive.
    slider->listener = [weakSlider, amount, number, show](const SliderEvent&) {
        auto s = weakSlider.lock();
        if (!s) return;
        *amount = static_cast<int64_t>(std::clamp(std::ceil(s->value * number), 1.0, number));
        show();
    };
    // Moves by one item and ignores a step that would leave the range 1 to number. The amount is
    // stored before the slider is moved to match, so the text drawn last shows the new value.
    auto step = [this, weakSlider, amount, number, show](int64_t by) {
        playButton();
        const int64_t next = *amount + by;
        if (next < 1 || next > static_cast<int64_t>(number)) return;
        *amount = next;
        if (auto s = weakSlider.lock()) s->setValue(static_cast<double>(next) / number);
        show();
    };
    for (int side = 0; side < 2; ++side) {
        auto b = guiparts::imageButton(box.get(), kStepButton, kStepButtonOver, side ? 290 : -290, 110,
                                       side ? "btnAdd" : "btnSub", scope.wrap([step, side] { step(side ? 1 : -1); }));
        if (b) engine::newImage(b.get(), side ? kAdd : kSub);
    }
    std::weak_ptr<engine::Group> weakDialog = dialog;
    CommonButtonOptions bo = brownButton("使用", "assets/image/button/btn117.png", box.get());
    bo.width = 183;
    bo.height = 65;
    bo.size = 32;
    bo.onRelease = scope.wrap([this, weakDialog, amount, done](engine::TouchEvent&) {
        playButton();
        // Taken before the dialog is removed, so the value handed on does not depend on anything
        // the dialog owns. Removing first also means that a result window opened by done does not
        // appear over the old dialog.
        const int64_t n = *amount;
        if (auto d = weakDialog.lock()) d->removeSelf();
        if (done) done(n);
    });
    if (auto use = c_.gUI->createCommonButtonNew(bo)) {
        use->name = "btnAmountUse";
        use->y = kAmountHeight / 2 - 70;
    }
    std::weak_ptr<engine::DisplayObject> weakBox = box;
    guiparts::imageButton(box.get(), guiparts::kCloseButton, guiparts::kCloseButtonOver, kAmountWidth / 2 - 30,
                          -kAmountHeight / 2 + 30, "btnAmountClose", scope.wrap([this, weakBox, weakDialog] {
                              playButton();
                              guiparts::closePopup(c_.animations.get(), weakBox, weakDialog);
                          }));
}

// ---------------------------------------------------------------- results

void PropsView::showResult(const std::string& name, int64_t amount, const json& awards) {
    const auto kind = PropsViewModel::getWindomType(awards);
    if (!kind) return;
    const std::string title = "共使用" + std::to_string(amount) + "个" + name;
    if (*kind == 1) {
        auto line = c_.gUI->awards.createAwardFullEffectFast(awards);
        // The line can be missing, in which case there is nothing to place.
        if (!line) return;
        line->name = "gAwardLine";
        view->insert(line);
        line->x = ui::_MW;
        line->y = engine::Engine::kDesignHeight - 250;
    } else if (*kind == 2) {
        showIconWindow(title, awards);
    } else {
        showFigureWindow(title, awards);
    }
}

void PropsView::showIconWindow(const std::string& title, const json& awards) {
    const json& list = loose::list(awards);
    const size_t n = list.size();
    auto window = ui::newGroup(view.get());
    window->name = "gResultIcons";
    // Playing the effect may yield no channel, so the handle is optional. It is kept for the tap
    // handler, which stops the sound early when the window is closed.
    auto channel = std::make_shared<std::optional<int>>(c_.gMusic ? c_.gMusic->playEffect("up_bgm") : std::nullopt);
    std::weak_ptr<engine::DisplayObject> weakWindow = window;
    // The backdrop must be created before the panel to lie beneath it, yet its handler needs the
    // panel for the closing animation. This shared slot is captured empty and filled as soon as
    // the panel exists.
    auto weakPanel = std::make_shared<std::weak_ptr<engine::DisplayObject>>();
    backdrop(window.get(), 0.7, scope.wrap([this, weakPanel, weakWindow, channel] {
        if (c_.gMusic && *channel) c_.gMusic->stopChannel(**channel);
        guiparts::closePopup(c_.animations.get(), *weakPanel, weakWindow);
        return true;
    }))->name = "maskResult";
    auto panel = ui::newGroup(window.get());
    panel->name = "gResultPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    *weakPanel = panel;
    // One base height covers the first row and each further row adds kResultRow. Four icons give
    // floor(3 / 4) = 0 extra rows, five give floor(4 / 4) = 1.
    const double height = kResultBase + kResultRow * std::floor(static_cast<double>(n - 1) / kIconsPerRow);
    if (auto bg = guiparts::nine(panel.get(), kResultPanel, kResultWidth, height, 40, 0, 0, guiparts::sizes(c_)))
        bg->name = "imgResultBg";
    panel->fields["height"] = height;
    auto header = engine::newImage(panel.get(), kResultHeader);
    header->name = "imgResultHeader";
    header->y = -height / 2;
    if (c_.particleDesigner) {
        auto fx = c_.particleDesigner->newEmitter(kResultParticle);
        panel->insert(fx);
        fx->y = header->y;
    }
    label(panel.get(), title, 30, "yellow", 0, -height / 2 + 70)->name = "txtResultTitle";
    // Rounds up to whole rows: 4 icons make 1 row, 5 make 2.
    const size_t rows = (n + 3) / 4;
    for (size_t i = 0; i < n; ++i) {
        const size_t row = i / 4, col = i % 4;
        // Each row before the last is full; the last takes the rest, so with 6 icons row 1 holds 6
        // - 4 = 2.
        const size_t inRow = row + 1 < rows ? 4 : n - row * 4;
        auto icon = c_.gUI->icons.createIconWithNum(list[i]);
        icon->name = "resultIcon" + std::to_string(i + 1);
        panel->insert(icon);
        // A short row is centred with gaps of 50 between its icons.
        const double span = inRow < 4 ? icon->width() + kShortRowGap : kIconGap;
        // Centres the row on the panel. A full row lies at -225, -75, 75 and 225; with three icons
        // the factors are -1, 0 and 1, and a single icon sits at 0.
        icon->x = (static_cast<double>(col) - (static_cast<double>(inRow) - 1) / 2) * span;
        icon->y = -height / 2 + 170 + static_cast<double>(row) * kResultRow;
    }
}

// Shows servant and wife gains as cards in two scrolling columns, each card with its figure and
// one line per award belonging to it.
void PropsView::showFigureWindow(const std::string& title, const json& awards) {
    auto window = ui::newGroup(view.get());
    window->name = "gResultFigures";
    auto channel = std::make_shared<std::optional<int>>(c_.gMusic ? c_.gMusic->playEffect("up_bgm") : std::nullopt);
    // Shared between the backdrop and the timer at the end. Until the timer sets it, taps are
    // swallowed without closing, so a tap left over from the previous dialog cannot dismiss the
    // window at once.
    auto open = std::make_shared<bool>(false);
    std::weak_ptr<engine::Group> weakWindow = window;
    backdrop(window.get(), 1, scope.wrap([this, weakWindow, channel, open] {
        if (!*open) return true;
        if (c_.gMusic && *channel) c_.gMusic->stopChannel(**channel);
        if (auto g = weakWindow.lock()) g->removeSelf();
        return true;
    }))->name = "maskResultFigures";
    auto header = engine::newImage(window.get(), kResultHeader);
    header->x = ui::_MW;
    header->y = 90;
    label(window.get(), title, 30, "yellow", ui::_MW, 150)->name = "txtResultTitle";
    engine::ScrollViewOptions o;
    o.parent = window.get();
    o.x = ui::_MW;
    o.y = ui::_MH + 60;
    o.width = kFigureViewWidth;
    o.height = kFigureViewHeight;
    o.hideBackground = true;
    o.horizontalScrollDisabled = true;
    auto sv = engine::newScrollView(o);
    sv->name = "svResultFigures";
    // One card per award id.
    std::map<int64_t, std::vector<json>> groups;
    // The map orders the cards by ascending id, while the awards within one card keep the order in
    // which they came.
    for (const json& f : loose::list(awards)) groups[loose::intAt(f, 2)].push_back(f);
    int i = 0;
    for (const auto& [id, formats] : groups) {
        auto card = engine::newGroup(&sv->content());
        card->name = "gFigureCard";
        // In a view 550 wide the columns lie at 275 - 135 = 140 and 275 + 135 = 410. The integer
        // division i / 2 below moves down a row after each second card.
        card->x = kFigureViewWidth / 2 + (i % 2 ? kCardSpan : -kCardSpan) / 2;
        card->y = 150 + (i / 2) * kCardGap;
        ++i;
        // Position 1 of the first award decides the card's look and figure: 3 takes the servant
        // card, 4 looks up a wife. A figure the user model does not find leaves the frame empty,
        // but the award lines are still drawn.
        const int64_t kind = loose::intAt(formats.front(), 1);
        engine::newImage(card.get(), kind == 3 ? kServantCard : kWifeCard)->name = "imgCardBg";
        auto frame = engine::newContainer(card.get(), 200, 180);
        frame->y = -40;
        if (kind == 3) {
            if (ServantModel* s = c_.userModel->servant(id)) {
                auto body = s->createFullBody();
                // The two kinds of full figure are scaled differently, 0.5 here and 0.25 for
                // wives, to suit the same 200 by 180 frame, which clips what goes beyond it.
                body->xScale = body->yScale = 0.5;
                frame->insert(body);
            }
        } else if (kind == 4) {
            if (WifeModel* w = c_.userModel->wife(id)) {
                auto body = w->createFullBody();
                body->xScale = body->yScale = 0.25;
                frame->insert(body);
            }
        }
        double y = 70;
        for (const json& f : formats) {
            auto line = ui::newGroup(card.get());
            auto nameText = label(line.get(), c_.userModel->getFormatName(f), 22, "color3", 0, 0, 0);
            auto count = label(line.get(), "+" + numText(loose::numAt(f, 4)), 22, "green", nameText->width(), 0, 0);
            // Name and count are laid out from x 0 and the line is then shifted left by half their
            // joint width: 60 and 40 wide gives -50, which centres the pair on the card.
            line->x = -(nameText->width() + count->width()) / 2;
            line->y = y;
            y += 30;
        }
    }
    // The timer is tied to the window and touches only the shared flag, so it needs nothing from
    // this view when it fires.
    c_.engine.timers.performWithDelay(window, kFigureTapMs, [open](engine::TimerEvent&) { *open = true; });
}

}  // namespace client
