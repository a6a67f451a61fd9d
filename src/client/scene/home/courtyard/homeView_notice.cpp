// The home screen's game-notice panel: once a run, the role login's notice rows, one open
// at a time under its header.
#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/button.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

constexpr const char* kPanel = "assets/image/bg/bg159.png";
constexpr const char* kTitle = "assets/image/title/title122.png";
constexpr const char* kHeader = "assets/image/bg/bg187.png";
constexpr const char* kBodyBox = "assets/image/box/box88.png";
// kListTop cancels out in the scroll sum at the end of drawNoticeList; kHeaderH is both the height
// given to a header and the unit of that scroll.
constexpr double kListW = 580, kListH = 590, kListTop = 360, kHeaderH = 64;
// kBodyBase is the box height for a body up to kBodyWrap long, as common::wlen counts; a longer
// body adds its excess to the height.
constexpr double kBodyW = 545, kBodyH = 290, kBodyBase = 305, kBodyWrap = 320;
constexpr int kScrollRow = 6;

}  // namespace

// runChecks follows in either case: at once when the panel was already shown this run or there are
// no rows, otherwise after the player has closed the panel and it has popped out.
void HomeView::showNotices() {
    RuntimeData::Data& rt = c_.runtimeData->data;
    const nlohmann::json& rows = c_.userModel->sceneData.gameNotice;
    if (rt.hadHomeNotice || loose::size(rows) == 0) {
        runChecks();
        return;
    }
    // Set as the panel opens and not as it closes, so a second call in the same run goes straight
    // to runChecks.
    rt.hadHomeNotice = true;
    auto [layer, panel] = draw::maskedPanel(view.get(), 0.5, "gNotice", "gNoticePanel", "maskNotice");
    notice_ = layer;
    engine::newImage(panel.get(), kPanel)->name = "imgNoticeBg";
    auto title = engine::newImage(panel.get(), kTitle);
    title->name = "imgNoticeTitle";
    title->y = -kListH / 2 - 80;
    // The panel starts with its first row unfolded.
    drawNoticeList(*panel, 1);

    ui::ButtonOptions b;
    b.defaultImage = "assets/image/button/btn7.png";
    b.overImage = "assets/image/button/btn7_over.png";
    b.parent = panel.get();
    b.x = kListW / 2;
    b.y = -kListH / 2 - 60;
    if (auto close = ui::newButton(b)) {
        close->name = "btnNoticeClose";
        // The handler lives on a button inside the panel, so it holds weak pointers and doesn't
        // keep its own parents alive.
        std::weak_ptr<engine::Group> weakPanel = panel, weakLayer = layer;
        close->_onRelease = [this, weakPanel, weakLayer](engine::TouchEvent&) {
            playButton();
            auto pnl = weakPanel.lock();
            if (!pnl) return;
            PopOutOptions o;
            // The layer, with its mask, goes only after the pop-out has ended; runChecks comes
            // last so that what it opens doesn't meet the notice panel.
            o.onComplete = scope.wrap([this, weakLayer] {
                if (auto l = weakLayer.lock()) l->removeSelf();
                runChecks();
            });
            c_.animations->popOut(pnl, o);
        };
    }
    c_.animations->popIn(panel);
}

// Folding and unfolding redraw the whole list: the former scroll view is removed and a new one
// built with openRow unfolded. Rows count from 1, and 0 leaves them folded.
void HomeView::drawNoticeList(engine::Group& panel, int openRow) {
    if (auto old = noticeList_.lock()) old->removeSelf();
    ui::CusScrollViewOptions o;
    o.width = kListW;
    o.height = kListH;
    o.horizontalScrollDisabled = true;
    auto list = ui::newCusScrollView(o);
    list->name = "svNotice";
    panel.insert(list);
    list->y = 20;
    noticeList_ = list;
    auto content = ui::newGroup();
    content->name = "gNoticeRows";
    // The top edge of the next piece. With row 1 open and a short body, its header is centred at
    // 32, the body runs from 64 to 369, and row 2's header is centred at 401.
    double y = 0;
    const nlohmann::json& rows = loose::list(c_.userModel->sceneData.gameNotice);
    std::weak_ptr<engine::Group> weakPanel = std::static_pointer_cast<engine::Group>(panel.shared_from_this());
    for (size_t i = 1; i <= rows.size(); ++i) {
        const nlohmann::json& row = loose::at(rows, i);
        const int index = static_cast<int>(i);
        auto header = ui::newGroup(content.get());
        header->name = "gNoticeRow" + std::to_string(i);
        header->y = y + kHeaderH / 2;
        header->x = kListW / 2;
        engine::newImage(header.get(), kHeader)->name = "imgRowBg";
        engine::TextOptions t;
        t.parent = header.get();
        t.fontSize = 28;
        t.text = loose::textAt(row, 1);
        t.x = -kListW / 2 + 20;
        auto head = engine::newText(t);
        head->name = "txtHead";
        head->anchorX = 0;
        head->setFillColor(1, 0.55, 0.1);
        t.text = loose::textAt(row, 2);
        // The title starts 16 past the measured end of the head text, so the head has to be
        // created before it.
        t.x = head->x + head->width() + 16;
        auto titleText = engine::newText(t);
        titleText->name = "txtTitle";
        titleText->anchorX = 0;
        titleText->setFillColor(0, 0, 0);
        GFunc::setView(*header, std::static_pointer_cast<ui::ScrollTarget>(list));
        c_.gFunc->setTap(header, [this, weakPanel, index, openRow] {
            playButton();
            // A tap on the open row passes 0 and folds it; a tap on another row opens that one and
            // so folds the former.
            if (auto p = weakPanel.lock()) drawNoticeList(*p, index == openRow ? 0 : index);
        }, 1.0, 1.0);
        y += kHeaderH;
        if (index != openRow) continue;
        const std::string body = loose::textAt(row, 3);
        // A length of 400 gives 305 + 80 = 385; a length of 320 or less stays at 305.
        const double boxH = kBodyBase + std::max(static_cast<double>(common::wlen(body)) - kBodyWrap, 0.0);
        auto box = engine::newImage(content.get(), kBodyBox, engine::BaseDir::Resource, kListW, boxH);
        box->name = "imgRowBody";
        box->anchorX = box->anchorY = 0;
        box->y = y;
        engine::TextOptions bt;
        bt.parent = content.get();
        bt.text = body;
        bt.fontSize = 26;
        bt.width = kBodyW;
        // The text is 15 lower than its box: 290 in a box of 305, 370 in one of 385.
        bt.height = std::max(kBodyH, boxH - 15);
        bt.x = kListW / 2;
        bt.y = y + boxH / 2;
        auto bodyText = engine::newText(bt);
        bodyText->name = "txtBody";
        bodyText->setFillColor(0.3, 0.2, 0.1);
        y += boxH;
    }
    list->insert(content);
    // Six headers take 384 and the open body at least 305 more, which makes 689 against the list's
    // 590. A new list starts at its top, so it has to be moved by 128 to bring the body into view.
    if (openRow == kScrollRow) {
        // From the content's start at kListTop up to kListTop - 64 x (6 - 4).
        ui::CusScrollToOptions s;
        s.y = (kListTop - kHeaderH * (kScrollRow - 4)) - kListTop;
        s.time = 500;
        list->scrollToPosition(s);
    }
}

}  // namespace client
