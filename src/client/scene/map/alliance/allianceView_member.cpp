// The member list with leaving, and the position dialog in which the leader or a deputy
// appoints or expels a member of lower rank.
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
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

constexpr double kRowH = 240, kFirstRowWithVX = 260, kRowGap = 20, kListW = 630, kListH = 920;
constexpr double kPositionGap = 110;

const json& levelRow(Context& c, int64_t lv) {
    return c.serverData->row("alliance", static_cast<size_t>(std::max<int64_t>(lv, 0)));
}

}  // namespace

void AllianceView::memberView() {
    if (!model_) return;
    model_->reqMember(scope.wrap([this](const json& rows) {
        if (!content_) return;
        HallDialog d = hallDialog(content_.get(), 0.7, "allianceMember", 700, 1150,
                                  "assets/image/scene/alliance/title/title10.png");
        if (!d.group) return;
        screenParts::text(d.panel.get(), "*盟主超过15天未上线，联盟自动转让给历史贡献最高玩家", 22, 0, 600,
                          "lightWhite", 0.5)
            ->name = "txtAutoTransfer";
        auto count = screenParts::text(d.panel.get(), "", 26, -300, -470, "lightWhite", 0);
        count->name = "txtMemberNum";
        std::weak_ptr<ui::Group> wg = d.group, wp = d.panel;
        if (model_->hasRight("isAllianceQuit")) {
            CommonButtonOptions bo;
            bo.text = "退出联盟";
            bo.btnType = 13;
            bo.parent = d.panel.get();
            bo.onRelease = scope.wrap([this](engine::TouchEvent&) {
                playButton();
                TextOptionOptions o;
                o.texts = {"是否退出联盟", "退出联盟将会扣除50%个人贡献"};
                o.okListener = scope.wrap([this] {
                    model_->reqQuit(scope.wrap([this](const json&) { noAllianceView(); }));
                });
                c_.gUI->showTextOption(o);
            });
            draw::placeButton(c_.gUI->createCommonButton(bo), "btnQuit", 220, -470);
        }
        auto list = draw::verticalList(d.group.get(), ui::_MW - kListW / 2, ui::_MH - 430, kListW, kListH, 0, 0);
        list->name = "memberList";
        auto inner = ui::newGroup(nullptr);
        inner->name = "gMembers";
        list->insert(inner);
        auto members = std::make_shared<json>(loose::list(rows));
        std::weak_ptr<ui::Group> weakInner = inner;
        std::weak_ptr<engine::Text> weakCount = count;
        std::weak_ptr<engine::ScrollView> weakList = list;
        auto refreshScroll = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> weakRefresh = refreshScroll;
        *refreshScroll = [this, members, weakInner, weakCount, weakList, weakRefresh] {
            auto g = weakInner.lock();
            if (!g || g->isDead()) return;
            common::cleanGroups(g.get(), 0);
            const auto& a = model_->d.allianceInfo;
            if (auto t = weakCount.lock())
                t->setText("联盟人数：" + std::to_string(a.curMemberNum) + "/" +
                           numText(loose::num(levelRow(c_, a.lv), "maxNum", 0)));
            const double now = c_.timelib->getCurTime();
            const int64_t ownPosition = a.position;
            const bool canChange = model_->hasRight("isChangeInfo");
            double y = 0;
            for (size_t i = 0; i < members->size(); ++i) {
                const json r = (*members)[i];
                const bool withVX = i == 0 && !a.VX.empty();
                const double h = withVX ? kFirstRowWithVX : kRowH;
                auto row = ui::newGroup(g.get());
                row->name = "member" + std::to_string(i + 1);
                row->x = kListW / 2;
                row->y = y + h / 2;
                y += h + kRowGap;
                draw::frame(row.get(), "assets/image/image9/image108.png", 620, h)->name = "imgRowBg";
                const int64_t uid = loose::intAt(r, 1);
                // The figure, cut to its frame.
                auto frameBox = engine::newContainer(row.get(), 170, h - 20);
                frameBox->name = "gFigure";
                frameBox->x = -210;
                if (auto body = c_.userModel->createBody(loose::intAt(r, 11), loose::intAt(r, 4), loose::intAt(r, 5))) {
                    frameBox->insert(body);
                    body->y = 60;
                    body->xScale = body->yScale = 0.5;
                }
                c_.gFunc->setTap(frameBox, scope.wrap([this, uid] {
                    PlayerInfoOptions po;
                    po.userID = uid;
                    c_.gUI->playerInfo(po);
                }));
                const bool own = uid == c_.userModel->data.userID;
                const int64_t position = loose::intAt(r, 6, AllianceViewModel::kMember);
                double ly = -h / 2 + 35;
                auto name = screenParts::text(row.get(), loose::textAt(r, 2) + "（" + model_->getPositionName(position) + "）",
                                              26, -100, ly, own ? "deepYellow" : "blue1", 0);
                name->name = "txtName";
                if (const int64_t build = loose::intAt(r, 7); build > 0)
                    draw::picture(row.get(), "assets/image/scene/alliance/tip/build/tip" + std::to_string(build) + ".png",
                                  -100 + name->width() + 40, ly, "imgBuild");
                if (withVX) {
                    ly += 38;
                    screenParts::text(row.get(), "VX：" + a.VX, 22, -100, ly, "green", 0)->name = "txtVX";
                }
                const std::pair<std::string, std::string> lines[] = {
                    {"势力：", numlib::Y(loose::numAt(r, 3))},
                    {"官品：", c_.userModel->getOfficeName(loose::intAt(r, 4))},
                    {"贡献：", numText(loose::numAt(r, 8)) + "/" + numText(loose::numAt(r, 9))},
                    {"登录时间：", Timelib::allianceParseToCn(now - loose::numAt(r, 10)) + "前"},
                };
                const char* names[] = {"txtInfluence", "txtOffice", "txtContribution", "txtLogin"};
                for (size_t k = 0; k < std::size(lines); ++k) {
                    ly += 38;
                    auto l = screenParts::text(row.get(), lines[k].first, 22, -100, ly, "lightWhite", 0);
                    screenParts::text(row.get(), lines[k].second, 22, -100 + l->width(), ly, "green", 0)->name = names[k];
                }
                if (position > ownPosition && canChange) {
                    CommonButtonOptions bo;
                    bo.text = "职位变更";
                    bo.btnType = 36;
                    bo.parent = row.get();
                    bo.onRelease = scope.wrap([this, members, uid, weakRefresh](engine::TouchEvent&) {
                        playButton();
                        for (size_t k = 0; k < members->size(); ++k)
                            if (loose::intAt((*members)[k], 1) == uid) {
                                positionView(members, k, [weakRefresh] {
                                    if (auto f = weakRefresh.lock()) (*f)();
                                });
                                return;
                            }
                    });
                    auto btn = c_.gUI->createCommonButton(bo);
                    draw::placeButton(btn, "btnPosition", 220, h / 2 - 50);
                    if (auto l = weakList.lock(); l && btn && btn->btn) btn->btn->view = ui::scrollTargetOf(l);
                }
            }
            if (auto l = weakList.lock()) l->setScrollHeight(y);
        };
        (*refreshScroll)();
        d.group->fields["refreshScroll"] = refreshScroll;
        if (c_.animations) c_.animations->popIn(d.panel);
    }));
}

void AllianceView::positionView(std::shared_ptr<json> members, size_t index, std::function<void()> refreshScroll) {
    if (!content_ || !members || index >= members->size()) return;
    HallDialog d = alphaDialog("alliancePosition", 0.7, 600, 550, "assets/image/scene/alliance/title/title11.png");
    if (!d.group) return;
    auto& layer = d.group;
    auto& panel = d.panel;
    std::weak_ptr<ui::Group> wl = layer, wp = panel;
    auto buttons = ui::newGroup(panel.get());
    buttons->name = "gButtons";
    std::weak_ptr<ui::Group> wb = buttons;
    auto redraw = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weakRedraw = redraw;
    *redraw = [this, members, index, wb, wl, wp, refreshScroll, weakRedraw] {
        auto g = wb.lock();
        if (!g || g->isDead() || index >= members->size()) return;
        common::cleanGroups(g.get(), 0);
        json& row = (*members)[index];
        const int64_t uid = loose::intAt(row, 1);
        const int64_t current = loose::intAt(row, 6, AllianceViewModel::kMember);
        const double total = loose::numAt(row, 9);
        const int64_t own = model_->d.allianceInfo.position;
        int64_t deputies = 0, elites = 0;
        for (const json& m : *members) {
            const int64_t p = loose::intAt(m, 6);
            deputies += p == AllianceViewModel::kDeputy;
            elites += p == AllianceViewModel::kElite;
        }
        const json& lvRow = levelRow(c_, model_->d.allianceInfo.lv);
        const double deputyNum = loose::num(lvRow, "deputyNum", 0), eliteNum = loose::num(lvRow, "eliteNum", 0);
        struct Target {
            int64_t position;
            std::string label;
            bool full;
        };
        std::vector<Target> targets;
        if (own == AllianceViewModel::kLeader)
            targets.push_back({AllianceViewModel::kDeputy,
                               "副盟主(" + std::to_string(deputies) + "/" + numText(deputyNum) + ")",
                               static_cast<double>(deputies) >= deputyNum});
        targets.push_back({AllianceViewModel::kElite, "精英(" + std::to_string(elites) + "/" + numText(eliteNum) + ")",
                           static_cast<double>(elites) >= eliteNum});
        targets.push_back({AllianceViewModel::kMember, "成员", false});
        double y = -120;
        auto place = [&](CommonButtonPtr btn, const std::string& name, bool disabled) {
            draw::placeButton(btn, name.c_str(), 0, y);
            if (btn && disabled) {
                if (btn->btn) btn->btn->setEnabled(false);
                GUIBoxes::fillGrey(btn.get());
            }
            y += kPositionGap;
        };
        for (const Target& t : targets) {
            const int64_t target = t.position;
            CommonButtonOptions bo;
            bo.text = t.label;
            bo.size = 30;
            bo.path = "assets/image/button/btn16.png";
            bo.pathOver = "assets/image/button/btn16_over.png";
            bo.width = 537;
            bo.height = 95;
            bo.parent = g.get();
            bo.onRelease = scope.wrap([this, members, index, uid, target, total, refreshScroll, wl, wp,
                                       weakRedraw](engine::TouchEvent&) {
                playButton();
                if (target <= model_->d.allianceInfo.position) {
                    c_.gUI->toast("您没有此权限");
                    return;
                }
                const double need = model_->needContributionFor(target);
                if (need > total) {
                    c_.gUI->toast("被变更者个人贡献需大于" + numText(need));
                    return;
                }
                if (index >= members->size()) return;
                model_->reqPosition(uid, target, &(*members)[index],
                                    scope.wrap([this, target, refreshScroll, wl, wp, weakRedraw](const json&) {
                                        if (auto rd = weakRedraw.lock()) (*rd)();
                                        TextOptionOptions o;
                                        o.texts = {"已任命为" + model_->getPositionName(target)};
                                        o.showType = 2;
                                        o.okListener = scope.wrap([this, refreshScroll, wl] {
                                            if (refreshScroll) refreshScroll();
                                            refresh();
                                            if (auto l = wl.lock()) l->removeSelf();
                                        });
                                        c_.gUI->showTextOption(o);
                                    }));
            });
            const bool isCurrent = target == current;
            const std::string name = target == AllianceViewModel::kDeputy ? "btnDeputy"
                                     : target == AllianceViewModel::kElite ? "btnElite"
                                                                           : "btnMember";
            if (isCurrent) screenParts::text(g.get(), "当前职位", 24, 280, y, "green", 0)->name = "txtCurrent";
            place(c_.gUI->createCommonButtonNew(bo), name, t.full || isCurrent);
        }
        CommonButtonOptions out;
        out.text = "逐出联盟";
        out.size = 30;
        out.path = "assets/image/button/btn16.png";
        out.pathOver = "assets/image/button/btn16_over.png";
        out.width = 537;
        out.height = 95;
        out.colorHex = "df320a";
        out.parent = g.get();
        out.onRelease = scope.wrap([this, members, uid, current, refreshScroll, wl, wp](engine::TouchEvent&) {
            playButton();
            if (current <= model_->d.allianceInfo.position) {
                c_.gUI->toast("您没有此权限");
                return;
            }
            TextOptionOptions o;
            o.texts = {"是否将其逐出联盟？"};
            o.okListener = scope.wrap([this, members, uid, refreshScroll, wl, wp] {
                model_->reqOut(uid, members.get(), scope.wrap([this, members, refreshScroll, wl, wp](const json&) {
                    if (refreshScroll) refreshScroll();
                    closeDialog(wl, wp);
                    refresh();
                }));
            });
            c_.gUI->showTextOption(o);
        });
        place(c_.gUI->createCommonButtonNew(out), "btnExpel", false);
    };
    (*redraw)();
    layer->fields["redraw"] = redraw;
    if (c_.animations) c_.animations->popIn(panel);
}

}  // namespace client
