// The messages: the player's past banquets and the players who wrecked them, with a way
// into a wrecker's running banquet.
#include <cstdio>

#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Shows a dialog of two tabs whose callbacks fill the same content group, one with past banquets
// and one with wreckers. Both hand their model list and a drawing function to rowList, which puts
// up either the empty text or a row view. The view calls back for a row by its index, and the row
// is drawn from a copy of the list, so later changes to the model do not shift rows already on
// show. A button in a wrecker's row asks to enter that player's banquet and, on the reply, builds
// the hall and closes the dialog.
constexpr double kMsgW = 700, kMsgH = 920, kListW = 630, kListH = 720, kRowH = 180, kListTop = -kMsgH / 2 + 150;
constexpr double kTextX = -220;

// The pattern with each "%s" taken in turn from the values.
std::string formatted(const std::string& pattern, const std::vector<std::string>& values) {
    // The search moves through the pattern and not through the result, so a "%s" inside a value,
    // such as a player's text, is not filled in again.
    std::string out;
    size_t next = 0, at = 0;
    while (true) {
        const size_t hit = pattern.find("%s", at);
        if (hit == std::string::npos) break;
        out += pattern.substr(at, hit - at);
        // Values left over are ignored and a placeholder without a value vanishes: "a%sb%s" with
        // the one value "X" gives "aXb".
        if (next < values.size()) out += values[next++];
        at = hit + 2;
    }
    // When the pattern ends in "%s", at equals its length, for which substr gives an empty string
    // instead of throwing.
    return out + pattern.substr(at);
}

// The numbered badge at the left of a row.
void badge(engine::Group* row, size_t place) {
    // Across, a row is measured from its middle, and down from its top edge, so the badge sits at
    // x = -315 + 50 = -265 and y = 90.
    draw::picture(row, "assets/image/other/rank4.png", -kListW / 2 + 50, kRowH / 2, "imgBadge");
    ui::StrokeTextOptions so;
    so.text = std::to_string(place);
    so.size = 28;
    so.parent = row;
    so.x = -kListW / 2 + 50;
    so.y = kRowH / 2;
    ui::newStrokeText(so)->name = "txtPlace";
}

// One row a reply row on its panel and numbered badge, or the empty text for none.
void rowList(Context& c, engine::Group& ct, const json& rows, const char* name,
             std::function<void(engine::Group&, const json&)> draw) {
    // Returns before a view is made, so an empty tab has no list under the name given.
    if (rows.empty()) {
        screenParts::text(&ct, "暂无相关信息", 28, 0, 0, nullptr, 0.5)->name = "txtEmpty";
        return;
    }
    RowViewOptions ro;
    ro.width = kListW;
    ro.height = kListH;
    ro.rowHeight = kRowH;
    ro.rowNum = static_cast<int>(rows.size());
    // The view is placed by its middle: the list top is -460 + 150 = -310, and half of 720 lower
    // is 50.
    ro.y = kListTop + kListH / 2;
    Context* cp = &c;
    // Runs after rowList has returned, so the rows and the drawing function are copied in, and the
    // context goes in as a pointer.
    ro.createItemFunc = [cp, rows, draw](RowGroup& row) {
        const size_t i = static_cast<size_t>(row.index);
        // The index counts from 1. A negative one turns into a huge number in the unsigned cast
        // and is turned away here too.
        if (i < 1 || i > rows.size()) return;
        // Ten units smaller than the row both ways, which leaves a gap of 10 between neighbouring
        // panels.
        guiparts::nine(&row, "assets/image/image9/image21.png", kListW - 10, kRowH - 10, 20, 0, kRowH / 2,
                       guiparts::sizes(*cp));
        badge(&row, i);
        // The panel and badge come first so that the caller's texts lie over them.
        draw(row, rows[i - 1]);
    };
    if (auto rv = c.gUI->boxes.createRowView(ro)) {
        rv->name = name;
        ct.insert(rv);
    }
}

}  // namespace

ui::GroupPtr FeastView::showFeastMessages() {
    Frame f = openFrame("gFeastMessages", kMsgW, kMsgH, "assets/image/scene/feast/title/7.png");
    if (!f.group || !f.box) return f.group;
    auto content = ui::newGroup(f.panel.get());
    content->name = "gMessagesContent";
    // Handed to the wreckers' tab so that its button can close the whole dialog. It is weak
    // because that button lives inside the group.
    std::weak_ptr<engine::DisplayObject> group = f.group;
    // Kept in the group's own fields, so the header is tied to the dialog it switches.
    f.group->fields["tabs"] = createTabHeader(
        f, *content, {"我的宴会", "仇人信息"},
        {[this](engine::Group& ct) { drawMyFeasts(ct); },
         [this, group](engine::Group& ct) { drawEnemies(ct, group); }},
        26);
    return f.group;
}

void FeastView::drawMyFeasts(engine::Group& ct) {
    // The positions used in a row are 1 the time, 2 the kind, 3 the number of guests, 4 the score
    // and 5 the number of wreckers among them.
    rowList(c_, ct, loose::list(model_->d.myFeastListInfo), "myFeastList", [this](engine::Group& row, const json& r) {
        engine::Group* g = &row;
        auto sentence = draw::label(g, formatted("举办了%s，共有%s人赴宴，其中%s人前来捣乱。",
                                                 {model_->getFeastTypeName(loose::numAt(r, 2)), loose::textAt(r, 3),
                                                  loose::textAt(r, 5)}),
                                    24, 470);
        sentence->name = "txtFeastLine";
        sentence->anchorX = 0;
        sentence->x = kTextX;
        sentence->y = 45;
        // textRun gives back its pieces in the order they were listed, so index 1 is the value
        // after the label. Adding a piece in front means changing these indices.
        auto when = textRun(g, {{"举办时间：", nullptr}, {loose::textAt(r, 1), "orange"}}, 24, kTextX, 100);
        when[1]->name = "txtFeastTime";
        // One pair of text and colour serves both figures of the line below.
        const auto [value, colour] = signedScore(loose::numAt(r, 4));
        auto info = textRun(g, {{"宴会信息：宴会分数", nullptr}, {value, colour}, {"   宴会积分", nullptr}, {value, colour}},
                            24, kTextX, 145);
        info[1]->name = "txtFeastScore";
        info[3]->name = "txtFeastPoints";
    });
}

void FeastView::drawEnemies(engine::Group& ct, const std::weak_ptr<engine::DisplayObject>& group) {
    // The positions used in a row are 1 the wrecker's number, 2 the name, 3 the item put down, 4
    // the time of the deed, 5 the kind of banquet the wrecker is now holding and 6 its opening
    // time.
    rowList(c_, ct, loose::list(model_->d.myEnemyListInfo), "enemyList", [this, group](engine::Group& row, const json& r) {
        engine::Group* g = &row;
        const int64_t userID = loose::intAt(r, 1);
        screenParts::text(g, loose::textAt(r, 2) + "(编号：" + loose::textAt(r, 1) + ")", 24, kTextX, 30, "orange")->name =
            "txtEnemyName";
        // Without a timelib the text is created empty, so the named object exists in either case.
        // Anchor 1 makes it end at x = 295.
        screenParts::text(g, c_.timelib ? c_.timelib->getTimePass(loose::numAt(r, 4)) : std::string(), 22,
                          kListW / 2 - 20, 30, nullptr, 1)
            ->name = "txtEnemyWhen";
        // A row without an item record still gets its sentence, with the item's name left out.
        const json item = FeastViewModel::firstRecord(loose::at(r, 3));
        auto deed = draw::label(g, "竟然在我的宴会中放" + (item.is_null() ? std::string() : c_.userModel->getFormatName(item)) +
                                       "捣乱，把宾客都吓跑了！",
                                24, 470);
        deed->name = "txtEnemyDeed";
        deed->anchorX = 0;
        deed->x = kTextX;
        deed->y = 80;
        const double kind = loose::numAt(r, 5);
        // No kind above zero means the wrecker holds no banquet now, so the row ends here and gets
        // no button.
        if (kind <= 0) {
            textRun(g, {{"当前开宴信息：", nullptr}, {"无", nullptr}}, 24, kTextX, 140)[1]->name = "txtEnemyFeast";
            return;
        }
        textRun(g, {{"当前开宴信息：", nullptr}, {"正在举办" + model_->getFeastTypeName(kind), "green"}}, 24, kTextX, 140)[1]
            ->name = "txtEnemyFeast";
        const double openTime = loose::numAt(r, 6);
        CommonButtonOptions bo;
        bo.text = "前往";
        bo.btnType = 36;
        bo.parent = g;
        // The number and opening time are copied out of the row beforehand, since the press comes
        // after this drawing call has ended.
        bo.onRelease = scope.wrap([this, userID, openTime, group](engine::TouchEvent&) {
            playButton();
            model_->reqIntoFeast(userID, openTime, std::nullopt, scope.wrap([this, group] {
                createFeastHall();
                // The dialog may have been closed while the request was under way, in which case
                // there is nothing left to remove.
                if (auto d = group.lock()) d->removeSelf();
            }));
        });
        draw::placeButton(c_.gUI->createCommonButton(bo), "btnGoEnemy", kListW / 2 - 80, 140);
    });
}

}  // namespace client
