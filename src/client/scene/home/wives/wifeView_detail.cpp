// The wife detail panel (layout "wife/wifeView"), her favour visit for gold, the gift
// dialog and the skill dialog.
#include "client/context.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/wives/wifeView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

constexpr const char* kHeart = "assets/image/icon/heart.png";
constexpr const char* kFlower = "assets/image/icon/flower.png";
// Vertical pitch of the two lists. A gift row's pitch also goes into the dialog's height. A skill
// block holds lines at 20, 50, 80 and 110 with a separator at 150, so a smaller kSkillGap would
// push them into the next block.
constexpr double kGiftRowGap = 180, kSkillGap = 160;

// Takes the result of a name lookup as it comes: a null or an object that is not a Text fails the
// cast and nothing is written, so callers need no check of their own.
void setText(engine::DisplayObject* obj, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(obj)) t->setText(text);
}

// Null in gives null out, so lookups can be nested, as with gButton and then gButton2, and tested
// once at the end.
ui::Group* partOf(ui::Group* g, const char* name) { return g ? dynamic_cast<ui::Group*>(g->f(name)) : nullptr; }

}  // namespace

// Builds the panel for one wife and leaves behind what the later steps share: detailWife_ and
// detailLayout_ for refreshBase, isAddRed for the skill badge and voice_ for whoever has to
// silence her. An unknown id returns before any of these change.
void WifeView::openDetail(int64_t wifeID, std::function<void()> onClose) {
    WifeModel* w = c_.userModel->wife(wifeID);
    if (!w) return;
    detailWife_ = wifeID;
    // The sound's handle is kept so that the close button, or a visit's reply, can stop it.
    voice_ = w->playSound();
    auto g = ui::newGroup(view.get());
    g->name = "gDetail";
    detail_ = g;
    ui::newMaskLayer(g.get())->name = "detailBlocker";
    detailLayout_ = c_.ui->load(g.get(), kLayout);
    if (!detailLayout_) return;
    struct Parts {
        ui::Group *gBack = nullptr, *gContent = nullptr, *gButton = nullptr, *gChatBox = nullptr, *gBase = nullptr;
        ui::Button* btnClose = nullptr;
    } p;
    // The bound pointers are raw and p dies with this call. Callbacks that run later must
    // therefore hold weak references or look the part up again by name, as isAddRed and the chat
    // box do.
    ui::bindParts(*detailLayout_,
                  {{"gBack", &p.gBack},
                   {"gContent", &p.gContent},
                   {"gButton", &p.gButton},
                   {"gChatBox", &p.gChatBox},
                   {"gBase", &p.gBase},
                   {"btnClose", &p.btnClose}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    if (p.gContent) setText(p.gContent->f("txtInstro"), w->info);
    if (p.gBack) {
        if (auto body = w->createFullBody()) {
            p.gBack->insert(body);
            body->name = "imgBody";
            body->xScale = body->yScale = 0.7;
            body->x = ui::_MW;
            body->y = 560;
        }
        // The plate in the layout lends the name image its place; the picture itself is chosen by
        // id, so wife 7 gets name/7.png.
        if (auto* plate = p.gBack->f("imgRoleNameBg")) {
            auto nameImg = engine::newImage(p.gBack, "assets/image/wives/name/" + std::to_string(wifeID) + ".png");
            nameImg->name = "imgName";
            nameImg->x = plate->x;
            nameImg->y = plate->y;
        }
    }
    // First fill of the four figures. It has to come after detailWife_ and detailLayout_ are set,
    // because refreshBase reads both instead of taking arguments.
    refreshBase();
    if (p.gButton) {
        // The capture of p by reference is sound because hook is called in this function alone;
        // the closure it stores on the button owns fn and does not touch p.
        auto hook = [this, &p](const char* group, std::function<void()> fn) {
            auto* b = partOf(p.gButton, group);
            auto* btn = b ? dynamic_cast<ui::Button*>(b->f("btn")) : nullptr;
            if (btn) btn->_onRelease = [fn = std::move(fn)](engine::TouchEvent&) { fn(); };
        };
        hook("gButton1", scope.wrap([this, wifeID] { visit(wifeID); }));
        hook("gButton2", scope.wrap([this, wifeID] { openGifts(wifeID); }));
        hook("gButton3", scope.wrap([this, wifeID] { openSkills(wifeID); }));
        auto* b2 = partOf(p.gButton, "gButton2");
        // The gift badge is set here and again after each gift reply, while the skill badge on
        // gButton3 goes through isAddRed.
        if (auto* red = b2 ? b2->f("imgRed2") : nullptr) red->isVisible = model_->getAwardRed();
    }
    std::weak_ptr<ui::LayoutGroup> weakLayout = detailLayout_;
    // Kept as a member so that the end of a visit and the closing of the skill dialog can update
    // the badge without knowing the panel's parts. It finds the button anew on each call and does
    // nothing once the layout is gone.
    isAddRed = [this, weakLayout, wifeID] {
        auto l = weakLayout.lock();
        if (!l || l->isDead()) return;
        auto* b3 = partOf(dynamic_cast<ui::Group*>(l->f("gButton")), "gButton3");
        if (auto* red = b3 ? b3->f("imgRed") : nullptr) red->isVisible = model_->isAddSkillLv(wifeID);
    };
    isAddRed();
    if (p.gChatBox) {
        // Held weakly so that the tap listener does not keep the box alive.
        std::weak_ptr<ui::Group> box = std::static_pointer_cast<ui::Group>(p.gChatBox->shared_from_this());
        setText(p.gChatBox->f("txtChatContent"), model_->getWifeText(wifeID));
        c_.gFunc->setTap(p.gChatBox->shared_from_this(), scope.wrap([this, box, wifeID] {
            // A removed object may still be referenced somewhere, in which case the lock succeeds;
            // isDead covers that case.
            auto b = box.lock();
            if (!b || b->isDead()) return;
            playButton();
            setText(b->f("txtChatContent"), model_->getWifeText(wifeID));
            c_.animations->popIn(b);
        }));
    }
    if (p.btnClose) {
        std::weak_ptr<engine::Group> weak = g;
        // The order matters to the caller: the voice stops, onClose runs while the panel is still
        // in place, and then the group goes. Clearing isAddRed last turns the later "if
        // (isAddRed)" tests into no-ops. detailLayout_ keeps its reference, which is why its
        // readers test isDead besides null.
        p.btnClose->_onRelease = scope.wrap([this, weak, onClose](engine::TouchEvent&) {
            if (voice_ && c_.gMusic) c_.gMusic->stop(*voice_);
            voice_.reset();
            playButton();
            if (onClose) onClose();
            if (auto d = weak.lock()) d->removeSelf();
            isAddRed = {};
        });
    }
}

// Redraws the figures of the wife in detailWife_ from the player's data. It runs after a visit's
// result is closed, after a gift and after a skill level-up, and quietly does nothing when the
// panel has gone in the meantime.
void WifeView::refreshBase() {
    auto l = detailLayout_;
    const WifeModel* w = c_.userModel->wife(detailWife_);
    if (!l || l->isDead() || !w) return;
    auto* base = dynamic_cast<ui::Group*>(l->f("gBase"));
    if (!base) return;
    // The order is tied to the layout: entry 0 stands beside txtText1, entry 1 beside txtText2 and
    // so on.
    const std::string values[4] = {numText(w->favor), std::to_string(w->childs.size()), numText(w->charm),
                                   numText(w->exp)};
    for (int i = 1; i <= 4; ++i) {
        auto* label = base->f("txtText" + std::to_string(i));
        const std::string name = "txtValue" + std::to_string(i);
        // The value is created anew on each refresh, so the previous one has to go first or the
        // numbers would be drawn over each other.
        if (auto* old = base->f(name)) old->removeSelf();
        auto v = guiparts::text(base, values[i - 1], 24, "lightWhite");
        v->name = name;
        // The value is made in code and not by the layout, so it is entered under its name by hand
        // for the lookup above to find at the next refresh.
        base->childObjs[name] = v;
        // Anchored at its left edge, so a longer number grows away from the label. With a label at
        // x 100 and 60 wide, the value starts at 100 + 30 + 10 = 140.
        v->anchorX = 0;
        if (label) {
            v->x = label->x + label->width() / 2 + 10;
            v->y = label->y;
        }
    }
}

// Asks for confirmation at a price, then checks the gold, sends the request and hands the reply to
// showResult. The panel's own figures change when that result is closed, not when the reply
// arrives.
void WifeView::visit(int64_t wifeID) {
    playButton();
    const WifeModel* w = c_.userModel->wife(wifeID);
    if (!w) return;
    // Fixed here and captured below, so the price the dialog shows is the one the gold is checked
    // against.
    const double cost = WifeViewModel::visitCost(w->favor);
    ItemFrameOptions o;
    o.format = nlohmann::json::array({1, 4, 0, c_.userModel->data.gold});
    o.num = cost;
    o.text1 = "是否消耗";
    o.text2 = "进行宠幸";
    // The gold is read again at the moment of confirming. A cost of 300 with 299 gold leads to the
    // recharge dialog and sends nothing; exactly 300 goes through.
    o.okListener = scope.wrap([this, wifeID, cost] {
        if (cost > c_.userModel->data.gold) {
            if (auto r = c_.gUI->smallDialogs.gotoRecharge()) view->insert(r);
            return;
        }
        model_->reqSexualBeauty(wifeID, c_.userModel->env.draw(1, 5), scope.wrap([this, wifeID](const WifeViewModel::Outcome& out) {
                                    // The panel's voice must stop before showResult, which stores
                                    // a new handle in voice_; the old one could no longer be
                                    // stopped after that.
                                    if (voice_ && c_.gMusic) c_.gMusic->stop(*voice_);
                                    voice_.reset();
                                    Result r;
                                    r.wifeID = wifeID;
                                    r.expGain = out.expGain;
                                    r.favorGain = out.favorGain;
                                    r.sex = out.sex;
                                    r.childID = out.childID;
                                    // Copied into the result, so the presentation keeps this
                                    // visit's value even if the model's changes while it plays.
                                    r.miracle = model_->d.miracle;
                                    // Runs from the tap that closes the result. It needs no wife
                                    // id, since refreshBase and isAddRed already know theirs.
                                    r.done = [this] {
                                        if (isAddRed) isAddRed();
                                        refreshBase();
                                    };
                                    showResult(std::move(r));
                                    // The same test as in showResult, so the banner appears
                                    // together with the split floats.
                                    if (model_->d.miracle > 0) banner_ = c_.gUI->miracle(WifeViewModel::kMiracleKind);
                                }));
    });
    if (auto frame = c_.gUI->boxes.createItemFrameNew(o)) view->insert(frame);
}

// Two transitions share the text: it rises for 1500 ms, and from 1000 ms it fades for 500 ms. Both
// end at 1500 ms, when the rise removes it; changing one duration alone would cut the fade short
// or leave an invisible text behind.
void WifeView::floatText(engine::Group* parent, const std::string& text) {
    if (!parent) return;
    ModelEnv::StrokeText st;
    st.text = text;
    st.fontSize = 40;
    // The stroke text hook is optional. When it is unset or returns nothing, a plain text of the
    // same size takes its place.
    engine::ObjectPtr t = c_.userModel->env.strokeText ? c_.userModel->env.strokeText(st) : nullptr;
    if (!t) t = guiparts::text(nullptr, text, 40, "lightWhite");
    parent->insert(t);
    t->name = "txtGiftFloat";
    if (auto* txt = dynamic_cast<engine::Text*>(t.get())) (void)txt;
    engine::TransitionParams rise;
    rise.time = 1500;
    rise.set("y", t->y - 100);
    // Weak, so the text is not kept alive by a callback attached to its own transition.
    std::weak_ptr<engine::DisplayObject> weak = t;
    rise.onComplete = [weak](engine::DisplayObject&) {
        if (auto x = weak.lock()) x->removeSelf();
    };
    c_.engine.transitions.to(t, rise);
    engine::TransitionParams out;
    out.time = 500;
    out.delay = 1000;
    out.set("alpha", 0);
    c_.engine.transitions.to(t, out);
}

// Common frame of the gift and skill dialogs: a group with a mask and a red box centred in it. The
// caller fills the returned panel and starts its pop-in; null means there is no box and nothing to
// fill.
ui::GroupPtr WifeView::popupBox(const char* name, const char* maskName, double width, double height,
                               std::weak_ptr<engine::Group>& slot, std::function<void()> afterClose) {
    auto g = ui::newGroup(view.get());
    g->name = name;
    slot = g;
    ui::newMaskLayer(g.get(), 0.8)->name = maskName;
    std::weak_ptr<engine::Group> weak = g;
    // The close callback goes into the options before the panel exists. This shared cell lets it
    // reach the panel, which is put in once the box has been created.
    auto box = std::make_shared<std::weak_ptr<ui::Group>>();
    RedCommonBoxNewOptions bo;
    bo.width = width;
    bo.height = height;
    bo.btnClose = [this, weak, box, afterClose] {
        // The whole group goes, mask included, and afterClose follows, so afterClose must not
        // count on the dialog's objects.
        auto close = [weak, afterClose] {
            if (auto s = weak.lock()) s->removeSelf();
            if (afterClose) afterClose();
        };
        // With the panel alive the removal waits for the pop-out to finish; without it there is
        // nothing to animate and the close happens at once.
        auto b = box->lock();
        if (!b) {
            close();
            return;
        }
        PopOutOptions po;
        po.onComplete = close;
        c_.animations->popOut(b, po);
    };
    auto panel = c_.gUI->boxes.createRedCommonBoxNew(bo);
    if (!panel) return nullptr;
    *box = panel;
    g->insert(panel);
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    return panel;
}

// One row for each id in grandRewardProps. The texts that change are kept as weak references,
// because a gift's reply can arrive after the dialog has been closed.
void WifeView::openGifts(int64_t wifeID) {
    playButton();
    const WifeModel* w = c_.userModel->wife(wifeID);
    if (!w) return;
    const size_t n = model_->d.grandRewardProps.size();
    // Four gifts give 350 + 3 x 180 = 890. The test for n > 0 keeps an empty list at 350: n is
    // unsigned, and n - 1 would wrap to a huge number.
    const double height = 350 + static_cast<double>(n > 0 ? n - 1 : 0) * kGiftRowGap;
    auto panel = popupBox("gGifts", "maskGifts", 724, height, gifts_, {});
    if (!panel) return;
    // Positions in the panel are counted from its centre, so the upper edge is at minus half the
    // height, -445 for four gifts.
    const double top = -height / 2;
    engine::newImage(panel.get(), "assets/image/title/title_gift.png")->y = top + 40;
    engine::newImage(panel.get(), kHeart)->x = -150;
    auto favor = guiparts::text(panel.get(), numText(w->favor), 26, "black");
    favor->name = "txtGiftFavor";
    favor->x = -100;
    favor->y = top + 100;
    engine::newImage(panel.get(), kFlower)->x = 100;
    auto charm = guiparts::text(panel.get(), numText(w->charm), 26, "black");
    charm->name = "txtGiftCharm";
    charm->x = 150;
    charm->y = top + 100;
    std::weak_ptr<engine::Text> weakFavor = favor, weakCharm = charm;
    // Rows start 210 below the upper edge; with four gifts they lie at -235, -55, 125 and 305.
    double y = top + 210;
    for (int64_t propID : model_->d.grandRewardProps) {
        // May be null for an item the player has no record of. The row is still drawn, with an
        // empty name, no icon and a count of 0.
        const PropModel* prop = c_.userModel->prop(propID);
        auto row = ui::newGroup(panel.get());
        row->name = "gift" + std::to_string(propID);
        row->y = y;
        y += kGiftRowGap;
        if (prop) {
            if (auto icon = prop->createIcon()) {
                row->insert(icon);
                icon->x = -260;
            }
        }
        auto nameTxt = guiparts::text(row.get(), prop ? prop->getPropName() : "", 26, "black");
        nameTxt->anchorX = 0;
        nameTxt->x = -190;
        nameTxt->y = -40;
        auto count = guiparts::text(row.get(), "数量：" + numText(prop ? prop->number : 0), 22, "black");
        count->name = "txtNumber";
        count->anchorX = 0;
        count->x = -190;
        auto effect = guiparts::text(row.get(), prop ? prop->effect : "", 22, "black", 300);
        effect->anchorX = 0;
        effect->x = -190;
        effect->y = 40;
        std::weak_ptr<ui::Group> weakRow = row;
        std::weak_ptr<engine::Text> weakCount = count;
        button(row.get(), "使用", "btnUse", 230, 0, scope.wrap([=, this] {
                   playButton();
                   // Looked up again at each tap, because the count drawn with the row is out of
                   // date after the first gift.
                   const PropModel* p = c_.userModel->prop(propID);
                   if (!p || p->number <= 0) {
                       c_.gUI->toast("道具数量不足！");
                       return;
                   }
                   model_->reqGrantRewardBeauty(wifeID, propID, scope.wrap([=, this](double favorGain, double charmGain) {
                                                    if (c_.gMusic) c_.gMusic->playEffect("get1");
                                                    // The float needs a living row, but the refreshes
                                                    // below do not depend on it: each tests its own
                                                    // target, so the panel behind is updated even when
                                                    // the dialog is gone.
                                                    auto r = weakRow.lock();
                                                    if (r && !r->isDead())
                                                        floatText(r.get(), favorGain > 0 ? "亲密度+" + numText(favorGain)
                                                                                         : "魅力值+" + numText(charmGain));
                                                    // Item and wife are read again here, so these texts
                                                    // depend on the player's data being updated before
                                                    // the callback runs.
                                                    const PropModel* q = c_.userModel->prop(propID);
                                                    const WifeModel* wife = c_.userModel->wife(wifeID);
                                                    if (auto t = weakCount.lock()) t->setText("数量：" + numText(q ? q->number : 0));
                                                    if (auto t = weakFavor.lock(); t && wife) t->setText(numText(wife->favor));
                                                    if (auto t = weakCharm.lock(); t && wife) t->setText(numText(wife->charm));
                                                    refreshBase();
                                                    auto l = detailLayout_;
                                                    if (l && !l->isDead()) {
                                                        // Using up the last gift can change the answer of
                                                        // getAwardRed, so the badge on the panel behind is
                                                        // set again.
                                                        auto* b2 = partOf(partOf(l.get(), "gButton"), "gButton2");
                                                        if (auto* red = b2 ? b2->f("imgRed2") : nullptr)
                                                            red->isVisible = model_->getAwardRed();
                                                    }
                                                }));
               }));
    }
    c_.animations->popIn(panel);
}

// The level-up reply does not touch the badge on the skill button; it is brought up to date by the
// callback given here, when the dialog closes.
void WifeView::openSkills(int64_t wifeID) {
    playButton();
    const WifeModel* w = c_.userModel->wife(wifeID);
    if (!w) return;
    auto panel = popupBox("gSkills", "maskSkills", 720, 940, skills_, [this] {
        if (isAddRed) isAddRed();
    });
    if (!panel) return;
    auto title = guiparts::text(panel.get(), "红颜技能", 34, "gold");
    title->y = -420;
    auto exp = guiparts::text(panel.get(), "红颜经验：" + numText(w->exp), 26, "black");
    // fillSkills finds this text by its name after a level-up, so the two names must stay equal.
    exp->name = "txtSkillExp";
    exp->y = -370;
    engine::ScrollViewOptions so;
    so.parent = panel.get();
    so.width = 660;
    so.height = 700;
    so.y = 30;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    auto list = engine::newScrollView(so);
    list->name = "svSkills";
    fillSkills(*list, wifeID);
    c_.animations->popIn(panel);
}

// Used for the first fill and again after each level-up. It throws the old blocks away and builds
// all of them anew, since one level changes the title, the effects and the cost together.
void WifeView::fillSkills(engine::Group& list, int64_t wifeID) {
    auto* scroll = dynamic_cast<engine::ScrollView*>(&list);
    if (!scroll) return;
    // The blocks sit in one group of their own: the scroll view keeps its inner parts.
    engine::walk(*scroll, [](engine::DisplayObject& o, int) {
        // On the first fill there is no such group; later this one removal takes all the blocks
        // with it.
        if (o.name == "gSkillList") o.removeSelf();
    });
    const WifeModel* w = c_.userModel->wife(wifeID);
    if (!w) return;
    auto blocks = ui::newGroup(nullptr);
    scroll->insert(blocks);
    blocks->name = "gSkillList";
    std::weak_ptr<engine::ScrollView> weakList = std::static_pointer_cast<engine::ScrollView>(scroll->shared_from_this());
    // Runs down the list and ends as the content height: six skills give 960, more than the 700
    // shown, so the list scrolls.
    double y = 0;
    for (size_t i = 0; i < w->skill.size(); ++i) {
        const WifeModel::Skill& s = w->skill[i];
        auto block = ui::newGroup(blocks.get());
        block->name = "skill" + std::to_string(i + 1);
        block->y = y;
        y += kSkillGap;
        // Returns the text so that the caller can dim it. It holds block by reference and must not
        // outlive this pass of the loop.
        auto line = [&block](const std::string& text, double at, const char* name, const char* colour) {
            auto t = guiparts::text(block.get(), text, 22, colour);
            t->name = name;
            t->anchorX = 0;
            t->x = 20;
            t->y = at;
            return t;
        };
        const std::string n = std::to_string(i + 1) + "." + s.name;
        // Three cases: locked, open with levels left, and full. Favour equal to the requirement
        // counts as open, so a skill asking for 50 is locked at 49 and open at 50.
        if (s.favor > w->favor) {
            line(n, 20, "txtSkillTitle", "black")->alpha = 0.7;
            line("解锁效果：" + model_->skillEffect(s, s.lv), 50, "txtSkillEffect", "black")->alpha = 0.6;
            // Empty, but it keeps a txtSkillUp object in locked blocks too.
            line("", 80, "txtSkillUp", "black");
            line("解锁条件：亲密度≥" + numText(s.favor), 110, "txtSkillCond", "green")->alpha = 0.6;
        } else if (s.lv < s.maxLV) {
            line(n + "(Lv:" + std::to_string(s.lv) + ")", 20, "txtSkillTitle", "black");
            line("当前效果：" + model_->skillEffect(s, s.lv), 50, "txtSkillEffect", "black");
            line("升级效果：" + model_->skillEffect(s, s.lv + 1), 80, "txtSkillUp", "black");
            // The cost is looked up for the level to be reached: a skill at level 3 asks for the
            // entry of level 4.
            const std::optional<double> cost = model_->skillCost(s.skillType, s.lv + 1);
            // Without its cost entry the skill shows no cost and no button.
            if (cost) {
                line("升级所需：" + numText(*cost) + " 红颜经验", 110, "txtSkillCost", "green");
                // Plain copies for the button's callback, which runs long after s, a reference
                // into the wife's skill list, should be relied on.
                const double need = *cost;
                const double favor = s.favor;
                button(block.get(), "升级", "btnSkillUp", 560, 80, scope.wrap([=, this] {
                           playButton();
                           // Her experience is read at the tap, while the need was fixed when the
                           // block was built. The rebuild after a success gives the next button
                           // its own need.
                           const WifeModel* wife = c_.userModel->wife(wifeID);
                           if (!wife || wife->exp < need) {
                               c_.gUI->toast("红颜经验不足！");
                               return;
                           }
                           if (c_.gMusic) c_.gMusic->playEffect("get1");
                           model_->reqUpSkill(wifeID, favor, i + 1, need, scope.wrap([=, this] {
                                                  c_.gUI->toast("技能升级成功！");
                                                  // The reply may find the dialog closed; then there
                                                  // is nothing to rebuild.
                                                  if (auto l = weakList.lock(); l && !l->isDead()) {
                                                      fillSkills(*l, wifeID);
                                                      // The experience text stands beside the list in the
                                                      // panel, not inside it, so the search starts at the
                                                      // list's parent.
                                                      if (auto* panel = l->parent()) {
                                                          auto* g = dynamic_cast<engine::Group*>(panel);
                                                          engine::walk(*g, [&](engine::DisplayObject& o, int) {
                                                              if (o.name == "txtSkillExp")
                                                                  if (auto* t = dynamic_cast<engine::Text*>(&o))
                                                                      t->setText("红颜经验：" + numText(c_.userModel->wife(wifeID)->exp));
                                                          });
                                                      }
                                                  }
                                                  // Outside the test for the list, because the panel
                                                  // behind shows the experience as well and must
                                                  // follow even when the dialog is closed.
                                                  refreshBase();
                                              }));
                       }));
            }
        } else {
            // Reached when the level is at or above maxLV: no next effect, no cost and no button.
            line(n + "(Max)", 20, "txtSkillTitle", "black");
            line("当前效果：" + model_->skillEffect(s, s.lv), 50, "txtSkillEffect", "black");
        }
        // At 150 within the block, 10 above the start of the next one.
        auto sep = engine::newRect(block.get(), 330, kSkillGap - 10, 640, 2);
        sep->fill = {0.5, 0.4, 0.3, 1};
    }
    scroll->setScrollHeight(y);
}

}  // namespace client
