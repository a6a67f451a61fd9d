// The management menu of the leader and the deputies, the alliance information with its
// rename, and the applications with the free-join switch.
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr double kEntryGap = 120, kApplyRowGap = 190, kApplyListW = 650, kApplyListH = 893;

// The menu's height by its number of entries.
double menuHeight(size_t entries) { return entries >= 4 ? 576 : entries == 3 ? 476 : 356; }

}  // namespace

void AllianceView::manageView() {
    if (!content_ || !model_) return;
    const bool leader = model_->d.allianceInfo.position == AllianceViewModel::kLeader;
    std::vector<std::string> entries{"联盟信息", "入盟申请"};
    if (leader) {
        if (c_.userModel->data.isOpenAllianceAssign != 0) entries.push_back("盟主转让");
        entries.push_back("解散联盟");
    }
    const double h = menuHeight(entries.size());
    HallDialog d = alphaDialog("allianceManage", 0.5, 620, h, "assets/image/scene/alliance/title/title6.png");
    if (!d.group) return;
    ui::Group* panel = d.panel.get();
    // The dot of the applications shows while some wait.
    auto dot = std::make_shared<std::weak_ptr<engine::DisplayObject>>();
    auto refreshDot = [this, dot] {
        if (auto d = dot->lock(); d && !d->isDead()) d->isVisible = model_ && model_->d.allianceInfo.enterNum > 0;
    };
    const double top = -h / 2 + 60 + kEntryGap / 2;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string entry = entries[i];
        const bool red = entry == "盟主转让" || entry == "解散联盟";
        CommonButtonOptions bo;
        bo.text = entry;
        bo.size = 30;
        bo.path = "assets/image/button/btn16.png";
        bo.pathOver = "assets/image/button/btn16_over.png";
        bo.width = 540;
        bo.height = 95;
        bo.colorHex = red ? "df320a" : "e6f6ff";
        bo.colorHex2 = "252736";
        bo.parent = panel;
        bo.onRelease = scope.wrap([this, entry, refreshDot](engine::TouchEvent&) {
            playButton();
            if (entry == "联盟信息") infoView(refreshDot);
            else if (entry == "入盟申请")
                model_->reqCheckApply(scope.wrap([this, refreshDot](const json& rows) { applyListView(rows, refreshDot); }));
            else if (entry == "盟主转让") transferView();
            else closeAlliance();
        });
        auto btn = c_.gUI->createCommonButtonNew(bo);
        draw::placeButton(btn, ("btnEntry" + std::to_string(i + 1)).c_str(), 0, top + kEntryGap * static_cast<double>(i));
        if (!btn) continue;
        auto redDot = draw::picture(btn.get(), "assets/image/other/red.png", 250, -35, "imgRed");
        redDot->isVisible = false;
        if (entry == "入盟申请") *dot = redDot;
    }
    refreshDot();
    if (c_.animations) c_.animations->popIn(d.panel);
}

// ---------------------------------------------------------------- information

void AllianceView::infoView(std::function<void()> refreshDot) {
    (void)refreshDot;
    HallDialog d = hallDialog(content_.get(), 0.7, "allianceInfo", 650, 1125,
                              "assets/image/scene/alliance/title/title7.png");
    if (!d.group) return;
    // A tap beside the box closes the keyboard.
    if (auto* mask = screenParts::child(*d.group, "mask"))
        mask->addEventListener("tap", engine::TapListener([this](engine::TapEvent&) {
            if (model_) model_->keyBoardNil();
            return true;
        }));
    auto lines = ui::newGroup(d.panel.get());
    lines->name = "gLines";
    std::weak_ptr<ui::Group> weakLines = lines;
    auto drawLines = std::make_shared<std::function<void()>>();
    *drawLines = [this, weakLines] {
        auto g = weakLines.lock();
        if (!g || g->isDead() || !model_) return;
        common::cleanGroups(g.get(), 0);
        const auto& a = model_->d.allianceInfo;
        const auto& mine = c_.userModel->data.alliance;
        const cfg::Table& levels = c_.serverData->table("alliance");
        const json& next = loose::at(levels, static_cast<size_t>(std::max<int64_t>(a.lv + 1, 0)));
        const json& here = loose::at(levels, static_cast<size_t>(std::max<int64_t>(a.lv, 0)));
        const std::string exp = numText(mine.exp) + "/" +
                                (next.is_null() ? std::string("Max") : numText(loose::num(next, "exp", 0)));
        const std::pair<std::string, std::string> rows[] = {
            {"联盟名称：", a.name},
            {"联盟盟主：", a.ownerNickName},
            {"联盟等级：", std::to_string(a.lv) + "（经验：" + exp + "）"},
            {"联盟人数：", std::to_string(a.curMemberNum) + "/" + numText(loose::num(here, "maxNum", 0))},
            {"联盟财富：", numText(mine.wealth)},
        };
        const char* names[] = {"txtName", "txtOwner", "txtLevel", "txtMembers", "txtWealth"};
        for (size_t i = 0; i < std::size(rows); ++i) {
            const double y = -440 + 50 * static_cast<double>(i);
            ui::StrokeTextOptions so;
            so.text = rows[i].first;
            so.size = 28;
            so.parent = g.get();
            so.color = {1, 0.9, 0.3, 1};
            so.strokeColor = {0.1, 0.2, 0.5, 1};
            auto label = ui::newStrokeText(so);
            label->setAnchor(0, 0.5);
            label->x = -280;
            label->y = y;
            draw::colour(*label, "yellow");
            auto v = screenParts::text(g.get(), rows[i].second, 24, -140, y, "green", 0);
            v->name = names[i];
        }
    };
    (*drawLines)();
    // Rename: the naming dialog at the model's price, the current name preset.
    auto renameIcon = draw::picture(d.panel.get(), "assets/image/imgButton/img9.png", 240, -440, "imgRename");
    c_.gFunc->setTap(renameIcon, scope.wrap([this, drawLines] {
        playButton();
        RenameOptions ro;
        ro.birth = 3;
        ro.childID = model_->d.renameCost;
        ro.defaultName = model_->d.allianceInfo.name;
        auto dialog = std::make_shared<std::weak_ptr<ui::Group>>();
        ro.onComplete = scope.wrap([this, drawLines, dialog](const std::string& name, std::function<void()>) {
            model_->reqChangeName(name, scope.wrap([this, drawLines, dialog] {
                if (auto g = dialog->lock()) g->removeSelf();
                c_.gUI->toast("改名成功！");
                refresh();
                (*drawLines)();
            }));
        });
        if (auto g = c_.gUI->rename(ro)) *dialog = g;
    }));
    // The four fields.
    const auto& a = model_->d.allianceInfo;
    struct FieldRow {
        const char* label;
        const char* name;
        std::string text;
        const char* holder;
        bool multi;
        double y;
    };
    const FieldRow rows[] = {
        {"盟主VX：", "inputVX", a.VX, "请输入15位以内盟主VX", false, -150},
        {"联盟Q群：", "inputQQ", a.qq, "请输入15位以内联盟QQ", false, -70},
        {"对内公告：", "inputNotice", a.notice, "点击编辑文本，40字以内", true, 60},
        {"对外宣言：", "inputDeclaration", a.declaration, "点击编辑文本，40字以内", true, 250},
    };
    std::vector<std::weak_ptr<ui::InputField>> fields;
    std::weak_ptr<ui::Group> weakPanel = d.panel;
    for (const FieldRow& r : rows) {
        screenParts::text(d.panel.get(), r.label, 26, -280, r.y - (r.multi ? 60 : 0), "yellow", 0);
        ui::InputFieldOptions fo;
        fo.width = r.multi ? 540 : 380;
        fo.height = r.multi ? 120 : 50;
        fo.x = r.multi ? 0 : 80;
        fo.y = r.y + (r.multi ? 20 : 0);
        fo.text = r.text;
        fo.holder = r.holder;
        fo.isMultiText = r.multi;
        fo.hasBackground = true;
        if (std::string(r.name) == "inputDeclaration") {
            // The box makes room for the keyboard while the declaration is edited.
            Context* cp = &c_;
            fo.inputListener = [cp, weakPanel](engine::TextFieldEvent& e) {
                auto p = weakPanel.lock();
                if (!p || p->isDead()) return;
                double y = -1;
                if (e.phase == engine::TextFieldPhase::Began) y = 267;
                else if (e.phase == engine::TextFieldPhase::Ended || e.phase == engine::TextFieldPhase::Submitted)
                    y = ui::_MH;
                if (y < 0) return;
                engine::TransitionParams t;
                t.time = 100;
                t.set("y", y);
                cp->engine.transitions.to(p, std::move(t));
            };
        }
        auto field = ui::newInputField(fo);
        field->name = r.name;
        d.panel->insert(field);
        fields.push_back(field);
    }
    std::weak_ptr<ui::Group> wg = d.group, wp = d.panel;
    CommonButtonOptions save;
    save.text = "保存";
    save.btnType = 36;
    save.parent = d.panel.get();
    save.onRelease = scope.wrap([this, fields, wg, wp](engine::TouchEvent&) {
        playButton();
        model_->keyBoardNil();
        std::vector<std::string> texts;
        for (const auto& f : fields) {
            auto p = f.lock();
            texts.push_back(p ? p->text() : std::string());
        }
        if (auto bad = model_->checkName(texts, "isCreate")) {
            c_.gUI->toast(*bad);
            return;
        }
        // The field rules run inside; the same values are sent when nothing changed.
        model_->reqChangeInfo(texts[0], texts[1], texts[2], texts[3], scope.wrap([this, wg, wp](const json&) {
            c_.gUI->toast("保存成功！");
            closeDialog(wg, wp);
            refresh();
            refreshNotice();
        }));
    });
    draw::placeButton(c_.gUI->createCommonButton(save), "btnSave", 0, 480);
    closeRefreshes(d);
    if (c_.animations) c_.animations->popIn(d.panel);
}

// ---------------------------------------------------------------- applications

void AllianceView::applyListView(const json& rows, std::function<void()> refreshDot) {
    if (!content_) return;
    HallDialog d = hallDialog(content_.get(), 0.7, "allianceApply", 725, 1150,
                              "assets/image/scene/alliance/title/title8.png");
    if (!d.group) return;
    std::weak_ptr<ui::Group> wg = d.group, wp = d.panel;
    screenParts::text(d.panel.get(), "允许其他玩家随机加入：", 26, -300, -470, "lightWhite", 0)->name = "txtRandom";
    SwitchOptions so;
    so.isON = model_->d.allianceInfo.isRandom != 0;
    so.listener = scope.wrap([this](const SwitchEvent&) {
        playButton();
        model_->reqIsON(nullptr);
    });
    if (auto sw = c_.gUI->createSwitch(so)) {
        sw->name = "switchRandom";
        d.panel->insert(sw);
        sw->x = 200;
        sw->y = -470;
    }
    auto list = draw::verticalList(d.group.get(), ui::_MW - kApplyListW / 2, ui::_MH - 430, kApplyListW, kApplyListH,
                                   0, 0);
    list->name = "applyList";
    auto inner = ui::newGroup(nullptr);
    inner->name = "gApplicants";
    list->insert(inner);
    auto count = screenParts::text(d.panel.get(), "", 26, -300, 510, "lightWhite", 0);
    count->name = "txtApplyNum";
    auto empty = screenParts::text(d.panel.get(), "暂时无玩家申请", 35, 0, 0, nullptr, 0.5);
    empty->name = "txtNoApply";
    auto data = std::make_shared<json>(loose::list(rows));
    std::weak_ptr<ui::Group> weakInner = inner;
    std::weak_ptr<engine::Text> weakCount = count, weakEmpty = empty;
    std::weak_ptr<engine::ScrollView> weakList = list;
    auto redraw = std::make_shared<std::function<void()>>();
    auto blocker = [wg](bool on) {
        auto g = wg.lock();
        if (!g || g->isDead()) return;
        if (on) ui::newMaskLayer(g.get())->name = "gBlock";
        else if (auto* b = screenParts::child(*g, "gBlock")) b->removeSelf();
    };
    // Slides the object by dx while it fades, input blocked, then runs done.
    auto slide = [this, blocker](const std::shared_ptr<engine::DisplayObject>& obj, double dx,
                                 std::function<void()> done) {
        blocker(true);
        engine::TransitionParams t;
        t.time = kRowSlideMs;
        t.set("x", obj->x + dx);
        t.set("alpha", 0);
        t.onComplete = [blocker, done](engine::DisplayObject&) {
            blocker(false);
            if (done) done();
        };
        c_.engine.transitions.to(obj, std::move(t));
    };
    std::weak_ptr<std::function<void()>> weakRedraw = redraw;
    *redraw = [this, data, weakInner, weakCount, weakEmpty, weakList, slide, refreshDot, weakRedraw] {
        auto g = weakInner.lock();
        if (!g || g->isDead()) return;
        common::cleanGroups(g.get(), 0);
        if (auto t = weakCount.lock()) t->setText("申请人数：" + std::to_string(data->size()));
        if (auto t = weakEmpty.lock()) t->isVisible = data->empty();
        for (size_t i = 0; i < data->size(); ++i) {
            const json r = (*data)[i];
            const int64_t uid = loose::intAt(r, 1);
            auto row = ui::newGroup(g.get());
            row->name = "applicant" + std::to_string(i + 1);
            row->x = kApplyListW / 2;
            row->y = kApplyRowGap * (static_cast<double>(i) + 0.5);
            draw::picture(row.get(), "assets/image/headBg/headBg1.png", -240, 0, "imgHeadBg");
            playerHead(row.get(), loose::intAt(r, 8), loose::intAt(r, 5), loose::intAt(r, 6), uid, -240);
            auto name = screenParts::text(row.get(), loose::textAt(r, 2), 24, -150, -40, nullptr, 0);
            name->name = "txtName";
            name->setFillColor(draw::hexColor("ffe5b2"));
            if (auto badge = c_.userModel->createVipOrHonrImg(loose::intAt(r, 4), loose::intAt(r, 6))) {
                badge->name = "imgBadge";
                row->insert(badge);
                badge->x = -150 + name->width() + 40;
                badge->y = -40;
            }
            screenParts::text(row.get(), "势力：" + numlib::Y(loose::numAt(r, 3)), 22, -150, 0, nullptr, 0)->name =
                "txtInfluence";
            screenParts::text(row.get(), "官品：" + c_.userModel->getOfficeName(loose::intAt(r, 5)), 22, -150, 35,
                              nullptr, 0)
                ->name = "txtOffice";
            std::weak_ptr<ui::Group> weakRow = row;
            auto answer = [this, data, uid, weakRow, slide, refreshDot, weakRedraw](int64_t opType) {
                playButton();
                model_->reqApplyOption(uid, opType, scope.wrap([this, data, uid, weakRow, slide, refreshDot, weakRedraw,
                                                                opType](const json&) {
                    auto drop = [this, data, uid, refreshDot, weakRedraw, opType] {
                        for (auto it = data->begin(); it != data->end(); ++it)
                            if (loose::intAt(*it, 1) == uid) {
                                data->erase(it);
                                break;
                            }
                        if (auto rd = weakRedraw.lock()) (*rd)();
                        c_.gUI->toast(opType == 1 ? "接受成功！" : "拒绝成功！");
                        if (opType == 1) refresh();
                        if (refreshDot) refreshDot();
                    };
                    auto rowObj = weakRow.lock();
                    if (!rowObj || rowObj->isDead()) {
                        drop();
                        return;
                    }
                    slide(rowObj, opType == 1 ? -kApplyListW / 2 : kApplyListW, drop);
                }));
            };
            CommonButtonOptions bo;
            bo.text = "接受";
            bo.width = 132;
            bo.height = 54;
            bo.size = 20;
            bo.parent = row.get();
            bo.onRelease = scope.wrap([answer](engine::TouchEvent&) { answer(1); });
            auto accept = c_.gUI->createCommonButton(bo);
            draw::placeButton(accept, "btnAccept", 220, -30);
            bo.text = "拒绝";
            bo.onRelease = scope.wrap([answer](engine::TouchEvent&) { answer(2); });
            auto refuse = c_.gUI->createCommonButton(bo);
            draw::placeButton(refuse, "btnRefuse", 220, 40);
            if (auto l = weakList.lock())
                for (auto* b : {accept.get(), refuse.get()})
                    if (b && static_cast<CommonButton*>(b)->btn)
                        static_cast<CommonButton*>(b)->btn->view = ui::scrollTargetOf(l);
        }
        if (auto l = weakList.lock()) l->setScrollHeight(kApplyRowGap * static_cast<double>(data->size()));
    };
    (*redraw)();
    d.group->fields["redraw"] = redraw;  // the dialog keeps its redraw alive
    CommonButtonOptions all;
    all.text = "一键拒绝";
    all.btnType = 36;
    all.parent = d.panel.get();
    all.onRelease = scope.wrap([this, data, weakInner, slide, refreshDot, weakRedraw](engine::TouchEvent&) {
        playButton();
        if (data->empty()) {
            c_.gUI->toast("暂时无玩家申请！");
            return;
        }
        model_->reqApplyOption(0, 3, scope.wrap([data, weakInner, slide, refreshDot, weakRedraw](const json&) {
            auto finish = [data, refreshDot, weakRedraw] {
                data->clear();
                if (auto rd = weakRedraw.lock()) (*rd)();
                if (refreshDot) refreshDot();
            };
            auto g = weakInner.lock();
            if (!g || g->isDead()) {
                finish();
                return;
            }
            slide(g, kApplyListW, [weakInner, finish] {
                if (auto gi = weakInner.lock()) {
                    gi->x = 0;
                    gi->alpha = 1;
                }
                finish();
            });
        }));
    });
    draw::placeButton(c_.gUI->createCommonButton(all), "btnRefuseAll", 200, 510);
    closeRefreshes(d);
    if (c_.animations) c_.animations->popIn(d.panel);
}

}  // namespace client
