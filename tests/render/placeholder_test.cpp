// Stand-ins for absent art: the shape by kind, the colour by path, never a file name, the
// real picture when there is one, and bad sizes that never crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/engine.hpp"
#include "engine/placeholder.hpp"
#include "engine/renderer.hpp"
#include "engine/sprite.hpp"
#include "engine/ttf.hpp"
#include "render/render_support.hpp"

namespace {

namespace ph = engine::placeholder;
using engine::ArtUse;
using render_test::Picture;

// Checks the pictures drawn in place of missing art in two ways. Some tests call the painter
// directly and read the surface through Painted; others put images into a Scene, whose engine runs
// over a scratch folder, and read the snapshot back as a Picture. nameInk joins the two by
// comparing a snapshot region with a directly painted surface composited on black. An image is
// centred on its x and y, so a test finds its top left corner by subtracting half the size. The
// closing parameterised test pins whole surfaces to stored pixel sums.
struct Scene : render_test::StandInScene {
    Scene() { start(); }
};

// The two frames match the two entries in the sheets that the sprite tests build.
engine::SpriteSequence twoFrames() {
    engine::SpriteSequence q;
    q.name = "a";
    q.count = 2;
    return q;
}

// Compares colour only and ignores alpha, so tests that care about transparency check it
// separately. The tolerance is inclusive and applies to each channel alone. The channels are
// promoted to int before subtraction, so 10 against 250 gives 240 and does not wrap.
bool same(SDL_Color a, SDL_Color b, int tolerance = 0) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels of a painted stand-in, read back.
struct Painted {
    // Owns the surface and frees it once, hence no copying. It may be null, because the painter
    // returns null for an empty size; tests assert on it before calling at, which checks neither
    // null nor bounds.
    SDL_Surface* s = nullptr;
    explicit Painted(SDL_Surface* surface) : s(surface) {}
    ~Painted() {
        if (s) SDL_FreeSurface(s);
    }
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;
    SDL_Color at(int x, int y) const {
        // Rows are stepped by pitch, which may be larger than four bytes times the width. The
        // bytes are read in the order red, green, blue, alpha.
        const auto* p = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // As drawn over the snapshot's black.
    SDL_Color onBlack(int x, int y) const {
        const SDL_Color c = at(x, y);
        // Scales a straight-alpha channel as blending over black would, rounding down: 200 at
        // alpha 128 gives 25600 / 255 = 100. The product is computed as int, so it cannot overflow
        // a byte before the division.
        auto k = [&](Uint8 v) { return static_cast<Uint8>(v * c.a / 255); };
        return {k(c.r), k(c.g), k(c.b), 255};
    }
};

TEST(Placeholder, TheKindFollowsTheUseAndTheSize) {
    const struct {
        const char* what;
        std::string path;
        ArtUse use;
        double w, h;
        ph::Kind kind;
    } cases[] = {
        {"a nine-slice picture", "assets/image/image9/dialogBg.png", ArtUse::NineSlice, 160, 160, ph::Kind::Panel},
        {"a nine-slice picture the screen's size", "assets/image/image9/bg.png", ArtUse::NineSlice, 750, 1334,
         ph::Kind::Panel},
        {"a button picture", "assets/image/button/btn36.png", ArtUse::Button, 151, 64, ph::Kind::Button},
        {"its pressed picture", "assets/image/button/btn36_over.png", ArtUse::Button, 151, 64, ph::Kind::ButtonPressed},
        {"a pressed picture without folder", "ok_over.jpg", ArtUse::Button, 100, 40, ph::Kind::ButtonPressed},
        {"a piece of a nine-slice button", "assets/image/button/btn117.png", ArtUse::NineSliceButton, 183, 65,
         ph::Kind::Button},
        {"a piece of its pressed picture", "assets/image/button/btn117_over.png", ArtUse::NineSliceButton, 183, 65,
         ph::Kind::ButtonPressed},
        {"a full-screen background", "launch.jpg", ArtUse::Picture, 750, 1334, ph::Kind::Backdrop},
        {"a background of most of the screen", "assets/image/bg/home.jpg", ArtUse::Picture, 750, 1100,
         ph::Kind::Backdrop},
        {"an icon", "assets/image/props/icon/3.png", ArtUse::Picture, 100, 100, ph::Kind::Tile},
        {"a wide banner", "assets/image/other/banner.png", ArtUse::Picture, 750, 200, ph::Kind::Tile},
        {"a plain picture named like a pressed one", "assets/image/other/a_over.png", ArtUse::Picture, 60, 60,
         ph::Kind::Tile},
        {"an empty path", "", ArtUse::Picture, 64, 64, ph::Kind::Tile},
    };
    // A non-fatal check, so one wrong row does not hide the others; the text in the row names the
    // case. The rows show that the use comes before the size and the name: a nine-slice picture as
    // large as the screen stays a panel, and the _over ending counts for button uses but not for a
    // plain picture.
    for (const auto& c : cases) EXPECT_EQ(ph::kindOf(c.path, c.use, c.w, c.h), c.kind) << c.what;
    EXPECT_TRUE(ph::isSlice(ArtUse::NineSlice));
    EXPECT_TRUE(ph::isSlice(ArtUse::NineSliceButton));
    EXPECT_FALSE(ph::isSlice(ArtUse::Button));
    EXPECT_FALSE(ph::isSlice(ArtUse::Picture));
}

// Oversized requests shrink by one factor for both sides, so the proportions hold: 1500 by 100 is
// halved to 750 by 50, and 100 by 2668 is halved to 50 by 1334. A 1e9 square is limited by the
// narrower side and becomes 750 by 750. If either side is zero, negative or not finite, both
// results are zero.
TEST(Placeholder, SizesStayWithinTheDesignAreaOrGiveNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double w, h;
        int pw, ph;
    } cases[] = {
        {"an ordinary size", 100, 50, 100, 50},
        {"the design size", 750, 1334, 750, 1334},
        {"fractions round", 100.4, 49.6, 100, 50},
        {"a sliver keeps one pixel", 0.2, 0.2, 1, 1},
        {"too wide: scaled to the design width", 1500, 100, 750, 50},
        {"too tall: scaled to the design height", 100, 2668, 50, 1334},
        {"huge", 1e9, 1e9, 750, 750},
        {"zero width", 0, 100, 0, 0},
        {"zero height", 100, 0, 0, 0},
        {"negative", -10, 100, 0, 0},
        {"not a number", nan, 100, 0, 0},
        {"infinite", inf, 100, 0, 0},
    };
    for (const auto& c : cases) {
        const ph::PixelSize px = ph::textureSize(c.w, c.h);
        EXPECT_EQ(px.w, c.pw) << c.what;
        EXPECT_EQ(px.h, c.ph) << c.what;
        EXPECT_LE(px.w, engine::Engine::kDesignWidth) << c.what;
        EXPECT_LE(px.h, engine::Engine::kDesignHeight) << c.what;
    }
    // An empty size yields no surface at all, which callers must be ready for.
    EXPECT_EQ(ph::paint(ph::Kind::Tile, "a.png", {0, 0}), nullptr);
}

TEST(Placeholder, APictureAndItsPressedFormShareAColour) {
    EXPECT_EQ(ph::baseColour("assets/image/button/btn36.png"), ph::baseColour("assets/image/button/btn36_over.png"));
    EXPECT_EQ(ph::baseColour("x.png"), ph::baseColour("x.png"));
    // Sixteen icons are not one or two colours.
    std::set<std::tuple<int, int, int>> colours;
    // The paths differ only in their number, so the spread must come from the whole path and not
    // from the folder. The set drops duplicates; some of the sixteen may collide as long as six
    // distinct colours remain.
    for (int i = 0; i < 16; ++i) {
        const ph::Rgb c = ph::baseColour("assets/image/props/icon/" + std::to_string(i) + ".png");
        colours.insert({c.r, c.g, c.b});
    }
    EXPECT_GE(colours.size(), 6u);
}

TEST(Placeholder, TheSamePathDrawsTheSameColourInTwoRuns) {
    SDL_Color first{}, second{};
    // Each pass builds its own engine and folder and destroys them before the next, so the second
    // colour cannot come from state held by the first engine.
    for (SDL_Color* out : {&first, &second}) {
        Scene s;
        s.image("assets/image/props/icon/7.png", 375, 300, 80, 80);
        auto pic = s.shot();
        ASSERT_TRUE(pic && pic->ok());
        *out = pic->at(375, 300);
    }
    EXPECT_TRUE(same(first, second)) << int(first.r) << "," << int(first.g) << "," << int(first.b) << " vs "
                                     << int(second.r) << "," << int(second.g) << "," << int(second.b);
    // Two blank snapshots would also be equal, so this makes sure that the compared pixel is not
    // the black background.
    EXPECT_FALSE(same(first, {0, 0, 0, 255}, 10)) << "something was drawn";
}

TEST(Placeholder, TwoPathsOfOneKindDiffer) {
    for (ArtUse use : {ArtUse::Picture, ArtUse::Button}) {
        Scene s;
        // At 90 wide the two pictures cover x from 155 to 245 and from 455 to 545, so neither can
        // tint the other's sampled centre.
        s.image("assets/image/props/icon/1.png", 200, 300, 90, 90, use);
        s.image("assets/image/props/icon/2.png", 500, 300, 90, 90, use);
        auto pic = s.shot();
        ASSERT_TRUE(pic && pic->ok());
        // The centres must differ by more than 4 in at least one channel, so a difference of mere
        // rounding does not pass.
        EXPECT_FALSE(same(pic->at(200, 300), pic->at(500, 300), 4)) << static_cast<int>(use);
    }
}

TEST(Placeholder, ARealPictureAtThePathIsDrawnInstead) {
    const std::string path = "assets/image/props/icon/9.png";
    {
        Scene s;
        auto img = s.image(path, 375, 300, 80, 80);
        EXPECT_TRUE(img->missing);
        auto pic = s.shot();
        ASSERT_TRUE(pic && pic->ok());
        EXPECT_FALSE(same(pic->at(375, 300), {255, 0, 0, 255}, 40));
    }
    Scene s;
    // The file has to exist before the image is requested, since the image is expected to know at
    // once that it is not missing.
    ASSERT_TRUE(render_test::writePng(s.dir.file(path), 40, 40, {{{0, 0, 40, 40}, {255, 0, 0, 255}}}));
    for (ArtUse use : {ArtUse::Picture, ArtUse::Button}) {
        auto img = s.image(path, 375, 300, 80, 80, use);
        EXPECT_FALSE(img->missing);
        EXPECT_DOUBLE_EQ(img->naturalWidth, 40);  // the file's own size
        auto pic = s.shot();
        ASSERT_TRUE(pic && pic->ok());
        EXPECT_TRUE(same(pic->at(375, 300), {255, 0, 0, 255}, 2)) << static_cast<int>(use);
        EXPECT_TRUE(same(pic->at(337, 262), {255, 0, 0, 255}, 2)) << "the whole picture, corners too";
        // Removes the picture so that the next pass's snapshot shows only the one with the other
        // use.
        img->removeSelf();
    }
}

// The stand-in on the snapshot, pixel for pixel, against the stand-in painted without a
// name: the pixels that differ are the name's. The outermost pixels are left out: there
// the renderer's sampling may fall a texel over the edge.
int nameInk(const Picture& pic, int x0, int y0, const Painted& plain, int* right = nullptr, int* bottom = nullptr) {
    int n = 0;
    for (int y = 2; y < plain.s->h - 2; ++y)
        for (int x = 2; x < plain.s->w - 2; ++x)
            if (!same(pic.at(x0 + x, y0 + y), plain.onBlack(x, y), 12)) {
                ++n;
                if (right) *right = std::max(*right, x);
                if (bottom) *bottom = std::max(*bottom, y);
            }
    return n;
}

TEST(Placeholder, AFileNameIsNeverDrawn) {
    Scene s;
    const std::string longName = "assets/image/other/a_rather_long_file_name_for_a_large_tile.png";
    s.image(longName, 200, 300, 160, 160);
    s.image("assets/image/button/btnWide.png", 200, 600, 300, 120, ArtUse::Button);
    auto pic = s.shot();
    ASSERT_TRUE(pic && pic->ok());
    // Every stand-in is its shape alone: nothing the shape does not have is written on it.
    Painted tile(ph::paint(ph::Kind::Tile, longName, {160, 160}));
    Painted face(ph::paint(ph::Kind::Button, "assets/image/button/btnWide.png", {300, 120}));
    ASSERT_TRUE(tile.s && face.s);
    // The tile is 160 square around 200, 300, so its corner is at 120, 220. The 300 by 120 button
    // around 200, 600 likewise starts at 50, 540.
    EXPECT_EQ(nameInk(*pic, 120, 220, tile), 0) << "a large tile";
    EXPECT_EQ(nameInk(*pic, 50, 540, face), 0) << "a button";
    Scene only;
    only.image("assets/image/bg/noWords.jpg", 375, 667, 750, 1334);
    auto bare = only.shot();
    ASSERT_TRUE(bare && bare->ok());
    // The sky of a backdrop is level across, where its name used to be too.
    int marked = 0;
    // Each pixel is compared with column 420 of the same row, so the sky's vertical gradient does
    // not count as a mark; only a change along the row does.
    for (int y = 2; y < 40; ++y)
        for (int x = 2; x < 400; ++x) marked += !same(bare->at(x, y), bare->at(420, y), 3);
    EXPECT_EQ(marked, 0) << "a backdrop";
}

TEST(Placeholder, APressedFaceIsLighterAndBothAreRaised) {
    const std::string path = "assets/image/button/btn6.png";
    Painted face(ph::paint(ph::Kind::Button, path, {180, 70}));
    Painted pressed(ph::paint(ph::Kind::ButtonPressed, "assets/image/button/btn6_over.png", {180, 70}));
    ASSERT_TRUE(face.s && pressed.s);
    // Integer brightness with weights that add up to 1000. The largest value is 255000, well
    // within int, and only comparisons between two results matter.
    auto luma = [](SDL_Color c) { return c.r * 299 + c.g * 587 + c.b * 114; };
    // Both paths give the same base colour, so the difference in brightness has to come from the
    // kind.
    EXPECT_GT(luma(pressed.at(90, 30)), luma(face.at(90, 30)));
    // Raised: a darker lip along the bottom, a lighter top.
    EXPECT_LT(luma(face.at(90, 66)), luma(face.at(90, 50)));
    EXPECT_GT(luma(face.at(90, 8)), luma(face.at(90, 50)));
    // Round corners: the very corner is clear, the middle solid.
    EXPECT_EQ(face.at(0, 0).a, 0);
    EXPECT_EQ(face.at(90, 35).a, 255);
}

// A selection frame lies over what it marks: a ring, clear inside; as a button's pressed
// face the same picture is a pressed button.
TEST(Placeholder, AFrameIsARingClearInside) {
    const std::string path = "assets/image/image9/image84.png";
    Painted ring(ph::paint(ph::Kind::Tile, path, {130, 140}, {"", engine::Face::Frame}));
    ASSERT_TRUE(ring.s);
    EXPECT_EQ(ring.at(65, 70).a, 0);   // the middle
    EXPECT_EQ(ring.at(20, 20).a, 0);   // inside, near a corner
    EXPECT_EQ(ring.at(0, 0).a, 0);     // the round corner
    // The four points lie 4 pixels in from each side: in a 130 by 140 picture the right one is 129
    // - 4 = 125 and the bottom one 139 - 4 = 135.
    EXPECT_EQ(ring.at(4, 70).a, 255);  // the band, left, right, top and bottom
    EXPECT_EQ(ring.at(125, 70).a, 255);
    EXPECT_EQ(ring.at(65, 4).a, 255);
    EXPECT_EQ(ring.at(65, 135).a, 255);
    auto luma = [](SDL_Color c) { return c.r * 299 + c.g * 587 + c.b * 114; };
    EXPECT_GT(luma(ring.at(5, 70)), luma(ring.at(1, 70))) << "a light band between dark edges";
    // Same path, size and face as the ring; only the kind differs. The solid middle shows that the
    // pressed kind overrides the frame face.
    Painted pressed(ph::paint(ph::Kind::ButtonPressed, path, {130, 140}, {"", engine::Face::Frame}));
    ASSERT_TRUE(pressed.s);
    EXPECT_EQ(pressed.at(65, 70).a, 255);
}

TEST(Placeholder, ABackgroundIsAThemeBackdropAndNeverBlack) {
    Painted bg(ph::paint(ph::Kind::Backdrop, "launch.jpg", {750, 1334}));
    ASSERT_TRUE(bg.s);
    auto luma = [](SDL_Color c) { return c.r * 299 + c.g * 587 + c.b * 114; };
    // A soft sky over the upper part: level across, no bands.
    EXPECT_TRUE(same(bg.at(10, 600), bg.at(740, 600)));
    EXPECT_GT(luma(bg.at(375, 10)), luma(bg.at(375, 700)));
    int steepest = 0;
    // Takes the largest step in green between neighbouring rows down the middle column. A limit of
    // 1 means the gradient moves by single levels, which leaves no visible edge.
    for (int y = 1; y < 760; ++y) steepest = std::max(steepest, std::abs(bg.at(375, y).g - bg.at(375, y - 1).g));
    EXPECT_LE(steepest, 1) << "no bands in the sky";
    // Halls stand on the ground below it: their roofs and walls are darker than the sky.
    EXPECT_LT(luma(bg.at(375, 900)), luma(bg.at(375, 700)));
    // Adding 1 to an integer brightness turns the strict comparison into "not lighter than", so
    // equal values pass.
    EXPECT_LT(luma(bg.at(90, 1000)), luma(bg.at(250, 1000)) + 1) << "a near hall on the left";
    // Never black, edge to edge.
    for (int y = 0; y < 1334; y += 23)
        for (int x = 0; x < 750; x += 31) {
            // A sparse grid of 58 rows by 25 columns, reaching 744, 1311. Alpha is checked too,
            // because a transparent pixel would let the black behind it through whatever its
            // colour.
            const SDL_Color c = bg.at(x, y);
            ASSERT_EQ(c.a, 255) << x << "," << y;
            ASSERT_GT(c.r + c.g + c.b, 40) << x << "," << y;
        }
}

TEST(Placeholder, SheetFramesAreTilesOfTheFrameSize) {
    Scene s;
    std::vector<engine::SheetFrame> frames{{2, 2, 100, 60}, {104, 2, 40, 40, true, 10, 5, 100, 60}};
    auto sheet = engine::newImageSheet("assets/sheet/effect/none.png", engine::BaseDir::Resource, frames, 160, 70);
    // A sheet whose file is absent is still returned as an object, flagged as missing, and sprites
    // can be built on it.
    ASSERT_TRUE(sheet->missing);
    auto sprite = engine::newSprite(s.e->stage.get(), sheet, {twoFrames()});
    sprite->x = 375;
    sprite->y = 300;
    auto pic = s.shot();
    ASSERT_TRUE(pic && pic->ok());
    Painted tile(ph::paint(ph::Kind::Tile, "assets/sheet/effect/none.png", {100, 60}));
    ASSERT_TRUE(tile.s);
    // The 100 by 60 frame is centred on 375, 300, so its corner is at 325, 270. The next check
    // looks five pixels to the left of that edge.
    EXPECT_EQ(nameInk(*pic, 325, 270, tile), 0) << "the frame's canvas, drawn as one tile";
    EXPECT_TRUE(same(pic->at(320, 300), {0, 0, 0, 255})) << "nothing outside it";
}

// No colours are checked here. Passing means that the engine gets through the odd input and still
// writes a snapshot that can be read back.
TEST(Placeholder, BadPathsAndSizesDrawAtMostTheDesignSizeOrNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    Scene s;
    s.image("", 100, 100, 120, 120);
    s.image("noFolder.png", 300, 100, 120, 120);
    s.image("assets/image/", 500, 100, 120, 120);
    s.image("assets/image/zero.png", 100, 400, 0, 0);
    s.image("assets/image/nan.png", 100, 400, nan, 100);
    s.image("assets/image/inf.png", 100, 400, inf, inf, ArtUse::Button);
    s.image("assets/image/huge.png", 375, 667, 1e9, 1e9);
    // One frame is empty and the other enormous, so the playing sprite has both extremes in its
    // sequence.
    auto sheet = engine::newImageSheet("assets/sheet/effect/bad.png", engine::BaseDir::Resource,
                                       {{0, 0, 0, 0}, {0, 0, 1e9, 1e9}}, 0, 0);
    engine::newSprite(s.e->stage.get(), sheet, {twoFrames()})->play();
    auto slice = s.image("assets/image/image9/bad.png", 600, 1000, 50, 50, ArtUse::NineSlice);
    slice->frame = engine::Image::Frame{0, 0, 10, 10, 10, 10, 0, 0, 0, 0};  // no sheet size
    // Snapshots alternate with ticks, so drawing is repeated after the engine has moved on and not
    // only on the first frame.
    for (int i = 0; i < 3; ++i) {
        auto pic = s.shot();
        ASSERT_TRUE(pic && pic->ok());
        s.e->tick(true);
    }
}

TEST(Placeholder, AHugePictureIsDrawnFromATextureOfAtMostTheDesignSize) {
    Scene s;
    s.image("assets/image/bg/huge.jpg", 375, 667, 3000, 5336);
    auto pic = s.shot();
    ASSERT_TRUE(pic && pic->ok());
    // The stand-in covers the screen (it is a background scaled up four times).
    EXPECT_FALSE(same(pic->at(375, 667), {0, 0, 0, 255}, 10));
    // The picture spans x from -1125 to 1875, so the screen shows only its middle. A point near
    // the corner checks that the smaller texture is stretched over the full requested size and not
    // just drawn around the centre.
    EXPECT_FALSE(same(pic->at(5, 5), {0, 0, 0, 255}, 10));
}


// The painter fills the stretches of a row that no edge crosses in one go: every pixel must
// come out as if each were worked out alone. The sums below are of pictures painted pixel by
// pixel; shapes with curves, slanted roofs, gradients and sizes down to a pixel.
struct PaintCase {
    // Serves both as the printed value and as the test's name suffix, so it must be unique and
    // made of letters, digits or underscores.
    const char* name;
    ph::Kind kind;
    const char* seed;
    ph::PixelSize size;
    engine::Face face;
    uint64_t sum;
};

// Mixes every byte in order, alpha included, so moved pixels change the sum as well as altered
// ones. Rows are read up to four times the width and not to the pitch, since padding bytes are not
// part of the picture. The multiplication wraps modulo 2 to the 64th, which is well defined for
// unsigned values.
uint64_t pixelSum(const SDL_Surface* s) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int i = 0; i < s->w * 4; ++i) h = (h ^ row[i]) * 1099511628211ull;
    }
    return h;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PaintCase. Without it a failing case is printed as raw bytes.
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class PaintedPixels : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintedPixels, AreThoseOfAPictureWorkedOutPixelByPixel) {
    const PaintCase& c = GetParam();
    Painted p(ph::paint(c.kind, c.seed, c.size, {"", c.face}));
    ASSERT_TRUE(p.s);
    // The actual sum is printed again in hex, the form used in the table below, so the two can be
    // compared directly. Any change to how a shape is painted, even by one level in one pixel,
    // shows up here.
    EXPECT_EQ(pixelSum(p.s), c.sum) << std::hex << pixelSum(p.s);
}

using engine::Face;
// The rows pair the kinds with different faces, and include odd sizes such as 181 by 97, a panel 3
// pixels wide and a single pixel, where edges fall close together and few stretches are free of
// them. The function at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Placeholder, PaintedPixels,
    ::testing::Values(PaintCase{"Backdrop", ph::Kind::Backdrop, "launch.jpg", {750, 1334}, Face::Plain, 0x1f3707f50564e28bull},
                      PaintCase{"SmallBackdrop", ph::Kind::Backdrop, "assets/image/bg/bg1.jpg", {181, 97}, Face::Plain, 0x52d810949823b07cull},
                      PaintCase{"Panel", ph::Kind::Panel, "assets/image/image9/p1.png", {333, 217}, Face::Plain, 0x7abc4eb90ab3e2ceull},
                      PaintCase{"ThinPanel", ph::Kind::Panel, "assets/image/image9/p2.png", {3, 40}, Face::Plain, 0xafa915791a5e4493ull},
                      PaintCase{"Button", ph::Kind::Button, "assets/image/button/btn1.png", {160, 64}, Face::Plain, 0x10fd86e7b1ea204full},
                      PaintCase{"Pressed", ph::Kind::ButtonPressed, "assets/image/button/btn1_over.png", {160, 64},
                                Face::Plain, 0x81033930b3868973ull},
                      PaintCase{"Tile", ph::Kind::Tile, "assets/image/other/loading_BG.png", {100, 100}, Face::Plain, 0x02dd1a78570b9f07ull},
                      PaintCase{"OnePixel", ph::Kind::Tile, "assets/image/a.png", {1, 1}, Face::Plain, 0xe7de6a44fd2092bdull},
                      PaintCase{"TabOnATile", ph::Kind::Tile, "assets/image/button/btn73.png", {120, 50}, Face::Tab, 0x6faac027af43d4d3ull},
                      PaintCase{"Plate", ph::Kind::Tile, "assets/image/btnName/n1.png", {210, 58}, Face::Plate, 0x97ee0f504554490bull},
                      PaintCase{"Building", ph::Kind::Tile, "assets/image/home/b1.png", {257, 231}, Face::Building, 0x0b5374487f74001full},
                      PaintCase{"Figure", ph::Kind::Tile, "assets/image/role/1001.png", {300, 520}, Face::Figure, 0x56bf9264c84121f3ull},
                      PaintCase{"Head", ph::Kind::Tile, "assets/image/head/7.png", {120, 120}, Face::Head, 0x0127976ed650a247ull},
                      PaintCase{"Body", ph::Kind::Tile, "assets/image/body/7.png", {200, 380}, Face::Body, 0x35972ab4cfc6e1c7ull}),
    [](const ::testing::TestParamInfo<PaintCase>& i) { return std::string(i.param.name); });

}  // namespace
