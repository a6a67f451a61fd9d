// The visits' street: a strip of twelve places scrolled sideways in a 750 x 950 window,
// the sky and clouds travelling at 70 % of its speed, and the dimmer of one-key runs.
#include <algorithm>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/scene/map/visits/findView.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/util/langRandom.hpp"

namespace client {

namespace {

constexpr double kSkyH = 350, kGroundH = 278, kFrontH = 271, kPictureW = 2048;
constexpr double kCloudLayerY = 100, kPlateScale = 0.8, kNameScale = 0.9, kNameX = -3, kNameY = -15;
// Added to kScale, not multiplied with it.
constexpr double kPressGrow = 0.3;

std::string placeImage(int64_t n) { return "assets/image/find/button/" + std::to_string(n) + ".png"; }

// One background picture, anchored at its left edge. A bottom layer has its lower edge on the
// strip's lower edge and so grows upwards when scaled; any other hangs down from the top.
std::shared_ptr<engine::Image> layer(engine::Group* parent, const char* path, double h, bool bottom, const char* name) {
    auto img = engine::newImage(parent, path, engine::BaseDir::Resource, kPictureW, h);
    img->name = name;
    img->anchorX = 0;
    img->anchorY = bottom ? 1 : 0;
    img->xScale = img->yScale = FindView::kScale;
    img->y = bottom ? FindView::kStripHeight : 0;
    return img;
}

}  // namespace

// Place number, position on the strip, and offset of the name tag from that position. The order is
// free, but the numbers must stay within 1 to 12 without repeats, because they index placeImages_
// and name the picture files.
const std::array<FindView::Place, 12>& FindView::places() {
    static const std::array<Place, 12> kPlaces = {{
        {1, 3752, 600, 99, -15},
        {2, 1332, 562, 109, -5},
        {3, 1789, 544, 132, -11},
        {4, 2199, 613, 57, -3},
        {5, 2372, 575, 58, -6},
        {6, 2531, 594, 60, -11},
        {7, 2724, 555, 89, -39},
        {8, 3072, 562, 105, -6},
        {9, 3471, 564, 120, 2},
        {10, 621, 544, 114, -50},
        {11, 944, 553, 76, -56},
        {12, 281, 551, 108, -85},
    }};
    return kPlaces;
}

const FindView::Place* FindView::place(int64_t n) {
    for (const Place& p : places())
        if (p.place == n) return &p;
    return nullptr;
}

// Puts the place in the middle of the window as far as the strip's ends allow. In a 750 wide
// window, place 3 at 1789 gives -(1789 - 375) = -1414, while place 12 at 281 would give 94 and is
// held at 0. An unknown number gives the start position.
double FindView::scrollTarget(int64_t n) {
    const Place* p = place(n);
    if (!p) return kStartX;
    return std::clamp(-(p->x - kWindowWidth / 2), -(kStripWidth - kWindowWidth), 0.0);
}

// Builds the street from back to front: sky, ground, places, front, clouds. The order of creation
// is the order of drawing, so moving a layer changes what covers what.
void FindView::createStreet() {
    auto* main = main_.lock().get();
    if (!main) return;
    ui::CusScrollViewOptions o;
    o.width = kWindowWidth;
    o.height = kStripHeight;
    o.verticalScrollDisabled = true;
    // Has to exist before the places are built, since buildPlace hands it to each picture.
    street_ = ui::newCusScrollView(o);
    street_->name = "svStreet";
    main->insert(street_);
    street_->x = ui::_MW;
    street_->y = kStreetY;

    // Clouds drift past the ends: a clip of the strip's size keeps the scroll range.
    auto clip = engine::newContainer(nullptr, kStripWidth, kStripHeight);
    clip->name = "gStreetClip";
    // The container's origin is its centre. Moving it by half its size and the strip back by the
    // same amount lets everything in the strip count from the upper left corner.
    clip->x = kStripWidth / 2;
    clip->y = kStripHeight / 2;
    auto strip = engine::newGroup(clip.get());
    strip->name = "gStrip";
    strip->x = -kStripWidth / 2;
    strip->y = -kStripHeight / 2;
    auto sky = engine::newGroup(strip.get());
    sky->name = "gSky";
    sky_ = sky;
    layer(sky.get(), "assets/image/find/bg/bg2.jpg", kSkyH, false, "imgSky");
    layer(strip.get(), "assets/image/find/bg/bg1.png", kGroundH, true, "imgGround");
    auto placesLayer = engine::newGroup(strip.get());
    placesLayer->name = "gPlaces";
    // One slot more than there are places, so that a place's number is its index; slot 0 stays
    // empty.
    placeImages_.assign(places().size() + 1, {});
    for (const Place& p : places()) buildPlace(*placesLayer, p);
    layer(strip.get(), "assets/image/find/bg/bg3.png", kFrontH, true, "imgFront");
    auto clouds = engine::newGroup(strip.get());
    clouds->name = "gClouds";
    clouds->y = kCloudLayerY;
    clouds_ = clouds;
    createClouds(*clouds);
    street_->insert(clip);

    // The dimmer of one-key runs stands over the window and swallows what reaches it.
    auto dim = engine::newRect(main, ui::_MW, kStreetY, kWindowWidth, kStripHeight);
    dim->name = "rectDimmer";
    dim->setFillColor(0, 0, 0);
    dim->alpha = 0;
    dim->isVisible = false;
    dim->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    dim->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    dimmer_ = dim;

    street_->_listener = [this] { onStreetMove(); };
    street_->getView()->x = kStartX;
    // Called once by hand so that sky and clouds match the start position before the first scroll.
    onStreetMove();
}

// Sky and clouds lie inside the strip and already move with it, so the shift is only the
// difference. To travel at 70 %, a street at -1000 needs a shift of +300, which leaves -700 on the
// screen.
void FindView::onStreetMove() {
    const double shift = kSkyParallax * streetX();
    if (auto s = sky_.lock()) s->x = shift;
    if (auto c = clouds_.lock()) c->x = shift;
}

void FindView::buildPlace(engine::Group& parent, const Place& p) {
    auto g = engine::newGroup(&parent);
    g->name = "gPlace" + std::to_string(p.place);
    g->x = p.x;
    g->y = p.y;
    auto img = engine::newImage(g.get(), placeImage(p.place));
    img->name = "imgPlace";
    img->xScale = img->yScale = kScale;
    // Kept so that showTouchEffect can find the picture by its place number.
    placeImages_[static_cast<size_t>(p.place)] = img;
    auto tag = engine::newGroup(g.get());
    tag->name = "gTag";
    tag->x = p.tagX;
    tag->y = p.tagY;
    auto plate = engine::newImage(tag.get(), "assets/image/bg/bg281.png");
    plate->name = "imgPlate";
    plate->xScale = plate->yScale = kPlateScale;
    auto name = engine::newImage(tag.get(), "assets/image/find/place/" + std::to_string(p.place) + ".png");
    name->name = "imgName";
    name->xScale = name->yScale = kNameScale;
    name->x = kNameX;
    name->y = kNameY;
    c_.animations->upDownAction(tag);
    GFunc::setView(*img, std::static_pointer_cast<ui::ScrollTarget>(street_));
    const int64_t n = p.place;
    // The press ends at kScale, the picture's resting size, as the pulse of showTouchEffect does.
    c_.gFunc->setTap(img, scope.wrap([this, n] {
        playButton();
        createPlaceIntro(n);
    }), kScale + kPressGrow, kScale);
}

void FindView::createClouds(engine::Group& layer) {
    struct Cloud {
        std::weak_ptr<engine::DisplayObject> obj;
        double speed = 0;
    };
    LangRandom* rnd = c_.langRandom.get();
    // Without a random source the clouds all start at the same spot and move at 0.5.
    auto speed = [rnd] { return rnd ? rnd->random() : 0.5; };
    auto clouds = std::make_shared<std::vector<Cloud>>();
    for (int i = 1; i <= kClouds; ++i) {
        auto img = engine::newImage(&layer, "assets/image/other/yun" + std::to_string(i) + ".png");
        img->name = "imgCloud" + std::to_string(i);
        img->x = rnd ? rnd->random(kStripWidth) : 0;
        img->y = rnd ? rnd->random(-49, 50) : 0;
        clouds->push_back({img, speed()});
    }
    // Moves each cloud by its speed once per frame, so the pace follows the frame rate. The
    // listener shares ownership of the list, which outlives this method through it.
    c_.engine.loop.addFrameListener(layer.shared_from_this(), [clouds, speed](int64_t) {
        for (Cloud& c : *clouds) {
            auto o = c.obj.lock();
            if (!o || o->isDead()) continue;
            o->x += c.speed;
            const double half = o->width() / 2;
            // A cloud turns back only when wholly past the end. One 200 wide passes at kStripWidth
            // + 100 and restarts at -100, just outside the left edge, with a new speed and its old
            // height.
            if (o->x > kStripWidth + half) {
                o->x = -half;
                c.speed = speed();
            }
        }
    });
}

// Runs done when the scroll ends, or at once when there is no street, so a chain of steps built on
// it does not stall.
void FindView::scrollToBuild(int64_t n, std::function<void()> done) {
    if (!street_) {
        if (done) done();
        return;
    }
    ui::CusScrollToOptions o;
    o.x = scrollTarget(n);
    o.time = kScrollMs;
    o.transition = engine::easingByName("outSine");
    o.onComplete = std::move(done);
    street_->scrollToPosition(o);
}

void FindView::showTouchEffect(int64_t n, std::function<void()> done) {
    // Rejects 0, negative and too large numbers before indexing; these, like a picture that is
    // gone, run done at once.
    auto img = n > 0 && static_cast<size_t>(n) < placeImages_.size() ? placeImages_[static_cast<size_t>(n)].lock() : nullptr;
    if (!img || img->isDead()) {
        if (done) done();
        return;
    }
    pulse(c_.engine, img, kScale + kPressGrow, kScale, kTouchEffectMs, std::move(done));
}

// Grows the object to one scale, then shrinks it to the other, each over ms, so done comes after
// twice that time. The engine is kept as a plain pointer and must outlive both transitions.
void FindView::pulse(engine::Engine& e, const engine::ObjectPtr& obj, double to, double back, int64_t ms,
                     std::function<void()> done) {
    engine::TransitionParams grow;
    grow.time = ms;
    grow.set("xScale", to);
    grow.set("yScale", to);
    engine::Engine* eng = &e;
    grow.onComplete = [eng, back, ms, done = std::move(done)](engine::DisplayObject& o) {
        engine::TransitionParams shrink;
        shrink.time = ms;
        shrink.set("xScale", back);
        shrink.set("yScale", back);
        shrink.onComplete = [done](engine::DisplayObject&) {
            if (done) done();
        };
        eng->transitions.to(o.shared_from_this(), std::move(shrink));
    };
    e.transitions.to(obj, std::move(grow));
}

}  // namespace client
