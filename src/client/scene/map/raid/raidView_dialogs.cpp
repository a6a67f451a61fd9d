// The raid's dialogs over the main screen: the points shop, the score and kill rankings,
// and the final boss damage ranking with the rank award after it.
#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/raid/raidView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/scene/textTab.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Shared by the shop list and the rank lists, in the same units as the box sizes.
constexpr double kListWidth = 640;

// The standard box of that size at the panel's centre; its close button plays the sound,
// pops the box out and removes the dialog. Null when the box cannot be built.
CommonBoxPtr openBox(Context& c, const draw::MaskedPanel& m, double w, double h) {
    auto box = c.gUI->boxes.createCommonBox(w, h);
    if (!box) return nullptr;
    m.panel->insert(box);
    box->x = box->y = 0;
    // The handler is stored on a button inside this panel. Weak pointers keep the dialog from
    // owning itself through its own close button.
    std::weak_ptr<engine::DisplayObject> panel = m.panel, popup = m.group;
    Context* cp = &c;
    if (auto* close = dynamic_cast<ui::Button*>(box->btnClose()))
        close->_onRelease = [cp, panel, popup](engine::TouchEvent&) {
            screenParts::playButton(*cp);
            guiparts::closePopup(cp->animations.get(), panel, popup);
        };
    return box;
}

// A text of the dialogs: centred unless anchored otherwise.
std::shared_ptr<engine::Text> cell(engine::Group* parent, const std::string& s, double x, double y, const char* colour,
                                   double anchorX = 0.5, double size = 24) {
    return screenParts::text(parent, s, size, x, y, colour, anchorX);
}

// Describes how one ranking looks: the three headings, the text colours of the top places, and
// whether those places may show a medal.
struct RankColumns {
    const char* headers[3];
    const char* colours[3];  // of places 1 to 3; null: the plain colour
    bool medals = true;
};

// The header, then one row 70 high per entry: the place (medal or numbered badge), the
// name and the value, in a list from the top y of the panel.
void rankList(Context& c, engine::Group& dialog, engine::Group& panel, double top, double height,
              const RankColumns& cols, const std::vector<rankRow::BattleRow>& rows) {
    // Headings and row cells use the same three x values, which keeps the columns aligned.
    const double xs[3] = {-230, -20, 210};
    for (int i = 0; i < 3; ++i) cell(&panel, cols.headers[i], xs[i], top, "yellow")->name = "txtHead";
    RowViewOptions ro;
    ro.width = kListWidth;
    ro.height = height;
    ro.rowHeight = RaidView::kRankRowHeight;
    ro.rowNum = static_cast<int>(rows.size());
    ro.x = ui::_MW;
    // `top` is measured from the panel's origin at the screen centre, while the list goes into the
    // dialog and needs screen coordinates, hence the added _MH. The value is the list's middle:
    // top -370 and height 700 give -370 + 30 + 350, so 10 below the centre, with the list starting
    // 30 below the headings.
    ro.y = ui::_MH + top + 30 + height / 2;
    // Everything is captured by value, since the row view keeps this function and may build rows
    // after rankList has returned.
    ro.createItemFunc = [cols, rows, xs](RowGroup& row) {
        const int64_t place = row.index;
        // Row indexes count from 1. An index outside the entries leaves the row empty.
        if (place < 1 || static_cast<size_t>(place) > rows.size()) return;
        const rankRow::BattleRow& r = rows[static_cast<size_t>(place - 1)];
        // The colour table has three slots, so the place is checked before indexing; later places
        // use the plain colour.
        const char* colour = place <= 3 ? cols.colours[place - 1] : nullptr;
        // With medals off, or where medalPath has none for the place, the row gets the badge with
        // the number on it.
        const auto medal = cols.medals ? rankRow::medalPath(place) : std::nullopt;
        const double y = RaidView::kRankRowHeight / 2;
        if (medal) {
            draw::picture(&row, *medal, xs[0], y, "imgMedal");
        } else {
            draw::picture(&row, rankRow::badgePath(rankRow::BadgeKind::Battle), xs[0], y, "imgBadge");
            cell(&row, std::to_string(place), xs[0], y, nullptr)->name = "txtPlace";
        }
        cell(&row, r.nickName, xs[1], y, colour)->name = "txtName";
        cell(&row, r.value.text(), xs[2], y, colour)->name = "txtValue";
    };
    if (auto rv = c.gUI->boxes.createRowView(ro)) {
        rv->name = "rankList";
        dialog.insert(rv);
    }
}

}  // namespace

// ---------------------------------------------------------------- points shop

ui::GroupPtr RaidView::createExchangeDialog() {
    if (!view) return nullptr;
    auto m = draw::maskedPanel(view.get(), 0.7, "raidShop", "panel");
    if (!openBox(c_, m, 700, 1000)) return m.group;
    draw::picture(m.panel.get(), "assets/image/title/title61.png", 0, -470, "imgTitle");
    // Created empty: drawShopRows finds it by name and fills in the balance, on opening and after
    // each purchase.
    cell(m.panel.get(), "", 0, -410, nullptr)->name = "txtBalance";
    auto list = draw::verticalList(m.group.get(), ui::_MW - kListWidth / 2, ui::_MH - 370, kListWidth, 820, 0, 0);
    // drawShopRows looks the list up by this name, so it must be set before the first drawing
    // below.
    list->name = "shopList";
    auto articles = ui::newGroup(nullptr);
    articles->name = "gArticles";
    list->insert(articles);
    // buy() reads this field back to find the articles again. The type stored here must match the
    // one it asks for.
    m.group->fields["articles"] = std::weak_ptr<engine::Group>(articles);
    drawShopRows(*articles, m.group);
    if (c_.animations) c_.animations->popIn(m.panel);
    return m.group;
}

// Rebuilds the whole list from the model, so it serves both the opening and the refresh after a
// purchase. The dialog is passed weakly because the buttons made here keep it in their handlers.
void RaidView::drawShopRows(engine::Group& list, const std::weak_ptr<engine::Group>& dialog) {
    auto d = dialog.lock();
    if (!d) return;
    auto* panel = dynamic_cast<engine::Group*>(screenParts::child(*d, "panel"));
    if (auto* balance = panel ? dynamic_cast<engine::Text*>(screenParts::child(*panel, "txtBalance")) : nullptr)
        balance->setText("您目前可用积分：" + numText(model_->d.myPoint));
    // The list may be absent: the rows are still drawn, but the scroll height and the buttons'
    // link to the list are then left out.
    auto* scroll = dynamic_cast<engine::ScrollView*>(screenParts::child(*d, "shopList"));
    // Removes the rows of the previous drawing; without it a refresh would stack new rows on the
    // old ones.
    common::cleanGroups(&list, 0);
    const cfg::Table& table = c_.serverData->table("raidExchange");
    const size_t n = loose::size(table);
    for (size_t i = 1; i <= n; ++i) {
        const json& row = loose::at(table, i);
        const int64_t sort = static_cast<int64_t>(i);
        const double price = model_->exchangePrice(sort);
        const double left = model_->exchangeLeft(sort);
        const json& format = loose::get(row, "rewardFormat");
        auto g = ui::newGroup(nullptr);
        g->name = "article" + std::to_string(sort);
        list.insert(g);
        // The middle of the row: the first article sits at half a gap, the third at 2.5 gaps.
        const double y = (static_cast<double>(i) - 0.5) * kShopRowGap;
        g->y = y;
        if (auto icon = c_.gUI->icons.createIconWithNum(format)) {
            icon->name = "icon";
            if (icon->txtNum) icon->txtNum->isVisible = false;
            g->insert(icon);
            icon->x = 80;
        }
        cell(g.get(), c_.userModel->getFormatName(format), 170, -40, "yellow", 0)->name = "txtName";
        cell(g.get(), "需要积分：" + numText(price), 170, 0, nullptr, 0)->name = "txtPrice";
        cell(g.get(), "可兑换次数：" + numText(left), 170, 40, nullptr, 0)->name = "txtLeft";
        // An article with no purchases left gets a note where the button would be, so buy() cannot
        // be reached for it.
        if (left <= 0) {
            cell(g.get(), "兑换次数用完", 545, 0, "red")->name = "txtSoldOut";
        } else {
            CommonButtonOptions o;
            o.text = "兑换";
            o.parent = g.get();
            // The price is fixed in the handler at drawing time. It stays current because buy()
            // redraws the rows after a purchase has raised it.
            o.onRelease = scope.wrap([this, sort, price, dialog](engine::TouchEvent&) { buy(sort, price, dialog); });
            auto btn = c_.gUI->createCommonButton(o);
            draw::placeButton(btn, "btnExchange", 545, 0);
            if (btn && btn->btn && scroll)
                btn->btn->view = ui::scrollTargetOf(std::static_pointer_cast<engine::ScrollView>(scroll->shared_from_this()));
        }
    }
    // One gap per article, matching the row positions above, so the last article can be scrolled
    // fully into view.
    if (scroll) scroll->setScrollHeight(static_cast<double>(n) * kShopRowGap);
}

void RaidView::buy(int64_t sort, double price, const std::weak_ptr<engine::Group>& dialog) {
    playButton();
    // A balance equal to the price is enough. When it is short, nothing is sent and the player
    // only sees the message.
    if (model_->d.myPoint < price) {
        c_.gUI->toast("积分不足，无法兑换!");
        return;
    }
    // By the time this runs, reqExchange has already updated the balance, the purchase count and
    // the rewards; what remains is display.
    model_->reqExchange(sort, scope.wrap([this, sort, dialog](const json&) {
        auto d = dialog.lock();
        // The player may have closed the dialog while the request was under way. The purchase
        // still counts, and only the drawing is skipped.
        if (!d || !common::isExist(d.get())) return;
        const auto* held = d->field<std::weak_ptr<engine::Group>>("articles");
        auto articles = held ? held->lock() : nullptr;
        engine::Group* list = articles.get();
        auto* article = list ? screenParts::child(*list, "article" + std::to_string(sort)) : nullptr;
        // The position has to be taken now, because the redraw at the end removes this article's
        // group. If the article is not found, the float starts at the screen centre.
        const engine::Point at = article ? screenParts::onScreen(*article) : engine::Point{ui::_MW, ui::_MH};
        const json& format = loose::get(c_.serverData->row("raidExchange", static_cast<size_t>(sort)), "rewardFormat");
        if (auto award = c_.gUI->awards.createAwardEffect(format)) {
            award->name = "gExchangeFloat";
            // Placed in the dialog and not in the article list, so that clearing the list for the
            // redraw does not remove it in the middle of its animation.
            d->insert(award);
            const double y = at.y;
            award->x = ui::_MW;
            award->y = y;
            engine::TransitionParams up;
            up.time = kFloatMs;
            up.set("y", y - kFloatRise);
            up.set("alpha", 0);
            // The float removes itself after rising and fading; otherwise an invisible group would
            // stay behind for each purchase.
            up.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
            c_.engine.transitions.to(award, std::move(up));
        }
        // Last, so that the new balance, price and remaining count appear and the article's
        // position was still readable above.
        if (list) drawShopRows(*list, dialog);
    }));
}

// ---------------------------------------------------------------- score and kill rankings

ui::GroupPtr RaidView::createRankDialog() {
    if (!view) return nullptr;
    auto m = draw::maskedPanel(view.get(), 0.7, "raidRank", "panel");
    if (!openBox(c_, m, 700, 1060)) return m.group;
    draw::picture(m.panel.get(), "assets/image/title/title25.png", 0, -500, "imgTitle");
    // The tab contents get a group of their own, so switching tabs can clear it without touching
    // the box, the title or the tabs.
    auto content = ui::newGroup(m.group.get());
    content->name = "gContent";
    // The tab callback is kept in the dialog's own fields, so a shared pointer in it would hold on
    // to part of the dialog that owns it.
    std::weak_ptr<engine::Group> weak = content;
    std::vector<ui::Group*> groups;
    const char* names[2] = {"积分榜", "击杀榜"};
    for (int i = 0; i < 2; ++i) {
        auto g = textTab(m.panel.get(), i == 0 ? "gTabScore" : "gTabKill", i == 0 ? -120 : 120, -430,
                                   "assets/image/button/btn11.png", "assets/image/button/btn11_over.png", names[i]);
        groups.push_back(g.get());
    }
    // Held through a shared pointer so that copies of the callback see the same flag and the
    // change outlasts a single call.
    auto first = std::make_shared<bool>(true);
    m.group->fields["tabs"] = c_.gUI->widgets.pakTabs(groups, scope.wrap([this, weak, first](int tab) {
        // The tab checked at opening plays no sound.
        if (!*first) playButton();
        *first = false;
        auto ct = weak.lock();
        if (!ct) return;
        common::cleanGroups(ct.get(), 0);
        // Tabs count from 1 in the order in which they were added to `groups`: score first, then
        // kills.
        if (tab == 1)
            drawScoreTab(*ct);
        else
            drawKillTab(*ct);
    }));
    if (c_.animations) c_.animations->popIn(m.panel);
    return m.group;
}

void RaidView::drawScoreTab(engine::Group& content) {
    auto panel = ui::newGroup(&content);
    panel->name = "gScoreTab";
    // Moves the origin to the screen centre, so the offsets match those used on the dialog's
    // panel. `content` itself has to stay at the origin, since rankList places its rows there in
    // screen coordinates.
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    rankList(c_, content, *panel, -370, 700,
             {{"排名", "玩家昵称", "副本分数"}, {"red", "deepYellow", "deepGreen"}, true}, model_->d.scoreRank);
    cell(panel.get(), "昵称：" + c_.userModel->data.nickName, -300, 400, nullptr, 0)->name = "txtMyName";
    // The player's own rank and score are separate values in the reply, so they show even when the
    // player is not in the list.
    cell(panel.get(), "排名：" + model_->d.myRank.text(), -300, 445, nullptr, 0)->name = "txtMyRank";
    cell(panel.get(), "副本分数：" + model_->d.myScore.text(), 40, 445, nullptr, 0)->name = "txtMyScore";
}

void RaidView::drawKillTab(engine::Group& content) {
    auto panel = ui::newGroup(&content);
    panel->name = "gKillTab";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    // This list is numbered throughout: no medals and no coloured top places.
    rankList(c_, content, *panel, -370, 700, {{"序号", "玩家昵称", "击杀时间"}, {nullptr, nullptr, nullptr}, false},
             model_->d.killRank);
    // The first entry is taken as the latest kill, so this line depends on the order in which the
    // server sends the list. An empty list shows the "nobody" text, and front() is not called.
    const auto& kills = model_->d.killRank;
    cell(panel.get(), kills.empty() ? std::string("无人击杀") : "上次击杀者：" + kills.front().nickName, 0, 420, "red")
        ->name = "txtLastKiller";
}

// ---------------------------------------------------------------- final damage ranking

ui::GroupPtr RaidView::createDamageRankDialog() {
    if (!view) return nullptr;
    auto m = draw::maskedPanel(view.get(), 0.7, "raidDamageRank", "panel");
    if (!openBox(c_, m, 700, 1050)) return m.group;
    draw::picture(m.panel.get(), "assets/image/title/title63.png", 0, -495, "imgTitle");
    cell(m.panel.get(), "前100名玩家可获得排名奖励", 0, -430, "yellow")->name = "txtAwardHint";
    rankList(c_, *m.group, *m.panel, -380, 690, {{"排名", "玩家昵称", "总伤害"}, {"red", "yellow", "green"}, true},
             model_->d.damageRank);
    cell(m.panel.get(), "昵称：" + c_.userModel->data.nickName, -300, 400, nullptr, 0)->name = "txtMyName";
    cell(m.panel.get(), "排名：" + model_->d.myDamageRank.text(), -300, 445, nullptr, 0)->name = "txtMyRank";
    cell(m.panel.get(), "总伤害：" + model_->d.myDamage.text(), 40, 445, nullptr, 0)->name = "txtMyDamage";
    // The rank award follows once the box stands.
    auto awarded = scope.wrap([this] { showRankAward(); });
    if (c_.animations) {
        PopInOptions po;
        po.onComplete = awarded;
        c_.animations->popIn(m.panel, po);
    } else {
        // With no animation to wait for, the award step runs at once, before the caller has
        // received the dialog's group.
        awarded();
    }
    return m.group;
}

}  // namespace client
