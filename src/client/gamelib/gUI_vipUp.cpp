/*
 * Builds three stage popups and one button from config tables and caller data: the VIP level-up
 * notice, a scrollable rule text with the button that opens it, and an alliance detail card. Each
 * popup is a group holding a dimming mask and a centred box; the box is filled first and popped in
 * last when animations exist. Nearly every service of the context is tested before use, so a
 * missing one drops its sound, animation or data. Closing handlers hold weak pointers to the popup
 * but a raw pointer to this object, which therefore has to outlive whatever it puts on the stage.
 */
#include "client/gamelib/gUI_vipUp.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/layout.hpp"
#include "client/ui/init.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;

using guiparts::text;

}  // namespace

void GUIVipUp::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

// Reads one VIP row and turns it into label and value pairs, in display order. An absent model,
// table or row gives an empty list, so the popup then shows just its badges and caption.
std::vector<std::pair<std::string, std::string>> GUIVipUp::privilegeLines(int64_t vipLV) const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!c_.userModel || !c_.serverData) return out;
    const json& row = c_.userModel->getVipConfig(vipLV);
    if (!row.is_object()) return out;
    // Looks a column up by name with 0 as the fallback, so a row lacking it still yields a line.
    auto field = [&](const char* name) { return numText(loose::num(row, name, 0)); };
    out.emplace_back("红颜生娃概率：", "+" + field("childProperty") + "%");
    out.emplace_back("寻访体力上限：", field("physical"));
    out.emplace_back("随机传唤精力上限：", field("energy"));
    out.emplace_back("子嗣培养活力上限：", field("vitality"));
    out.emplace_back("寻访逆天转运免费次数：", field("freeLuck"));
    // One line for each row of the miracle table, all carrying the same daily count from the VIP
    // row. The list length thus follows the table: 5 fixed lines plus 4 miracles make 9.
    for (const json& m : loose::list(c_.serverData->table("miracle")))
        out.emplace_back("神迹【" + loose::str(m, "name") + "】每日次数：", field("miracle"));
    return out;
}

std::shared_ptr<VipUpPopup> GUIVipUp::VIPUp(int64_t oldLV, int64_t newLV) {
    auto g = std::make_shared<VipUpPopup>();
    g->name = "vipUp";
    c_.engine.stage->insert(g);
    // Channel 0 stands for "nothing playing"; the close tests it before stopping the music.
    if (c_.gMusic) g->channel = c_.gMusic->playEffect("up_bgm").value_or(0);
    auto mask = ui::newMaskLayer(g.get(), 0.8);
    mask->name = "mask";
    auto box = engine::newContainer(g.get(), 750, 900);
    box->name = "container";
    box->x = ui::_MW;
    box->y = ui::_MH;
    std::weak_ptr<VipUpPopup> weak = g;
    std::weak_ptr<engine::Container> weakBox = box;
    // Builds the content of the box for a given old level; the new level is fixed when the popup
    // is made. The closure sits in a public field and may be called late, so it holds the box
    // weakly and does nothing once that is gone.
    g->refresh = [this, weakBox, newLV](int64_t old) {
        auto b = weakBox.lock();
        if (!b || b->isDead()) return;
        ui::Sprite9ImageOptions so;
        so.path = "assets/image/image9/image159.png";
        so.infoCache = guiparts::sizes(c_);
        so.width = 600;
        so.height = kBgHeight;
        // Anchored at its top edge, so a later setHeight extends the panel downwards and leaves
        // the badges and caption in place.
        so.anchorY = 0;
        so.y = -300;
        so.parent = b.get();
        auto bg = ui::newSprite9Image(so);
        if (bg) bg->name = "imgBg";
        auto plate = engine::newImage(b.get(), "assets/image/box/box127.png");
        plate->y = -260;
        layout::Objects badges;
        // Going from 2 to 3 shows badge 2, an arrow and badge 3; an old level of 0 or less shows
        // the new badge alone.
        if (old > 0) {
            badges.push_back(engine::newImage(b.get(), "assets/image/vip/vip" + std::to_string(old) + ".png").get());
            badges.back()->name = "imgOld";
            badges.push_back(engine::newImage(b.get(), "assets/image/other/arrow.png").get());
            badges.back()->name = "imgArrow";
        }
        badges.push_back(engine::newImage(b.get(), "assets/image/vip/vip" + std::to_string(newLV) + ".png").get());
        badges.back()->name = "imgNew";
        for (auto* o : badges) o->y = -190;
        layout::centerInX(0, 50, badges);
        auto caption = text(b.get(), "VIP" + std::to_string(newLV) + "特权:", 30, "orange");
        caption->name = "txtCaption";
        caption->anchorX = 0;
        caption->x = -250;
        caption->y = -120;
        const auto lines = privilegeLines(newLV);
        for (size_t i = 0; i < lines.size(); ++i) {
            auto label = text(b.get(), lines[i].first, 30, nullptr);
            label->name = "txtLabel";
            label->anchorX = 0;
            label->x = -250;
            // The first line stands one gap below the caption: -120 + 40 = -80, and the eighth at
            // -120 + 320 = 200.
            label->y = caption->y + kLineGap * static_cast<double>(i + 1);
            auto value = text(b.get(), lines[i].second, 30, "green");
            value->name = "txtValue";
            value->anchorX = 0;
            // Needs the finished label, because the value starts where the label's measured width
            // ends.
            value->x = label->x + label->width();
            value->y = label->y;
        }
        // Eight lines fit the base height. Ten lines give 600 + 38 x 2 = 676.
        if (bg && lines.size() > kLinesBeforeGrowing)
            bg->setHeight(kBgHeight + kGrowPerLine * static_cast<double>(lines.size() - kLinesBeforeGrowing));
    };
    // Fills the box before the pop-in, so the animation already moves the complete content.
    g->refresh(oldLV);
    if (c_.animations) c_.animations->popIn(box);
    // The mask's own tap answer is replaced by the close.
    mask->clearTapListeners();
    // Closes on a tap anywhere on the mask. The listener belongs to a child of the popup, so it
    // holds the popup weakly in order not to keep it alive by itself.
    mask->addEventListener("tap", engine::TapListener([this, weak, weakBox](engine::TapEvent&) {
        auto self = weak.lock();
        if (!self || self->isDead()) return true;
        // Runs after the pop-out, or at once without animations. It locks again because the popup
        // may have been removed while the animation ran.
        auto finish = [this, weak] {
            auto s = weak.lock();
            if (!s) return;
            if (c_.gMusic && s->channel) c_.gMusic->stop(s->channel);
            s->removeSelf();
        };
        auto b = weakBox.lock();
        if (c_.animations && b) c_.animations->popOut(b, {100, finish});
        else finish();
        return true;
    }));
    return g;
}

// Shows the rule entries filed under the id as text. The rows are laid out top to bottom by
// measured height, and the total becomes the scroll height; with no entries the panel opens empty.
ui::GroupPtr GUIVipUp::systemRules(int64_t id) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "systemRules";
    ui::newMaskLayer(g.get(), 0.5)->name = "mask";
    auto box = ui::newGroup(g.get());
    box->name = "box";
    box->x = ui::_MW;
    box->y = ui::_MH;
    ui::Sprite9ImageOptions so;
    so.path = "assets/image/image9/image159.png";
    so.infoCache = guiparts::sizes(c_);
    so.width = 640;
    so.height = 480;
    so.edge = ui::Edges{30, 30, 30, 30};
    so.parent = box.get();
    ui::newSprite9Image(so);
    auto title = engine::newImage(box.get(), "assets/image/title/title20.png");
    title->y = -220;
    engine::ScrollViewOptions sv;
    sv.parent = box.get();
    sv.width = 550;
    sv.height = 330;
    sv.y = 20;
    sv.topPadding = 30;
    sv.horizontalScrollDisabled = true;
    sv.hideBackground = true;
    auto scroll = engine::newScrollView(sv);
    scroll->name = "svRules";
    double y = 0;
    // The conditional gives a temporary here, and binding it to a const reference keeps it alive
    // for the whole function.
    const json& rules = c_.clientData ? loose::get(c_.clientData->table("systemRules"), std::to_string(id)) : json();
    for (const json& entry : loose::list(rules)) {
        auto heading = text(nullptr, loose::textAt(entry, 1), 26, "black");
        scroll->insert(heading);
        heading->name = "txtHeading";
        heading->anchorX = 0;
        heading->anchorY = 0;
        heading->x = 0;
        heading->y = y;
        ui::MultiTextOptions mo;
        mo.texts = {ui::MultiTextRun(loose::textAt(entry, 2))};
        mo.size = 26;
        // The body takes the width the heading leaves: a heading 80 wide puts it at x 80 with 470
        // to wrap in.
        mo.width = 550 - heading->width();
        mo.yDis = 10;
        if (const engine::Color* c = GColor::getColor("black")) mo.defaultColor = *c;
        double h = heading->height();
        if (auto body = ui::newMultiText(mo)) {
            scroll->insert(body);
            body->name = "txtRule";
            body->x = heading->width();
            body->y = y;
            h = std::max(h, body->height());
        }
        // Advances by the taller of heading and body plus a gap of 15. A heading 30 high beside a
        // body 96 high puts the next entry 111 lower.
        y += h + 15;
    }
    scroll->setScrollHeight(y);
    std::weak_ptr<engine::DisplayObject> weak = g, weakBox = box;
    guiparts::imageButton(box.get(), guiparts::kCloseButton, guiparts::kCloseButtonOver, 300, -220, "btnClose",
                          [this, weak, weakBox] {
                              playButton();
                              guiparts::closePopup(c_.animations.get(), weakBox, weak);
                          });
    if (c_.animations) c_.animations->popIn(box);
    return g;
}

// The caller positions the returned group. Ids 4 and 10 get a different picture; the tap handler
// is attached only when gFunc exists.
ui::GroupPtr GUIVipUp::createRuleBtn(int64_t id) {
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "ruleBtn";
    auto img = engine::newImage(g.get(), id == 4 || id == 10 ? "assets/image/button/btn92.png"
                                                             : "assets/image/button/btn90.png");
    img->name = "imgRule";
    if (c_.gFunc) {
        c_.gFunc->setTap(img, [this, id] {
            playButton();
            systemRules(id);
        });
    }
    return g;
}

// Gives the absent table instead of null, so callers can loop over the result without a check.
const cfg::Table& GUIVipUp::allianceLevels() const {
    return c_.serverData ? c_.serverData->table("alliance") : cfg::Table::absent();
}

// Compares the level with the row count first, then searches for the row of level + 1. With 10
// rows, level 10 gives "/MAX", while level 3 with 120 exp and a level 4 row of 500 gives
// "120/500". A gap in the levels also ends in "MAX".
std::string GUIVipUp::allianceExpText(const AllianceBase& a) const {
    const int64_t lv = a.level;
    const std::string exp = numText(a.exp);
    const cfg::Table& table = allianceLevels();
    const size_t rows = loose::size(table);
    if (lv >= static_cast<int64_t>(rows)) return exp + "/MAX";
    const json* next = nullptr;
    for (const json& r : loose::list(table))
        if (loose::integer(loose::get(r, "lv")) == lv + 1) next = &r;
    return exp + "/" + (next ? numText(loose::num(*next, "exp", 0)) : std::string("MAX"));
}

// Calls onShowFunc before anything is created. Without gUI or its common box, the returned group
// holds just the mask.
ui::GroupPtr GUIVipUp::allianceDetailInfo(const AllianceDetailOptions& o) {
    if (o.onShowFunc) o.onShowFunc();
    auto g = ui::newGroup(c_.engine.stage.get());
    g->name = "allianceDetail";
    ui::newMaskLayer(g.get(), 0.7)->name = "mask";
    if (!c_.gUI) return g;
    auto box = c_.gUI->boxes.createCommonBox(650, 1100);
    if (!box) return g;
    g->insert(box);
    box->x = ui::_MW;
    box->y = ui::_MH;
    auto title = engine::newImage(box.get(), "assets/image/title/title120.png");
    title->y = -510;
    const AllianceBase& a = o.allianceData;
    const int64_t lv = a.level;
    auto name = text(box.get(), a.name, 26, "deepYellow");
    name->name = "txtName";
    name->anchorX = 0;
    name->x = -280;
    name->y = -450;
    auto level = text(box.get(), "（等级：" + std::to_string(lv) + "）", 22, "deepYellow");
    level->name = "txtLevel";
    level->anchorX = 0;
    level->x = name->x + name->width();
    level->y = name->y;

    const std::vector<std::pair<std::string, std::string>> lines = {
        {"联盟经验：", allianceExpText(a)},
        {"联盟财富：", numText(a.wealth)},
        {"联盟势力：", numlib::Y(a.influence)},
        {"联盟qq群：", a.contact2},
        {"对外宣言：", a.declaration},
    };
    const double top = -550 + 150;
    // Labels and values keep separate running heights, since a value may wrap at 360 and grow
    // taller than its label.
    double labelY = top, valueY = top;
    for (const auto& [label, value] : lines) {
        auto l = text(box.get(), label, 26, "yellow");
        l->name = "txtInfoLabel";
        l->anchorX = 0;
        l->anchorY = 0;
        l->x = -280;
        l->y = labelY;
        labelY += l->height() + 10;
        auto v = text(box.get(), value, 26, "yellow", 360);
        v->name = "txtInfoValue";
        v->anchorX = 0;
        v->anchorY = 0;
        v->x = l->x + l->width();
        v->y = valueY;
        valueY += std::max(v->height(), l->height()) + 10;
    }
    // Starts the member list below the lower column. With labels 30 high and a last value of 90,
    // labels end at -200 and values at -140, so the list starts at -120.
    const double listTop = std::max(labelY, valueY) + 20;
    // Stays 0 when no row has the alliance's level; the count then reads like "12/0".
    int64_t maxNum = 0;
    for (const json& r : loose::list(allianceLevels()))
        if (loose::integer(loose::get(r, "lv")) == lv) maxNum = loose::integer(loose::get(r, "maxNum"));
    auto members = text(box.get(), "联盟成员：" + std::to_string(a.memberCount) + "/" + std::to_string(maxNum), 26,
                        "deepYellow");
    members->name = "txtMembers";
    members->anchorX = 0;
    members->x = -280;
    members->y = listTop;
    auto h1 = text(box.get(), "玩家昵称", 26, "blue1");
    h1->x = -120;
    h1->y = listTop + 45;
    auto h2 = text(box.get(), "职位", 26, "blue1");
    h2->x = 150;
    h2->y = listTop + 45;

    // Copied, as are the positions below, because the row callback is handed to the view and must
    // not depend on the caller's options.
    const std::vector<AllianceMember> rows = o.memberData;
    const json positions = c_.clientData ? c_.clientData->table("alliancePosition") : json();
    const int64_t me = c_.userModel ? c_.userModel->data.userID : 0;
    RowViewOptions ro;
    ro.width = 540;
    ro.height = 400;
    ro.rowHeight = 60;
    ro.rowNum = static_cast<int>(rows.size());
    ro.x = 0;
    // 200 is half the view's height of 400, so a view placed by its centre begins 80 below
    // listTop, under the column headings.
    ro.y = listTop + 80 + 200;
    ro.createItemFunc = [rows, positions, me](RowGroup& row) {
        // Row indexes count from 1. One outside the data leaves the row empty instead of reading
        // past the vector.
        if (row.index < 1 || static_cast<size_t>(row.index) > rows.size()) return;
        const AllianceMember& m = rows[static_cast<size_t>(row.index - 1)];
        const bool own = m.userID == me;
        const char* colour = own ? "deepYellow" : "blue5";
        auto n = text(&row, m.name, 26, colour);
        n->name = own ? "txtOwnName" : "txtMemberName";
        n->x = -120;
        n->y = 30;
        // A negative position is raised to 0 before the cast, which would otherwise turn it into a
        // huge index.
        auto p = text(&row, loose::str(loose::at(positions, static_cast<size_t>(std::max<int64_t>(0, m.position))), "position"), 26, colour);
        p->name = "txtPosition";
        p->x = 150;
        p->y = 30;
        auto rule = engine::newImage(&row, "assets/image/other/rule2.png");
        // Stretches the rule to the row width: an image 270 wide gets scale 2. The lower bound of
        // 1 avoids dividing by zero.
        rule->xScale = 540.0 / std::max(1.0, rule->width());
        rule->y = 58;
    };
    auto list = c_.gUI->boxes.createRowView(ro);
    box->insert(list);
    list->name = "memberList";

    std::weak_ptr<engine::DisplayObject> weak = g, weakBox = box;
    if (auto* close = dynamic_cast<ui::Button*>(box->btnClose())) {
        close->_onRelease = [this, weak, weakBox](engine::TouchEvent&) {
            playButton();
            guiparts::closePopup(c_.animations.get(), weakBox, weak);
        };
    }
    if (c_.animations) c_.animations->popIn(box);
    return g;
}

}  // namespace client
