// The local list dialog behind the upper door: the power, stage and intimacy lists of the
// player's own server area, the own block and the daily worship for gold.
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/imageId.hpp"
#include "client/scene/map/rankings/rankView.hpp"
#include "client/scene/map/common/rankView_rows.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Tabs, headings, list and own block are stacked by fixed y. The list ends at 280 + 700 = 980, so
// a taller list or a smaller kOwnY runs the rows into the own block at 1030.
constexpr double kTabY = 170, kHeadY = 250, kListTop = 280, kListH = 700, kRowH = 74, kListPad = 20;
constexpr double kOwnY = 1030, kOwnGap = 60;
constexpr const char* kUnknownTitle = "assets/image/other/unknown.png";

// The x is an offset from the screen centre: headings add ui::_MW to it, while the row cells use
// the bare offset.
struct Column {
    const char* head;
    double x;
};
// Row-centred x of the columns of each tab; the list is 750 wide.
const std::vector<Column>& columns(int t) {
    // The row builder in localList repeats these offsets as literals (-285, -105, 85, 265), so a
    // column has to be moved in both places.
    static const std::vector<Column> power = {{"排名", -285}, {"玩家昵称", -105}, {"官品", 85}, {"势力", 265}};
    static const std::vector<Column> stage = {{"排名", -285}, {"玩家昵称", -105}, {"关卡", 140}};
    static const std::vector<Column> favor = {{"排名", -285}, {"玩家昵称", -105}, {"亲密度", 225}};
    // Any tab other than 1 or 2 gets the intimacy columns; selectLocalTab has already limited t to
    // 1..3.
    return t == 1 ? power : t == 2 ? stage : favor;
}
// Stage texts start at this x and run right, unlike the other cells, whose x matches that of their
// heading.
constexpr double kStageLeft = 40;

}  // namespace

// Replaces a dialog that is still open, builds the frame and its three tabs, then selects tab 1 to
// fill the list, the own block and the worship button. The order matters: selectLocalTab does
// nothing unless localDlg_ is set and its group is live.
engine::GroupPtr RankView::createLocalView(Closer closer) {
    if (auto old = local_.lock()) old->removeSelf();
    localDlg_ = dialogFrame("gLocalRank", kUpperY, "assets/image/bg/bg222.jpg", "膜拜榜单可获得元宝奖励，每天一次",
                            std::move(closer));
    auto g = localDlg_->group.lock();
    local_ = g;
    auto body = localDlg_->body.lock();
    const char* labels[] = {"势力榜", "关卡榜", "亲密榜"};
    localDlg_->tabs.clear();
    for (int t = 1; t <= 3; ++t) {
        // Tab centres lie 240 apart: 135, 375 and 615 for t = 1, 2, 3.
        auto tab = tabGroup(*body, labels[t - 1], 32, "assets/image/button/btn102", 135 + (t - 1) * 240.0, kTabY);
        tab->name = "gTab" + std::to_string(t);
        TabOptions o;
        o.overNameY = 0;
        o.defaultNameY = -2;
        o.listener = scope.wrap([this, t] {
            playButton();
            selectLocalTab(t);
        });
        localDlg_->tabs.push_back(c_.gUI->pakTab(*tab, std::move(o)));
    }
    if (localDlg_->tabs[0]) localDlg_->tabs[0]->setChecked(true);
    selectLocalTab(1);
    return g;
}

// The one place that switches tabs. It ignores a tab outside 1..3 or a dialog that has gone, and
// stores localTab_, which worshipLocal reads when its button is tapped.
void RankView::selectLocalTab(int t) {
    if (!localDlg_ || t < 1 || t > 3 || !live(localDlg_->group)) return;
    localTab_ = t;
    // The vector counts from 0 and tabs from 1, so t = 2 checks index 1 and unchecks the rest.
    for (size_t i = 0; i < localDlg_->tabs.size(); ++i)
        if (localDlg_->tabs[i]) localDlg_->tabs[i]->setChecked(static_cast<int>(i) + 1 == t);
    localList(t);
    localOwn(t);
    worshipButton(*localDlg_, model_->localWorshipOf(t) == 1, [this] { worshipLocal(); }, true);
}

// Rebuilds headings and rows from nothing for the chosen tab. Headings are drawn before the rows
// are looked up, so a tab without data still shows them.
void RankView::localList(int t) {
    auto list = localDlg_->list.lock();
    if (!list) return;
    while (list->numChildren() > 0) list->child(1)->removeSelf();
    for (const Column& col : columns(t)) {
        auto head = draw::text(list.get(), col.head, ui::_MW + col.x, kHeadY, 28, {1, 1, 1, 1});
        head->name = "txtHead";
    }
    const auto* rows = model_->localList(t);
    if (!rows) return;
    // The rows are copied: the table builds them long after this call.
    auto data = std::make_shared<const std::vector<rankRow::PlayerRow>>(*rows);
    RowViewOptions ro;
    ro.width = ui::_W;
    ro.height = kListH;
    ro.rowHeight = kRowH;
    ro.bottomPadding = kListPad;
    ro.rowNum = static_cast<int>(data->size());
    ro.isTableView = true;
    ro.left = 0;
    ro.top = kListTop;
    // Runs once per row the view asks for. The closure shares ownership of the copied rows, so
    // they outlive this method.
    ro.createItemFunc = [this, t, data](RowGroup& row) {
        // Row indexes count from 1: index 1 reads element 0, and an index beyond the data leaves
        // the row empty.
        const size_t i = static_cast<size_t>(row.index);
        if (i < 1 || i > data->size()) return;
        const rankRow::PlayerRow& r = (*data)[i - 1];
        const double mid = kRowH / 2;
        // Fixes the row's bounds to its full size, whatever its contents.
        auto area = engine::newRect(&row, 0, mid, ui::_W, kRowH);
        area->name = "rowArea";
        area->alpha = 0;
        rankView::placeBadge(row, r.place, rankRow::BadgeKind::PlayerList, -285, mid);
        auto name = rankView::rowText(row, r.nickName, -105, mid, r.place);
        name->name = "txtName";
        GFunc::setView(*name, GFunc::viewOf(row));
        // The id is copied so that the tap listener does not depend on the row data.
        const json userID = r.userID;
        c_.gFunc->setTap(name, [this, userID] {
            playButton();
            PlayerInfoOptions o;
            o.userID = userID;
            c_.gUI->playerInfo(o);
        }, 0.8, 1.0);
        if (t == 1) {
            // A title only for an honour that names one as a whole number; 84 is an outfit.
            const auto honor = r.honor.is_null() ? std::optional<int64_t>(0) : imageId(r.honor);
            if (honor && UserModel::getHonorID(*honor) == 0) {
                rankView::rowText(row, c_.userModel->getOfficeName(r.officeLV), 85, mid, r.place)->name = "txtOffice";
            } else {
                draw::picture(&row, honor ? "assets/image/user/title/" + std::to_string(*honor) + ".png" : kUnknownTitle,
                              85, mid, honor ? "imgTitle" : "imgTitleUnknown");
            }
            rankView::rowText(row, rankRow::powerText(r.value), 265, mid, r.place)->name = "txtValue";
        } else if (t == 2) {
            static const json none;
            const cfg::Table& maps = c_.serverData ? c_.serverData->table("map") : cfg::Table::absent();
            const cfg::Table& holds = c_.serverData ? c_.serverData->table("mapStronghold") : cfg::Table::absent();
            rankView::rowText(row, rankRow::stageText(r.value, maps, holds), kStageLeft, mid, r.place, 0)->name = "txtValue";
        } else {
            rankView::rowText(row, rankRow::powerText(r.value), 225, mid, r.place)->name = "txtValue";
        }
        draw::picture(&row, "assets/image/other/rule8.png", 0, kRowH - 2, "imgRule");
    };
    if (auto rv = c_.gUI->boxes.createRowView(ro)) {
        rv->name = "rankList";
        list->insert(rv);
    }
}

// Redraws the player's own block. Name, office and value come from the user model; only the place
// comes from the rank model, and it is left blank when there is none.
void RankView::localOwn(int t) {
    auto own = localDlg_->own.lock();
    if (!own) return;
    while (own->numChildren() > 0) own->child(1)->removeSelf();
    UserModel& u = *c_.userModel;
    const rankRow::Value* place = model_->localRank(t);
    std::string valueLabel, value;
    if (t == 1) {
        valueLabel = "势力：";
        value = numText(u.getInfluence());
    } else if (t == 2) {
        valueLabel = "关卡：";
        value = gfunc::getPointName(loose::textAt(u.data.map, 1), c_.serverData ? c_.serverData->table("map") : cfg::Table::absent(),
                                    c_.serverData ? c_.serverData->table("mapStronghold") : cfg::Table::absent());
    } else {
        valueLabel = "亲密：";
        value = numText(u.getFavor());
    }
    struct Line {
        const char *label, *name;
        std::string value;
        double x, y;
    };
    // A grid of two columns (x 60 and 400) and two lines (y 1030 and 1090). The entry with a null
    // label takes the label chosen for the tab above.
    const Line lines[] = {
        {"昵称：", "txtOwnName", u.data.nickName, 60, kOwnY},
        {"官品：", "txtOwnOffice", u.getOfficeName(), 400, kOwnY},
        {"排名：", "txtOwnPlace", place ? place->text() : "", 60, kOwnY + kOwnGap},
        {nullptr, "txtOwnValue", value, 400, kOwnY + kOwnGap},
    };
    for (const Line& l : lines) {
        const std::string label = l.label ? l.label : valueLabel;
        auto txtLabel = draw::text(own.get(), label, l.x, l.y, 26, {1, 1, 1, 1}, 0);
        txtLabel->name = std::string(l.name) + "Label";
        // The value starts where its label ends, so labels of different lengths need no offsets of
        // their own.
        auto txt = draw::text(own.get(), l.value, l.x + txtLabel->width(), l.y, 26, {1, 1, 1, 1}, 0);
        txt->name = l.name;
        draw::colour(*txt, "yellow");
    }
}

// Sends the worship request for the tab selected now; the popup is opened later, through the
// callback given to sealStamp.
void RankView::worshipLocal() {
    const int t = localTab_;
    model_->reqWorship(t, scope.wrap([this](const json& reply, const rankRow::PlayerRow& row) {
        // The reply can come after the dialog was closed, and the stamp below needs a live one.
        if (!localDlg_ || !live(localDlg_->group)) return;
        const json& info = loose::get(reply, "info");
        WorshipOptions o;
        o.miracle = model_->d.miracle;
        o.worshipLevel = loose::at(info, 1);
        o.officeLV = row.officeLV;
        o.figureID = loose::at(info, 3);
        o.name = row.nickName;
        o.honorID = loose::at(info, 5);
        o.iGoleNum = model_->d.iGetGold;
        // The options are captured by value, because the local copy is gone once this callback
        // returns.
        sealStamp(*localDlg_, [this, o] {
            createWorshipView(o);
            // The banner is inserted after the popup has been created, and only if the model
            // reported a miracle.
            if (o.miracle > 0)
                if (auto banner = c_.gUI->miracle(kWorshipMiracle)) view->insert(banner);
        });
    }));
}

}  // namespace client
