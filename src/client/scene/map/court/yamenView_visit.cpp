// The visits popup: who came to the court (defence log), the enemies to take revenge on,
// and, when chases are on, a player looked up by number and chased.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/court/yamenRows.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "client/scene/map/court/yamenView_parts.hpp"
#include "client/scene/textTab.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/util/loose.hpp"
#include "engine/textfield.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;
using yamenParts::runs;

namespace {

// Runs the visits popup and its tabs. createVisitView makes a Visit record, the dialog and the tab
// buttons, and selectVisitTab empties one shared content group and redraws it for the chosen tab.
// The first two tabs list data from the model, and an enemy's row leads to a revenge. The chase
// tab looks up a player by number, keeps the number in the record once the reply confirms it, and
// lets a servant be picked against that player. Both ways end in reqReady, then the popup is
// closed and the pre-fight view shown.
constexpr double kBoxW = 730, kBoxH = 960, kListW = 680, kListH = 760;
// Comes to -310. A list 760 high then ends at 450, within the panel's lower edge at 480.
constexpr double kListTop = -kBoxH / 2 + 170;
constexpr double kDefendRowH = 180, kStreakRowH = 220, kEnemyRowH = 150, kChaseRowH = 200;
// The number of the prop a chase needs: its count is shown in the picker and checked again at the
// tap.
constexpr int64_t kChaseProp = 115;

}  // namespace

// Display objects are held weakly here, as the display owns them. Replies keep a weak pointer to
// the record and compare it with visit_ to notice that the popup was reopened meanwhile.
struct YamenView::Visit {
    std::weak_ptr<engine::Group> group, panel, content, card;
    std::weak_ptr<ui::InputField> input;
    std::optional<int64_t> found;  // the number of the player on the card
    int tab = 0;
};

engine::Group* YamenView::visitView() const {
    if (!visit_) return nullptr;
    auto g = visit_->group.lock();
    return g && common::isExist(g.get()) ? g.get() : nullptr;
}

engine::Group* YamenView::createVisitView() {
    if (!view) return nullptr;
    if (auto* old = visitView()) old->removeSelf();
    auto v = std::make_shared<Visit>();
    // The record and its content group are in place before the tabs are packed, because
    // selectVisitTab does nothing without them.
    visit_ = v;
    Dialog d = commonDialog(view.get(), 0.6, kBoxW, kBoxH, "assets/image/title/title57.png", "yamenVisit");
    v->group = d.group;
    v->panel = d.panel;
    engine::Group* p = d.panel.get();
    auto content = ui::newGroup(p);
    content->name = "gVisitContent";
    v->content = content;

    std::vector<std::string> names{"防守消息", "仇人"};
    if (c_.userModel->data.isOpenYamenChase != 0) names.push_back("追杀");
    std::vector<ui::Group*> groups;
    const double gap = 220;
    for (size_t i = 0; i < names.size(); ++i) {
        // Centres the tabs whatever their number: two stand at -110 and 110, three at -220, 0 and
        // 220.
        const double x = (static_cast<double>(i) - (static_cast<double>(names.size()) - 1) / 2) * gap;
        auto g = textTab(p, "gVisitTab" + std::to_string(i + 1), x, -kBoxH / 2 + 110, "assets/image/button/btn5.png",
                         "assets/image/button/btn5_ove.png", names[i]);
        groups.push_back(g.get());
    }
    // Stored on the panel, so the tab control lives as long as the panel does.
    p->fields["tabs"] = c_.gUI->widgets.pakTabs(groups, scope.wrap([this](int tab) { selectVisitTab(tab); }));
    return d.group.get();
}

void YamenView::selectVisitTab(int tab) {
    auto v = visit_;
    auto content = v ? v->content.lock() : nullptr;
    if (!content || !common::isExist(content.get())) return;
    // The focus is dropped before the content is cleared, since the field being typed in may be
    // among the objects removed.
    engine::setKeyboardFocus(c_.engine, nullptr);
    clear(content.get());
    v->tab = tab;
    // The card goes with the cleared content, so its number must go too; otherwise a chase could
    // aim at a player no longer shown.
    v->found.reset();
    switch (tab) {
        case 1:
            drawDefendTab(*content);
            break;
        case 2:
            drawEnemyTab(*content);
            break;
        // Tab 3, present when chases are on, is handled here, and queryChase relies on that
        // number.
        default:
            drawChaseTab(*content);
            break;
    }
}

void YamenView::drawDefendTab(engine::Group& content) {
    const json rows = model_->getDefendListTimes();
    if (loose::size(rows) == 0) {
        label(&content, "暂无防守信息", 28, "white", 0, 0)->name = "txtVisitEmpty";
        return;
    }
    // Rows with a streak are taller: a scroll list of their own heights.
    auto list = draw::verticalList(&content, -kListW / 2, kListTop, kListW, kListH, 0, 10);
    list->name = "defendRows";
    ServantModel names(&c_.userModel->env);
    // The running top of the next row. A plain row followed by one with a streak and another row
    // gives tops of 0, 180 and 400.
    double y = 0;
    for (size_t i = 1; i <= rows.size(); ++i) {
        const json& r = rows[i - 1];
        const auto t = yamenRows::defendRow(r, names.getName(loose::intAt(r, 3)));
        // The streak line needs 40 more; the row's frame and centre follow from the same h.
        const double h = t.streak.empty() ? kDefendRowH : kStreakRowH;
        auto row = ui::newGroup(nullptr);
        row->name = "defendRow" + std::to_string(i);
        list->insert(row);
        row->y = y;
        if (auto bg = draw::frame(row.get(), "assets/image/image9/image23.png", kListW - 10, h - 10, h / 2))
            bg->x = kListW / 2;
        draw::picture(row.get(), "assets/image/other/rank4.png", 60, h / 2, "imgRowBadge");
        NumImgOptions no;
        no.num = static_cast<long long>(i);
        no.imgType = 10;
        no.parent = row.get();
        no.y = h / 2;
        // Over the badge's middle.
        if (auto n = c_.gUI->createNumImg(no)) {
            n->name = "numRow";
            // The image is placed by its left edge, so half its width is taken off: 40 wide starts
            // at 40 and is centred on the badge at 60.
            n->x = 60 - n->width() / 2;
        }
        label(row.get(), t.head, 24, "yellow", 120, 30, 0)->name = "txtDefendHead";
        // Texts are stacked by the lines they really take. A story of two lines moves the score to
        // 60 + 70 = 130, a score of one line then gives 170, and the streak stands at 182.
        double ly = 60;
        for (const auto* line : {&t.story, &t.score}) {
            if (auto mt = yamenParts::paragraph(c_, row.get(), runs(*line), 22, 520,
                                                line == &t.story ? "txtDefendStory" : "txtDefendScore", 120, ly))
                ly += 30 * mt->lineNum + 10;
        }
        if (!t.streak.empty()) label(row.get(), t.streak, 22, "red", 120, ly + 12, 0)->name = "txtDefendStreak";
        label(row.get(), model_->getVisitTime(loose::numAt(r, 5)), 22, "white", kListW - 30, 30, 1)->name =
            "txtDefendTime";
        y += h;
    }
}

void YamenView::drawEnemyTab(engine::Group& content) {
    // The row callback keeps its own copy of these rows, since rows are drawn on demand after this
    // method has returned.
    const json rows = model_->getEnemyListTimes();
    if (loose::size(rows) == 0) {
        label(&content, "暂无仇人信息", 28, "white", 0, 0)->name = "txtVisitEmpty";
        return;
    }
    yamenParts::tableRows(
        c_, &content, kListW, kListH, kEnemyRowH, rows.size(), 0, kListTop + kListH / 2, "enemyRows",
        scope.wrap([this, rows](RowGroup& row) {
            // A negative index is raised to 0 before the cast, which would otherwise make it a
            // huge position.
            const json& r = loose::at(rows, static_cast<size_t>(std::max(row.index, 0)));
            const double left = -kListW / 2;
            const auto t = yamenRows::enemyRow(r);
            if (auto bg =
                    draw::frame(&row, "assets/image/image9/image23.png", kListW - 10, kEnemyRowH - 10, kEnemyRowH / 2))
                bg->name = "imgEnemyRow";
            label(&row, t.head, 24, "yellow", left + 30, 30, 0)->name = "txtEnemyHead";
            label(&row, "官品：" + c_.userModel->getOfficeName(loose::intAt(r, 4)), 22, "white", left + 30, 70, 0)
                ->name = "txtEnemyOffice";
            label(&row, t.power, 22, "white", left + 30, 105, 0)->name = "txtEnemyPower";
            label(&row, model_->getVisitTime(loose::numAt(r, 6)), 22, "white", kListW / 2 - 30, 30, 1)->name =
                "txtEnemyTime";
            // Copied out as a plain number, so the button does not depend on the row's data.
            const int64_t userID = loose::intAt(r, 1);
            yamenParts::rowButton(c_, &row, "复仇", "btnRevenge", kListW / 2 - 100, 95,
                                  scope.wrap([this, userID](engine::TouchEvent&) {
                                      playEffect("button");
                                      revenge(userID);
                                  }));
        }));
}

// Refused while haveAccept is 1, as in challenge. The picker is a child of the popup, so
// closeVisit removes both before the pre-fight view is built.
void YamenView::revenge(int64_t userID) {
    if (model_->d.haveAccept == 1) {
        c_.gUI->toast(YamenViewModel::kCaseRunning);
        return;
    }
    auto* g = visitView();
    if (!g) return;
    auto picker = createServantSelectView(
        [this, userID](int64_t servantID) {
            model_->reqReady({2, userID, servantID}, scope.wrap([this] {
                                 closeVisit();
                                 preFightView();
                             }));
        },
        2);
    if (picker) g->insert(picker);
}

void YamenView::drawChaseTab(engine::Group& content) {
    auto v = visit_;
    // The tab is laid out from this -290: the input at -220, the card centred at 90 and 420 high,
    // so from -120 to 300, and the chase button below it at 390.
    const double top = -kBoxH / 2 + 190;
    label(&content, "*被追杀者将被扣除双倍衙门分数", 24, "red", 0, top)->name = "txtChaseNote";
    draw::picture(&content, "assets/image/box/box91.png", -90, top + 70, "imgInputBox");
    ui::InputFieldOptions io;
    io.width = 400;
    io.height = 55;
    io.x = -90;
    io.y = top + 70;
    io.size = 28;
    io.align = "center";
    io.holder = "请输入玩家编号";
    auto field = ui::newInputField(io);
    field->name = "inputChase";
    content.insert(field);
    // Kept so that queryChase can read the text later; the content group owns the field.
    v->input = field;
    // Both buttons share the sound and the scope wrapping. The action is captured by copy, because
    // it runs after this method has returned.
    auto button = [&](const char* text, const char* name, double x, double y, std::function<void()> fn) {
        CommonButtonOptions o;
        o.text = text;
        o.btnType = 36;
        o.parent = &content;
        o.onRelease = scope.wrap([this, fn](engine::TouchEvent&) {
            playEffect("button");
            fn();
        });
        draw::placeButton(c_.gUI->createCommonButton(o), name, x, y);
    };
    button("查询", "btnQuery", 220, top + 70, [this] { queryChase(); });
    auto card = ui::newGroup(&content);
    // The card starts out as an empty group; drawChaseCard fills it after a successful lookup and
    // clears it before each redraw.
    card->name = "gChaseCard";
    card->y = top + 380;
    v->card = card;
    button("追杀", "btnChase", 0, kBoxH / 2 - 90, [this] { pressChase(); });
}

// Checks run from cheap to costly: the player's own number, then a text that is no number, then
// the number already shown, and after those a request. The own number leaves the present card
// standing, while an unreadable one clears it.
void YamenView::queryChase() {
    engine::setKeyboardFocus(c_.engine, nullptr);
    auto v = visit_;
    if (!v || !visitView()) return;
    auto field = v->input.lock();
    // A field that is gone counts as empty text.
    const auto number = YamenViewModel::playerNumber(field ? field->text() : std::string());
    // Numbers compare as numbers: "007" is player 7.
    if (number && *number == c_.userModel->data.userID) {
        c_.gUI->toast("追杀对象不能为自己");
        return;
    }
    if (!number) {
        c_.gUI->toast("玩家编号不存在");
        v->found.reset();
        if (auto card = v->card.lock()) clear(card.get());
        return;
    }
    // The player already on the card: nothing to ask again.
    if (v->found && *v->found == *number) return;
    std::weak_ptr<Visit> weak = v;
    const int64_t goal = *number;
    // By the time of the reply the popup may be closed or reopened, or another tab chosen; drawing
    // then would put the card in the wrong place, so the reply is dropped.
    model_->reqEnemy(goal, scope.wrap([this, weak, goal](const json&) {
        auto vv = weak.lock();
        if (!vv || vv != visit_ || !visitView() || vv->tab != 3) return;
        if (loose::size(model_->d.chaseInfo) == 0) {
            c_.gUI->toast("玩家编号不存在");
            // The number and the card are cleared together, so that pressChase cannot act on a
            // player who is no longer displayed.
            vv->found.reset();
            if (auto card = vv->card.lock()) clear(card.get());
            return;
        }
        // Set after the reply has brought a player, and not when the question is sent, so a
        // pending or failed lookup does not become a target.
        vv->found = goal;
        drawChaseCard();
    }));
}

// Draws from model_->d.chaseInfo, so it belongs directly after a reply that filled it.
void YamenView::drawChaseCard() {
    auto v = visit_;
    auto card = v ? v->card.lock() : nullptr;
    if (!card || !common::isExist(card.get())) return;
    clear(card.get());
    const json& e = model_->d.chaseInfo;
    draw::frame(card.get(), "assets/image/image9/image28.png", 640, 420, 0);
    auto body = c_.userModel->createBody(loose::intAt(e, 3), loose::intAt(e, 4),
                                         yamenRows::honourID(loose::at(e, 2)).value_or(0));
    card->insert(body);
    body->name = "imgChaseBody";
    body->x = -180;
    body->y = -10;
    body->xScale = body->yScale = 0.55;
    const auto honour = yamenRows::honourID(loose::at(e, 2));
    engine::ObjectPtr title;
    // Three cases: no readable honour ID gives the empty box, a palace title gives that title's
    // picture, and any other ID gives the stamp of the player's office.
    if (!honour) {
        title = draw::picture(card.get(), GUIIcons::kEmptyBox, 120, -150, "imgChaseTitle");
    } else if (yamenRows::palaceTitle(*honour)) {
        title = draw::picture(card.get(), "assets/image/user/palace/title/" + std::to_string(*honour) + ".png", 120,
                              -150, "imgChaseTitle");
    } else {
        title = c_.userModel->createOfficeStamp(loose::intAt(e, 4));
        card->insert(title);
        title->name = "imgChaseStamp";
        title->x = 120;
        title->y = -150;
    }
    label(card.get(), loose::textAt(e, 1), 28, "orange", 20, -80, 0)->name = "txtChaseName";
    struct Line {
        const char* label;
        size_t field;
    };
    double y = -30;
    // Each label is paired with its position in the player's data. The lines stand at -30, 15, 60
    // and 105, and a missing value reads "0".
    for (const Line& l : {Line{"势力：", 5}, Line{"门客数量：", 6}, Line{"衙门分数：", 7}, Line{"分数排行：", 8}}) {
        auto t = label(card.get(), l.label, 24, "white", 20, y, 0);
        label(card.get(), loose::textAt(e, l.field, "0"), 24, "green", 20 + t->width(), y, 0)->name = "txtChaseValue";
        y += 45;
    }
}

void YamenView::pressChase() {
    auto v = visit_;
    if (!v || !visitView()) return;
    // Without a confirmed lookup there is no target, whatever stands in the input field.
    if (!v->found) {
        c_.gUI->toast("请输入玩家编号");
        return;
    }
    if (auto picker = createChaseSelectView()) visitView()->insert(picker);
}

// The result has no parent yet; pressChase inserts it into the popup. Null means that no player
// has been looked up.
engine::GroupPtr YamenView::createChaseSelectView() {
    auto v = visit_;
    if (!v || !v->found) return nullptr;
    // The target is fixed when the picker opens, and the rows carry this copy rather than reading
    // the record again.
    const int64_t goal = *v->found;
    auto outer = ui::newGroup(nullptr);
    outer->name = "yamenChasePicker";
    Dialog d = commonDialog(outer.get(), 0.6, kBoxW, kBoxH, "assets/image/title/title146.png", "gChasePicker");
    engine::Group* p = d.panel.get();
    // This is -380. The list, 800 high, is centred at -380 + 40 + 400 = 60 and so runs from -340
    // to 460.
    const double lineY = -kBoxH / 2 + 100;
    label(p, "追杀对象：" + loose::textAt(model_->d.chaseInfo, 1), 24, "white", -320, lineY, 0)->name = "txtChaseGoal";
    // The prop may be missing altogether, which counts as 0.
    const PropModel* order = c_.userModel->prop(kChaseProp);
    label(p, "追杀令：" + numText(order ? order->number : 0), 24, "white", 320, lineY, 1)->name = "txtChaseOrders";
    const std::vector<int64_t> ids = model_->getServantChase();
    yamenParts::tableRows(c_, p, kListW, kListH + 40, kChaseRowH, ids.size(), 0, lineY + 40 + (kListH + 40) / 2,
                          "chaseRows", scope.wrap([this, ids, goal](RowGroup& row) {
                              // Rows count from 1 and the vector from 0, so row 1 is ids[0]. An
                              // index outside the list leaves the row blank.
                              if (row.index < 1 || static_cast<size_t>(row.index) > ids.size()) return;
                              const int64_t id = ids[static_cast<size_t>(row.index - 1)];
                              drawPickerRow(row, id, "追杀", kChaseRowH / 2, true, [this, id, goal] {
                                  playEffect("button");
                                  // Looked up anew at the tap, because the count may have changed
                                  // since the picker was drawn. With none left, no request is
                                  // sent.
                                  const PropModel* have = c_.userModel->prop(kChaseProp);
                                  if (!have || have->number <= 0) {
                                      c_.gUI->toast("道具不足！");
                                      return;
                                  }
                                  // preFightView does not touch the popup, so closeVisit has to
                                  // follow; the picker hangs in the popup and goes with it.
                                  model_->reqReady({5, goal, id}, scope.wrap([this] {
                                      preFightView();
                                      closeVisit();
                                  }));
                              });
                          }));
    return outer;
}

// Drops the keyboard focus along with the popup that holds the input. The record stays in visit_,
// but visitView() then returns null, which is what pending replies check.
void YamenView::closeVisit() {
    engine::setKeyboardFocus(c_.engine, nullptr);
    if (auto* g = visitView()) g->removeSelf();
}

}  // namespace client
