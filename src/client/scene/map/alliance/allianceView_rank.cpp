// The alliance rankings: the alliance list with the applications of a player without an
// alliance, and the battle list; the player's alliance and place at the foot.
#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceRecord.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/map/common/rankRow.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// The row heights serve twice: the row views take them as rowHeight, and the row builders place
// their content around half of them, so a change here moves both together.
constexpr double kBoxH = 1120, kAllianceRowH = 190, kBattleRowH = 75;
constexpr int kAllianceRowsPerStep = 6, kBattleRowsPerStep = 12;

// The place badge: a medal for places 1 to 3, else the plain badge with the number.
void badge(engine::Group* row, int64_t place, double x, double y, const engine::Color& number) {
    // A place with a medal returns here and gets no txtPlace; the number is drawn only for places
    // without one.
    if (auto medal = rankRow::medalPath(place)) {
        draw::picture(row, *medal, x, y, "imgMedal");
        return;
    }
    draw::picture(row, rankRow::badgePath(rankRow::BadgeKind::Battle), x, y, "imgBadge");
    ui::StrokeTextOptions so;
    so.text = std::to_string(place);
    so.size = 32;
    so.color = number;
    so.strokeColor = {0, 0, 0, 1};
    so.x = x;
    so.y = y;
    so.parent = row;
    ui::newStrokeText(so)->name = "txtPlace";
}

// Places count from 1, so place 2 reads kTop[1], deepYellow. Zero, negative and later places take
// the fallback, which keeps the index inside the table. The fallback may be null, as the battle
// list passes it.
const char* placeColour(int64_t place, const char* otherwise) {
    static const char* kTop[] = {"red", "deepYellow", "green"};
    return place >= 1 && place <= 3 ? kTop[place - 1] : otherwise;
}

}  // namespace

// The dialog is built only when the reply is in. Of its three parts, alliances fills the first
// tab, warRank the second, and rank holds the player's own standing for the foot of both.
void AllianceView::allianceRankView() {
    if (!model_) return;
    model_->reqAllianceRank(scope.wrap([this](const json& alliances, const json& rank, const json& warRank) {
        // The reply comes later than the request, and the hall content may be gone by then.
        if (!content_) return;
        HallDialog d = hallDialog(content_.get(), 0.7, "allianceRank", 700, kBoxH,
                                  "assets/image/scene/alliance/title/title4.png");
        if (!d.group) return;
        if (auto bg = guiparts::nine(d.panel.get(), "assets/image/image9/image108.png", 640, 820, 20, 0, -10,
                                     guiparts::sizes(c_)))
            bg->name = "imgListBg";
        // The foot strip stands at 470, the height drawRankTab uses as footY; the two numbers must
        // move together.
        if (auto foot = guiparts::nine(d.panel.get(), "assets/image/image9/image21.png", 650, 110, 20, 0, 470,
                                       guiparts::sizes(c_)))
            foot->name = "imgFootBg";
        // The tab content hangs on the dialog's group and not on its panel, so whatever is drawn
        // into it has to add ui::_MW and ui::_MH itself.
        auto content = ui::newGroup(d.group.get());
        content->name = "gContent";
        // Held weakly, so that the tab callback does not keep the content alive; the callback
        // locks and tests it at each tab change.
        std::weak_ptr<engine::Group> weak = content;
        // Without the alliance fight only the first tab is built and stands at 0; with it the two
        // tabs stand at -120 and 120.
        const bool battle = c_.userModel->data.isOpenAllianceFight != 0;
        const char* names[2] = {"联盟榜", "盟战榜"};
        std::vector<ui::Group*> groups;
        for (int i = 0; i < (battle ? 2 : 1); ++i) {
            auto g = ui::newGroup(d.panel.get());
            g->name = "gTab" + std::to_string(i + 1);
            g->x = battle ? (i == 0 ? -120 : 120) : 0;
            g->y = -kBoxH / 2 + 100;
            ui::ButtonOptions bo;
            bo.defaultImage = "assets/image/button/btn5.png";
            bo.overImage = "assets/image/button/btn5_ove.png";
            auto btn = ui::newButton(bo);
            btn->name = "btn";
            g->insertWithTag("btn", btn);
            auto label = guiparts::text(nullptr, names[i], 30);
            label->name = "btnName";
            g->insertWithTag("btnName", label);
            groups.push_back(g.get());
        }
        // The first call of the tab callback stays silent and later ones play the button sound.
        // The flag is behind a shared pointer because a lambda's own captured copy is const, and
        // so that copies of the callback share one state.
        auto first = std::make_shared<bool>(true);
        // The three replies arrive as references and are captured by copy, since a later tab
        // change reads them after the reply handler has returned.
        d.group->fields["tabs"] =
            c_.gUI->widgets.pakTabs(groups, scope.wrap([this, weak, first, alliances, rank, warRank](int tab) {
                if (!*first) playButton();
                *first = false;
                auto ct = weak.lock();
                if (!ct || ct->isDead()) return;
                // Both tabs draw into the same group, so the previous tab's texts and list must go
                // before the next is drawn.
                common::cleanGroups(ct.get(), 0);
                drawRankTab(*ct, tab, alliances, rank, warRank);
            }));
        if (c_.animations) c_.animations->popIn(d.panel);
    }));
}

// Tab 1 draws the alliance list and any other value the battle list. Texts go into a centred panel
// group, while the row view is inserted into content beside it. The foot is drawn before the test
// for an empty list, so it shows even when there are no rows.
void AllianceView::drawRankTab(engine::Group& content, int tab, const json& alliances, const json& rank,
                               const json& warRank) {
    auto panel = ui::newGroup(&content);
    panel->name = tab == 1 ? "gAllianceTab" : "gBattleTab";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    const auto& info = model_->d.allianceInfo;
    const double footY = 470;
    // The value starts where the label ends, whatever the label's length: a label 90 wide at x
    // -300 puts its value at -210.
    auto foot = [&](const std::string& label, const std::string& value, const char* valueColour, double x, double y,
                    const char* name) {
        auto l = screenParts::text(panel.get(), label, 26, x, y, tab == 1 ? "lightWhite" : "color3", 0);
        auto v = screenParts::text(panel.get(), value, 26, x + l->width(), y, valueColour, 0);
        v->name = name;
    };
    if (tab == 1) {
        if (info.allianceID != 0) foot("联盟：", info.name, "green", -300, footY, "txtOwnAlliance");
        else foot("联盟：", "暂无联盟", "lightWhite", -300, footY, "txtOwnAlliance");
        foot("排名：", loose::text(loose::at(rank, 1)), "green", 100, footY, "txtOwnPlace");
        const size_t n = loose::size(alliances);
        if (n == 0) {
            screenParts::text(panel.get(), "无联盟", 30, 0, -10, "red", 0.5)->name = "txtNone";
            return;
        }
        // An allianceID of 0 stands for no alliance, as in the foot above. Only then do the rows
        // get an apply button or the mark of a pending application.
        const bool canApply = info.allianceID == 0;
        // Copied, so that the row builder does not depend on the caller's argument still being
        // alive.
        const json rows = alliances;
        RowViewOptions ro;
        ro.width = 660;
        ro.height = 810;
        ro.rowHeight = kAllianceRowH;
        ro.rowNum = static_cast<int>(n);
        ro.topPadding = 10;
        ro.delayRow = kAllianceRowsPerStep;
        // The row view is not a child of panel, so it needs the screen offset that panel carries
        // in its own position.
        ro.x = ui::_MW;
        ro.y = ui::_MH - 10;
        ro.createItemFunc = [this, rows, canApply](RowGroup& row) {
            // The row index is used unchanged both as the place and as the position in the list,
            // so the order of the reply is the ranking.
            const int64_t place = row.index;
            const json& r = loose::at(rows, static_cast<size_t>(place));
            const double mid = kAllianceRowH / 2;
            badge(&row, place, -260, mid, engine::Color{1, 0.85, 0.2, 1});
            const int64_t lv = loose::intAt(r, 3);
            const int64_t allianceID = loose::intAt(r, 4);
            const char* colour = placeColour(place, "yellow");
            auto title = screenParts::text(&row, loose::textAt(r, 1) + "(Lv:" + std::to_string(lv) + ")", 30, -190,
                                           mid - 55, colour, 0);
            title->name = "txtTitle";
            // The title is anchored at its left edge and the line at its centre, hence the half
            // width: a title 200 wide gets a line centred at -90, from -190 to 10.
            auto line = engine::newRect(&row, -190 + title->width() / 2, mid - 38, title->width(), 2);
            line->name = "imgUnderline";
            draw::colour(*line, colour);
            c_.gFunc->setTap(title, scope.wrap([this, allianceID] {
                playButton();
                model_->reqInfo(allianceID, scope.wrap([this](const json& alliance, const json& members) {
                    // The list was fetched when the dialog opened, so an alliance in it may have
                    // ceased to exist since. An empty reply ends in a toast before the records are
                    // parsed.
                    if (loose::size(alliance) == 0) {
                        c_.gUI->toast("联盟不存在");
                        return;
                    }
                    AllianceDetailOptions o;
                    o.allianceData = AllianceBase::from(alliance);
                    o.memberData = AllianceMember::listFrom(members);
                    c_.gUI->vip.allianceDetailInfo(o);
                }));
            }));
            const double count = loose::numAt(r, 7);
            // The member limit depends on the alliance's level. A negative level is raised to 0
            // before the cast, as -1 would turn into a huge unsigned row number.
            const double maxNum = loose::num(c_.serverData->row("alliance", static_cast<size_t>(std::max<int64_t>(lv, 0))),
                                             "maxNum", 0);
            screenParts::text(&row, "盟主：" + loose::textAt(r, 6), 28, -190, mid - 10, "lightWhite", 0)->name =
                "txtLeader";
            screenParts::text(&row, "总势力：" + numlib::Y(loose::numAt(r, 2)), 28, -190, mid + 30, "lightWhite", 0)
                ->name = "txtInfluence";
            screenParts::text(&row, "人数：" + numText(count) + "/" + numText(maxNum), 28, -190, mid + 70, "lightWhite",
                              0)
                ->name = "txtMembers";
            if (!canApply) return;
            auto applied = screenParts::text(&row, "已申请", 28, 240, mid, "red", 0.5);
            applied->name = "txtApplied";
            // Whether the player has applied is read from the model when the row is built. The
            // mark is created either way, but hidden where a button follows, so that applyTo can
            // reveal it.
            const auto& ids = model_->d.tApplyID;
            const bool already = std::find(ids.begin(), ids.end(), allianceID) != ids.end();
            applied->isVisible = already;
            if (already) return;
            // The row owns the button and the button owns this handler; a strong pointer back to
            // the row would close a cycle and keep all three alive.
            std::weak_ptr<engine::Group> weakRow = std::static_pointer_cast<engine::Group>(row.shared_from_this());
            CommonButtonOptions bo;
            bo.text = "申请入盟";
            bo.width = 140;
            bo.height = 60;
            bo.parent = &row;
            bo.onRelease = scope.wrap([this, allianceID, count, maxNum, weakRow](engine::TouchEvent&) {
                playButton();
                // Both numbers date from the building of the row. At 30 of 30 no request is sent;
                // at 29 of 30 it is.
                if (count >= maxNum) {
                    c_.gUI->toast("联盟人数已满，无法申请");
                    return;
                }
                applyTo(allianceID, weakRow);
            });
            draw::placeButton(c_.gUI->createCommonButton(bo), "btnApply", 240, mid);
        };
        if (auto rv = c_.gUI->boxes.createRowView(ro)) {
            rv->name = "allianceList";
            content.insert(rv);
        }
        return;
    }

    // The battle list.
    const double basecount = c_.runtimeData ? loose::num(c_.runtimeData->getAreaTypeBaseCount(), 0) : 0;
    const double headY = -380;
    // The heads and the row builder share these column positions. They line up because the panel
    // and the row view are both placed at ui::_MW.
    const double xs[4] = {-230, -70, 90, 230};
    const char* heads[4] = {"排名", "联盟名称", "区服", "盟战分数"};
    for (int i = 0; i < 4; ++i) {
        auto h = screenParts::text(panel.get(), heads[i], 28, xs[i], headY, nullptr, 0.5);
        h->name = "txtHead";
        h->setFillColor(draw::hexColor("e8e2a6"));
    }
    engine::newRect(panel.get(), 0, headY + 25, 600, 2)->name = "imgDivider";
    const json& own = loose::at(rank, 2);
    const json& place = loose::at(own, 1);
    // A place that is not a number means the alliance is unranked. The foot then shows the same
    // "no place" text for all four values, even for the alliance's name and area.
    const bool placed = place.is_number();
    const double ownArea = c_.runtimeData ? loose::num(c_.runtimeData->data.areaType, 0) : 0;
    auto value = [placed](const std::string& v) { return placed ? v : std::string("暂无名次"); };
    foot("我的联盟：", value(info.name), "green", -300, footY - 20, "txtOwnAlliance");
    foot("区服：", value(gfunc::getPlatString(ownArea, basecount)), "green", 80, footY - 20, "txtOwnArea");
    foot("当前排名：", value(loose::text(place)), "green", -300, footY + 20, "txtOwnPlace");
    foot("盟战分数：", value(numlib::Y(loose::numAt(own, 2))), "green", 80, footY + 20, "txtOwnScore");
    const size_t n = loose::size(warRank);
    if (n == 0) {
        screenParts::text(panel.get(), "暂无相关信息", 30, 0, 0, nullptr, 0.5)->name = "txtNone";
        return;
    }
    const json rows = warRank;
    RowViewOptions ro;
    ro.width = 610;
    ro.height = 750;
    ro.rowHeight = kBattleRowH;
    ro.rowNum = static_cast<int>(n);
    ro.delayRow = kBattleRowsPerStep;
    ro.x = ui::_MW;
    ro.y = ui::_MH + 20;
    ro.createItemFunc = [rows, basecount, xs](RowGroup& row) {
        const int64_t place = row.index;
        const json& r = loose::at(rows, static_cast<size_t>(place));
        const double mid = kBattleRowH / 2;
        // The bar is 6 lower than the row and centred in it, which leaves 3 free above and below,
        // so neighbouring bars stand 6 apart.
        auto bar = engine::newRect(&row, 0, mid, 600, kBattleRowH - 6);
        bar->name = "imgBar";
        bar->setFillColor(draw::hexColor("080d18"));
        badge(&row, place, xs[0], mid, draw::hexColor("fffcb2"));
        const char* colour = placeColour(place, nullptr);
        screenParts::text(&row, loose::textAt(r, 2), 28, xs[1], mid, colour, 0.5)->name = "txtName";
        screenParts::text(&row, gfunc::getPlatString(loose::numAt(r, 1), basecount), 28, xs[2], mid, colour, 0.5)->name =
            "txtArea";
        screenParts::text(&row, numlib::Y(loose::numAt(r, 4)), 28, xs[3], mid, colour, 0.5)->name = "txtScore";
    };
    if (auto rv = c_.gUI->boxes.createRowView(ro)) {
        rv->name = "battleList";
        content.insert(rv);
    }
}

// Called by the apply button once the member limit is checked. A reply with content means the
// player is in the alliance at once, and the hall is rebuilt; an empty one means the application
// waits for an answer, and only the row changes.
void AllianceView::applyTo(int64_t allianceID, const std::weak_ptr<engine::Group>& row) {
    // The reply may come after the dialog went: a join still rebuilds the hall.
    model_->reqApply(allianceID, scope.wrap([this, row](const json& membership) {
        if (loose::size(membership) > 0) {
            allianceView();
            if (calls_.showJoinGreeting) calls_.showJoinGreeting();
            return;
        }
        c_.gUI->toast("已申请，请等候结果");
        // The row is touched only if it still exists, since a tab change or a closed dialog may
        // have removed it meanwhile.
        auto r = row.lock();
        if (!r || r->isDead()) return;
        // Removing the button prevents a second application from this row. The mark stands at the
        // same spot, and both are found by the names drawRankTab gave them.
        if (auto* btn = screenParts::child(*r, "btnApply")) btn->removeSelf();
        if (auto* applied = screenParts::child(*r, "txtApplied")) applied->isVisible = true;
    }));
}

}  // namespace client
