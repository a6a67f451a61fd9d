/*
 * Builds the home scene and runs its scrolling courtyard. create() feeds the enter reply to the
 * model, loads the layout, builds the courtyard and then adds the shared strips, notices and
 * stories. Scrolling and moveCourtyard both end in onMove, which stores the position in sceneData
 * and updates the arrows, so the next visit starts where this one stopped. Taps on a figure, its
 * plate or its bubble meet in figureAction, which reports to the guide or hints before changing
 * scene. Figures need courtyard_ to exist, since they pass it on as their scroll target.
 */
#include "client/scene/home/courtyard/homeView.hpp"

#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/cloudDrift.hpp"
#include "client/scene/hubParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

constexpr const char* kFigureDir = "assets/image/otherRole/home/";
constexpr const char* kShadow = "assets/image/other/shadow.png";
constexpr const char* kPlate = "assets/image/bg/bg167.png";
constexpr const char* kBubble = "assets/image/image9/image85.png";
constexpr const char* kBubbleTail = "assets/image/chat/chat10.png";
constexpr double kShadowScale = 0.7, kAdvisorShadow = 0.8;
constexpr double kBubbleFont = 22, kBubblePad = 40, kBubbleHeight = 50;

// A costume changes the butler's picture alone: costume 3 gives 1_3.png, while 0 or another figure
// gives the plain number.
std::string figureImage(int n, int64_t costume) {
    if (n == HomeViewModel::kButler && costume > 0) return std::string(kFigureDir) + "1_" + std::to_string(costume) + ".png";
    return std::string(kFigureDir) + std::to_string(n) + ".png";
}

}  // namespace

// Figure, image, place in the courtyard, scale, plate on the right, the scene it opens.
const HomeView::Figure HomeView::kFigures[5] = {
    {HomeViewModel::kButler, "1.png", 128, 657, 1.1, true, "home.producingView"},
    {HomeViewModel::kAdvisor, "3.png", 430, 527, 1, false, "home.affairsView"},
    {HomeViewModel::kBeauty, "4.png", 735, 619, 1.15, true, "home.wifeView"},
    {HomeViewModel::kMatchmaker, "5.png", 1110, 565, 1, false, "home.marriageView"},
    {HomeViewModel::kChildren, "6.png", 920, 734, 0.9, false, "home.childView"},
};

HomeView::HomeView(Context& c) : c_(c) {
    // A registered model of another type fails the cast just like a missing one; either way a
    // fresh model is made, so model_ is set from here on.
    model_ = std::dynamic_pointer_cast<HomeViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<HomeViewModel>(*c.gNet, *c.userModel);
}

void HomeView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // Missing or non-object params become an empty object, so enterData can be looked up in every
    // case.
    const nlohmann::json params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
    // 1-2: the music, the enter reply, and home as the place to come back to.
    if (c_.gMusic) c_.gMusic->rePlayBGM("home");
    // Comes before the courtyard is built, because buildFigure asks the model for chats and the
    // stories below depend on its wives.
    model_->mappingEnter(loose::get(params, "enterData"));
    c_.userModel->sceneData.inHome = true;

    // 3: the layout with its bars, the courtyard and the way to the city map.
    layout_ = c_.ui->load(view.get(), kLayout);
    // Parts the layout does not supply stay null, and each use below tests for that.
    struct Parts {
        engine::Group* gTop = nullptr;
        engine::Group* gBottom = nullptr;
        engine::Group* gBack = nullptr;
        ui::Button* btnClose = nullptr;
    } p;
    if (layout_) {
        ui::bindParts(*layout_, {{"gTop", &p.gTop}, {"gBottom", &p.gBottom}, {"gBack", &p.gBack}, {"btnClose", &p.btnClose}},
                      [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    }
    if (p.gTop) {
        c_.gUI->bars.homeTop(p.gTop);
        refreshTopMsg = GUIBars::refreshTopMsgOf(p.gTop);
    }
    if (p.gBottom) c_.gUI->bars.homeBottom(view.get(), p.gBottom);
    // Without a gBack the courtyard goes straight into the scene's view, so it is built even if
    // the layout failed to load.
    buildCourtyard(p.gBack ? p.gBack : view.get());
    if (p.btnClose) {
        p.btnClose->_onRelease = [this](engine::TouchEvent&) {
            c_.gGuide->checkRun({8});
            playButton();
            openScene("map.mapView");
        };
    }

    // 4-7: the event strip, new servants, the quest banner and the chat strip.
    c_.gUI->activeButton.createActiveButton(view.get());
    c_.gUI->showUnLockServant(false, {});
    c_.gUI->mainMission.mainMission(view.get(), scope.wrap([this] {
        // Tested at call time: it is empty when the layout had no gTop.
        if (refreshTopMsg) refreshTopMsg();
    }));
    if (auto chat = c_.gUI->chatSystem(view.get(), 1)) view->insert(chat);

    // 8-9: the notices or at once the checks; the stories above everything.
    showNotices();
    if (!model_->unLockWives().empty()) startStories();
}

// ---------------------------------------------------------------- courtyard

double HomeView::courtyardX() const { return courtyard_ ? courtyard_->getContentPosition().x : 0; }

bool HomeView::isLocked() const { return courtyard_ && courtyard_->horizontalScrollDisabled; }

// Gives null for a figure that was not built or is already removed. The display tree owns the
// groups, so use the pointer at once and do not store it.
engine::Group* HomeView::figure(int n) const {
    auto it = figures_.find(n);
    if (it == figures_.end()) return nullptr;
    auto g = it->second.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

void HomeView::buildCourtyard(engine::Group* back) {
    ui::CusScrollViewOptions o;
    o.width = engine::Engine::kDesignWidth;
    o.height = engine::Engine::kDesignHeight;
    o.verticalScrollDisabled = true;
    courtyard_ = ui::newCusScrollView(o);
    courtyard_->name = "svCourtyard";
    back->insert(courtyard_);
    courtyard_->x = ui::_MW;
    courtyard_->y = ui::_MH - kLift;

    // Clouds and effects drift past the edges: a clip of the background's size keeps the
    // scrollable width at the courtyard's.
    auto clip = engine::newContainer(nullptr, kContentWidth, engine::Engine::kDesignHeight);
    clip->name = "gCourtyardClip";
    clip->x = kContentWidth / 2;
    clip->y = engine::Engine::kDesignHeight / 2;
    auto content = ui::newGroup(clip.get());
    content->name = "gCourtyard";
    // Shifts the origin from the clip's centre back to its top left corner: the clip stands at
    // 1336 / 2 = 668 and the content at -668 inside it. Positions in the content therefore count
    // from the background's corner.
    content->x = -kContentWidth / 2;
    content->y = -engine::Engine::kDesignHeight / 2;
    auto bg = engine::newImage(content.get(), kBackground);
    bg->name = "imgHomeBg";
    bg->anchorX = bg->anchorY = 0;
    auto layer = ui::newGroup(content.get());
    layer->name = "gFigures";
    // Lowers all figures together: one listed at y 657 stands at 657 + 170 = 827 on the
    // background.
    layer->y = kFigureDrop;
    // The low clouds join the figure layer before the figures do, which puts them behind the
    // figures.
    buildClouds(*content, *layer);
    buildEmitter(*content);
    for (const Figure& f : kFigures) buildFigure(*layer, f);
    courtyard_->insert(clip);

    // 7: who is not in the household yet stays out of the courtyard.
    const UserModel::Data& d = c_.userModel->data;
    // Every figure is built and some are then made invisible, so figure(n) still finds a hidden
    // one.
    auto hide = [this](int n, bool hidden) {
        if (engine::Group* g = figure(n)) g->isVisible = !hidden;
    };
    hide(HomeViewModel::kBeauty, d.officeLV == 1);
    hide(HomeViewModel::kMatchmaker, loose::integer(d.isHadAdultChild) == 0);
    hide(HomeViewModel::kChildren, d.childs.empty());

    // The arrows must exist before moveCourtyard, whose onMove sets their visibility. The guide
    // locks come last because step 13 replaces the restored position.
    buildArrows();
    courtyard_->_listener = [this] { onMove(); };
    moveCourtyard(c_.userModel->sceneData.homeScrollX);
    applyGuideLocks();
}

void HomeView::buildClouds(engine::Group& content, engine::Group& layer) {
    // High clouds drift right on long tweens, around the background's centre.
    auto high = engine::newGroup(&content);
    high->name = "gHighClouds";
    high->x = kContentWidth / 2;
    high->y = engine::Engine::kDesignHeight / 2;
    struct High {
        int n;
        double from;
        int64_t ms;
    };
    for (const High& h : {High{1, 0, 80000}, High{2, -700, 160000}}) {
        auto cloud = engine::newImage(high.get(), "assets/image/homeBg/yun" + std::to_string(h.n) + ".png");
        cloud->name = "imgYun" + std::to_string(h.n);
        cloud->x = h.from;
        cloud->y = -400;
        engine::Engine* eng = &c_.engine;
        // The function calls itself again after each lap through a weak pointer; a shared one
        // would make it own itself and outlive the cloud.
        auto drift = std::make_shared<std::function<void(engine::DisplayObject&)>>();
        const int64_t ms = h.ms;
        *drift = [eng, ms, weak = std::weak_ptr<std::function<void(engine::DisplayObject&)>>(drift)](
                     engine::DisplayObject& d) {
            if (!common::isExist(&d)) return;
            engine::TransitionParams t;
            t.time = ms;
            // The time is fixed while the distance is not, so the first lap runs at its own speed:
            // cloud 1 covers 900 in 80 seconds at first, then 1800 in the same time.
            t.set("x", 900);
            t.onComplete = [eng, weak](engine::DisplayObject& o) {
                auto again = weak.lock();
                if (!again || !common::isExist(&o)) return;
                // Jumps back to the left, as far from the centre as the right end, before the next
                // lap.
                o.x = -900;
                (*again)(o);
            };
            eng->transitions.to(d.shared_from_this(), std::move(t));
        };
        // The cloud owns its loop: the function lives as long as the cloud's field.
        cloud->fields["drift"] = drift;
        (*drift)(*cloud);
    }

    // Low clouds move a little on every frame; past the right edge they come in again.
    auto low = engine::newGroup(&layer);
    low->name = "gLowClouds";
    low->x = kContentWidth / 2;
    low->y = engine::Engine::kDesignHeight / 2;
    LangRandom* rnd = c_.langRandom.get();
    // Maps a random share onto the range: 0.25 between -400 and -200 gives -350.
    auto between = [rnd](double lo, double hi) { return lo + (hi - lo) * rnd->random(); };
    struct Low {
        int n;
        double lo, hi, y;
    };
    std::vector<DriftingCloud> moving;
    // These heights count from the design centre lowered by kFigureDrop: -750 ends up 580 above
    // the background's centre line.
    for (const Low& l : {Low{1, -400, -200, -750}, Low{2, -300, 0, -650}}) {
        auto cloud = engine::newImage(low.get(), "assets/image/city/bg/yun" + std::to_string(l.n) + ".png");
        cloud->name = "imgLowYun" + std::to_string(l.n);
        cloud->x = between(l.lo, l.hi);
        cloud->y = l.y;
        cloud->alpha = 0.9;
        moving.push_back({cloud, between(0.1, 0.6)});
    }
    // The group sits at the middle of the content, so half the content width is its right edge.
    driftClouds(c_.engine, low, std::move(moving), kContentWidth / 2, rnd);
}

void HomeView::buildEmitter(engine::Group& content) {
    auto holder = engine::newGroup(&content);
    holder->name = "gEmitter";
    holder->x = 40;
    holder->y = 430;
    ParticleDesigner* pd = c_.particleDesigner.get();
    std::weak_ptr<engine::Group> weak = holder;
    // Empties the holder before filling it, so emitters do not pile up as the timer repeats. The
    // holder itself stays and keeps the place.
    auto rebuild = [pd, weak] {
        auto h = weak.lock();
        if (!h || h->isDead() || !pd) return;
        while (h->numChildren() > 0) h->child(1)->removeSelf();
        auto emitter = pd->newEmitter(kEmitter);
        emitter->name = "emitter";
        h->insert(emitter);
    };
    // The first emitter is made at once, since the timer first fires after kEmitterMs.
    rebuild();
    c_.engine.timers.performWithDelay(holder, kEmitterMs, [rebuild](engine::TimerEvent&) { rebuild(); }, 0);

    // Skips just the animated sprites; the emitter above does not depend on effects.
    if (!c_.gUI->effects) return;
    struct Sprite {
        const char* name;
        int64_t ms;
        double x, y;
    };
    for (const Sprite& s : {Sprite{"hudie", 1500, 1100, 978}, Sprite{"hudie1", 2700, 1020, 920},
                            Sprite{"xianhe", 1500, 1220, 754}}) {
        EffectSpriteOptions o;
        o.name = s.name;
        o.time = s.ms;
        o.loop = 0;
        if (auto sprite = c_.gUI->effects->createEffectSprite(o)) {
            sprite->name = s.name;
            content.insert(sprite);
            sprite->x = s.x;
            sprite->y = s.y;
        }
    }
}

// Stacks shadow, picture, tint button, name plate and an optional chat bubble in one group centred
// on the figure. Offsets derive from the picture's size, so a new picture moves the parts with it.
void HomeView::buildFigure(engine::Group& layer, const Figure& f) {
    auto g = ui::newGroup(&layer);
    g->name = "gFigure" + std::to_string(f.number);
    g->x = f.x;
    g->y = f.y;
    figures_[f.number] = g;
    double scale = f.scale;
    const int64_t costume = f.number == HomeViewModel::kButler ? c_.userModel->getSelkFigureID() : 0;
    // A costume picture brings its own place and scale, which override the butler's row in
    // kFigures; y is kept.
    if (costume > 0) {
        g->x = 135;
        scale = 1.38;
    }
    const std::string path = figureImage(f.number, costume);

    auto shadow = engine::newImage(g.get(), kShadow);
    shadow->name = "imgShadow";
    // The advisor's shadow comes to 0.7 * 0.8 = 0.56, the others stay at 0.7.
    const double shadowScale = kShadowScale * (f.number == HomeViewModel::kAdvisor ? kAdvisorShadow : 1);
    shadow->xScale = shadow->yScale = shadowScale;

    auto body = engine::newImage(g.get(), path);
    body->name = "imgFigure";
    body->xScale = body->yScale = scale;
    // These are the sizes before scaling, so the offsets below multiply by scale: a height of 300
    // at 1.1 puts the shadow 165 below the centre, at the picture's foot.
    const double w = body->width(), h = body->height();
    shadow->y = h * scale / 2;

    // The hit area is the picture's size; pressed, a black silhouette pulses over it.
    if (auto btn = newTintButton(*c_.animations, g.get(), path, w, h, std::static_pointer_cast<ui::ScrollTarget>(courtyard_))) {
        btn->name = "btnFigure";
        btn->xScale = btn->yScale = scale;
        const int n = f.number;
        btn->_onRelease = [this, n](engine::TouchEvent&) { figureAction(n); };
    }

    // Gives the plate and the bubble the same action as the picture, and the courtyard as their
    // scroll view.
    auto tapTo = [this, n = f.number](const engine::ObjectPtr& obj) {
        GFunc::setView(*obj, std::static_pointer_cast<ui::ScrollTarget>(courtyard_));
        c_.gFunc->setTap(obj, [this, n] { figureAction(n); }, obj->xScale, obj->xScale);
    };
    auto plate = ui::newGroup(g.get());
    plate->name = "gPlate";
    engine::newImage(plate.get(), kPlate)->name = "imgPlate";
    engine::newImage(plate.get(), "assets/image/homeBg/name/" + std::to_string(f.number) + ".png")->name = "imgName";
    // Places the plate's centre 10 beyond the picture's edge: a width of 200 at scale 1.1 gives
    // 120 to the right or -120 to the left.
    plate->x = (f.plateRight ? 1 : -1) * (w * scale / 2 + 10);
    plate->y = -h * scale / 6;
    tapTo(plate);

    const HomeViewModel::Chat chat = model_->getIsNeedShowChat(f.number);
    if (!chat.show) return;
    auto bubble = ui::newGroup(g.get());
    bubble->name = "gChat";
    engine::TextOptions t;
    t.text = chat.text;
    t.fontSize = kBubbleFont;
    // Made before the box because the box takes its width from it: a text 130 wide gets a box of
    // 170. It is inserted after box and tail so that it lies over them.
    auto text = engine::newText(t);
    text->name = "txtChat";
    text->setFillColor(0, 0, 0);
    ui::Sprite9ImageOptions so;
    so.path = kBubble;
    so.width = text->width() + kBubblePad;
    so.height = kBubbleHeight;
    so.edge = ui::Edges{20, 20, 20, 20};
    so.parent = bubble.get();
    so.infoCache = &c_.ui->sprite9Info;
    if (auto box = ui::newSprite9Image(so)) box->name = "imgChatBg";
    auto tail = engine::newImage(bubble.get(), kBubbleTail);
    tail->name = "imgChatTail";
    tail->y = kBubbleHeight / 2;
    bubble->insert(text);
    // Leaves a gap above the head: with a scaled height of 300 the bubble's centre is at -200 and
    // its lower edge at -175, 25 above the picture's top.
    bubble->y = -h * scale / 2 - kBubbleHeight;
    c_.animations->upDownAction(bubble);
    tapTo(bubble);
}

void HomeView::buildArrows() {
    // The arrows belong to the scene's view and not to the courtyard, so they stay in place while
    // it scrolls.
    const HubArrows arrows = buildHubArrows(*c_.animations, view.get(), ui::_MH - kArrowLift);
    leftArrow_ = arrows.left;
    rightArrow_ = arrows.right;
}

void HomeView::moveCourtyard(double x) {
    if (!courtyard_) return;
    // The leftmost position, at which the content's right edge meets the screen's. The min keeps
    // it at 0 or below, so the clamp stays valid even if the screen were wider than the content.
    const double room = std::min(engine::Engine::kDesignWidth - kContentWidth, 0.0);
    courtyard_->getView()->x = std::clamp(x, room, 0.0);
    // Called directly so that the stored position and the arrows are right without waiting for a
    // scroll event.
    onMove();
}

// Runs for scroll events and for moveCourtyard. At 0 the right arrow shows alone, at -300 both
// show, and from kRightArrowHideX on down the left one remains.
void HomeView::onMove() {
    const double x = courtyardX();
    c_.userModel->sceneData.homeScrollX = x;
    if (auto l = leftArrow_.lock()) l->isVisible = x < 0;
    if (auto r = rightArrow_.lock()) r->isVisible = x > kRightArrowHideX;
}

// Step 1 locks the courtyard wherever it was restored. Step 13 also needs office level 2 and
// brings the courtyard to kGuideX; below that level it stays free.
void HomeView::applyGuideLocks() {
    const int64_t step = c_.gGuide->guideID;
    if (step == 1) {
        courtyard_->setIsLocked(true);
    } else if (step == 13 && c_.userModel->data.officeLV >= 2) {
        courtyard_->setIsLocked(true);
        // The lock does not stop this move, which sets the view's x directly. It also overwrites
        // the stored scroll position.
        moveCourtyard(kGuideX);
    }
}

void HomeView::createHint(int64_t notice) {
    // The hint calls back later, when the courtyard may already be gone.
    if (!courtyard_ || courtyard_->isDead()) return;
    if (notice != 2 && notice != 3) return;
    courtyard_->setIsLocked(true);
    // Moved before the hole is laid, so the figure already stands at its final place.
    // moveCourtyard still clamps the target to the scroll range.
    moveCourtyard(notice == 2 ? kChildrenHintX : kMarriageHintX);
    // The figure under the hole takes every tap inside it.
    coverHole(figure(notice == 2 ? HomeViewModel::kChildren : HomeViewModel::kMatchmaker), "btnFigure",
              c_.gHint->notice(notice));
}

void HomeView::figureAction(int n) {
    const Figure* f = nullptr;
    for (const Figure& x : kFigures)
        if (x.number == n) f = &x;
    // A number without a row in kFigures is ignored, with no sound and no scene change.
    if (!f) return;
    const std::string scene = f->scene;
    // The guide or hint is told before the scene changes. The advisor and the beauty report
    // nothing and go straight on to their scenes.
    if (n == HomeViewModel::kButler) {
        c_.gGuide->checkRun({1});
    } else if (n == HomeViewModel::kMatchmaker || n == HomeViewModel::kChildren) {
        c_.gHint->checkRun();
    }
    playButton();
    openScene(scene);
}

void HomeView::openScene(const std::string& scene) { c_.gFunc->gotoScene(scene); }

void HomeView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

// ---------------------------------------------------------------- checks

void HomeView::runChecks() {
    c_.gGuide->checkTrigger({1, 5, 8, 13});
    // A due notice comes back with its number and goes to createHint, which handles 2 and 3 and
    // ignores others.
    c_.gHint->checkTrigger({2, 3}, scope.wrap([this](int64_t n) { createHint(n); }));
}

}  // namespace client
