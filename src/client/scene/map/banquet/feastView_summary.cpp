// The host's summary of a settled banquet, and the shake of a seat after a sabotage.
#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Positions in the panel are measured from its centre: with a height of 900 the top edge is at
// -450 and the OK button at 380. The list is 430 high and a row 70, so six guests (420) fit and a
// seventh (490) makes the content taller than the list.
constexpr double kSummaryW = 700, kSummaryH = 900, kListW = 700, kListH = 430, kRowH = 70;
constexpr double kShakeDx = 5;
constexpr int64_t kStrokeMs = 50;
// A pair is one stroke left and one right, so 11 pairs of 50 ms strokes last about 1100 ms.
constexpr int kShakePairs = 11;

}  // namespace

// Returns the outer group, or null with done left uncalled when there is no view. Otherwise done
// runs from the OK button, once the two score texts have floated away and the panel has popped
// out.
ui::GroupPtr FeastView::showFeastSummary(double feastType, std::function<void()> done) {
    if (!view) return nullptr;
    auto m = draw::maskedPanel(view.get(), 0.7, "gFeastSummary", "panel");
    engine::Group* p = m.panel.get();
    const double top = -kSummaryH / 2;
    guiparts::nine(p, "assets/image/image9/image100.png", kSummaryW, kSummaryH, 30, 0, 0, guiparts::sizes(c_))->name =
        "imgSummaryPanel";
    draw::picture(p, "assets/image/scene/feast/tip/5.png", 0, top + 20, "imgSummaryTitle");
    draw::picture(p, feastType == 1 ? "assets/image/scene/feast/tip/9.png" : "assets/image/scene/feast/tip/6.png", 0,
                  top + 90, "imgSummaryKind");
    const auto& guests = model_->d.tNotice;
    auto heading = screenParts::text(p, "共有" + numText(static_cast<double>(guests.size())) + "名玩家进行赴宴", 28, 0,
                                     top + 160, nullptr, 0.5);
    heading->name = "txtSummaryCount";
    heading->setFillColor(draw::hexColor("fffcb2"));
    // One total serves both lines below. In each run index 1 is the value, and that text alone
    // floats away on closing while its caption stays.
    const auto [value, colour] = signedScore(model_->getFeastCalInfo());
    auto scoreLine = textRun(p, {{"宴会分数", nullptr}, {value, colour}}, 28, -280, top + 220);
    scoreLine[1]->name = "txtSummaryScore";
    auto pointLine = textRun(p, {{"宴会积分", nullptr}, {value, colour}}, 28, 60, top + 220);
    pointLine[1]->name = "txtSummaryPoints";

    const double xs[3] = {-250, 0, 250};
    const char* heads[3] = {"序号", "玩家昵称", "宴会分数"};
    for (int i = 0; i < 3; ++i) screenParts::text(p, heads[i], 26, xs[i], top + 280, "yellow", 0.5)->name = "txtSummaryHead";
    const double listTop = top + 310;
    if (guests.empty()) {
        auto none = draw::label(p, "\t本次宴会无人赴宴\n大人可要努力邀请别人哦！", 28, 500);
        none->name = "txtSummaryNone";
        none->x = 0;
        none->y = listTop + kListH / 2;
    } else {
        auto list = draw::verticalList(p, -kListW / 2, listTop, kListW, kListH, 0, 0);
        list->name = "svSummary";
        auto rows = ui::newGroup(nullptr);
        rows->name = "gSummaryRows";
        list->insert(rows);
        for (size_t i = 0; i < guests.size(); ++i) {
            auto row = ui::newGroup(rows.get());
            row->name = "gSummaryRow" + std::to_string(i + 1);
            row->x = kListW / 2;
            // Rows are placed by their centres inside the scrolled group: the first at 35, the
            // second at 105.
            row->y = (static_cast<double>(i) + 0.5) * kRowH;
            draw::picture(row.get(), "assets/image/other/rank4.png", xs[0], 0, "imgBadge");
            ui::StrokeTextOptions so;
            so.text = std::to_string(i + 1);
            so.size = 28;
            so.parent = row.get();
            so.x = xs[0];
            if (const engine::Color* c = GColor::getColor("yellow2")) so.color = *c;
            ui::newStrokeText(so)->name = "txtPlace";
            // The test below is strict, so a guest whose way of joining scores exactly 0 is shown
            // in red.
            const double score = wayScore(guests[i].joinType);
            const char* tint = score > 0 ? "green" : "red";
            screenParts::text(row.get(), guests[i].name, 26, xs[1], 0, tint, 0.5)->name = "txtName";
            screenParts::text(row.get(), numText(score), 26, xs[2], 0, tint, 0.5)->name = "txtScore";
        }
        list->setScrollHeight(static_cast<double>(guests.size()) * kRowH);
    }

    // The release handler belongs to a button inside this panel, so it holds the panel, group and
    // texts weakly; strong pointers would form a cycle and keep the panel alive after its removal.
    std::weak_ptr<engine::DisplayObject> panel = m.panel, group = m.group;
    std::weak_ptr<engine::Text> score1 = scoreLine[1], score2 = pointLine[1];
    CommonButtonOptions bo;
    bo.text = "确定";
    bo.btnType = 36;
    bo.parent = p;
    bo.onRelease = scope.wrap([this, panel, group, score1, score2, done](engine::TouchEvent&) {
        if (!view) return;
        auto blocker = ui::newMaskLayer(view.get(), 0.01);
        blocker->name = "maskSummaryClose";
        std::weak_ptr<engine::DisplayObject> weakBlocker = blocker;
        playButton();
        auto finish = scope.wrap([this, panel, group, weakBlocker, done] {
            auto close = [this, group, weakBlocker, done] {
                // done runs while the panel's group still exists; refOpenFeast comes last, after
                // the group and the mask are gone.
                common::tryCall(done);
                if (auto g = group.lock()) g->removeSelf();
                if (auto b = weakBlocker.lock()) b->removeSelf();
                refOpenFeast();
            };
            auto pn = panel.lock();
            if (common::isExist(pn)) draw::popOutThen(c_.animations.get(), pn, scope.wrap(close));
            else close();
        });
        // Counts the texts still floating. With both present it goes 2, 1, 0 and the last to end
        // calls finish. If neither can be animated it stays 0, and the test after the loop closes
        // the panel directly.
        auto left = std::make_shared<int>(0);
        for (const auto& w : {score1, score2}) {
            auto t = w.lock();
            if (!common::isExist(t) || !c_.animations) continue;
            ++*left;
            UpToDisapperaOptions o;
            o.onComplete = [left, finish] {
                if (--*left == 0) finish();
            };
            c_.animations->upToDisappera(t, o);
        }
        if (*left == 0) finish();
    });
    draw::placeButton(c_.gUI->createCommonButton(bo), "btnSummaryOk", 0, kSummaryH / 2 - 70);
    if (c_.animations) c_.animations->popIn(m.panel);
    return m.group;
}

// Swings obj 5 units to either side of its starting x under a mask, then calls done. A missing
// object or view skips the shake but still calls done, so a chain of steps goes on.
void FeastView::shakeSeat(const engine::ObjectPtr& obj, std::function<void()> done) {
    if (!common::isExist(obj) || !view) {
        common::tryCall(done);
        return;
    }
    auto blocker = ui::newMaskLayer(view.get(), 0.01);
    blocker->name = "maskShake";
    const double startX = obj->x, startY = obj->y;
    std::weak_ptr<engine::DisplayObject> weakObj = obj, weakBlocker = blocker;
    // One stroke at a time: left, right, ... and after the last pair back to the start.
    auto stroke = std::make_shared<std::function<void(int)>>();
    // The function refers to itself weakly, as a strong copy among its own captures would keep it
    // from being freed.
    std::weak_ptr<std::function<void(int)>> weakStroke = stroke;
    engine::Engine* e = &c_.engine;
    *stroke = [e, weakObj, weakBlocker, weakStroke, startX, startY, done](int n) {
        auto o = weakObj.lock();
        // Held for the whole call, because removing the mask below can drop an owner of the
        // function that is running.
        auto again = weakStroke.lock();
        if (!common::isExist(o) || !again) return;
        // Strokes 0 to 21 move the seat and 22 ends the loop. From x 100 it goes 95, 105, 95 and
        // so on; stroke 21 leaves it at 105, so the start is restored here, before done runs.
        if (n == 2 * kShakePairs) {
            o->x = startX;
            o->y = startY;
            if (auto b = weakBlocker.lock()) b->removeSelf();
            common::tryCall(done);
            return;
        }
        engine::TransitionParams p;
        p.time = kStrokeMs;
        p.set("x", n % 2 == 0 ? startX - kShakeDx : startX + kShakeDx);
        p.onComplete = [again, n](engine::DisplayObject&) { (*again)(n + 1); };
        e->transitions.to(o, std::move(p));
    };
    // The loop lives as long as the blocker.
    blocker->fields["shake"] = stroke;
    (*stroke)(0);
}

}  // namespace client
