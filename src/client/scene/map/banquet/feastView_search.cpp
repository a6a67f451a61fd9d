// The search by player number: the typed number is checked before anything is sent, the
// found banquet shows its host, kind, seats and countdown, and "前往" leads into its hall.
#include "client/context.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/textfield.hpp"

namespace client {

using json = nlohmann::json;

// Asks for the banquet of a typed player number, shows what came back and lets the player enter
// it. The popup's callbacks share one Search, which the popup keeps in its fields, while the
// Search points back at the popup's parts weakly so that neither holds the other alive. A query
// clears the old result first, then checks the number and sends it; the reply lands in the model's
// inquireInfo, which showResult draws and goToFound later reads for the entry request. Entering is
// refused once ended is set, so a query has to come before it.
struct FeastView::Search {
    std::weak_ptr<engine::Group> group, panel, result;
    std::weak_ptr<ui::InputField> input;
    std::weak_ptr<engine::DisplayObject> btnGo;
    // Cleared by a new query, and set when the found banquet has no free seat or its countdown
    // runs out.
    bool ended = false;
};

void FeastView::showFeastSearch(engine::Group* parent) {
    // Falls back on the view when no parent is given, and does nothing when there is no view
    // either.
    if (!parent) parent = view.get();
    if (!parent) return;
    auto s = std::make_shared<Search>();
    auto m = draw::maskedPanel(parent, 0.7, "gFeastSearch", "panel");
    // The group's fields hold the Search, so timers and replies that keep a weak pointer to it can
    // tell when the popup is gone.
    m.group->fields["search"] = s;
    s->group = m.group;
    s->panel = m.panel;
    search_ = m.group;
    engine::Group* p = m.panel.get();
    if (auto box = c_.gUI->boxes.createCommonBox(650, 750)) {
        p->insert(box);
        box->x = box->y = 0;
        std::weak_ptr<engine::DisplayObject> panel = m.panel, group = m.group;
        // A box whose close object is missing or is not a ui::Button simply gets no handler.
        if (auto* close = dynamic_cast<ui::Button*>(box->btnClose()))
            close->_onRelease = scope.wrap([this, panel, group](engine::TouchEvent&) {
                playButton();
                // The input field may still have the keyboard, so the focus is given up before the
                // popup goes.
                engine::setKeyboardFocus(c_.engine, nullptr);
                guiparts::closePopup(c_.animations.get(), panel, group);
            });
    }
    draw::picture(p, "assets/image/scene/feast/title/3.png", 0, -365, "imgTitle");
    draw::picture(p, "assets/image/scene/feast/tip/3.png", 0, -270, "imgTip3");
    draw::picture(p, "assets/image/scene/feast/tip/4.png", 0, -210, "imgTip4");
    draw::picture(p, "assets/image/box/box91.png", 0, -130, "imgInputBox");
    ui::InputFieldOptions io;
    io.width = 480;
    io.height = 55;
    io.y = -130;
    io.size = 30;
    io.align = "center";
    io.holder = "请输入玩家编号";
    auto field = ui::newInputField(io);
    field->name = "inputUserID";
    p->insert(field);
    s->input = field;

    // The helper itself borrows this function's locals and is used up within it. The release
    // handler outlives it, so fn is copied in there.
    auto button = [&](const char* text, const char* name, double x, std::function<void()> fn) {
        CommonButtonOptions o;
        o.text = text;
        o.btnType = 36;
        o.parent = p;
        o.onRelease = scope.wrap([this, fn](engine::TouchEvent&) {
            playButton();
            fn();
        });
        auto b = c_.gUI->createCommonButton(o);
        draw::placeButton(b, name, x, -40);
        return b;
    };
    button("查询", "btnQuery", -140, [this, s] { query(s); });
    auto btnGo = button("前往", "btnGo", 140, [this, s] { goToFound(s); });
    // Hidden until showResult has found a banquet to enter.
    if (btnGo) btnGo->isVisible = false;
    s->btnGo = btnGo;

    draw::picture(p, "assets/image/box/box92.png", 0, 170, "imgResultPanel");
    auto result = ui::newGroup(p);
    result->name = "gResult";
    // A group apart from the rest, so that a query can empty the result without touching the input
    // or the buttons.
    s->result = result;
    if (c_.animations) c_.animations->popIn(m.panel);
}

// Button, result and flag are reset before the number is checked, so a refused number does not
// leave the previous player's banquet on show with a way in.
void FeastView::query(const std::shared_ptr<Search>& s) {
    engine::setKeyboardFocus(c_.engine, nullptr);
    if (auto b = s->btnGo.lock()) b->isVisible = false;
    if (auto r = s->result.lock()) common::cleanGroups(r.get(), 0);
    s->ended = false;
    auto field = s->input.lock();
    const std::string typed = field ? field->text() : std::string();
    // Empty when the typed text is not a valid number, which is why both tests below look at it
    // before its value is used.
    const auto number = FeastViewModel::playerNumber(typed);
    // Numbers are compared as numbers: "007" is player 7.
    if (number && *number == c_.userModel->data.userID) {
        c_.gUI->toast("不能查询自己宴会！");
        return;
    }
    if (!number) {
        c_.gUI->toast("玩家编号错误！");
        return;
    }
    // The reply may come after the popup has been closed. A weak pointer lets it notice and drop
    // the answer.
    std::weak_ptr<Search> weak = s;
    model_->reqInquire(*number, scope.wrap([this, weak] {
        auto ss = weak.lock();
        if (!ss || !common::isExist(ss->group.lock())) return;
        // A number that is well formed but brings back empty info gets the same message as a
        // malformed one.
        if (loose::size(model_->d.inquireInfo.info) == 0) {
            c_.gUI->toast("玩家编号错误！");
            return;
        }
        showResult(ss);
    }));
}

void FeastView::showResult(const std::shared_ptr<Search>& s) {
    auto result = s->result.lock();
    if (!common::isExist(result)) return;
    // The positions used are 1 the host, 2 the kind, 3 the seats taken and 4 the opening time.
    const json& info = model_->d.inquireInfo.info;
    const double kind = loose::numAt(info, 2);
    const json& cfg = model_->getFeastConfig(kind);
    // A kind without a configuration is taken as a player who holds no banquet. The test comes
    // before any line is drawn, so the result stays empty.
    if (cfg.is_null()) {
        if (auto b = s->btnGo.lock()) b->isVisible = false;
        c_.gUI->toast("该玩家没有举办宴会");
        return;
    }
    if (auto b = s->btnGo.lock()) b->isVisible = true;
    const double seats = loose::numAt(info, 3), seatNum = loose::num(cfg, "seatNum", 0);
    // A full banquet counts as ended: with 10 of 10 seats taken the button is visible, but
    // pressing it brings up the ended message.
    if (seats >= seatNum) s->ended = true;
    struct Line {
        const char* label;
        std::string value;
        const char* name;
    };
    const Line lines[] = {
        {"举办人：", loose::textAt(info, 1), "txtFoundHost"},
        {"宴会类型：", model_->getFeastTypeName(kind), "txtFoundKind"},
        {"席位：", numText(seats) + "/" + numText(seatNum), "txtFoundSeats"},
        {"宴会倒计时：", "", "txtFoundCountdown"},
    };
    double y = 80;
    std::shared_ptr<engine::Text> countdown;
    for (const Line& l : lines) {
        auto label = screenParts::text(result.get(), l.label, 26, -200, y, "green");
        label->name = "txtFoundLabel";
        auto value = screenParts::text(result.get(), l.value, 26, -200 + label->width(), y, "green");
        value->name = l.name;
        // Overwritten on each turn, so after the loop it is the value of the last line. The
        // countdown line must therefore stay last in the list.
        countdown = value;
        y += 45;
    }
    gfunc::CountdownOptions o;
    o.txtObj = countdown;
    // Opening time plus duration less the present: opened at 1000 for 600 seconds and seen at
    // 1200, it has 400 left.
    o.iCountSeconds = loose::numAt(info, 4) + loose::num(cfg, "expiredSeconds", 0) - now();
    o.isCallback = true;
    std::weak_ptr<Search> weak = s;
    // The flag lives in the Search and not in the text, so the way in closes when time runs out
    // while the popup is open. Weak, so that the timer does not keep the Search.
    o.onComplete = [weak] {
        if (auto ss = weak.lock()) ss->ended = true;
    };
    gfunc::displayCountdown(c_.engine.timers, o);
}

void FeastView::goToFound(const std::shared_ptr<Search>& s) {
    if (s->ended) {
        c_.gUI->toast("当宴会已结束！");
        return;
    }
    std::weak_ptr<Search> weak = s;
    // Number and opening time come from the model's last inquiry and not from the input field, so
    // text typed since then has no effect.
    model_->reqIntoFeast(model_->d.inquireInfo.userID, loose::numAt(model_->d.inquireInfo.info, 4), std::nullopt,
                         scope.wrap([this, weak] {
                             // The hall is built even if the popup was closed meanwhile; only the
                             // cleaning of the popup depends on its still being there.
                             createFeastHall();
                             auto ss = weak.lock();
                             if (ss)
                                 if (auto g = ss->group.lock()) common::cleanGroups(g.get());
                         }));
}

}  // namespace client
