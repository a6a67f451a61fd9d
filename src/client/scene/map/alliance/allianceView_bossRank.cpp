// The alliance boss's damage ranking: the killer's line, the list in the server's order
// with medals for the first three, and the player's own summary.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView_boss.hpp"
#include "client/scene/map/common/rankView_rows.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using namespace bossraid;

namespace {

constexpr double kBoxW = 700, kBoxH = 1100, kListW = 630, kListH = 645, kRowH = 70;
// Offsets from the panel's middle, shared by the column heads and the rows so that they stay
// aligned.
constexpr double kColumns[4] = {-240, -80, 90, 240};

}  // namespace

// The popup is built when the ranking arrives. The killer's name and the state come from the
// caller, not from the reply, and decide the head line alone.
void AllianceView::bossRankView(int64_t bossLV, const std::string& killerName, int64_t st) {
    model_->reqBossRank(bossLV, scope.wrap([this, bossLV, killerName, st](const json& rows) {
        if (!content_) return;
        // An empty ranking gives a short notice and no popup at all.
        if (loose::size(rows) == 0) {
            c_.gUI->toast("无人参战");
            return;
        }
        auto m = draw::maskedPanel(content_.get(), 0.7, "bossRankView", "panel");
        auto box = c_.gUI->boxes.createCommonBox(kBoxW, kBoxH);
        if (!box) return;
        m.panel->insert(box);
        box->x = box->y = 0;
        // The close button belongs to the box inside the panel, so a handler that held the panel
        // strongly would keep both alive in a circle.
        std::weak_ptr<engine::DisplayObject> panel = m.panel, popup = m.group;
        if (auto* btn = dynamic_cast<ui::Button*>(box->btnClose()))
            btn->_onRelease = scope.wrap([this, panel, popup](engine::TouchEvent&) {
                screenParts::playButton(c_);
                guiparts::closePopup(c_.animations.get(), panel, popup);
            });
        draw::picture(m.panel.get(), "assets/image/title/title63.png", 0, -kBoxH / 2 + 40, "imgTitle");

        // The head line, centred.
        const double headY = -kBoxH / 2 + 110;
        auto head = ui::newGroup(m.panel.get());
        head->name = "gRankHead";
        // Three texts in their own colours are set side by side and the group is then shifted to
        // centre them. Widths of 60, 180 and 120 with gaps of 8 bring x to 384; less the last gap
        // that is 376, so the group moves to -188.
        if (st == kKilled) {
            double x = 0;
            const json cfg = config(c_, bossLV);
            for (const auto& [s, colour] : std::initializer_list<std::pair<std::string, const char*>>{
                     {killerName, "red"},
                     {"击杀了" + numText(static_cast<double>(bossLV)) + "级BOSS,", "yellow"},
                     {"联盟经验+" + numText(loose::num(cfg, "exp", 0)), nullptr}}) {
                auto t = screenParts::text(head.get(), s, 24, x, headY, colour, 0);
                x += t->width() + 8;
            }
            head->x = -(x - 8) / 2;
        } else {
            // Any state other than killed is shown as having no killer.
            screenParts::text(head.get(), "无人击杀", 24, 0, headY, nullptr, 0.5);
        }

        const double colY = headY + 60;
        const char* heads[4] = {"排行", "玩家昵称", "总伤害", "贡献"};
        for (int i = 0; i < 4; ++i) screenParts::text(m.panel.get(), heads[i], 24, kColumns[i], colY, "yellow", 0.5);
        draw::picture(m.panel.get(), "assets/image/other/rule2.png", 0, colY + 25, "imgRule");

        // The row builder keeps its own copy, because the reply is passed by reference and rows
        // may be built after this callback has returned.
        const json list = rows;
        RowViewOptions ro;
        ro.width = kListW;
        ro.height = kListH;
        ro.rowHeight = kRowH;
        ro.rowNum = static_cast<int>(loose::size(list));
        ro.createItemFunc = [list](RowGroup& row) {
            // The row's index serves both as the place shown and as the position in the list, so
            // the order received is the ranking.
            const int64_t place = row.index;
            const json& r = loose::at(list, static_cast<size_t>(place));
            // The middle of a row, 35 below its top.
            const double y = kRowH / 2;
            rankView::strokedPlaceBadge(row, place, "assets/image/other/rank4.png", kColumns[0], y);
            screenParts::text(&row, loose::textAt(r, 2), 24, kColumns[1], y, nullptr, 0.5)->name = "txtName";
            screenParts::text(&row, loose::textAt(r, 3, "0"), 24, kColumns[2], y, nullptr, 0.5)->name = "txtDamage";
            screenParts::text(&row, loose::textAt(r, 4, "0"), 24, kColumns[3], y, nullptr, 0.5)->name = "txtContribution";
            draw::picture(&row, "assets/image/other/rule2.png", 0, kRowH - 2, "imgRowRule");
        };
        if (auto rv = c_.gUI->boxes.createRowView(ro)) {
            rv->name = "rankList";
            m.panel->insert(rv);
            rv->x = 0;
            // The list is placed by its centre. The heads stand at -380, so the list runs from
            // -335 to 310 around -12.5.
            rv->y = colY + 45 + kListH / 2;
        }

        // The player's own line.
        std::string place = "无", damage = "无", contribution = "无";
        const int64_t me = c_.userModel->data.userID;
        for (size_t i = 1; i <= loose::size(list); ++i) {
            const json& r = loose::at(list, i);
            // Field [1] of a row is the user id; the first match ends the search.
            if (loose::intAt(r, 1) != me) continue;
            // The place is the position in the list, counted from 1 as on the badges.
            place = std::to_string(i);
            damage = loose::textAt(r, 3, "0");
            contribution = loose::textAt(r, 4, "0");
            break;
        }
        auto own = ui::newGroup(m.panel.get());
        own->name = "gOwnRank";
        // Fifty below the list's lower edge, at 360; the second line follows at 405, still inside
        // the box, which ends at 550.
        const double ownY = colY + 45 + kListH + 50;
        // The value starts where its label ends, so labels of different lengths need no fixed
        // column.
        auto pair = [&](double x, double y, const std::string& label, const std::string& value, const char* colour) {
            auto l = screenParts::text(own.get(), label, 24, x, y, nullptr, 0);
            screenParts::text(own.get(), value, 24, x + l->width(), y, colour, 0)->name = "txtOwnValue";
        };
        pair(-260, ownY, "昵称：", c_.userModel->data.nickName, "yellow");
        pair(60, ownY, "排名：", place, "green");
        pair(-260, ownY + 45, "总伤害：", damage, "green");
        pair(60, ownY + 45, "贡献：", contribution, "green");
        // Comes last, so the panel appears with its content complete.
        if (c_.animations) c_.animations->popIn(m.panel);
    }));
}

}  // namespace client
