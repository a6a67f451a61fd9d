// The leader's handover to a deputy behind the alliance password, and the dissolving of the
// alliance behind the same password.
#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// One card takes up kCardH plus kCardGap, 225 in all; the card positions and the scroll height
// both rest on that sum.
constexpr double kCardH = 200, kCardGap = 25, kListW = 680, kListH = 820;

}  // namespace

// The reply's argument is ignored: the callback reads transferAttach and transferList from the
// model instead. The handover then runs through password box, password check, confirmation and
// transfer request, each step started from the callback of the one before.
void AllianceView::transferView() {
    model_->reqTransferList(scope.wrap([this](const json&) {
        if (!content_) return;
        HallDialog d = hallDialog(content_.get(), 0.7, "allianceTransfer", 680, 1060,
                                  "assets/image/scene/alliance/title/title23.png");
        if (!d.group) return;
        // The button handlers live inside this dialog, so they hold it weakly; strong pointers
        // would let the dialog keep itself alive.
        std::weak_ptr<ui::Group> wg = d.group, wp = d.panel;
        auto wealth = screenParts::text(d.panel.get(), "联盟财富：", 26, -300, -440, "lightWhite", 0);
        screenParts::text(d.panel.get(), numText(c_.userModel->data.alliance.wealth), 26, -300 + wealth->width(), -440,
                          "green", 0)
            ->name = "txtWealth";
        const json& attach = model_->d.transferAttach;
        screenParts::text(d.panel.get(), "转让消耗：" + loose::textAt(attach, 1) + "联盟财富", 24, -300, 450, "yellow2", 0)
            ->name = "txtCost";
        screenParts::text(d.panel.get(), "转让对象：" + loose::textAt(attach, 2) + "日内登陆过的副盟主", 24, -300, 490,
                          "yellow2", 0)
            ->name = "txtTerms";
        auto list = draw::verticalList(d.group.get(), ui::_MW - kListW / 2, ui::_MH - 400, kListW, kListH, 0, 0);
        list->name = "transferList";
        auto cards = ui::newGroup(nullptr);
        cards->name = "gCandidates";
        list->insert(cards);
        // A copy of the model's list, so the loop does not depend on it. The handlers below
        // capture uid and name by value, because rows ends with this callback.
        const json rows = loose::list(model_->d.transferList);
        const double now = c_.timelib->getCurTime();
        for (size_t i = 0; i < rows.size(); ++i) {
            const json& r = rows[i];
            const int64_t uid = loose::intAt(r, 1);
            const std::string name = loose::textAt(r, 2);
            auto card = ui::newGroup(cards.get());
            card->name = "candidate" + std::to_string(i + 1);
            card->x = kListW / 2;
            // Cards are placed by their centre: the first at 100, the second at 325, so their top
            // edges lie at 0 and 225.
            card->y = (kCardH + kCardGap) * static_cast<double>(i) + kCardH / 2;
            draw::frame(card.get(), "assets/image/image9/image108.png", 640, kCardH)->name = "imgCard";
            screenParts::text(card.get(), name + "（" + model_->getPositionName(loose::intAt(r, 6)) + "）", 26, -150, -70,
                              "deepYellow", 0)
                ->name = "txtName";
            playerHead(card.get(), loose::intAt(r, 10), loose::intAt(r, 4), loose::intAt(r, 5), uid, -230);
            // Each pair is a node name and its text, drawn 33 apart at -30, 3, 36 and 69. The
            // login line shows elapsed time, the current time minus the value in the record.
            const std::pair<const char*, std::string> lines[] = {
                {"txtInfluence", "势力：" + numlib::Y(loose::numAt(r, 3))},
                {"txtOffice", "官品：" + c_.userModel->getOfficeName(loose::intAt(r, 4))},
                {"txtContribution", "贡献：" + numText(loose::numAt(r, 7)) + "/" + numText(loose::numAt(r, 8))},
                {"txtLogin", "登录时间： " + Timelib::allianceParseToCn(now - loose::numAt(r, 9)) + "前"},
            };
            for (size_t k = 0; k < std::size(lines); ++k)
                screenParts::text(card.get(), lines[k].second, 22, -150, -30 + 33 * static_cast<double>(k), nullptr, 0)
                    ->name = lines[k].first;
            // The field counts as 1 when it is absent, so only an explicit 0 bars a candidate.
            const bool eligible = loose::intAt(r, 11, 1) != 0;
            CommonButtonOptions bo;
            bo.text = "转让";
            bo.btnType = 36;
            bo.parent = card.get();
            bo.onRelease = scope.wrap([this, uid, name, wg, wp](engine::TouchEvent&) {
                playButton();
                // The dialog is the parent of the password box, so without it there is nothing to
                // open the box on.
                auto g = wg.lock();
                if (!g || g->isDead()) return;
                // The password box stands inside the transfer dialog; its close closes it alone.
                passwordBox(g.get(), 0.5, "transferPwd", "assets/image/scene/alliance/title/title23.png",
                            "请输入联盟密码", true, [this, uid, name, wg, wp](const std::string& pwd) {
                                // The password is checked before the confirmation is offered, and
                                // it is carried along because the transfer request sends it again.
                                model_->reqPassWordVerify(pwd, scope.wrap([this, uid, name, pwd, wg, wp](
                                                                              int64_t result, const std::string& msg) {
                                    if (result != 1) {
                                        c_.gUI->toast(msg);
                                        return;
                                    }
                                    TextOptionOptions o;
                                    o.texts = {"是否确认将盟主之位转让给 " + name};
                                    o.okListener = scope.wrap([this, uid, pwd, wg, wp] {
                                        model_->reqAllianceTransfer(
                                            uid, pwd, scope.wrap([this, wg, wp](int64_t state, const std::string& text) {
                                                // On success the hall is rebuilt only in
                                                // closeDialog's callback, followed by the
                                                // celebration. On any other state the message is
                                                // shown, the dialog is removed directly, and the
                                                // hall is rebuilt at once.
                                                if (state == 1) {
                                                    closeDialog(wg, wp, scope.wrap([this] {
                                                        allianceView();
                                                        if (calls_.showAllianceCelebration)
                                                            calls_.showAllianceCelebration({3, {}});
                                                    }));
                                                    return;
                                                }
                                                c_.gUI->toast(text);
                                                if (auto g2 = wg.lock()) g2->removeSelf();
                                                allianceView();
                                            }));
                                    });
                                    c_.gUI->showTextOption(o);
                                }));
                            });
                // The note is added to the box that passwordBox has just created, found by its
                // name, so this must come after that call. If the box or its panel is not found,
                // the note is left out.
                if (auto* box = screenParts::child(*g, "transferPwd")) {
                    auto* panel = dynamic_cast<engine::Group*>(screenParts::child(*static_cast<engine::Group*>(box), "panel"));
                    if (auto* note = panel ? screenParts::text(panel, "*忘记密码请联系客服QQ：" + supportContact, 22,
                                                               -225, 40, "yellow2", 0)
                                                 .get()
                                           : nullptr)
                        note->name = "txtSupport";
                }
            });
            auto btn = c_.gUI->createCommonButton(bo);
            draw::placeButton(btn, "btnTransfer", 220, 40);
            if (btn && btn->btn) {
                btn->btn->view = ui::scrollTargetOf(list);
                // A barred candidate stays in the list with his details; his button is disabled as
                // well as greyed.
                if (!eligible) {
                    btn->btn->setEnabled(false);
                    GUIBoxes::fillGrey(btn.get());
                }
            }
        }
        // The height includes the gap after the last card. Three cards make 675 and fit into the
        // 820 of the list; four make 900 and exceed it.
        list->setScrollHeight((kCardH + kCardGap) * static_cast<double>(rows.size()));
        if (c_.animations) c_.animations->popIn(d.panel);
    }));
}

// The order is right, confirmation, password. Unlike the handover there is no separate password
// check: the password goes straight into the close request, and its callback leads to the view for
// a player without an alliance.
void AllianceView::closeAlliance() {
    if (!model_->hasRight("isAllianceClose")) {
        c_.gUI->toast("您没有此权限");
        return;
    }
    MultiTextOptionOptions o;
    const engine::Color* red = GColor::getColor("red");
    o.texts = {MultiTextLine("是否确定解散联盟？"),
               MultiTextLine("此操作无法恢复并全员扣除50%个人贡献", red ? *red : draw::hexColor("ff0000"), 24, 15)};
    o.okListener = scope.wrap([this] {
        // Tested when the player confirms, since the hall content may have gone while the question
        // was open.
        if (!content_) return;
        // Over the hall, behind an almost clear blocker, with no close button.
        passwordBox(content_.get(), ui::MaskLayer::kDefaultAlpha, "allianceClosePwd",
                                   "assets/image/title/title131.png", "请输入联盟密码", false,
                                   [this](const std::string& pwd) {
                                       model_->reqClose(pwd, scope.wrap([this](const json&) { noAllianceView(); }));
                                   },
                                   [] {});
    });
    c_.gUI->dialogs.showMultiTextOption(o);
}

}  // namespace client
