// Masks, blur and blend modes: object state, tweens, and the drawing helpers.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/filters.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;
namespace filters = engine::filters;

TEST(Filters, MaskAndBlurPropertiesAreTweenable) {
    TestEngine t;
    auto img = engine::newImage(nullptr, "absent.png");
    img->mask.path = "assets/image/other/mask5.jpg";
    // The blur has to be on before the tween starts, because the blur keys do nothing on an object
    // without one.
    img->blur = engine::GaussianBlur{};
    engine::TransitionParams p;
    p.time = 1000;
    p.set("maskX", 100).set("maskY", -50).set("maskScaleX", 3).set("maskScaleY", 0.5).set("maskRotation", 90);
    p.set("blurSize", 20).set("blurSigma", 140);
    t->transitions.to(img, p);
    // Half of the 1000 ms. Values move from their defaults, so maskScaleX is 1 + (3 - 1) / 2 = 2
    // and maskScaleY is 1 - 0.5 / 2 = 0.75. The tolerances leave room for the size of the frame
    // steps.
    t.advance(500);
    EXPECT_NEAR(img->mask.x, 50, 2);
    EXPECT_NEAR(img->mask.y, -25, 1);
    EXPECT_NEAR(img->mask.xScale, 2, 0.05);
    EXPECT_NEAR(img->mask.yScale, 0.75, 0.02);
    EXPECT_NEAR(img->mask.rotation, 45, 1);
    EXPECT_NEAR(img->blur->size, 10, 0.5);
    EXPECT_NEAR(img->blur->sigma, 70, 2);
    // Now 1100 ms in, past the end, so the values must equal their targets exactly, with no
    // tolerance.
    t.advance(600);
    EXPECT_EQ(img->getProperty("maskX"), 100);
    EXPECT_EQ(img->getProperty("maskRotation"), 90);
    EXPECT_EQ(img->getProperty("blurSize"), 20);
    EXPECT_EQ(img->getProperty("blurSigma"), 140);
}

TEST(Filters, BlurKeysActOnlyWithTheFilterOn) {
    TestEngine t;
    auto g = engine::newGroup(nullptr);
    // Setting a blur key reports failure and does not switch the filter on as a side effect.
    EXPECT_FALSE(g->setProperty("blurSize", 5));
    EXPECT_FALSE(g->getProperty("blurSigma"));
    EXPECT_FALSE(g->blur);
    // Mask placement is kept with or without a picture.
    EXPECT_TRUE(g->setProperty("maskX", 7));
    EXPECT_EQ(g->mask.x, 7);
    // A mask counts as active only once it has a picture, whatever its placement.
    EXPECT_FALSE(g->mask.active());
}

// Each mode must survive the trip to its name and back; an unknown or empty name gives no mode
// instead of falling back to Normal.
TEST(Filters, BlendModesHaveThePlatformNames) {
    for (auto m : {engine::BlendMode::Normal, engine::BlendMode::Add, engine::BlendMode::Multiply,
                   engine::BlendMode::Screen})
        EXPECT_EQ(filters::blendModeByName(filters::blendModeName(m)), m);
    EXPECT_FALSE(filters::blendModeByName("overlay"));
    EXPECT_FALSE(filters::blendModeByName(""));
}

// An image's own coordinates start at its top-left corner, so its centre is (50, 25); a group's
// centre is its origin. The mask's corner starts at (-10, -5) from the mask's centre. Scaling by 2
// and 3 makes that (-20, -15), which lands at (30, 10). A turn of 90 degrees makes it (5, -10),
// which lands at (55, 15).
TEST(Filters, TheMaskIsCentredOnTheObjectAndTurnsAboutItsOwnCentre) {
    TestEngine t;
    struct Case {
        bool group;
        double mx, my, sx, sy, rot;
        engine::Point centre;  // where the mask picture's centre lands
        engine::Point corner;  // where its top-left corner lands
    };
    // Mask picture 20 x 10; the image is 100 x 50.
    for (const Case& c : {Case{false, 0, 0, 1, 1, 0, {50, 25}, {40, 20}},
                          Case{false, 5, -5, 1, 1, 0, {55, 20}, {45, 15}},
                          Case{false, 0, 0, 2, 3, 0, {50, 25}, {30, 10}},
                          Case{false, 0, 0, 1, 1, 90, {50, 25}, {55, 15}},
                          Case{true, 0, 0, 1, 1, 0, {0, 0}, {-10, -5}},
                          Case{true, 3, 4, -1, 1, 0, {3, 4}, {13, -1}}}) {
        std::shared_ptr<engine::DisplayObject> o;
        // An if and not a conditional expression, because the two calls return pointers to
        // different types.
        if (c.group) o = engine::newGroup(nullptr);
        else o = engine::newImage(nullptr, "absent.png", engine::BaseDir::Resource, 100, 50);
        o->mask.x = c.mx, o->mask.y = c.my, o->mask.xScale = c.sx, o->mask.yScale = c.sy, o->mask.rotation = c.rot;
        // The transform takes pixels of the 20 x 10 mask picture to the object's own coordinates,
        // so (10, 5) is the mask's centre.
        const engine::Affine m = filters::maskPlacement(*o, 20, 10);
        const auto centre = m.apply(10, 5), corner = m.apply(0, 0);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-9);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-9);
        EXPECT_NEAR(corner.x, c.corner.x, 1e-9);
        EXPECT_NEAR(corner.y, c.corner.y, 1e-9);
    }
}

TEST(Filters, BlurStrengthIsQuantisedForTheTextureCache) {
    // The key is what tells cached textures apart, so two strengths with the same key share one
    // blurred picture.
    auto key = [](double size, double sigma) { return filters::blurKey(filters::blurRadius({size, sigma})); };
    // An empty key means no blur. Zero size, zero sigma, NaN and a negative radius all end up
    // there.
    EXPECT_EQ(key(0, 140), "");
    EXPECT_EQ(key(20, 0), "");
    EXPECT_EQ(key(20, 140), "#blur5.5");
    // Nearby strengths round to the same key, so a tweened blur does not need a new texture for
    // every tiny change.
    EXPECT_EQ(key(20, 141), key(20, 140));
    EXPECT_EQ(key(NAN, 140), "");
    EXPECT_EQ(filters::blurKey(-3), "");
    // The radius is capped at 64, which bounds the work however large the inputs are.
    EXPECT_LE(filters::blurRadius({1e9, 1e9}), 64);
}

namespace {
// Returns a fully transparent surface that the caller must free. RGBA32 fixes the bytes in memory
// as red, green, blue, alpha on any machine, which the [0], [1] and [3] indexes in the tests rely
// on.
SDL_Surface* rgba(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    return s;
}
// Rows are stepped by pitch and not by width * 4, because SDL may pad them.
Uint8* pixel(SDL_Surface* s, int x, int y) { return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4; }
}  // namespace

TEST(Filters, ABlurSpreadsASpotAndKeepsItsWeight) {
    SDL_Surface* s = rgba(31, 31);
    // Covers pixels 13..17 both ways, so (15, 15) is its middle and (20, 15) lies three pixels
    // outside.
    SDL_Rect dot{13, 13, 5, 5};
    SDL_FillRect(s, &dot, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Surface* b = filters::blurredCopy(s, 3);
    ASSERT_TRUE(b);
    double total = 0;
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x) total += pixel(b, x, y)[3];
    // The 5 x 5 opaque spot has a total alpha of 25 * 255 = 6375. Blurring spreads that out but
    // must keep the sum within 3 percent.
    EXPECT_NEAR(total, 25 * 255, 25 * 255 * 0.03);
    EXPECT_LT(pixel(b, 15, 15)[3], 255);
    EXPECT_GT(pixel(b, 20, 15)[3], 0);
    EXPECT_GT(pixel(b, 15, 15)[3], pixel(b, 20, 15)[3]);
    // The transparent pixels around the spot are black, so averaging colours without regard to
    // alpha would darken the red here.
    EXPECT_EQ(pixel(b, 15, 15)[0], 255);  // the colour stays red where it shows
    EXPECT_EQ(pixel(b, 0, 0)[3], 0);
    EXPECT_EQ(pixel(s, 15, 15)[3], 255);  // the source is untouched
    SDL_FreeSurface(b);
    SDL_FreeSurface(s);
    EXPECT_EQ(filters::blurredCopy(nullptr, 3), nullptr);
}

TEST(Filters, ALayerKeepsOnlyWhatItsMaskShows) {
    namespace fs = std::filesystem;
    const std::string maskFile = (fs::temp_directory_path() / "filters-test-mask.png").string();
    {
        // Left half white, right half black.
        SDL_Surface* m = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(m, nullptr, SDL_MapRGBA(m->format, 0, 0, 0, 255));
        SDL_Rect left{0, 0, 10, 20};
        SDL_FillRect(m, &left, SDL_MapRGBA(m->format, 255, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(m, maskFile.c_str()), 0);
        SDL_FreeSurface(m);
    }
    SDL_Surface* out = rgba(40, 40);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    ASSERT_TRUE(r);
    {
        // The inner scope ends the layers before the renderer is destroyed further down.
        filters::MaskLayers layers(r);
        EXPECT_FALSE(layers.onGpu());
        // The reference is used again in end(), so it has to stay valid across the lookup of
        // another mask just below.
        const auto& mask = layers.mask(maskFile);
        ASSERT_TRUE(mask.ok());
        EXPECT_FALSE(layers.mask("/nonexistent/mask.png").ok());
        engine::Affine offset;
        // Opens a layer over output pixels 5..35. The offset takes output coordinates to layer
        // coordinates, hence the -5.
        ASSERT_TRUE(layers.begin({5, 5, 30, 30}, &offset));
        EXPECT_EQ(offset.tx, -5);
        SDL_SetRenderDrawColor(r, 0, 200, 0, 255);
        // In the layer's own coordinates, so this fills all of it; what remains visible afterwards
        // is the mask's doing.
        SDL_Rect all{0, 0, 30, 30};
        SDL_RenderFillRect(r, &all);
        // The 20 x 20 mask over output pixels 10..30.
        layers.end(mask, engine::Affine{1, 0, 0, 1, 10, 10});
        // SDL batches draw calls, so they must be flushed before the pixels of the surface are
        // read.
        SDL_RenderFlush(r);
        layers.endFrame();
    }
    // The mask's white half lies over output x 10..20 and its black half over 20..30, so x 15
    // shows and x 25 does not.
    EXPECT_EQ(pixel(out, 15, 20)[1], 200);  // white part of the mask
    EXPECT_EQ(pixel(out, 15, 20)[3], 255);
    EXPECT_EQ(pixel(out, 25, 20)[3], 0);    // black part
    EXPECT_EQ(pixel(out, 7, 7)[3], 0);      // outside the mask picture
    EXPECT_EQ(pixel(out, 2, 2)[3], 0);      // outside the layer
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
    std::filesystem::remove(maskFile);
}

TEST(Filters, AMaskedGroupShowsOnlyUnderTheWhiteOfItsMask) {
    namespace fs = std::filesystem;
    const std::string maskFile = (fs::temp_directory_path() / "filters-test-group-mask.png").string();
    {
        SDL_Surface* m = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(m, nullptr, SDL_MapRGBA(m->format, 0, 0, 0, 255));
        SDL_Rect top{0, 0, 20, 10};
        SDL_FillRect(m, &top, SDL_MapRGBA(m->format, 255, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(m, maskFile.c_str()), 0);
        SDL_FreeSurface(m);
    }
    TestEngine t;
    auto g = engine::newGroup(nullptr);
    g->mask.path = maskFile;
    // With the group at (30, 30) the mask's centre is at (35, 30), so its box is x 25..45 and y
    // 20..40, white over y 20..30.
    g->mask.x = 5;  // the mask's centre 5 right of the group's origin
    SDL_Surface* out = rgba(60, 60);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    ASSERT_TRUE(r);
    {
        filters::MaskLayers layers(r, &t->log);
        const engine::Affine groupAt{1, 0, 0, 1, 30, 30};  // the group's origin on the output
        engine::Affine seenOffset;
        // drawMasked leaves the drawing to the callback, giving it the offset into the layer and
        // the rectangle to fill, and reports whether anything was drawn.
        const bool drawn = layers.drawMasked(*g, groupAt, {0, 0, 60, 60}, maskFile,
                                             [&](const engine::Affine& offset, const SDL_Rect& clip) {
                                                 seenOffset = offset;
                                                 SDL_SetRenderDrawColor(r, 200, 0, 0, 255);
                                                 SDL_RenderFillRect(r, &clip);
                                             });
        EXPECT_TRUE(drawn);
        EXPECT_EQ(seenOffset.tx, -25);  // the layer spans the mask's box: 25..45, 20..40
        EXPECT_EQ(seenOffset.ty, -20);
        SDL_RenderFlush(r);
        // Emptied first, so that the count below holds only what the two failed calls write.
        t.logLines.clear();
        // Without a usable mask the callback must not run at all: the group stays hidden instead
        // of being drawn unmasked.
        EXPECT_FALSE(layers.drawMasked(*g, groupAt, {0, 0, 60, 60}, "/nonexistent/mask.png",
                                       [&](const engine::Affine&, const SDL_Rect&) { ADD_FAILURE(); }));
        EXPECT_FALSE(layers.drawMasked(*g, groupAt, {0, 0, 60, 60}, "/nonexistent/mask.png",
                                       [&](const engine::Affine&, const SDL_Rect&) { ADD_FAILURE(); }));
        // Two failed draws of the same file leave one line, so a missing mask does not fill the
        // log frame after frame.
        EXPECT_EQ(t.logLines.size(), 1u);
    }
    EXPECT_EQ(pixel(out, 35, 25)[0], 200);  // under the white half
    EXPECT_EQ(pixel(out, 35, 25)[3], 255);
    EXPECT_EQ(pixel(out, 35, 35)[3], 0);  // under the black half
    // x 22 is inside the 60 x 60 area passed in but left of the mask's box, which starts at 25.
    EXPECT_EQ(pixel(out, 22, 25)[3], 0);  // beside the mask picture
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
    std::filesystem::remove(maskFile);
}
