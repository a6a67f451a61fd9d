/*
 * Draws the profile scene from the user record and lists what an office row grants. create loads
 * the layout, wires the buttons that were found and then calls refreshUserDetail, which redraws
 * the top, centre and bottom panels; each of them can be run again on its own and returns early if
 * its group is absent. The view keeps no copy of the player's figures, so a change to the record
 * shows only after a refresh. Expansion follows that path: confirm, request, then redraw of the
 * bottom panel.
 */
#include "client/scene/home/profile/userView.hpp"

#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/common.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/module/button.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

constexpr const char* kBodyMask = "assets/image/other/mask1.png";
constexpr const char* kGlow = "circle_light_2";
constexpr double kGlowX = 269, kGlowY = 187, kGlowScale = 2.5;
constexpr int64_t kGlowMs = 1500;

void setText(engine::DisplayObject* obj, const std::string& text) {
    // The cast yields null both for a missing part and for one that is not text, so callers can
    // pass a lookup result unchecked.
    if (auto* t = dynamic_cast<engine::Text*>(obj)) t->setText(text);
}

}  // namespace

std::vector<OfficeGain> officeGains(const nlohmann::json& row, const std::string& servantName, bool forEffect) {
    using json = nlohmann::json;
    // The id in the row alone decides whether the servant line appears; servantName only fills it
    // in.
    const bool servant = loose::integer(loose::get(row, "unLockServantID")) > 0;
    auto num = [&row](const char* key) { return numText(loose::num(row, key, 0)); };
    const OfficeGain money{"、经营商产累积上限提升至", num("moneyMaxTimes")};
    const OfficeGain food{"、经营农产累积上限提升至", num("foodMaxTimes")};
    const OfficeGain soldier{"、招募士兵累积上限提升至", num("soldierMaxTimes")};
    // The panel's line reads "累计", the effect's "累积".
    const OfficeGain affairs{forEffect ? "、处理政务累积上限提升至" : "、处理政务累计上限提升至", num("affairsMaxTimes")};
    // The salary is one award format; a list of formats counts its first.
    const json& sf = loose::get(row, "salaryFormat");
    // A single format such as [2, 5, 0, 100] has a number in its first slot and is used whole,
    // while [[2, 5, 0, 100], ...] has an array there and that inner one is used. Both give 100
    // from slot 4.
    const json& salaryFormat = loose::at(sf, 1).is_array() ? loose::at(sf, 1) : sf;
    const OfficeGain salary{"、每日官品俸禄", numText(loose::numAt(salaryFormat, 4)) + "元宝"};
    std::vector<OfficeGain> lines;
    if (servant) lines.push_back({"、解锁门客-", servantName});
    if (forEffect) {
        for (const OfficeGain& g : {salary, money, food, soldier, affairs}) lines.push_back(g);
    } else {
        for (const OfficeGain& g : {money, food, soldier, affairs, salary}) lines.push_back(g);
    }
    for (size_t i = 0; i < lines.size(); ++i) lines[i].label = std::to_string(i + 1) + lines[i].label;
    return lines;
}

UserView::UserView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<UserViewModel>(c.gFunc->getModel(kName));
    // The cast leaves null when no model is registered under the name or when it has another type;
    // a fresh one then lets the scene still open.
    if (!model_) model_ = std::make_shared<UserViewModel>(*c.gNet, *c.userModel);
}

void UserView::create(engine::SceneEvent& e) {
    // The base class must run first, as the layout is loaded into view.
    ui::Scene::create(e);
    layout_ = c_.ui->load(view.get(), kLayout);
    if (!layout_) return;
    ui::Button* close = nullptr;
    ui::Button* btn = nullptr;
    engine::DisplayObject* addMoney = nullptr;
    engine::DisplayObject* addFood = nullptr;
    // Parts that are not bound leave their pointers null, so each handler below is attached only
    // after a test.
    ui::bindParts(*layout_,
                  {{"btnClose", &close}, {"gTop.btn", &btn}, {"gBottom.imgAddMoney", &addMoney},
                   {"gBottom.imgAddFood", &addFood}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    if (close) {
        close->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            // An unset inHome counts as false and leads to the map.
            c_.gFunc->gotoScene(c_.userModel->sceneData.inHome.value_or(false) ? "home.homeView" : "map.mapView");
        };
    }
    if (btn) {
        btn->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            createUpView();
        };
    }
    // The argument becomes the request's attach value: 1 expands money, 2 food.
    if (addMoney) c_.gFunc->setTap(addMoney->shared_from_this(), [this] { expand(1); });
    if (addFood) c_.gFunc->setTap(addFood->shared_from_this(), [this] { expand(2); });
    refreshUserDetail();
}

void UserView::refreshUserDetail() {
    refreshTop();
    refreshCenter();
    refreshBottom();
}

void UserView::refreshTop() {
    auto* top = layout_ ? layout_->f<engine::Group>("gTop") : nullptr;
    if (!top) return;
    // Named parts need the ui::Group lookup, while the glow further down only needs the plain
    // group. If the cast fails, part returns null and the named parts are skipped.
    auto* topGroup = dynamic_cast<ui::Group*>(top);
    auto part = [topGroup](const char* name) { return topGroup ? topGroup->f(name) : nullptr; };
    const UserModel::Data& d = c_.userModel->data;
    // The old figure is cleared before a new one is inserted, otherwise each refresh would stack
    // another. Children count from 1 and move up on removal, so taking the first until none is
    // left empties the group.
    if (auto* body = dynamic_cast<engine::Group*>(part("gBody"))) {
        while (body->numChildren() > 0) body->child(1)->removeSelf();
        engine::GroupPtr figure = c_.userModel->createBody();
        figure->name = "gFigure";
        figure->xScale = figure->yScale = 1.2;
        figure->mask.path = kBodyMask;
        body->insert(figure);
    }
    setText(part("txtName"), d.nickName);
    setText(part("txtOfficeName"), c_.userModel->getOfficeName());
    setText(part("txtServantNum"), "编号：" + std::to_string(d.userID));
    if (auto* vip = dynamic_cast<engine::Group*>(part("gVip"))) {
        while (vip->numChildren() > 0) vip->child(1)->removeSelf();
        engine::newImage(vip, "assets/image/vip/vip" + std::to_string(d.vipLV) + ".png")->name = "imgVip";
    }
    // A null next office means the highest one is held, so the promotion button and its tip are
    // hidden.
    const bool top_ = c_.userModel->getNextOfficeCfg().is_null();
    if (auto* b = part("btn")) b->isVisible = !top_;
    if (auto* tip = part("btnTip")) tip->isVisible = !top_;
    // The previous glow goes before the test, so repeated refreshes never pile up glows and one
    // that no longer applies disappears. glow_ is weak, so a glow already destroyed with its group
    // is simply not found.
    if (auto g = glow_.lock()) g->removeSelf();
    if (c_.userModel->getIsCanUp() && c_.gUI->effects) {
        EffectSpriteOptions o;
        o.name = kGlow;
        o.time = kGlowMs;
        o.loop = 0;
        if (auto glow = c_.gUI->effects->createEffectSprite(o)) {
            glow->name = "glowUp";
            top->insert(glow);
            glow->x = kGlowX;
            glow->y = kGlowY;
            glow->xScale = glow->yScale = kGlowScale;
            glow_ = glow;
        }
    }
}

void UserView::refreshCenter() {
    auto* center = layout_ ? dynamic_cast<ui::Group*>(layout_->f("gCenter")) : nullptr;
    if (!center) return;
    const double influence = c_.userModel->getInfluence();
    const UserModel::Data& d = c_.userModel->data;
    setText(center->f("txtInfluence"), "我的势力：" + numText(influence));
    setText(center->f("txtForce"), "武力：" + numText(d.force));
    setText(center->f("txtBrains"), "智力：" + numText(d.brains));
    setText(center->f("txtPolitical"), "政治：" + numText(d.political));
    setText(center->f("txtCharm"), "魅力：" + numText(d.charm));
}

void UserView::refreshBottom() {
    auto* bottom = layout_ ? dynamic_cast<ui::Group*>(layout_->f("gBottom")) : nullptr;
    if (!bottom) return;
    const UserModel::Data& d = c_.userModel->data;
    setText(bottom->f("txtMoney"), "银两：" + numText(d.money));
    setText(bottom->f("txtFood"), "粮草：" + numText(d.food));
    setText(bottom->f("txtSoldier"), "士兵：" + numText(d.soldier));
    const nlohmann::json& next = c_.userModel->getNextOfficeCfg();
    // Merit reads like 120/500 while a further office exists and 120/MAX at the top.
    const std::string target = next.is_null() ? "MAX" : numText(loose::num(next, "exp", 0));
    setText(bottom->f("txtExp"), "政绩：" + numText(d.exp) + "/" + target);
}

void UserView::expand(int attach) {
    playButton();
    ItemFrameOptions o;
    o.prop = c_.userModel->prop(kExpandProp);
    // Without a prop entry in the record, the frame is described by an award format naming the
    // prop instead.
    if (!o.prop) o.format = nlohmann::json::array({2, kExpandProp, 0, 1});
    o.text1 = "是否使用";
    o.text2 = "进行扩建？";
    o.num = 1;
    // Both this callback and the inner reply callback use this, so each is wrapped by the scene's
    // scope. The prop is spent only after confirmation, and the toast and redraw wait for the
    // reply.
    o.okListener = scope.wrap([this, attach] {
        c_.gReq->reqUseProp({{"propID", kExpandProp}, {"num", 1}, {"attach", attach}},
                            scope.wrap([this](const nlohmann::json&, const nlohmann::json&) {
                                c_.gUI->toast("扩建成功！");
                                refreshBottom();
                            }));
    });
    if (auto frame = c_.gUI->boxes.createItemFrame(o)) view->insert(frame);
}

std::string UserView::servantName(const nlohmann::json& row) const {
    const int64_t id = loose::integer(loose::get(row, "unLockServantID"));
    // The lookup is skipped for offices that unlock nobody; an id the record does not hold gives
    // an empty name.
    const ServantModel* s = id > 0 ? c_.userModel->servant(id) : nullptr;
    return s ? s->name : "";
}

void UserView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

}  // namespace client
