// The daily build: one row per build of the table, paid in gold (rows 1 to 3) or an item,
// the stamp on the row built and its awards floating up one after another.
#include <map>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// The height the list gives each row. Half of it, 97.5, is the middle line that the icon, texts,
// button and stamp are placed from. The frame is 10 lower than the row, which leaves a gap between
// neighbours.
constexpr double kRowH = 195;
// Row numbers start at 1, so 1, 2 and 3 are paid in gold and 4 onwards with an item. The gold rows
// also take their picture from their number, so raising this needs a matching gold picture for
// each added row.
constexpr int64_t kGoldRows = 3;
constexpr const char* kGoldIcon = "assets/image/res/4.png";

}  // namespace

// Sets up the dialog and hands the list a function that draws one row. The callbacks run long
// after this method has returned, so what they share, the map of drawn rows and the gold text, is
// captured by value as shared or weak pointers and not by reference to locals.
void AllianceView::buildView() {
    if (!content_ || !model_) return;
    HallDialog d = hallDialog(content_.get(), 0.7, "allianceBuild", 700, 1000,
                              "assets/image/scene/alliance/title/title9.png");
    if (!d.group) return;
    draw::picture(d.panel.get(), kGoldIcon, -280, -410, "imgGold");
    auto gold = screenParts::text(d.panel.get(), numText(c_.userModel->data.gold), 26, -250, -410, "lightWhite", 0);
    gold->name = "txtGold";
    std::weak_ptr<engine::Text> weakGold = gold;
    const cfg::Table& rows = loose::list(c_.serverData->table("allianceBuild"));
    // The rows drawn, by index, for the stamp and the floats.
    auto drawn = std::make_shared<std::map<int64_t, std::weak_ptr<engine::Group>>>();
    RowViewOptions ro;
    ro.width = 630;
    ro.height = 820;
    ro.rowHeight = kRowH;
    // The table gives just the row count here; the contents are read when a row is drawn.
    ro.rowNum = static_cast<int>(rows.size());
    ro.x = ui::_MW;
    ro.y = ui::_MH + 40;
    ro.createItemFunc = [this, drawn, weakGold](RowGroup& row) {
        const int64_t index = row.index;
        // Looked up at each row: the table can be mapped again while the list is open.
        const json& r = loose::at(loose::list(c_.serverData->table("allianceBuild")), static_cast<size_t>(index));
        // Cost and awards are copies, so the button's callbacks can keep using them even if the
        // table they came from is replaced.
        const json cost = loose::get(r, "costFormat");
        const json awards = loose::list(loose::get(r, "rewardFormat"));
        const bool byItem = index > kGoldRows;
        (*drawn)[index] = std::static_pointer_cast<engine::Group>(row.shared_from_this());
        const double mid = kRowH / 2;
        draw::frame(&row, "assets/image/image9/image108.png", 620, kRowH - 10, mid)->name = "imgRowBg";
        if (byItem) {
            auto icon = c_.gUI->icons.createIcon(cost);
            icon->name = "imgPicture";
            row.insert(icon);
            icon->x = -220;
            icon->y = mid;
        } else {
            draw::picture(&row, "assets/image/scene/alliance/other/gold" + std::to_string(index) + ".png", -220, mid,
                          "imgPicture");
        }
        screenParts::text(&row, loose::str(r, "buildName"), 28, -120, mid - 55, "orange", 0)->name = "txtBuildName";
        auto label = screenParts::text(&row, "费用：", 24, -120, mid - 10, "lightWhite", 0);
        // The amount is the fourth field of the cost. It starts where the label ends, so the
        // label's measured width is added: a label 70 wide puts the item text at -50, the gold
        // picture at -35 and the gold number at -15.
        if (byItem) {
            screenParts::text(&row, c_.userModel->getFormatName(cost) + "x" + numText(loose::numAt(cost, 4)), 24,
                              -120 + label->width(), mid - 10, "lightWhite", 0)
                ->name = "txtCost";
        } else {
            draw::picture(&row, kGoldIcon, -120 + label->width() + 15, mid - 10, "imgCostGold");
            screenParts::text(&row, numText(loose::numAt(cost, 4)), 24, -120 + label->width() + 35, mid - 10,
                              "lightWhite", 0)
                ->name = "txtCost";
        }
        const std::string effect = gfunc::getAwardToStr(
            awards, [this](const json& f) { return c_.userModel->getFormatName(f); });
        screenParts::text(&row, "效果：" + effect, 22, -120, mid + 35, "lightWhite", 0)->name = "txtEffect";
        // Zero means nothing is built yet. With 2, row 2 gets the stamp, and the other rows end
        // below with neither stamp nor button.
        const int64_t built = model_->d.allianceInfo.buildID;
        if (built == index) {
            screenParts::text(&row, "已建设", 30, 220, mid, "red", 0.5)->name = "txtBuilt";
            return;
        }
        if (built != 0) return;
        std::weak_ptr<engine::Group> weakRow = std::static_pointer_cast<engine::Group>(row.shared_from_this());
        // Shared by both ways of paying: a gold row calls it on release, an item row once the box
        // is confirmed. Nothing on screen changes until the request calls back.
        auto build = [this, index, awards, drawn, weakGold] {
            model_->reqBuild(index, scope.wrap([this, index, awards, drawn, weakGold] {
                // Every build button goes; the row built gets its stamp.
                for (auto& [i, w] : *drawn)
                    if (auto rw = w.lock(); rw && !rw->isDead())
                        if (auto* b = screenParts::child(*rw, "btnBuild")) b->isVisible = false;
                auto rowObj = (*drawn)[index].lock();
                // What follows a successful build, kept in one function because it runs either
                // when the stamp's animation is done or directly when there is no stamp to wait
                // for.
                auto afterStamp = scope.wrap([this, index, awards, drawn, weakGold] {
                    if (auto g = weakGold.lock(); g && !g->isDead()) g->setText(numText(c_.userModel->data.gold));
                    refresh();
                    refreshNotice();
                    // Each award waits one step longer than the one before: the first floats after
                    // one step, the third after three, so the texts don't cover each other.
                    for (size_t k = 0; k < awards.size(); ++k) {
                        const json award = awards[k];
                        // The timer can fire after this view has gone, so it holds the context and
                        // a weak row and leaves the view itself out.
                        Context* cp = &c_;
                        auto rowWeak = (*drawn)[index];
                        // The sound plays even when the dialog has gone.
                        c_.engine.timers.performWithDelay(
                            kAwardStepMs * static_cast<int64_t>(k + 1), [cp, award, rowWeak](engine::TimerEvent&) {
                                if (cp->gMusic) cp->gMusic->playEffect("get1");
                                auto rw = rowWeak.lock();
                                if (!rw || rw->isDead()) return;
                                auto t = screenParts::text(rw.get(),
                                                           cp->userModel->getFormatName(award) + "+" +
                                                               numText(loose::numAt(award, 4)),
                                                           26, 0, kRowH / 2, "green", 0.5);
                                t->name = "txtAwardFloat";
                                if (cp->animations) cp->animations->upToDisappera(t, {100, 900, {}});
                            });
                    }
                });
                // With the row gone there is nothing to stamp, but the gold, the hall and the
                // awards' sounds still have to follow.
                if (!rowObj || rowObj->isDead()) {
                    afterStamp();
                    return;
                }
                // Same text, place, size and colour as the stamp drawn for a row that was already
                // built, so reopening the dialog shows no difference.
                auto stamp = screenParts::text(rowObj.get(), "已建设", 30, 220, kRowH / 2, "red", 0.5);
                stamp->name = "txtBuilt";
                if (c_.animations) c_.animations->seal(stamp, {400, afterStamp});
                else afterStamp();
            }));
        };
        CommonButtonOptions bo;
        bo.text = "建设";
        bo.btnType = 36;
        bo.parent = &row;
        // Gold is spent on the first release, while an item has to be confirmed in a box first.
        bo.onRelease = scope.wrap([this, byItem, cost, build](engine::TouchEvent&) {
            playButton();
            if (!byItem) {
                build();
                return;
            }
            ItemFrameOptions fo;
            // The first three fields of the cost with a count of 1, put in a new array so that the
            // cost itself stays as it was.
            fo.format = json::array({loose::at(cost, 1), loose::at(cost, 2), loose::at(cost, 3), 1});
            fo.text1 = "是否消耗";
            fo.text2 = "进行建设";
            fo.num = 1;
            // The stock is read on confirming and not when the box opens, since it can change in
            // between. With none left, a toast is shown and no request is sent.
            fo.okListener = scope.wrap([this, cost, build] {
                if (c_.userModel->getCurNumber(cost) <= 0) {
                    c_.gUI->toast("道具不足！");
                    return;
                }
                build();
            });
            c_.gUI->boxes.createItemFrame(fo);
        });
        draw::placeButton(c_.gUI->createCommonButton(bo), "btnBuild", 220, mid);
    };
    if (auto rv = c_.gUI->boxes.createRowView(ro)) {
        rv->name = "buildList";
        // The list is a child of the dialog's group, not of the panel that is popped in below.
        d.group->insert(rv);
    }
    if (c_.animations) c_.animations->popIn(d.panel);
}

}  // namespace client
