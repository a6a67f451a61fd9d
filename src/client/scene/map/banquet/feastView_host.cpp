// The hosting dialog: one panel per banquet kind with its seats, its gold and the items
// it needs, and "举办", which checks the items, then the gold, then hosts.
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Lays out panels from the rows of feastBase and turns a press on a panel's button into an open
// request. What a row demands in items is worked out while its panel is built, so the counts and
// their verdict are a snapshot, while the gold is read again at the press. The reply builds the
// hall, shows the ready popup, calls refOpenFeast and takes the dialog away, in that order.
constexpr double kHostW = 700, kHostH = 740, kPanelGap = 290;

struct KindArt {
    const char* bg;
    const char* frame;
    const char* tip;
    int numType;
};
// Picked by the row's place in the table, not by its feastType: the first row takes entry 0 and
// later rows share entry 1.
constexpr KindArt kArt[2] = {
    {"assets/image/scene/feast/bg/bg3.jpg", "assets/image/bg/bg207.png", "assets/image/scene/feast/tip/2.png", 34},
    {"assets/image/scene/feast/bg/bg2.jpg", "assets/image/bg/bg206.png", "assets/image/scene/feast/tip/1.png", 33},
};

}  // namespace

ui::GroupPtr FeastView::showHostFeastDialog() {
    Frame f = openFrame("gHostFeast", kHostW, kHostH, "assets/image/scene/feast/title/1.png");
    // Without a box there is nothing to fill, so the group goes back as it came, which may be
    // null.
    if (!f.group || !f.box) return f.group;
    engine::Group* p = f.panel.get();
    const double top = -kHostH / 2;
    draw::picture(p, "assets/image/res/4.png", -40, top + 80, "imgGold");
    screenParts::text(p, numText(c_.userModel->data.gold), 26, -10, top + 80)->name = "txtGold";
    // Weak, because the button callbacks below live inside this group and a strong pointer in them
    // would keep it alive through itself.
    std::weak_ptr<engine::DisplayObject> group = f.group;
    size_t place = 0;
    for (const json& row : loose::list(c_.serverData->table("feastBase"))) {
        ++place;
        const KindArt& art = kArt[place == 1 ? 0 : 1];
        // A row without a feastType counts as the kind of its own place, so the second row becomes
        // kind 2.
        const double kind = loose::num(row, "feastType", static_cast<double>(place));
        const double holdGold = loose::num(row, "holdGold", 0);
        const json holdFormat = FeastViewModel::recordList(loose::get(row, "holdFormat"));
        auto g = ui::newGroup(p);
        g->name = "gKind" + std::to_string(place);
        // Panels are placed by their centres: top is -370, so the first sits at -370 + 120 + 145 =
        // -105 and the second 290 lower, at 185.
        g->y = top + 120 + kPanelGap / 2 + static_cast<double>(place - 1) * kPanelGap;
        draw::picture(g.get(), art.bg, 0, 0, "imgKindBg");
        draw::picture(g.get(), art.frame, 0, 0, "imgKindFrame");
        draw::picture(g.get(), art.tip, -200, -90, "imgKindTip");
        NumImgOptions no;
        no.num = numText(loose::num(row, "seatNum", 0));
        no.imgType = art.numType;
        no.parent = g.get();
        no.x = -200;
        no.y = -30;
        if (auto n = c_.gUI->createNumImg(no)) n->name = "numSeats";
        auto goldIcon = draw::picture(g.get(), "assets/image/res/4.png", -250, 30, "imgHoldGold");
        screenParts::text(g.get(), numText(holdGold), 24, -250 + goldIcon->width() / 2 + 4, 30, "deepYellow")->name =
            "txtHoldGold";
        auto label = screenParts::text(g.get(), "举办条件：", 24, -280, 90);
        label->name = "txtCondition";
        // Stays true for a row that asks for no items, which leaves gold as its one condition.
        bool met = true;
        double x = -280 + label->width();
        size_t k = 0;
        for (const json& record : holdFormat) {
            ++k;
            const double held = c_.userModel->getCurNumber(record), needed = loose::numAt(record, 4);
            const bool enough = held >= needed;
            if (!enough) met = false;
            // A record without an icon still gets its count text, and the spacing stays the same
            // because x does not depend on the icon.
            if (auto icon = c_.gUI->icons.createIconWithNum(record)) {
                icon->name = "iconCondition";
                if (icon->txtNum) icon->txtNum->isVisible = false;
                g->insert(icon);
                icon->xScale = icon->yScale = 0.5;
                icon->x = x + 25;
                icon->y = 90;
            }
            auto t = screenParts::text(g.get(), "(" + numText(held) + "/" + numText(needed) + ")", 24, x + 55, 90,
                                       enough ? "green" : "red");
            t->name = "txtCondition" + std::to_string(k);
            // The next condition starts after this one's text: a text 60 wide moves x on by 55 +
            // 60 + 10 = 125.
            x += 55 + t->width() + 10;
        }
        CommonButtonOptions bo;
        bo.text = "举办";
        bo.btnType = 36;
        bo.parent = g.get();
        // The values are captured by copy because the press comes after this loop and its row are
        // gone.
        bo.onRelease = scope.wrap([this, met, kind, holdGold, holdFormat, group](engine::TouchEvent&) {
            playButton();
            if (!met) {
                c_.gUI->toast("未满足举办条件");
                return;
            }
            if (c_.userModel->data.gold < holdGold) {
                c_.gUI->smallDialogs.gotoRecharge();
                return;
            }
            // The request takes a whole number, so a kind that is not one goes out as 0, while the
            // popup below still gets the kind as read.
            const auto whole = FeastViewModel::wholeNumber(kind);
            model_->reqOpenFeast(whole.value_or(0), holdGold, holdFormat, scope.wrap([this, kind, group](const json&) {
                createFeastHall();
                showFeastReady(kind);
                refOpenFeast();
                if (auto g2 = group.lock()) g2->removeSelf();
            }));
        });
        draw::placeButton(c_.gUI->createCommonButton(bo), "btnHost", 220, 60);
    }
    return f.group;
}

}  // namespace client
