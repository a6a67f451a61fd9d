// The seat dialog with its four ways and the order of its checks; the popup of the guests
// who came while the host was away; and the popup that a new banquet is ready.
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Covers taking a seat, the summary of guests who came in the host's absence and the notice of a
// new banquet. The seat dialog draws its ways from the feastJoin table and passes a press to
// joinBy, which checks the cost and then the joins left before it sends the request. The reply
// then takes one of three paths: the seat is occupied, the sabotage is played out, or the host's
// thanks are shown, and the caller's done goes along on each of them. The two popups only read the
// model and do not send anything.
constexpr double kSeatBoxH = 1020, kWayH = 200, kWayGap = 15;
constexpr double kOfflineBoxW = 700, kOfflineBoxH = 550, kOfflineRow = 60;

}  // namespace

// ---------------------------------------------------------------- seat dialog

void FeastView::showSeatDialog(const SeatArgs& args, std::function<void()> done) {
    Frame f = openFrame("gFeastSeat", 700, kSeatBoxH, "assets/image/scene/feast/title/6.png");
    if (!f.group || !f.box) return;
    engine::Group* p = f.panel.get();
    const double top = -kSeatBoxH / 2;
    draw::picture(p, "assets/image/res/4.png", -40, top + 95, "imgGold");
    screenParts::text(p, numText(c_.userModel->data.gold), 26, -10, top + 95)->name = "txtGold";
    // Both are weak because the buttons that carry them sit inside this very dialog.
    std::weak_ptr<engine::DisplayObject> panel = f.panel, group = f.group;
    for (int64_t place = 1; place <= 4; ++place) {
        const json& row = c_.serverData->row("feastJoin", static_cast<size_t>(place));
        // What is shown comes from the first record of joinFormat, with the amount at position 4.
        const json record = FeastViewModel::firstRecord(loose::get(row, "joinFormat"));
        const double amount = loose::numAt(record, 4);
        const double score = loose::num(row, "holdScore", 0);
        auto g = ui::newGroup(p);
        g->name = "gWay" + std::to_string(place);
        // Ways are placed by their middles: -510 + 140 + 100 = -270 for the first, then 215 lower
        // each time, so the fourth is at 375 and ends at 475, inside the box edge at 510.
        g->y = top + 140 + kWayH / 2 + static_cast<double>(place - 1) * (kWayH + kWayGap);
        guiparts::nine(g.get(), "assets/image/image9/image21.png", 640, kWayH, 20, 0, 0, guiparts::sizes(c_));
        screenParts::text(g.get(), loose::str(row, "name", ""), 28, -140, -60, "yellow")->name = "txtWayName";
        auto costLabel = screenParts::text(g.get(), "花费：", 24, -140, -5);
        double x = -140 + costLabel->width();
        // The first two ways are paid in gold and the others in items. joinBy draws the same line
        // at place 2, so the two must change together.
        if (place <= 2) {
            draw::picture(g.get(), place == 1 ? "assets/image/scene/alliance/other/gold1.png"
                                              : "assets/image/scene/alliance/other/gold3.png",
                          -230, 0, "imgGift");
            auto icon = draw::picture(g.get(), "assets/image/res/4.png", x + 20, -5, "imgCostGold");
            screenParts::text(g.get(), numText(amount), 24, x + 20 + icon->width() / 2 + 4, -5, "deepYellow")->name =
                "txtCost";
        } else {
            if (auto icon = c_.gUI->icons.createIconWithNum(record)) {
                icon->name = "iconCost";
                // The amount already stands in the cost text, so the icon's own number is hidden.
                if (icon->txtNum) icon->txtNum->isVisible = false;
                g->insert(icon);
                icon->x = -230;
                icon->y = 0;
            }
            screenParts::text(g.get(), c_.userModel->getFormatName(record) + " x" + numText(amount), 24, x, -5,
                              "deepYellow")
                ->name = "txtCost";
        }
        auto effectLabel = screenParts::text(g.get(), "效果：", 24, -140, 50);
        const bool sabotage = place == FeastViewModel::kSabotage;
        // The sabotage score is printed as the table gives it, sign included, while the others get
        // a plus put in front: 5 reads "+5".
        screenParts::text(g.get(), sabotage ? "宴会分数 " + numText(score) : "宴会分数 +" + numText(score), 24,
                          -140 + effectLabel->width(), 50, sabotage ? "red" : nullptr)
            ->name = "txtEffect";
        CommonButtonOptions bo;
        bo.text = sabotage ? "捣乱" : "赴宴";
        bo.btnType = sabotage ? 13 : 36;
        if (!sabotage) bo.width = 151;
        bo.parent = g.get();
        // The seat's arguments and done are copied in, since the caller's own may be gone by the
        // time of the press.
        bo.onRelease = scope.wrap([this, args, place, panel, group, done](engine::TouchEvent&) {
            playButton();
            joinBy(args, place, panel, group, done);
        });
        draw::placeButton(c_.gUI->createCommonButton(bo), "btnJoin", 220, 0);
    }
}

void FeastView::joinBy(const SeatArgs& a, int64_t place, const std::weak_ptr<engine::DisplayObject>& panel,
                       const std::weak_ptr<engine::DisplayObject>& group, std::function<void()> done) {
    // Reads the row again from the place, so the button has to carry just that number and not the
    // record it was drawn from.
    const json& row = c_.serverData->row("feastJoin", static_cast<size_t>(place));
    const json format = loose::get(row, "joinFormat");
    const json record = FeastViewModel::firstRecord(format);
    const double amount = loose::numAt(record, 4);
    // The cost comes before the joins left, so a player short of both hears about the cost. Lack
    // of gold leads to the recharge dialog, lack of items to a message.
    if (place <= 2) {
        if (c_.userModel->data.gold < amount) {
            c_.gUI->smallDialogs.gotoRecharge();
            return;
        }
    } else if (c_.userModel->getCurNumber(record) < amount) {
        // The way costs that many of the item, not just one.
        c_.gUI->toast("道具不足！");
        return;
    }
    if (model_->remainingJoins() <= 0) {
        c_.gUI->toast("赴宴次数不足！");
        return;
    }
    FeastViewModel::JoinArgs j;
    j.deskIndex = a.deskIndex;
    j.iFoodType = place;
    j.userID = a.userID;
    j.holdTime = a.holdTime;
    // The whole format goes into the request, not just the first record that was checked and
    // shown.
    j.consumeFormort = format;
    model_->reqJoinFeast(j, scope.wrap([this, a, place, panel, group, done](int, const json& award) {
        // Asked again once the reply is in, because another guest may have taken the desk while
        // the dialog was open or the request under way.
        if (model_->getIsOccupy(a.deskIndex)) {
            TextOptionOptions t;
            t.texts = {"该席位已被占用！"};
            t.showType = 2;
            t.okListener = scope.wrap([this, panel, group, done] {
                auto pn = panel.lock();
                // If the panel has gone by the time the message is confirmed there is nothing to
                // animate, but done must still run or the caller would wait for it.
                if (!common::isExist(pn)) {
                    common::tryCall(done);
                    return;
                }
                // Here done runs once the panel has popped out and before the group is removed.
                draw::popOutThen(c_.animations.get(), pn, [group, done] {
                    common::tryCall(done);
                    if (auto g = group.lock()) g->removeSelf();
                });
            });
            c_.gUI->showTextOption(t);
            return;
        }
        // The dialog goes first, so that the shaking seat or the thanks are not shown beneath it.
        if (auto g = group.lock()) g->removeSelf();
        if (place == FeastViewModel::kSabotage) {
            if (auto guide = a.imgGuide.lock()) guide->isVisible = false;
            // done waits for the end of the shaking, so the caller goes on after the effect and
            // its message.
            shakeSeat(a.obj.lock(), scope.wrap([this, done] {
                c_.gUI->toast("捣乱成功！");
                common::tryCall(done);
            }));
            return;
        }
        // The thanks come from the host data in the model's feastInfo; the award is the one part
        // taken from the reply. Showing them also takes over the duty to call done.
        const FeastViewModel::FeastInfo& f = model_->d.feastInfo;
        HostThanks h;
        h.figureID = f.figureID;
        h.officeLV = f.officeLV;
        h.honorID = f.honorID;
        h.name = f.name;
        h.tAward = award;
        showHostThanks(h, done);
    }));
}

// ---------------------------------------------------------------- away guests

ui::GroupPtr FeastView::showOfflineVisitors(std::function<void()> poppedIn, double* iScore) {
    const auto& leave = model_->d.leave;
    // With no guests or no view nothing is opened: iScore keeps its old value and poppedIn is not
    // called.
    if (leave.empty() || !view) return nullptr;
    // The scores go in a list of the popup's own: the model's rows keep their ways.
    std::vector<double> scores;
    double sum = 0;
    size_t wreckers = 0;
    for (const FeastViewModel::Leave& l : leave) {
        // Filled in the order of leave, because the rows below look up scores[i] beside leave[i].
        scores.push_back(wayScore(l.joinType));
        sum += scores.back();
        // A way with a negative score is what marks a wrecker. Scores of 5, 5 and -3 give a sum of
        // 7 and one wrecker.
        if (scores.back() < 0) ++wreckers;
    }
    // Written before the frame is opened, so the caller has the sum even when no popup comes of
    // it.
    if (iScore) *iScore = sum;
    Frame f = openFrame("gOfflineVisitors", kOfflineBoxW, kOfflineBoxH, "assets/image/title/title154.png", 0.5,
                        std::move(poppedIn));
    if (!f.group) return nullptr;
    f.group->fields["iScore"] = sum;
    engine::Group* p = f.panel.get();
    const double top = -kOfflineBoxH / 2;
    // A sum of exactly zero has no plus and is red, whereas a single guest's score of zero is
    // listed below as "+0" in green.
    const auto [sumText, sumColour] = sum > 0 ? std::make_pair("+" + numText(sum), "green")
                                              : std::make_pair(numText(sum), "red");
    auto first = textRun(p, {{"大人离线期间，共有 ", "lightWhite"},
                             {numText(static_cast<double>(leave.size())), "green"},
                             {" 人前来赴宴，其中有 ", "lightWhite"}},
                         24, 0, top + 80, true);
    // Index 1 is the count between its two texts. In the second line the values are the outer
    // pieces, 0 and 2.
    first[1]->name = "txtAwayCount";
    auto second = textRun(p, {{numText(static_cast<double>(wreckers)), "red"}, {" 捣乱,宴会分数", "lightWhite"},
                              {sumText, sumColour}},
                          24, 0, top + 115, true);
    second[0]->name = "txtAwayWreckers";
    second[2]->name = "txtAwaySum";
    screenParts::text(p, "赴宴昵称", 26, -150, top + 165, "yellow", 0.5)->name = "txtHeadName";
    screenParts::text(p, "宴会分数", 26, 150, top + 165, "yellow", 0.5)->name = "txtHeadScore";
    auto list = draw::verticalList(p, -kOfflineBoxW / 2 + 40, top + 190, kOfflineBoxW - 80, kOfflineBoxH - 230, 0, 0);
    list->name = "svAway";
    auto rows = ui::newGroup(nullptr);
    rows->name = "gAwayRows";
    list->insert(rows);
    // Rows are measured from the list's left edge at -310, and the headings from the panel's
    // middle. With mid at 310, a name at mid - 150 lands at -150, right under its heading.
    const double mid = (kOfflineBoxW - 80) / 2;
    for (size_t i = 0; i < leave.size(); ++i) {
        auto row = ui::newGroup(rows.get());
        row->name = "gAway" + std::to_string(i + 1);
        // The half puts the row's middle inside its slot: 30 for the first, 90 for the second.
        row->y = (static_cast<double>(i) + 0.5) * kOfflineRow;
        const bool negative = scores[i] < 0;
        screenParts::text(row.get(), leave[i].name, 24, mid - 150, 0, negative ? "red" : nullptr, 0.5)->name =
            "txtAwayName";
        screenParts::text(row.get(), negative ? numText(scores[i]) : "+" + numText(scores[i]), 24, mid + 150, 0,
                          negative ? "red" : "green", 0.5)
            ->name = "txtAwayScore";
    }
    // Taken from the number of rows: eight guests need 480, more than the 320 the list shows, so
    // it scrolls.
    list->setScrollHeight(static_cast<double>(leave.size()) * kOfflineRow);
    return f.group;
}

// ---------------------------------------------------------------- banquet ready

ui::GroupPtr FeastView::showFeastReady(double feastType) {
    if (!view) return nullptr;
    auto g = ui::newGroup(view.get());
    g->name = "gFeastReady";
    // The shield's handler lives in the group it removes, so it holds it weakly. The check in it
    // also makes a second tap harmless.
    std::weak_ptr<engine::DisplayObject> weak = g;
    tapShield(g.get(), 0.5, "maskReady", [weak] {
        if (auto r = weak.lock(); common::isExist(r)) r->removeSelf();
    });
    // Music is optional, and the popup appears without the sound when there is none.
    if (c_.gMusic) c_.gMusic->playEffect("miracle");
    draw::picture(g.get(), "assets/image/tip/tip145.png", ui::_MW, ui::_MH - 200, "imgReadyBanner");
    draw::picture(g.get(), "assets/image/box/box104.png", ui::_MW, ui::_MH, "imgReadyPanel");
    // Kind 2 has its own name and any other value falls to the second one, so an unknown kind
    // still gives a full sentence.
    const std::string kind = feastType == 2 ? "官宴" : "家宴";
    auto line = draw::label(g.get(), "    老爷，【" + kind + "】已经准备就绪，快快邀请亲朋好友通过编号前来赴宴吧~", 28, 460);
    line->name = "txtReady";
    line->x = ui::_MW;
    line->y = ui::_MH - 20;
    draw::colour(*line, "yellow");
    // This is the number that other players type into the search to find the banquet.
    screenParts::text(g.get(), "玩家编号：" + std::to_string(c_.userModel->data.userID), 28, ui::_MW, ui::_MH + 90,
                      "green", 0.5)
        ->name = "txtReadyNumber";
    return g;
}

}  // namespace client
