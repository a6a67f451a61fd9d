// The banquet score ranking: one tab, "宴会榜", with the heading band, the rows with their
// medals or numbered badges, and the player's own line.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Fills a single tab from the model's feastScoreRank and myRankInfo, both read when the tab's
// callback runs. The rows are copied into the row view's drawing function, which looks one up by
// its index, and the player's own line is drawn apart from the list, so it shows whether or not
// the player is ranked. The list reaches from -300 to 390, and the panel of the own line, 120 high
// around 455, begins at 395; a change to the list height has to keep clear of it.
constexpr double kListTop = -300, kListHeight = 690, kRowHeight = 75;

// Null stands for no special colour, which the row drawing replaces with white.
const char* placeColour(int64_t place) {
    switch (place) {
    case 1: return "red";
    case 2: return "deepYellow";
    case 3: return "green";
    default: return nullptr;
    }
}

}  // namespace

ui::GroupPtr FeastView::showFeastRanking() {
    Frame f = openFrame("gFeastRanking", 700, 1050, "assets/image/title/title25.png");
    // A missing group gives null, while a group without a box is handed back unfilled.
    if (!f.group) return nullptr;
    if (!f.box) return f.group;
    guiparts::nine(f.panel.get(), "assets/image/image9/image108.png", 650, 760, 20, 0, 0, guiparts::sizes(c_))->name =
        "imgRankPanel";
    auto content = ui::newGroup(f.panel.get());
    content->name = "gRankContent";
    f.group->fields["tabs"] = createTabHeader(f, *content, {"宴会榜"}, {[this](engine::Group& ct) {
        auto band = engine::newRect(&ct, 0, kListTop - 60, 640, 50);
        band->name = "rectHeading";
        band->setFillColor(0, 0, 0);
        // Heading and rows share these column middles. The array is copied into the row function
        // below, which runs after this callback has ended.
        const double xs[3] = {-220, 0, 220};
        const char* heads[3] = {"排名", "玩家昵称", "宴会分数"};
        for (int i = 0; i < 3; ++i) {
            auto t = screenParts::text(&ct, heads[i], 30, xs[i], kListTop - 60, nullptr, 0.5);
            t->name = "txtHeading";
            t->setFillColor(draw::hexColor("e8e2a6"));
        }
        auto line = draw::picture(&ct, "assets/image/other/line.png", 0, kListTop - 32, "imgHeadingLine");
        line->xScale = 0.9;
        const auto& rows = model_->d.feastScoreRank;
        // The empty text does not end the drawing: a view of zero rows and the player's own line
        // still follow.
        if (rows.empty()) screenParts::text(&ct, "暂无相关信息", 28, 0, 0, nullptr, 0.5)->name = "txtEmpty";
        RowViewOptions ro;
        ro.width = 610;
        ro.height = kListHeight;
        ro.rowHeight = kRowHeight;
        ro.rowNum = static_cast<int>(rows.size());
        // The view is placed by its middle, -300 + 345 = 45.
        ro.y = kListTop + kListHeight / 2;
        // The row function keeps this copy and not the reference, so a new ranking in the model
        // cannot change the length under a view made for the old one.
        std::vector<FeastViewModel::RankRow> copy = rows;
        ro.createItemFunc = [copy, xs](RowGroup& row) {
            const int64_t place = row.index;
            // The index counts from 1, and the test for less than 1 comes first so that the
            // unsigned cast does not see a negative number.
            if (place < 1 || static_cast<size_t>(place) > copy.size()) return;
            const FeastViewModel::RankRow& r = copy[static_cast<size_t>(place - 1)];
            const double y = kRowHeight / 2;
            auto strip = engine::newRect(&row, 0, y, 620, kRowHeight);
            strip->name = "rectRow";
            strip->setFillColor(draw::hexColor("080d18"));
            // Drawn at 74 in a row 75 high, so the line marks the lower edge, after the strip so
            // that it is not covered.
            draw::picture(&row, "assets/image/other/line1.png", 0, kRowHeight - 1, "imgRowLine");
            // The first three pictures carry their own place, so place 3 uses rank3.png with no
            // text. From place 4 on they share rank4.png and the number is written over it.
            if (place <= 3) {
                draw::picture(&row, "assets/image/other/rank" + std::to_string(place) + ".png", xs[0], y, "imgMedal");
            } else {
                draw::picture(&row, "assets/image/other/rank4.png", xs[0], y, "imgBadge");
                ui::StrokeTextOptions so;
                so.text = std::to_string(place);
                so.size = 32;
                so.color = draw::hexColor("fffcb2");
                so.strokeColor = draw::hexColor("000000");
                so.parent = &row;
                so.x = xs[0];
                so.y = y;
                ui::newStrokeText(so)->name = "txtPlace";
            }
            // Places 1 to 3 colour both name and score; place 4 gets null here and so white in
            // both texts.
            const char* colour = placeColour(place);
            screenParts::text(&row, r.name, 28, xs[1], y, colour ? colour : "white", 0.5)->name = "txtName";
            screenParts::text(&row, r.score, 28, xs[2], y, colour ? colour : "white", 0.5)->name = "txtScore";
        };
        // If no view is made the list is left out, and the own line below is drawn all the same.
        if (auto rv = c_.gUI->boxes.createRowView(ro)) {
            rv->name = "rankList";
            ct.insert(rv);
        }
        guiparts::nine(&ct, "assets/image/image9/image21.png", 650, 120, 20, 0, 455, guiparts::sizes(c_))->name =
            "imgOwnLine";
        const json& mine = model_->d.myRankInfo;
        // One label with its value. The position is that of the label, and the value's place
        // follows from the label's width.
        struct Own {
            const char* label;
            std::string value;
            const char* colour;
            double x, y;
            const char* name;
        };
        const Own own[] = {
            {"昵称：", c_.userModel->data.nickName, "color3", -300, 430, "txtMyName"},
            {"排名：", loose::textAt(mine, 1), "green", -300, 480, "txtMyRank"},
            {"宴会分数：", loose::textAt(mine, 2), "green", 20, 480, "txtMyScore"},
        };
        for (const Own& o : own) {
            auto label = screenParts::text(&ct, o.label, 28, o.x, o.y);
            label->name = "txtOwnLabel";
            // Starting at the label's right end keeps the value clear of labels of different
            // length: a label 80 wide at -300 puts its value at -220.
            screenParts::text(&ct, o.value, 28, o.x + label->width(), o.y, o.colour)->name = o.name;
        }
    }});
    return f.group;
}

}  // namespace client
