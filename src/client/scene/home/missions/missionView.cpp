/*
 * Shows the list of missions with their rewards, and above it an activity bar with chests that
 * open at set goals. On creation the layout is bound first, then the bar and the list are built
 * from the model, and setupActive() sets the state of the chests. A claimed mission runs through a
 * chain: the reply starts the stamp, the landed stamp shows the awards and moves the bar, and the
 * finished bar calls setupActive() again. A claimed chest goes straight from its reply to that
 * last step. Chests are counted from 1 throughout, and order_ ties list rows to missions.
 */
#include "client/scene/home/missions/missionView.hpp"

#include <cmath>
#include <iterator>

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;
using screenParts::child;
using screenParts::text;

constexpr const char* kRowBg = "assets/image/image9/image162.png";
constexpr const char* kPictureFrame = "assets/image/box/box1.png";
constexpr const char* kPreviewTitle = "assets/image/title/title30.png";
constexpr double kShakeAngle = 10;

// Does nothing for a null pointer or an object that isn't a text, so callers can pass on the
// result of a lookup unchecked.
void setText(engine::DisplayObject* obj, const std::string& s) {
    if (auto* t = dynamic_cast<engine::Text*>(obj)) t->setText(s);
}

}  // namespace

MissionView::MissionView(Context& c) : c_(c), model_(screenParts::modelFor<MissionViewModel>(c, kName)) {}

void MissionView::playButton() { screenParts::playButton(c_); }

void MissionView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // The model takes in the data passed to the scene first, since the bar, the row order and the
    // chests below are all read from it.
    model_->mappingEnter(loose::get(screenParts::paramsOf(e), "enterData"));
    // Drops what an earlier creation left behind, so a layout that fails to load doesn't leave
    // handles to old objects.
    p_ = {};
    bar_.reset();
    list_.reset();
    layout_ = c_.ui->load(view.get(), kLayout);
    if (!layout_) return;
    ui::Button* close = nullptr;
    ui::bindParts(
        *layout_,
        {{"gView", &p_.gView},
         {"gBackBg.txtActiveNum", &p_.txtActiveNum},
         {"gBackBg.imgProgress", &p_.imgProgress},
         {"gBackBg.gPoints", &p_.gPoints},
         {"btnClose", &close}},
        [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    if (close) {
        close->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            c_.gUI->bars.homeORmap();
        };
    }
    // This has to follow the binding: fillNow() reads the bar's image and the chest points through
    // p_ to work out the first fill.
    if (p_.imgProgress && c_.gUI) bar_ = c_.gUI->pakProgress(p_.imgProgress->shared_from_this(), fillNow());

    // The list keeps the order it was built with.
    order_ = model_->getSortMissionIndex().all;
    if (c_.gUI && p_.gView) {
        RowViewOptions o;
        o.width = kListW;
        o.height = kListH;
        o.rowHeight = kRowH;
        o.rowNum = static_cast<int>(order_.size());
        o.left = 0;
        o.top = 0;
        // Rows are drawn by callback and find their mission through order_, which must therefore
        // be filled before the list is created.
        o.createItemFunc = [this](RowGroup& row) { drawRow(row); };
        list_ = c_.gUI->boxes.createRowView(o);
        list_->name = "missionList";
        p_.gView->insert(list_);
    }
    setupActive();
}

// Gives the k-th chest group, counted from 1. Zero, a number past the last child or a child that
// isn't a group gives null, and the loops over the chests stop there.
ui::Group* MissionView::point(size_t k) const {
    if (!p_.gPoints || k == 0 || k > static_cast<size_t>(p_.gPoints->numChildren())) return nullptr;
    return dynamic_cast<ui::Group*>(p_.gPoints->child(static_cast<int>(k)));
}

double MissionView::barValue() const { return bar_ ? bar_->value() : 0; }

// Works out how full the bar should be for the current activity. It pairs each chest's goal with
// the place of its mark along the bar and leaves the calculation to activeBarFill(), so the fill
// can follow unevenly spaced marks.
double MissionView::fillNow() const {
    const cfg::Table& chests = model_->chests();
    std::vector<double> goals, xs;
    const double width = p_.imgProgress ? p_.imgProgress->width() : 0;
    // The left edge of the bar, whatever its anchor: x 320, width 400 and anchor 0.5 give 120, so
    // a mark at x 220 lies 100 along the bar.
    const double start = p_.imgProgress ? p_.imgProgress->x - width * p_.imgProgress->anchorX : 0;
    for (size_t k = 1; k <= chests.size(); ++k) {
        const ui::Group* g = point(k);
        // Ends at the first chest without a point on screen; goals and xs so keep the same length.
        if (!g) break;
        goals.push_back(loose::num(chests[k - 1], "goal", 0));
        xs.push_back(g->x - start);
    }
    return activeBarFill(goals, xs, width, model_->d.curActive);
}

// ---------------------------------------------------------------- the list

void MissionView::drawRow(RowGroup& row) {
    const size_t i = static_cast<size_t>(row.index);
    if (i == 0 || i > order_.size()) return;
    // row.index counts from 1 and refers to the sorted order; pos is the mission's place in the
    // model, which all the model calls here expect.
    const size_t pos = order_[i - 1];
    const json& cfg = model_->missionRow(pos);
    const MissionViewModel::MissionState s = model_->state(pos);
    const double goal = loose::num(cfg, "goal", 0);
    if (auto nine = guiparts::nine(&row, kRowBg, kListW - 10, kRowH - 10, 20, 0, 0, guiparts::sizes(c_)))
        nine->name = "imgRowBg";
    engine::newImage(&row, kPictureFrame)->x = -270;
    auto pic = engine::newImage(&row, "assets/image/tip/mission/" + std::to_string(s.missionID) + ".png");
    pic->name = "imgMission";
    pic->x = -270;
    text(&row, loose::str(cfg, "name"), 28, -190, -45, "coffee")->name = "txtName";
    text(&row, "目标：" + numText(s.progress) + "/" + numText(goal), 24, -190, 0, "black")->name = "txtGoal";
    text(&row, "奖励：" + model_->rewardText(pos), 22, -190, 45, "black")->name = "txtReward";

    // Each row gets the stamp, hidden until claimed, because claimMission() later looks it up by
    // name as the target of its animation.
    auto stamp = engine::newImage(&row, kStamp);
    stamp->name = "imgClaimed";
    stamp->x = 250;
    stamp->isVisible = s.claimed == 1;
    // A claimed row ends here and has no button.
    if (s.claimed == 1 || !c_.gUI) return;
    CommonButtonOptions b;
    b.parent = &row;
    b.text = "领取";
    b.width = 152;
    b.height = 62;
    // The button belongs to the row, so its action holds the row weakly; a strong handle would
    // make the two keep each other alive.
    std::weak_ptr<RowGroup> weakRow = std::static_pointer_cast<RowGroup>(row.shared_from_this());
    b.onRelease = [this, pos, weakRow](engine::TouchEvent&) {
        playButton();
        claimMission(pos, weakRow);
    };
    if (auto btn = c_.gUI->createCommonButton(b)) {
        btn->name = "btnGet";
        btn->x = 250;
        btn->y = 0;
        if (btn->btn) btn->btn->view = GFunc::viewOf(row);
        // Below the goal the button is shown grey and takes no press: 3 of 5 is locked, 5 of 5 can
        // be claimed.
        if (s.progress < goal) {
            if (btn->btn) btn->btn->setEnabled(false);
            GColor::setGray(btn.get());
        }
    }
}

// Sends the claim and, on the reply, plays the stamp onto the row before the awards appear. The
// row is held weakly across the request and the animation, as the list may drop it in between.
void MissionView::claimMission(size_t pos, std::weak_ptr<RowGroup> row) {
    const int64_t id = model_->state(pos).missionID;
    model_->reqGetMissionAward(id, scope.wrap([this, pos, row](const json&) {
        auto r = row.lock();
        if (!r || r->isDead()) return;
        if (auto* btn = child(*r, "btnGet")) btn->isVisible = false;
        // The scrolling has to stop before the stamp starts, since the row is its target and would
        // otherwise move away beneath it.
        if (list_) screenParts::stopScroll(list_->scroll);
        // A nearly invisible layer covers the view while the stamp is in flight; the landing
        // removes it.
        auto block = ui::newMaskLayer(view.get(), 0.01);
        block->name = "claimBlock";
        std::weak_ptr<engine::DisplayObject> weakBlock = block;
        engine::DisplayObject* stamp = child(*r, "imgClaimed");
        auto landed = scope.wrap([this, pos, row, weakBlock] {
            if (auto b = weakBlock.lock()) b->removeSelf();
            afterStamp(pos, row);
        });
        // Without a stamp or animations the landing step is called directly. Otherwise the layer
        // would stay and the awards and the bar would never follow.
        if (!stamp || !c_.animations) {
            landed();
            return;
        }
        SealEffectOptions so;
        so.group = view.get();
        so.path = kStamp;
        so.obj = stamp->shared_from_this();
        so.onListener = landed;
        c_.animations->sealEffect(so);
    }));
}

// Second half of a mission claim, run once the stamp has landed: it shows the lasting stamp in the
// row, plays the awards and starts the bar.
void MissionView::afterStamp(size_t pos, std::weak_ptr<RowGroup> row) {
    auto r = row.lock();
    if (!r || r->isDead()) return;
    const json& cfg = model_->missionRow(pos);
    engine::DisplayObject* stamp = child(*r, "imgClaimed");
    if (stamp) stamp->isVisible = true;
    // This is a copy, so adding the activity points as one more award leaves the mission table
    // unchanged.
    json awards = loose::list(loose::get(cfg, "rewardFormat"));
    awards.push_back(MissionViewModel::activeAward(loose::num(cfg, "acitvePoint", 0)));
    lastAwards_ = awards;
    if (c_.gUI) {
        auto line = c_.gUI->awards.createAwardFullEffect(awards);
        line->name = "missionAwards";
        view->insert(line);
        // The award line hangs on the view and not on the row, so it needs the stamp's place on
        // the screen; without a stamp it goes to the middle position.
        const engine::Point at = stamp ? screenParts::onScreen(*stamp) : engine::Point{ui::_MW, ui::_MH};
        line->x = at.x;
        line->y = at.y;
    }
    moveBar();
}

// Slides the bar from its present value to the new fill and then refreshes the chests. Its own
// layer covers the view for that time, and done() takes it away whether or not there is a bar to
// move.
void MissionView::moveBar() {
    auto block = ui::newMaskLayer(view.get(), 0.01);
    block->name = "barBlock";
    std::weak_ptr<engine::DisplayObject> weakBlock = block;
    auto done = scope.wrap([this, weakBlock] {
        setupActive();
        if (auto b = weakBlock.lock()) b->removeSelf();
    });
    if (!bar_) {
        done();
        return;
    }
    engine::TransitionParams t;
    t.time = kBarMs;
    t.set("value", fillNow());
    // setupActive() has to wait for the end of the slide, as it sets the bar's value directly and
    // would make it jump.
    t.onComplete = [done](engine::DisplayObject&) { done(); };
    c_.engine.transitions.to(bar_, std::move(t));
}

// ---------------------------------------------------------------- the activity area

void MissionView::setupActive() {
    // Brings the number, the bar and the chests in line with the model. It keeps no state of its
    // own except the "moving" mark on open chests, so it can be called after each claim.
    if (p_.txtActiveNum) p_.txtActiveNum->setText(numText(model_->d.curActive));
    if (bar_) bar_->setValue(fillNow());
    const cfg::Table& chests = model_->chests();
    for (size_t k = 1; k <= chests.size(); ++k) {
        ui::Group* g = point(k);
        if (!g) break;
        const double goal = loose::num(chests[k - 1], "goal", 0);
        setText(g->f("txtPoint"), numText(goal) + "活跃");
        // Just one of the three faces is shown. With 60 activity, a goal of 80 stays closed, a
        // goal of 60 is open if unclaimed, and a goal of 40 already claimed is empty. Claims are
        // looked up by the goal's value, not by the chest's number.
        const bool reached = goal <= model_->d.curActive;
        const bool claimed = model_->d.active.count(goal) > 0;
        engine::DisplayObject* closed = g->f("imgBox");
        engine::DisplayObject* empty = g->f("imgBoxEmpty");
        auto* open = g->f<ui::Group>("imgBoxOpen");
        if (closed) closed->isVisible = !reached;
        if (empty) empty->isVisible = reached && claimed;
        if (open) open->isVisible = reached && !claimed;
        // setTap keeps the first action of each face.
        if (closed)
            c_.gFunc->setTap(closed->shared_from_this(), [this, k] {
                playButton();
                preview(k);
            });
        if (empty)
            c_.gFunc->setTap(empty->shared_from_this(), [this, k] {
                playButton();
                preview(k);
            });
        if (!open) continue;
        c_.gFunc->setTap(open->shared_from_this(), [this, k] {
            playButton();
            claimChest(k);
        });
        engine::DisplayObject* light = open->f("imgLight");
        engine::DisplayObject* chest = open->f("imgBoxDefault");
        if (!open->isVisible) {
            // An opened chest stops turning and shaking.
            if (open->fields.erase("moving") > 0) {
                for (auto* o : {light, chest})
                    if (o) c_.engine.transitions.cancel(o);
                // Dropping the field frees the loop's function, so a callback that is still due
                // finds nothing to run.
                if (chest) chest->fields.erase("shake");
            }
            continue;
        }
        // A chest already in motion is left alone, so a refresh caused by another claim doesn't
        // restart its glow and shaking.
        if (open->field<bool>("moving")) continue;
        open->fields["moving"] = true;
        if (light && c_.animations) {
            light->xScale = light->yScale = kGlowScale;
            c_.animations->circle(light->shared_from_this(), {kGlowTurnMs});
        }
        if (chest) shake(chest->shared_from_this());
    }
}

void MissionView::shake(const engine::ObjectPtr& chest) {
    // Ends a running transition first, so that two loops don't turn the same chest.
    c_.engine.transitions.cancel(chest.get());
    engine::Engine* eng = &c_.engine;
    struct Leg {
        double angle;
        int64_t ms;
    };
    // Two swings, then a rest; again while the chest lives.
    static const Leg kLegs[] = {{kShakeAngle, 50}, {-kShakeAngle, 100}, {0, 50},
                                {kShakeAngle, 50}, {-kShakeAngle, 100}, {0, 50}};
    // The function has to call itself for each next leg. It holds itself weakly, as a strong
    // handle inside its own closure would never be freed; the chest's "shake" field is what keeps
    // it alive.
    auto step = std::make_shared<std::function<void(engine::DisplayObject&, size_t)>>();
    std::weak_ptr<std::function<void(engine::DisplayObject&, size_t)>> weakStep = step;
    *step = [eng, weakStep](engine::DisplayObject& d, size_t leg) {
        if (!common::isExist(&d)) return;
        auto again = weakStep.lock();
        if (!again) return;
        engine::TransitionParams t;
        // Legs 0 to 5 are the swings and leg 6 is the rest, after which it starts at 0 again. One
        // round takes 400 ms of swinging and 500 ms of rest.
        const size_t n = std::size(kLegs);
        if (leg < n) {
            t.time = kLegs[leg].ms;
            t.set("rotation", kLegs[leg].angle);
        } else {
            t.time = 500;  // the rest
            t.set("rotation", 0);
        }
        t.onComplete = [weakStep, leg, n](engine::DisplayObject& o) {
            if (auto s = weakStep.lock()) (*s)(o, leg < n ? leg + 1 : 0);
        };
        eng->transitions.to(d.shared_from_this(), std::move(t));
    };
    // The chest owns its loop.
    chest->fields["shake"] = step;
    (*step)(*chest, 0);
}

// A chest is claimed by its goal, the same value that setupActive() looks up among the claimed
// ones. The awards shown are those of the reply, not those of the table.
void MissionView::claimChest(size_t k) {
    const double goal = loose::num(loose::at(model_->chests(), k), "goal", 0);
    model_->reqGetActiveAward(goal, scope.wrap([this](const json& awards) {
        if (c_.gUI) {
            auto line = c_.gUI->awards.createAwardFullEffect(awards);
            line->name = "chestAwards";
            view->insert(line);
            line->x = ui::_MW;
            line->y = 300;
        }
        // Run after the reply, so the chest changes from open to empty according to what the model
        // now holds.
        setupActive();
    }));
}

void MissionView::preview(size_t k) {
    const json& chest = loose::at(model_->chests(), k);
    const json awards = loose::list(loose::get(chest, "rewardFormat"));
    // Four awards to a row, rounded up: five awards take two rows and make the box 540 high, none
    // leave it at 280.
    const size_t rows = (awards.size() + 3) / 4;
    const double h = 280 + static_cast<double>(rows) * 130;
    auto popup = ui::newGroup(view.get());
    popup->name = "gChestPreview";
    ui::newMaskLayer(popup.get(), 0.7)->name = "maskPreview";
    auto box = c_.gUI ? c_.gUI->boxes.createCommonBox(653, h) : nullptr;
    if (!box) return;
    popup->insert(box);
    box->name = "boxPreview";
    auto content = ui::newGroup(box.get());
    content->name = "gPreview";
    // The contents are placed around the centre of the box, so its upper edge lies at minus half
    // the height.
    const double top = -h / 2;
    auto title = engine::newImage(content.get(), kPreviewTitle);
    title->y = top;
    auto cond =
        guiparts::text(content.get(), "解锁条件：" + numText(loose::num(chest, "goal", 0)) + "点活跃度", 26, "black");
    cond->name = "txtCondition";
    cond->y = top + 70;
    auto chance = guiparts::text(content.get(), "有几率获得：", 26, "yellow");
    chance->name = "txtChance";
    chance->anchorX = 0;
    chance->x = -290;
    chance->y = top + 120;
    // Runs over all the places of the grid, not just the awards: with five awards there are eight
    // places, and the last three get an empty frame. Columns lie at -225, -75, 75 and 225, so the
    // sixth place (i = 5) is at x -75, y top + 340.
    for (size_t i = 0; i < rows * 4; ++i) {
        const double x = -225 + static_cast<double>(i % 4) * 150;
        const double y = top + 210 + static_cast<double>(i / 4) * 130;
        if (i >= awards.size()) {
            auto frame = engine::newImage(content.get(), GUIIcons::kEmptyBox);
            frame->name = "imgEmptyBox";
            frame->x = x;
            frame->y = y;
            continue;
        }
        auto holder = ui::newGroup(content.get());
        holder->name = "gPreviewAward";
        holder->x = x;
        holder->y = y;
        guiparts::loopEffect(c_.gUI->effects.get(), holder.get(), "box_light", 600);
        auto icon = c_.gUI->icons.createIconWithNum(awards[i]);
        holder->insert(icon);
        icon->name = "previewIcon";
        icon->xScale = icon->yScale = 0.96;
        // The preview tells which items may come, not how many, so the number on the icon is
        // hidden.
        if (icon->txtNum) icon->txtNum->isVisible = false;
    }
    // The close button sits inside the box, so its action holds the box and the popup weakly.
    std::weak_ptr<engine::DisplayObject> weakBox = box, weakPopup = popup;
    if (auto* closeBtn = dynamic_cast<ui::Button*>(box->btnClose())) {
        closeBtn->_onRelease = [this, weakBox, weakPopup](engine::TouchEvent&) {
            playButton();
            guiparts::closePopup(c_.animations.get(), weakBox, weakPopup);
        };
    }
    // Comes last, so the box pops in with its contents already in place; without animations it is
    // simply there.
    if (c_.animations) c_.animations->popIn(box);
}

}  // namespace client
