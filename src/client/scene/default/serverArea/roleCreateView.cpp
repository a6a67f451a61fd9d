/*
 * Builds the role-creation panel and keeps the picked head, the large figure and the name field in
 * step. open wires the layout and calls showTab, which rebuilds the grid and presses a random
 * cell; pressCell moves the frame, stores the figure id and has showBig swap the large figure;
 * create checks the name and sends it with that id. Callbacks that capture the panel are wrapped
 * by scope_, which ties them to its lifetime.
 */
#include "client/scene/default/serverArea/roleCreateView.hpp"

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/roleName.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/default/serverArea/routeViewModel.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/langRandom.hpp"
#include "engine/engine.hpp"
#include "engine/textfield.hpp"

namespace client {

RoleCreatePanel::RoleCreatePanel(Context& c, std::shared_ptr<RouteViewModel> model)
    : c_(c), model_(std::move(model)) {}

// The scope closes before the group goes, so no wrapped callback can reach a half-destroyed panel;
// a group already removed with its scene is left alone.
RoleCreatePanel::~RoleCreatePanel() {
    scope_.close();
    if (auto g = group_.lock(); g && !g->isDead()) g->removeSelf();
}

bool RoleCreatePanel::alive() const {
    auto g = group_.lock();
    return g && !g->isDead();
}

void RoleCreatePanel::sound() const {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void RoleCreatePanel::closeKeyboard() const { engine::setKeyboardFocus(c_.engine, nullptr); }

void RoleCreatePanel::open(engine::Group* parent) {
    Context& c = c_;
    auto g = engine::newGroup(parent);
    g->name = "gRoleCreate";
    group_ = g;
    ui::newMaskLayer(g.get(), 0.5)->name = "roleCreateMask";
    layout_ = c.ui ? c.ui->load(g.get(), kLayout) : nullptr;
    if (!layout_) return;
    layout_->x = ui::_MW;
    layout_->y = ui::_MH;
    auto guarded = [this](std::function<void()> fn) { return scope_.wrap([fn](engine::TouchEvent&) { fn(); }); };

    const char* tabNames[2] = {"btnTabMale", "btnTabFemale"};
    for (int t = 0; t < 2; ++t) {
        auto* b = layout_->f<ui::Button>(tabNames[t]);
        if (!b) continue;
        // The layout hands out a bare pointer; sharing from it gives the weak handle that showTab
        // needs later.
        tabs_[t] = std::static_pointer_cast<ui::Button>(b->shared_from_this());
        b->_onRelease = guarded([this, t] {
            sound();
            showTab(t + 1);
        });
    }
    if (auto* create = layout_->f<ui::Button>("btnCreate")) create->_onRelease = guarded([this] { this->create(); });

    if (auto* group = layout_->f<ui::Group>("gCreateBtn")) {
        createGroup_ = std::static_pointer_cast<engine::Group>(group->shared_from_this());
        // Kept as the resting height from which moveField works out both positions, so repeated
        // moves don't add up.
        fieldY_ = group->y;
        if (auto* random = group->f<ui::Button>("btnRandomName"))
            random->_onRelease = guarded([this] { randomName(); });
        ui::InputFieldOptions o;
        o.width = 360;
        o.height = 55;
        o.size = 30;
        o.align = "center";
        o.holder = kHolder;
        if (const engine::Color* white = GColor::getColor("lightWhite")) o.textColor = *white;
        if (auto* at = group->f("imgNameBg")) {
            o.x = at->x;
            o.y = at->y;
        }
        o.inputListener = scope_.wrap([this](engine::TextFieldEvent& e) {
            if (e.phase == engine::TextFieldPhase::Began) moveField(true);
            if (e.phase == engine::TextFieldPhase::Ended || e.phase == engine::TextFieldPhase::Submitted)
                moveField(false);
        });
        auto field = ui::newInputField(o);
        field->name = "inputNickName";
        group->insert(field);
        field_ = field;
        if (c.langRandom) field->setText(gfunc::getName(*c.langRandom));
    }
    showTab(1);
}

// Raises the name field and its buttons while the player types: with a resting y of 500 the group
// slides to 400, and back to 500 on Ended or Submitted.
void RoleCreatePanel::moveField(bool up) {
    auto g = createGroup_.lock();
    if (!g || g->isDead()) return;
    engine::TransitionParams p;
    p.time = kFieldMoveMs;
    p.set("y", up ? fieldY_ * 0.8 : fieldY_);
    c_.engine.transitions.to(g, std::move(p));
}

// Without a user model an empty group takes the figure's place, so the grid and the slide still
// work.
engine::GroupPtr RoleCreatePanel::makeFigure(int64_t id, double scale) const {
    auto body = c_.userModel ? c_.userModel->createBody(id, kOfficeLV, 0) : engine::newGroup();
    body->xScale = body->yScale = scale;
    return body;
}

void RoleCreatePanel::showTab(int tab) {
    if (!alive() || !layout_ || (tab != 1 && tab != 2)) return;
    tab_ = tab;
    for (int t = 0; t < 2; ++t) {
        if (auto b = tabs_[t].lock()) {
            const bool on = t + 1 == tab;
            b->setStatus(on ? "over" : "default");
            b->setEnabled(!on);
        }
    }
    auto* head = layout_->f<ui::Group>("gHead");
    if (!head) return;
    // The old grid takes its cells and selection frame with it, so they needn't be cleared one by
    // one.
    if (auto old = grid_.lock()) old->removeSelf();
    auto grid = engine::newGroup(head);
    grid->name = "gHeadGrid";
    grid_ = grid;
    for (int i = 0; i < kFigures; ++i) {
        const int64_t id = figureAt(tab, i);
        ui::ButtonOptions bo;
        bo.defaultImage = kCell;
        bo.overImage = kCellOver;
        // Two centred rows of five: index 7 is column 2 of row 1, counted from 0, so x = 0 and y =
        // 75.
        bo.x = (i % 5 - 2) * kCellGap;
        bo.y = (i / 5 - 0.5) * kCellGap;
        auto cell = ui::newButton(bo);
        if (!cell) continue;
        cell->name = "btnHead" + std::to_string(id);
        auto clip = engine::newContainer(cell.get(), kCellWidth, kCellHeight);
        clip->name = "headClip";
        auto body = makeFigure(id, 0.9);
        clip->insert(body);
        body->x = -5;
        body->y = 232;
        // Female ids start at 1001; these figures are drawn at 0.81 instead of 0.9 and sit 12
        // higher.
        if (id > kFemaleBase) {
            body->xScale = body->yScale = 0.9 * 0.9;
            body->y = 220;
        }
        cell->_onRelease = scope_.wrap([this, i](engine::TouchEvent&) { pressCell(i); });
        grid->insert(cell);
    }
    auto frame = engine::newGroup(grid.get());
    frame->name = "gSelectFrame";
    engine::newImage(frame.get(), kFrame)->name = "imgSelectFrame";
    frame->isVisible = false;
    frame_ = frame;
    // Reset before the press below; otherwise a pick equal to the old tab's index would be ignored
    // as already selected.
    selected_ = -1;
    // The draw is taken as 1 to 10 and shifted to 0 to 9; a result outside that range falls back
    // to the first cell.
    const int pick = c_.langRandom ? static_cast<int>(c_.langRandom->random(kFigures)) - 1 : 0;
    pressCell(pick < 0 || pick >= kFigures ? 0 : pick);
}

void RoleCreatePanel::pressCell(int index) {
    if (!alive() || index < 0 || index >= kFigures || index == selected_) return;
    sound();
    // The first pick on a tab counts as a move to a higher index: going from cell 2 to 6 gives a
    // slide of -616, from 6 to 2 one of 616.
    const bool fromRight = selected_ < 0 || index > selected_;
    selected_ = index;
    if (auto frame = frame_.lock()) {
        frame->isVisible = true;
        frame->x = (index % 5 - 2) * kCellGap;
        frame->y = (index / 5 - 0.5) * kCellGap;
        frame->toFront();
    }
    figureID_ = figureAt(tab_, index);
    if (auto* role = layout_ ? layout_->f("gRole") : nullptr) role->fields["figureID"] = figureID_;
    showBig(figureID_, fromRight);
}

void RoleCreatePanel::showBig(int64_t id, bool fromRight) {
    auto* role = layout_ ? layout_->f<ui::Group>("gRole") : nullptr;
    if (!role) return;
    // The clip is made once and entered in childObjs, so that the lookup by name finds it; later
    // picks reuse it.
    if (!role->f("roleClip")) {
        auto clip = engine::newContainer(role, kClipWidth, kClipHeight);
        clip->name = "roleClip";
        role->childObjs["roleClip"] = clip;
    }
    auto* clip = role->f<engine::Container>("roleClip");
    auto old = big_.lock();
    auto body = makeFigure(id, kBigScale);
    body->name = "gBigFigure";
    body->y = kBigY;
    clip->insert(body);
    big_ = body;
    if (!old || old->isDead()) return;
    // The old figure leaves to one side, the new one comes in from the other.
    if (c_.animations) c_.animations->slideSwap(old, body, fromRight ? -kSlide : kSlide, kSlideMs);
}

void RoleCreatePanel::randomName() {
    closeKeyboard();
    if (auto f = field_.lock(); f && c_.langRandom) f->setText(gfunc::getName(*c_.langRandom));
}

// A missing field counts as an empty name. A name that fails the check shows its message and sends
// nothing.
void RoleCreatePanel::create() {
    closeKeyboard();
    auto f = field_.lock();
    const std::string name = f ? f->text() : std::string();
    if (auto message = UserModel::checkNickName(name)) {
        if (c_.gUI) c_.gUI->toast(*message);
        return;
    }
    // The story opens only from the reply's callback, and the scope drops that callback if the
    // panel has gone by then.
    model_->reqRoleReg(name, figureID_, scope_.wrap([this](const nlohmann::json&) { c_.gFunc->gotoScene(kStoryScene); }));
}

}  // namespace client
