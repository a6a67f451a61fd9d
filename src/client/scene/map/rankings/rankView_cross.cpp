// The cross-server dialog behind the lower door: the power list of players and the alliance
// cards of all server areas, their own blocks and the daily worship for merit.
#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/rankings/rankView.hpp"
#include "client/scene/map/common/rankView_rows.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr double kTabY = 170, kHeadY = 250, kListTop = 280, kRowH = 74, kListPad = 20;
constexpr double kPowerW = 744, kPowerH = 700, kCardsW = 710, kCardsH = 740, kCardH = 190, kCardsTop = 240;
constexpr double kOwnY = 1030, kOwnGap = 60;
constexpr int kBatch = 10;

// Row-centred x of the power list's columns.
constexpr double kPlaceX = -282, kNameX = -110, kAreaX = 80, kPowerX = 260;

}  // namespace

// Opens the dialog on the power tab, replacing one that is still there. The lists must already be
// in the model, because nothing is requested here. The view's tree owns the returned group;
// crossDlg_ keeps the record that the tab listeners and the other cross methods work on, so it is
// set before them.
engine::GroupPtr RankView::createCrossView(Closer closer) {
    if (auto old = cross_.lock()) old->removeSelf();
    crossDlg_ = dialogFrame("gCrossRank", kLowerY, "assets/image/bg/bg223.jpg", "膜拜榜单可获得政绩，每天一次",
                            std::move(closer));
    auto g = crossDlg_->group.lock();
    cross_ = g;
    auto body = crossDlg_->body.lock();
    const char* labels[] = {"跨服势力", "跨服联盟"};
    crossDlg_->tabs.clear();
    for (int t = 1; t <= 2; ++t) {
        // The tabs stand at x 235 and 515.
        auto tab = tabGroup(*body, labels[t - 1], 30, "assets/image/button/btn103", 235 + (t - 1) * 280.0, kTabY);
        tab->name = "gTab" + std::to_string(t);
        TabOptions o;
        o.listener = scope.wrap([this, t] {
            playButton();
            selectCrossTab(t);
        });
        crossDlg_->tabs.push_back(c_.gUI->pakTab(*tab, std::move(o)));
    }
    if (crossDlg_->tabs[0]) crossDlg_->tabs[0]->setChecked(true);
    selectCrossTab(1);
    return g;
}

// Redraws the whole dialog content for tab t; a tab out of range or a closed dialog changes
// nothing.
void RankView::selectCrossTab(int t) {
    if (!crossDlg_ || t < 1 || t > RankViewModel::kCrossTabs || !live(crossDlg_->group)) return;
    // Set before the button is built, because worshipCross reads the tab from here when tapped.
    crossTab_ = t;
    for (size_t i = 0; i < crossDlg_->tabs.size(); ++i)
        if (crossDlg_->tabs[i]) crossDlg_->tabs[i]->setChecked(static_cast<int>(i) + 1 == t);
    crossList(t);
    crossOwn(t);
    // Each tab has a worship flag of its own, so the button or stamp is chosen anew on every
    // switch.
    worshipButton(*crossDlg_, model_->crossWorshipOf(t) == 1, [this] { worshipCross(); }, false);
}

// Empties the list group and fills it with the power table for tab 1 or the alliance cards for tab
// 2. It relies on selectCrossTab having checked crossDlg_.
void RankView::crossList(int t) {
    auto list = crossDlg_->list.lock();
    if (!list) return;
    while (list->numChildren() > 0) list->child(1)->removeSelf();
    const double basecount = c_.runtimeData ? loose::num(c_.runtimeData->getAreaTypeBaseCount(), 0) : 0;
    if (t == 1) {
        auto band = engine::newRect(list.get(), ui::_MW, kHeadY, kPowerW, 50);
        band->name = "band";
        band->setFillColor(0, 0, 0);
        // The headings use the same column offsets as the row cells, here added to the screen's
        // centre; change them together through the constants.
        for (const auto& [head, x] : {std::pair{"排名", kPlaceX}, std::pair{"玩家昵称", kNameX}, std::pair{"区服", kAreaX},
                                      std::pair{"势力", kPowerX}})
            draw::text(list.get(), head, ui::_MW + x, kHeadY, 28, {1, 1, 1, 1})->name = "txtHead";
        // The rule lies at y 277, between the headings and the rows, which start at 280.
        draw::picture(list.get(), "assets/image/other/rule7.png", ui::_MW, kHeadY + 27, "imgRule");
        // The rows read a shared copy of the list. A row built after the model has been refilled
        // therefore still matches the length given in rowNum.
        auto data = std::make_shared<const std::vector<rankRow::CrossPowerRow>>(model_->d.crossRank.fluence);
        RowViewOptions ro;
        ro.width = kPowerW;
        ro.height = kPowerH;
        ro.rowHeight = kRowH;
        ro.bottomPadding = kListPad;
        ro.rowNum = static_cast<int>(data->size());
        ro.isTableView = true;
        ro.delayRow = kBatch;
        ro.left = (ui::_W - kPowerW) / 2;
        ro.top = kListTop;
        ro.createItemFunc = [this, data, basecount](RowGroup& row) {
            // Row indexes count from 1, so row 1 shows element 0. The test also turns away index
            // 0, which would otherwise wrap round in the subtraction.
            const size_t i = static_cast<size_t>(row.index);
            if (i < 1 || i > data->size()) return;
            const rankRow::CrossPowerRow& r = (*data)[i - 1];
            const double mid = kRowH / 2;
            auto area = engine::newRect(&row, 0, mid, kPowerW, kRowH);
            area->name = "rowArea";
            area->alpha = 0;
            rankView::placeBadge(row, r.place, rankRow::BadgeKind::PlayerList, kPlaceX, mid);
            auto name = rankView::rowText(row, r.nickName, kNameX, mid, r.place);
            name->name = "txtName";
            GFunc::setView(*name, GFunc::viewOf(row));
            // The tap handler captures values, not the row reference, which is a local of this
            // call. An area that is no number is passed on as JSON null rather than as 0, which
            // would read as a real area.
            const json userID = r.userID, areaType = loose::toNumber(r.areaType) ? json(loose::num(r.areaType)) : json();
            c_.gFunc->setTap(name, [this, userID, areaType] {
                playButton();
                PlayerInfoOptions o;
                o.userID = userID;
                o.areaType = areaType;
                c_.gUI->playerInfo(o);
            }, 0.8, 1.0);
            rankView::rowText(row, gfunc::getPlatString(loose::num(r.areaType, 0), basecount), kAreaX, mid, r.place)->name =
                "txtArea";
            rankView::rowText(row, rankRow::powerText(r.power), kPowerX, mid, r.place)->name = "txtValue";
            draw::picture(&row, "assets/image/other/rule7.png", 0, kRowH - 2, "imgRule");
        };
        if (auto rv = c_.gUI->boxes.createRowView(ro)) {
            rv->name = "rankList";
            list->insert(rv);
        }
        // The power table ends here; what follows is for the alliance cards only.
        return;
    }
    auto data = std::make_shared<const std::vector<rankRow::CrossAllianceRow>>(model_->d.crossRank.alliance);
    RowViewOptions ro;
    ro.width = kCardsW;
    ro.height = kCardsH;
    // Cards are 190 high in a 740 high view, so a little under four fit at a time.
    ro.rowHeight = kCardH;
    ro.rowNum = static_cast<int>(data->size());
    ro.delayRow = kBatch;
    ro.left = (ui::_W - kCardsW) / 2;
    ro.top = kCardsTop;
    ro.createItemFunc = [this, data, basecount](RowGroup& row) {
        const size_t i = static_cast<size_t>(row.index);
        if (i < 1 || i > data->size()) return;
        const rankRow::CrossAllianceRow& r = (*data)[i - 1];
        const double mid = kCardH / 2;
        draw::picture(&row, "assets/image/box/box108.png", 0, mid, "imgCard");
        rankView::placeBadge(row, r.place, rankRow::BadgeKind::Battle, -270, mid);
        // The member limit of the alliance's level; empty when the level has no row.
        std::string maxNum;
        // The whole table is scanned without stopping, so the last row with a matching level
        // counts. With no match the text ends after the slash, as in "30/".
        for (const json& cfg : loose::list(c_.serverData ? c_.serverData->table("alliance") : cfg::Table::absent()))
            if (loose::integer(loose::get(cfg, "lv"), -1) == r.level) maxNum = loose::str(cfg, "maxNum");
        struct Line {
            const char* name;
            std::string text;
            double x, y;
        };
        const Line lines[] = {
            {"txtName", r.name + "（Lv:" + std::to_string(r.level) + "）", -200, mid - 50},
            {"txtLeader", "盟主：" + r.leaderName, -200, mid},
            {"txtPower", "总势力：" + rankRow::powerText(r.power), 60, mid},
            {"txtMembers", "人数：" + std::to_string(r.memberCount) + "/" + maxNum, -200, mid + 50},
            {"txtArea", "区服：" + gfunc::getPlatString(loose::num(r.areaType, 0), basecount), 60, mid + 50},
        };
        for (const Line& l : lines) {
            auto txt = draw::text(&row, l.text, l.x, l.y, 26, {1, 1, 1, 1}, 0);
            txt->name = l.name;
            // The std::string makes this a comparison of text; two const char pointers would be
            // compared by address.
            if (l.name == std::string("txtName")) {
                // Only the alliance's name takes the colour of a top place, with yellow for the
                // places below; the other lines stay white.
                if (auto colour = rankRow::topColour(r.place)) draw::colour(*txt, *colour);
                else draw::colour(*txt, "yellow");
            }
        }
    };
    if (auto rv = c_.gUI->boxes.createRowView(ro)) {
        rv->name = "allianceList";
        list->insert(rv);
    }
}

// Shows the player's own standing under the list: either the condition for getting on it, or two
// lines with name, area, place and, for power, the value.
void RankView::crossOwn(int t) {
    auto own = crossDlg_->own.lock();
    if (!own) return;
    while (own->numChildren() > 0) own->child(1)->removeSelf();
    const rankRow::CrossOwnPlaces places = rankRow::readCrossOwnPlaces(model_->d.crossRank.info);
    auto line = [&](const std::string& label, const std::string& value, const std::string& name, double x, double y) {
        auto txtLabel = draw::text(own.get(), label, x, y, 26, {1, 1, 1, 1}, 0);
        txtLabel->name = name + "Label";
        // The value starts where the label ends, so it follows the label's measured width: a label
        // 78 wide at x 60 puts the value at 138.
        auto txt = draw::text(own.get(), value, x + txtLabel->width(), y, 26, {1, 1, 1, 1}, 0);
        txt->name = name;
        draw::colour(*txt, "yellow");
    };
    // Only the place belonging to the open tab is tested. The early return below is what allows
    // places.power or places.alliance to be read afterwards without another test.
    const bool onList = t == 1 ? places.power.has_value() : places.alliance.has_value();
    if (!onList) {
        line("上榜条件：", t == 1 ? "势力需先进入本区榜单前100名" : "联盟需先进入本区榜单前10名", "txtCondition", 60, kOwnY);
        return;
    }
    const double basecount = c_.runtimeData ? loose::num(c_.runtimeData->getAreaTypeBaseCount(), 0) : 0;
    // The own area comes from the runtime data, not from the ranking reply, and counts as 0 when
    // that data is absent.
    const double ownArea = c_.runtimeData ? loose::num(c_.runtimeData->data.areaType, 0) : 0;
    UserModel& u = *c_.userModel;
    line("昵称：", t == 1 ? u.data.nickName : places.alliance->name, "txtOwnName", 60, kOwnY);
    line("区服：", gfunc::getPlatString(ownArea, basecount), "txtOwnArea", 400, kOwnY);
    line("排名：", t == 1 ? places.power->text() : places.alliance->place.text(), "txtOwnPlace", 60, kOwnY + kOwnGap);
    // On the alliance tab both texts are empty, but the line is still drawn, so txtOwnValue exists
    // on either tab.
    line(t == 1 ? "势力值：" : "", t == 1 ? numlib::Y(u.getInfluence()) : "", "txtOwnValue", 400, kOwnY + kOwnGap);
}

void RankView::worshipCross() {
    const int t = crossTab_;
    // Tab 1 becomes rank type 4 and tab 2 type 5, matching kCrossPower and kCrossAlliance. The tab
    // is fixed at the tap, so the flag that gets set belongs to the list that was worshipped, even
    // if another tab is chosen before the reply.
    model_->reqCrossWorship(t + 3, t, scope.wrap([this](const RankViewModel::WorshipResult& r) {
        // The dialog may have been closed while waiting. The merit has been credited by the model
        // already, so only the stamp and the popup are dropped.
        if (!crossDlg_ || !live(crossDlg_->group)) return;
        WorshipOptions o;
        o.miracle = loose::numAt(r, 1);
        o.worshipLevel = loose::at(r, 2);
        o.officeLV = loose::at(r, 3);
        o.figureID = loose::at(r, 4);
        o.name = loose::textAt(r, 5);
        o.honorID = loose::at(r, 6);
        // Only iExpNum is filled and iGoleNum stays empty, because this worship pays merit and no
        // gold.
        o.iExpNum = loose::numAt(r, 7);
        // The options are captured by value, since the popup opens only after the seal, when this
        // handler has returned.
        sealStamp(*crossDlg_, [this, o] { createWorshipView(o); });
    }));
}

}  // namespace client
