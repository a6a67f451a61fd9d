// The yamen ranking: the score list with medals for the first three places, on the stage
// above the court, and the player's own line at its foot.
#include "client/context.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/common/rankRow.hpp"
#include "client/scene/map/court/yamenRows.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "client/scene/map/court/yamenView_parts.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

// Shows the score ranking in a dialog that is built when the server's reply arrives. The reply
// handler replaces an older ranking, lays out the headings, a table whose rows are drawn on demand
// from a copy of the data, and the player's own figures below it. Positions are counted from the
// panel's centre, each block's y following from the heading's.
constexpr double kBoxW = 706, kBoxH = 1063, kListW = 650, kListH = 760, kRowH = 70;
// Measured from the middle. The table is centred at x 0 of the panel, so the same four offsets
// line up the headings and the cells.
constexpr double kColumns[4] = {-250, -90, 80, 240};

const char* placeColour(int64_t place) {
    switch (place) {
        case 1:
            return "red";
        case 2:
            return "deepYellow";
        case 3:
            return "deepGreen";
        default:
            return "white";
    }
}

}  // namespace

// The return value is what rankView() finds at that moment. Until the reply has been handled it
// cannot be the new ranking, so callers have to cope with null or with an older one.
engine::Group* YamenView::createScoreRankView() {
    model_->reqRank(scope.wrap([this](const json&) {
        // Removed in the reply and not at the press, so an open ranking stays up until its
        // successor is ready.
        if (auto* old = rankView()) old->removeSelf();
        // The ranking stands on the stage, above the scene.
        Dialog d = commonDialog(nullptr, 0.7, kBoxW, kBoxH, "assets/image/title/title25.png", "yamenRank");
        rank_ = d.group;
        engine::Group* p = d.panel.get();
        // From this -431.5 the list runs from -401.5 to 358.5 and the foot lines stand at 408.5
        // and 453.5, inside the panel's lower edge at 531.5.
        const double headY = -kBoxH / 2 + 100;
        const char* heads[4] = {"排名", "玩家昵称", "官品", "衙门分数"};
        for (int i = 0; i < 4; ++i) label(p, heads[i], 26, "yellow", kColumns[i], headY);

        const json rows = model_->d.playerRank;
        yamenParts::tableRows(
            c_, p, kListW, kListH, kRowH, loose::size(rows), 0, headY + 30 + kListH / 2, "rankRows",
            scope.wrap([this, rows](RowGroup& row) {
                const int64_t place = row.index;
                // The row's index is both the place shown and the position in the data; the max
                // keeps a negative index from turning into a huge unsigned one.
                const json& r = loose::at(rows, static_cast<size_t>(std::max<int64_t>(place, 0)));
                const double y = kRowH / 2;
                const char* colour = placeColour(place);
                if (const auto medal = rankRow::medalPath(place)) {
                    draw::picture(&row, *medal, kColumns[0], y, "imgMedal");
                } else {
                    draw::picture(&row, "assets/image/other/rank4.png", kColumns[0], y, "imgRankBadge");
                    label(&row, std::to_string(place), 26, "yellow", kColumns[0], y)->name = "txtPlace";
                }
                label(&row, loose::textAt(r, 1), 24, colour, kColumns[1], y)->name = "txtRankName";
                const json& honour = loose::at(r, 5);
                const auto id = yamenRows::honourID(honour);
                // The office name is shown when the honour has an ID that getHonorID maps to 0. It
                // takes the place's colour for ID 0 and white otherwise. All other honours,
                // including those without an ID, are drawn as a picture.
                if (id && UserModel::getHonorID(*id) == 0) {
                    label(&row, c_.userModel->getOfficeName(loose::intAt(r, 2)), 24, *id == 0 ? colour : "white",
                          kColumns[2], y)
                        ->name = "txtRankOffice";
                } else {
                    draw::picture(&row, yamenRows::honourPath(honour), kColumns[2], y, "imgRankTitle");
                }
                label(&row, loose::textAt(r, 3, "0"), 24, colour, kColumns[3], y)->name = "txtRankScore";
            }));
        const double footY = headY + 30 + kListH + 50;
        // Puts the value right after its label by the label's measured width.
        auto pair = [&](const std::string& text, const std::string& value, double x, double y) {
            auto l = label(p, text, 24, "white", x, y, 0);
            label(p, value, 24, "green", x + l->width(), y, 0)->name = "txtRankOwn";
        };
        pair("昵称：", c_.userModel->data.nickName, -280, footY);
        pair("排名：", numText(model_->d.myRank), 60, footY);
        pair("衙门分数：", numText(model_->d.myScore), -280, footY + 45);
    }));
    return rankView();
}

}  // namespace client
