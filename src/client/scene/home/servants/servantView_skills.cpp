// The skills tab (raised with skill experience) and the halo tab (the group row of the
// two group types and the halo rows, raised with an item, with the reveal).
#include <algorithm>

#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/servants/servantView.hpp"
#include "client/scene/home/servants/servantView_parts.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using namespace servant_parts;

namespace {

using json = nlohmann::json;

// Offsets are measured from the middle of a row, because rowFrame centres its group there: the
// icon sits left of centre and the button right.
constexpr double kIconX = -250, kButtonX = 230;

// A percent of a fraction as shown: the fraction x 100 in its shortest form.
std::string percent(double fraction, double plus = 0) { return numText(fraction * 100 + plus); }

}  // namespace

// Takes the top edge of the row as y and returns a group whose origin is the row's centre, so the
// children of a row are placed around 0,0. The caller advances y by kRowHeight + kRowGapY for the
// next row.
engine::GroupPtr ServantView::rowFrame(engine::Group* parent, double y) {
    auto g = engine::newGroup(nullptr);
    g->name = "gTabRow";
    parent->insert(g);
    g->x = kRowScrollWidth / 2;
    g->y = y + kRowHeight / 2;
    auto frame = engine::newImage(g.get(), "assets/image/box/box35.png");
    frame->setWidth(kRowWidth);
    frame->setHeight(kRowHeight);
    return g;
}

// Rebuilds the whole tab from the servant's current data instead of patching rows, so it can be
// called again after any change. It leaves the tab alone when no servant is shown.
void ServantView::refreshSkill() {
    ServantModel* s = detailServant();
    if (!s) return;
    openTab("技能经验：", numText(s->skillExp));
    auto sv = tabScroll(kRowScrollWidth);
    if (!sv) return;
    double y = 0;
    // The map key is also the picture number of the skill, and shifted by 6 it names the emitter
    // file: id 1 loads 7_1.json.
    for (const auto& [id, skill] : s->skills) {
        auto g = rowFrame(sv.get(), y);
        y += kRowHeight + kRowGapY;
        auto icon = engine::newImage(g.get(), "assets/image/servant/skill/" + std::to_string(id) + ".png");
        icon->name = "imgSkill";
        icon->x = kIconX;
        // Skill 1 is shrunk and stays on the centre line, while the others keep their size and sit
        // 28 lower. The emitter copies the icon's position afterwards, so this has to be settled
        // first.
        if (id == 1) icon->xScale = icon->yScale = 0.8;
        else icon->y = 28;
        if (c_.particleDesigner) {
            if (auto p = c_.particleDesigner->newEmitter("assets/particle/" + std::to_string(id + 6) + "_1.json")) {
                g->insert(p);
                p->x = icon->x;
                p->y = icon->y;
            }
        }
        // Skill 2 is shown as a total instead of a gain: a value of 0.05 reads 105%, where another
        // skill would read 5%. The same plus goes into the current and the next effect so that the
        // two compare.
        const double plus = id == 2 ? 100 : 0;
        TabRow row{g.get()};
        row.title(c_, skill.name + " Lv:" + numText(static_cast<double>(skill.skillLV)));
        row.line(c_, "当前效果：", percent(skill.getValue(), plus) + "%" + skill.effectTxt);
        // An empty cost means there is no further level. The row then shows the capped text and
        // gets no button, so the preview of skillLV + 1 is only asked for when that level can be
        // bought.
        const auto cost = skill.getUpNeedExp();
        if (cost) {
            row.line(c_, "升级效果：", percent(skill.getValue(skill.skillLV + 1), plus) + "%" + skill.effectTxt);
            row.line(c_, "升级消耗：", numText(*cost) + "技能经验");
            // A plain copy of the key, since a name from a structured binding cannot be captured
            // portably, and the handler runs long after this loop has ended.
            const int64_t skillID = id;
            if (auto btn = textButton(c_, g.get(), "升级", 117, 32, "2c0900", [this, skillID] { upSkill(skillID); })) {
                btn->name = "btnUpSkill";
                btn->x = kButtonX;
            }
        } else {
            row.line(c_, "升级效果：", "无");
            row.line(c_, "升级消耗：", "MAX");
            label(c_, g.get(), "等级已达上限", 26, "red", kButtonX - 80, 0)->name = "txtCapped";
        }
    }
}

// Looks the skill and its cost up again by id instead of trusting what the row showed when it was
// built. An unknown skill or one at its cap ends here silently.
void ServantView::upSkill(int64_t skillID) {
    ServantModel* s = detailServant();
    if (!s) return;
    auto it = s->skills.find(skillID);
    if (it == s->skills.end()) return;
    const auto cost = it->second.getUpNeedExp();
    if (!cost) return;
    // Experience equal to the cost is enough: with a cost of 200, 200 goes through and 199 gets
    // the toast. No request is sent when it falls short.
    if (s->skillExp < *cost) {
        playButton();
        c_.gUI->toast("技能经验不足！");
        return;
    }
    model_->reqUpSkill(skillID, s->servantID, scope.wrap([this](int64_t gain) {
        // A gain of 0 is how the reply reports failure. Both outcomes go on to the rebuild below.
        if (gain == 0) {
            c_.gUI->toast("升级失败！");
        } else {
            playButton();
            play("up_success");
            c_.gUI->toast("升级成功！");
        }
        // The tab again at the same scroll place: new experience, row and red dots.
        auto old = tabScroll_.lock();
        // The position has to be read before refreshSkill, which builds the tab anew. The scroll
        // is then locked a second time so that the jump goes to the current list, and a time of 0
        // makes it immediate.
        const double at = old ? old->getContentPosition().y : 0;
        refreshSkill();
        if (auto sv = tabScroll_.lock(); sv && at != 0) {
            engine::ScrollToPositionOptions o;
            o.y = at;
            o.time = 0;
            sv->scrollToPosition(o);
        }
    }));
}

// Fills the tab in up to two parts that share one running y: a group row for types 6 and 7, then
// one row for each halo. Each part depends on its own switch in the user data.
void ServantView::refreshHalo() {
    ServantModel* s = detailServant();
    if (!s) return;
    openTab("", "");
    const UserModel::Data& d = c_.userModel->data;
    // Only an explicit 0 shows the placeholder. A switch that was not sent becomes -1 and the rows
    // are built as usual.
    if (d.isOpenServantHonor.value_or(-1) == 0) {
        if (engine::Group* holder = part("gBottom.gScroll")) {
            auto t = label(c_, holder, "敬请期待", 26, "lightWhite", kRowScrollWidth / 2, kTabScrollHeight / 2);
            t->name = "txtComing";
            t->anchorX = 0.5;
        }
        return;
    }
    auto sv = tabScroll(kRowScrollWidth);
    if (!sv) return;
    double y = 0;
    if (s->servantType == 6 || s->servantType == 7) {
        const bool six = s->servantType == 6;
        // Both tables are copied into a vector so that the code below is the same for either type,
        // whatever the length of its table.
        const std::vector<double> t = six ? std::vector<double>(ServantModel::tAdd4.begin(), ServantModel::tAdd4.end())
                                          : std::vector<double>(ServantModel::tAdd5.begin(), ServantModel::tAdd5.end());
        const std::string group = six ? "四大奸臣" : "巾帼五虎";
        const std::string words = six ? "武力、政治属性增加" : "武力属性增加";
        // The group level is the number of servants of this type, held at 1 or more because entry
        // subtracts 1 from an unsigned index and 0 would wrap round.
        const size_t n = std::max<size_t>(1, c_.userModel->getExistServantByType(s->servantType).size());
        // Reads the table by level counted from 1 and stays on the last entry beyond its end: with
        // 5 entries, level 2 reads t[1] and level 7 reads t[4]. The table must not be empty.
        auto entry = [&t](size_t k) { return t[std::min(k, t.size()) - 1]; };
        auto g = rowFrame(sv.get(), y);
        g->name = "gGroupRow";
        y += kRowHeight + kRowGapY;
        auto icon = engine::newImage(g.get(), "assets/image/servant/skill/" + std::to_string(s->servantType) + ".png");
        icon->xScale = icon->yScale = 1.2;
        icon->x = kIconX;
        TabRow row{g.get()};
        row.title(c_, group + " Lv:" + numText(static_cast<double>(std::min(n, t.size()))));
        row.line(c_, "当前效果：", words + percent(entry(n)) + "%");
        // A next level exists only while n is below the table size. With 4 entries, n = 3 previews
        // the fourth and asks for 4 servants, while n = 4 shows the cap.
        if (n < t.size()) {
            row.line(c_, "升级效果：", words + percent(entry(n + 1)) + "%");
            row.line(c_, "升级条件：", "解锁" + numText(static_cast<double>(n + 1)) + "名" + group, "red");
        } else {
            row.line(c_, "升级效果：", "无");
            row.line(c_, "升级条件：", "MAX");
            label(c_, g.get(), "等级已达上限", 26, "red", kButtonX - 80, 0)->name = "txtCapped";
        }
    }
    // Here a missing switch counts as closed, the reverse of the check above. A group row already
    // built stays on the tab.
    if (d.isOpenServantIntensify.value_or(0) != 1) return;
    for (const ServantModel::Halo& h : s->halos) {
        const json& base = c_.userModel->env.configRow("servantHaloBase", h.haloID);
        const json& levels = loose::get(c_.userModel->env.configRow("servantHalo", h.haloID), "haloLVConfig");
        const json& cur = rowAt(levels, h.haloLV);
        const json& next = rowAt(levels, h.haloLV + 1);
        auto g = rowFrame(sv.get(), y);
        g->name = "gHaloRow";
        y += kRowHeight + kRowGapY;
        const int64_t image = loose::integer(loose::get(base, "imageID"));
        if (image > 0) {
            auto icon = engine::newImage(g.get(), "assets/image/servant/skill/" + std::to_string(image) + ".png");
            icon->xScale = icon->yScale = 1.2;
            icon->x = kIconX;
        }
        TabRow row{g.get()};
        row.title(c_, loose::str(base, "name") + " Lv:" + numText(static_cast<double>(h.haloLV)));
        const std::string curText = cur.is_null() ? "" : s->getHaloTableToStr(loose::get(cur, "effectFormat"));
        row.line(c_, "当前效果：", curText.empty() ? "无" : curText);
        const json& cost = ServantViewModel::oneFormat(loose::get(next, "upgradeFormat"));
        // The cap shows itself in two ways: there is no row for the next level, or that row
        // carries no usable cost. Either way the row ends here without a button.
        if (next.is_null() || !cost.is_array() || cost.empty()) {
            row.line(c_, "升级效果：", "无");
            row.line(c_, "升级消耗：", "MAX", "red");
            label(c_, g.get(), "等级已达上限", 26, "red", kButtonX - 80, 0)->name = "txtCapped";
            continue;
        }
        const std::string nextText = s->getHaloTableToStr(loose::get(next, "effectFormat"));
        row.line(c_, "升级效果：", nextText.empty() ? "无" : nextText);
        // The colour follows the same comparison as upHalo: holding 5 of 5 is green, 4 of 5 is
        // red. The button is built in both cases, and upHalo answers a shortage with a toast.
        const double held = c_.userModel->getCurNumber(cost);
        const double needed = loose::numAt(cost, 4);
        row.line(c_, "升级消耗：",
                 c_.userModel->getFormatName(cost) + "(" + numText(held) + "/" + numText(needed) + ")",
                 held >= needed ? "green" : "red");
        const int64_t haloID = h.haloID;
        if (auto btn = textButton(c_, g.get(), "升级", 117, 32, "2c0900", [this, haloID] { upHalo(haloID); })) {
            btn->name = "btnUpHalo";
            btn->x = kButtonX;
        }
    }
}

// Finds the halo and the cost of its next level afresh, so a row built earlier cannot send an
// outdated price. The cost is passed on with the request.
void ServantView::upHalo(int64_t haloID) {
    playButton();
    ServantModel* s = detailServant();
    if (!s) return;
    auto h = std::find_if(s->halos.begin(), s->halos.end(), [haloID](const ServantModel::Halo& x) { return x.haloID == haloID; });
    if (h == s->halos.end()) return;
    const json& levels = loose::get(c_.userModel->env.configRow("servantHalo", haloID), "haloLVConfig");
    const json cost = ServantViewModel::oneFormat(loose::get(rowAt(levels, h->haloLV + 1), "upgradeFormat"));
    if (!cost.is_array() || cost.empty()) return;
    if (loose::numAt(cost, 4) > c_.userModel->getCurNumber(cost)) {
        c_.gUI->toast("数量不足，无法升级");
        return;
    }
    // The reply carries the servant's id, not the pointer, and looks the servant up again, as the
    // data or the servant on show may have changed by then.
    const int64_t id = s->servantID;
    model_->reqUpHaloLV(id, haloID, cost, scope.wrap([this, id, haloID] {
        ServantModel* sv = c_.userModel->servant(id);
        if (!sv) return;
        // The level is read back from the model after the reply and not worked out as the old
        // level plus one. It stays 0 if the halo is no longer listed.
        int64_t lv = 0;
        for (const ServantModel::Halo& x : sv->halos)
            if (x.haloID == haloID) lv = x.haloLV;
        haloEffect(id, lv);
    }));
}

// Plays the reveal after a successful raise. The light, tip and emitter hang under gBottom and
// remove themselves, so nothing here has to be cleaned up later; without gBottom they are skipped
// and the texts still refresh.
void ServantView::haloEffect(int64_t servantID, int64_t haloLV) {
    ServantModel* s = c_.userModel->servant(servantID);
    if (!s) return;
    play("up_success");
    if (refreshBottom) refreshBottom();
    // The type is tested before the id, so servant 39 gets kind 3 only if its type is neither 6
    // nor 7. Kind 0 means no upgradeHalo call.
    const int kind = s->servantType == 7 ? 1 : s->servantType == 6 ? 2 : s->servantID == 39 ? 3 : 0;
    if (kind > 0) c_.gUI->upgradeHalo(kind, haloLV, servantID);
    engine::Group* bottom = part("gBottom");
    engine::Engine* eng = &c_.engine;
    if (bottom) {
        auto light = engine::newImage(bottom, "assets/image/light/light1.png");
        light->name = "imgHaloLight";
        light->xScale = light->yScale = 0.5;
        light->x = ui::_MW;
        light->y = kHaloEffectY;
        light->alpha = 0;
        // Fades in to 0.8, waits, fades out and is removed. The follow-up captures the engine
        // pointer alone, so it does not reach back into the view.
        tween(*eng, light, {.time = kHaloLightInMs, .to = {{"alpha", 0.8}}, .then = [eng](engine::DisplayObject& l) {
                                tween(*eng, l.shared_from_this(), {.time = kHaloLightInMs, .delay = kHaloLightOutDelayMs,
                                                                   .to = {{"alpha", 0}}, .remove = true});
                            }});
    }
    play("up_success");
    if (bottom) {
        auto tip = engine::newImage(bottom, "assets/image/tip/tip29.png");
        tip->name = "imgHaloTip";
        tip->xScale = tip->yScale = 0.5;
        tip->x = ui::_MW;
        tip->y = kHaloEffectY + kTipRise;
        tip->alpha = 0.2;
        // After its delay the tip moves by kTipRise to the height of the light while it becomes
        // opaque, then fades out in place and is removed.
        tween(*eng, tip, {.time = kTipRiseMs, .delay = kTipDelayMs, .to = {{"y", kHaloEffectY}, {"alpha", 1}},
                          .then = [eng](engine::DisplayObject& t) {
                              tween(*eng, t.shared_from_this(), {.time = kTipRiseMs, .to = {{"alpha", 0}}, .remove = true});
                          }});
    }
    refreshServantTopDetail();
    if (bottom && c_.particleDesigner) {
        if (auto p = c_.particleDesigner->newEmitter("assets/particle/1.json")) {
            p->name = "emitterHalo";
            bottom->insert(p);
            p->x = ui::_MW;
            p->y = kHaloEffectY;
            removeAfter(*eng, p, kParticleMs);
        }
    }
}

}  // namespace client
