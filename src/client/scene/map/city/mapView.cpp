/*
 * Builds the scrolling city scene and routes its taps to other scenes. create loads the layout,
 * puts the city into it and then adds the bars, small buttons and chat around it. Each scroll
 * movement ends in onMove, which stores the offset in the user's scene data, and the next build
 * starts from that offset. Buildings are drawn from the model's table and kept by id, so notices
 * and taps can find them again. Server replies and later refreshes reach the groups through weak
 * pointers and stop when these are gone.
 */
#include "client/scene/map/city/mapView.hpp"

#include <algorithm>

#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/cloudDrift.hpp"
#include "client/scene/hubParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

constexpr double kArrowY = 700;
constexpr double kFubenX = -100, kFubenY = 105;

// The suffix picks a variant of the same building: id 6 with "_1" gives
// "assets/image/city/city/6_1.png".
std::string cityImage(int id, const char* suffix = "") {
    return "assets/image/city/city/" + std::to_string(id) + suffix + ".png";
}

}  // namespace

// A model registered under the scene's name is reused; if there is none, or it is of another type,
// the scene makes its own. model_ is therefore set in either case and is used without checks.
MapView::MapView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<MapViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<MapViewModel>(c);
}

// Something else may still own a group that was removed from the display, so a successful lock is
// not enough and isDead is asked as well.
engine::Group* MapView::live(const std::weak_ptr<engine::Group>& g) {
    auto p = g.lock();
    return p && !p->isDead() ? p.get() : nullptr;
}

void MapView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    if (c_.gMusic) c_.gMusic->rePlayBGM("map");
    c_.userModel->sceneData.inHome = std::nullopt;

    layout_ = c_.ui->load(view.get(), kLayout);
    // Parts the layout lacks stay null and their step is skipped; only the city is needed
    // regardless and falls back to the view itself.
    struct Parts {
        engine::Group* gImgBg = nullptr;
        engine::Group* gTop = nullptr;
        engine::Group* gBottom = nullptr;
        engine::Group* gLittleBtns = nullptr;
    } p;
    if (layout_) {
        ui::bindParts(*layout_,
                      {{"gImgBg", &p.gImgBg}, {"gTop", &p.gTop}, {"gBottom", &p.gBottom}, {"gLittleBtns", &p.gLittleBtns}},
                      [this](const std::string& l) { c_.gDebug->print(l); }, kLayout);
    }
    buildCity(p.gImgBg ? p.gImgBg : view.get());
    if (p.gTop) {
        c_.gUI->bars.homeTop(p.gTop);
        refreshTopMsg = GUIBars::refreshTopMsgOf(p.gTop);
    }
    if (p.gBottom) {
        c_.gUI->bars.homeBottom(view.get(), p.gBottom);
        refreshRed(p.gBottom);
    }
    if (p.gLittleBtns) wireLittleBtns(p.gLittleBtns);
    for (int channel : {1, 3})
        if (auto chat = c_.gUI->chatSystem(view.get(), channel)) view->insert(chat);
    c_.gGuide->checkTrigger({9});
    c_.gUI->showUnLockServant(false, {});
}

// Draws the bottom bar a second time once the red-dot state has arrived. The reply may come after
// the bar is gone, hence the weak pointer and the dead check.
void MapView::refreshRed(engine::Group* bottom) {
    std::weak_ptr<engine::Group> weak = std::static_pointer_cast<engine::Group>(bottom->shared_from_this());
    model_->reqRed(scope.wrap([this, weak] {
        auto b = weak.lock();
        if (!b || b->isDead()) return;
        c_.gUI->bars.homeBottom(view.get(), b.get());
    }));
}

// ---------------------------------------------------------------- city

double MapView::cityX() const { return city_ ? city_->getContentPosition().x : 0; }

bool MapView::isLocked() const { return city_ && city_->horizontalScrollDisabled; }

engine::Group* MapView::building(int id) const {
    auto it = buildings_.find(id);
    return it == buildings_.end() ? nullptr : live(it->second);
}

void MapView::buildCity(engine::Group* parent) {
    ui::CusScrollViewOptions o;
    o.width = engine::Engine::kDesignWidth;
    o.height = engine::Engine::kDesignHeight;
    o.verticalScrollDisabled = true;
    o.hideBackground = false;
    city_ = ui::newCusScrollView(o);
    city_->name = "svCity";
    parent->insert(city_);
    city_->x = ui::_MW;
    city_->y = ui::_MH;

    // The clouds drift past the edges: a clip of the city's size keeps the scroll range.
    auto clip = engine::newContainer(nullptr, kCityWidth, kCityHeight);
    clip->name = "gCityClip";
    clip->x = kCityWidth / 2;
    clip->y = kCityHeight / 2;
    // The clip has its origin in its centre, so the content is shifted back by half the size.
    // Everything inside can then use coordinates from the city's top left corner.
    auto content = ui::newGroup(clip.get());
    content->name = "gCity";
    content->x = -kCityWidth / 2;
    content->y = -kCityHeight / 2;
    auto bg = engine::newImage(content.get(), kCityPicture);
    bg->name = "imgCity";
    bg->anchorX = bg->anchorY = 0;
    // The picture is shorter than the city and is aligned to the bottom: 1334 - 1211 puts its top
    // at 123.
    bg->y = kCityHeight - kPictureHeight;
    for (const MapBuilding& b : MapViewModel::buildings())
        if (model_->isShown(b)) buildBuilding(*content, b);
    buildClouds(*content);
    city_->insert(clip);

    buildArrows();
    city_->_listener = [this] { onMove(); };
    // Comes after buildArrows, because moving ends in onMove, which sets the arrows' visibility.
    // The hints follow, since they may move the city away from the restored offset.
    moveCity(c_.userModel->sceneData.mapScrollX);
    showHints();
    if (c_.gGuide->guideID == 9) city_->setIsLocked(true);
}

// Cloud positions count from the middle of the city, as the layer sits there. The first cloud
// starts 1000 to 800 left of the middle at 949, so between -51 and 149 in city coordinates. Its
// drift value is a draw divided by 1000, from 0.1 to 0.6.
void MapView::buildClouds(engine::Group& content) {
    auto layer = engine::newGroup(&content);
    layer->name = "gClouds";
    layer->x = kCityWidth / 2;
    layer->y = kCityHeight / 2;
    LangRandom* rnd = c_.langRandom.get();
    struct Start {
        int n;
        double lo, hi, y;
    };
    std::vector<DriftingCloud> moving;
    for (const Start& s : {Start{1, -1000, -800, -500}, Start{2, -800, 0, -484}}) {
        auto cloud = engine::newImage(layer.get(), "assets/image/city/bg/yun" + std::to_string(s.n) + ".png");
        cloud->name = "imgYun" + std::to_string(s.n);
        cloud->anchorX = cloud->anchorY = 0;
        cloud->alpha = 0.9;
        cloud->x = rnd->random(s.lo, s.hi);
        cloud->y = s.y;
        moving.push_back({cloud, rnd->random(100, 600) / 1000});
    }
    driftClouds(c_.engine, layer, std::move(moving), kCityWidth / 2, rnd);
}

// Insertion order is drawing order: the raid's figure and gate picture come first to lie under the
// building. Greying runs after the picture and the plate are in the group, and before the button
// is added. The open state is fixed here for the drawing; tapBuilding asks the model again.
void MapView::buildBuilding(engine::Group& content, const MapBuilding& b) {
    auto g = ui::newGroup(&content);
    g->name = "gBuilding" + std::to_string(b.id);
    g->x = b.x;
    g->y = b.y;
    buildings_[b.id] = g;
    const std::string path = cityImage(b.id);
    if (b.id == kRaid && model_->isOpenRaid()) {
        // The open raid: its gate picture and the figure under the building.
        OsselRoleOptions fo;
        fo.osselName = "fuben";
        fo.x = kFubenX;
        fo.y = kFubenY;
        if (auto fuben = c_.gUI->newOsselRole(fo, g.get())) fuben->name = "gFuben";
        engine::newImage(g.get(), cityImage(b.id, "_1"))->name = "imgOpen";
    }
    auto img = engine::newImage(g.get(), path);
    img->name = "imgBuilding";
    auto plate = engine::newImage(g.get(), "assets/image/city/name/" + std::to_string(b.id) + ".png");
    plate->name = "imgPlate";
    plate->x = b.plateX;
    plate->y = b.plateY;

    const bool open = model_->getIsOpen(b);
    if (!open) {
        GUIBoxes::fillGrey(g.get());
    } else {
        c_.animations->upDownAction(plate);
    }
    g->fields["open"] = open;

    // An invisible button of the picture's size; pressed, the picture pulses in black.
    if (auto btn = newTintButton(*c_.animations, g.get(), path, img->width(), img->height(),
                                 std::static_pointer_cast<ui::ScrollTarget>(city_),
                                 ui::TouchArea{b.tapW, b.tapH, b.tapX, b.tapY})) {
        btn->name = "btnBuilding";
        const int id = b.id;
        btn->_onRelease = [this, id](engine::TouchEvent&) { tapBuilding(id); };
    }
}

void MapView::buildArrows() {
    const HubArrows arrows = buildHubArrows(*c_.animations, view.get(), kArrowY);
    leftArrow_ = arrows.left;
    rightArrow_ = arrows.right;
}

// Offsets run from 0 at the left end down to kMinX at the right: 200 becomes 0 and -2000 becomes
// -1148. Setting the position directly works on a locked city too, which showHints and the guide
// rely on.
void MapView::moveCity(double x) {
    if (!city_) return;
    city_->getView()->x = std::clamp(x, kMinX, 0.0);
    onMove();
}

void MapView::onMove() {
    const double x = cityX();
    c_.userModel->sceneData.mapScrollX = x;
    // Each arrow disappears within 20 of its own end. At 0 only the right one shows, at -500 both,
    // and at -1148 only the left one.
    if (auto l = leftArrow_.lock()) l->isVisible = x < kLeftArrowHideX;
    if (auto r = rightArrow_.lock()) r->isVisible = x >= kRightArrowHideX;
}

void MapView::showHints() {
    c_.gHint->checkTrigger({4, 5, 6, 7, 8, 9, 10}, scope.wrap([this](int64_t n) {
        for (const MapBuilding& b : MapViewModel::buildings()) {
            if (b.notice != n) continue;
            // The city has to be in place and locked before the hole is covered, so that building
            // and hole stay aligned while the notice is up.
            moveCity(b.noticeX);
            city_->setIsLocked(true);
            // The building under the hole takes every tap inside it.
            coverHole(building(b.id), "btnBuilding", c_.gHint->notice(n));
        }
    }));
}

// Unknown ids are ignored. A building without a gate changes scene at once; a gated one first
// releases the lock a notice or the guide may have set, even if it turns out to be closed and only
// shows its lock text.
void MapView::tapBuilding(int id) {
    const MapBuilding* b = MapViewModel::building(id);
    if (!b) return;
    playButton();
    if (!b->gated()) {
        c_.gFunc->gotoScene(b->scene);
        return;
    }
    if (city_) city_->setIsLocked(false);
    // Set again after unlocking, because the city may only ever move sideways.
    if (city_) city_->verticalScrollDisabled = true;
    if (!model_->getIsOpen(*b)) {
        c_.gUI->toast(model_->lockText(*b));
        return;
    }
    const std::string scene = b->scene;
    // The scene changes inside checkRun's callback, so the hint code gets its turn first. The
    // scene name is copied for that later call.
    c_.gHint->checkRun(scope.wrap([this, scene](bool) { c_.gFunc->gotoScene(scene); }));
}

// ---------------------------------------------------------------- small buttons

void MapView::wireLittleBtns(engine::Group* little) {
    little_ = std::static_pointer_cast<engine::Group>(little->shared_from_this());
    for (int i = 1; i <= little->numChildren(); ++i) {
        engine::DisplayObject* child = little->child(i);
        auto* g = dynamic_cast<ui::Group*>(child);
        engine::DisplayObject* btn = g ? g->f("imgBtn") : nullptr;
        if (!btn) continue;
        const std::string name = child->name;
        c_.gFunc->setTap(btn->shared_from_this(), [this, name] {
            playButton();
            if (name == "gSetting") {
                createSetting();
            } else if (name == "gMail") {
                openMail();
            } else {
                c_.gUI->toast(name);
            }
        });
    }
    refreshLittleBtns();
}

// Also called when the mail scene reports back, so it looks the group up afresh and does nothing
// if it has gone. The mail dot shows while readState is above 0.
void MapView::refreshLittleBtns() {
    engine::Group* little = live(little_);
    if (!little) return;
    auto* table = dynamic_cast<ui::Group*>(little);
    if (auto* red = table ? ui::findPart(*table, "gMail.imgRed") : nullptr)
        red->isVisible = c_.userModel->data.readState > 0;
}

void MapView::openMail() {
    engine::SceneOptions o;
    // Handed to the mail scene so it can update this one. refreshTopMsg is empty when the layout
    // had no top bar, so it is tested before the call.
    o.functions["refresh"] = scope.wrap([this] {
        if (refreshTopMsg) refreshTopMsg();
        refreshLittleBtns();
    });
    c_.gFunc->gotoScene("home.mailView", std::move(o));
}

void MapView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

}  // namespace client
