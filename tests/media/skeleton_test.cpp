// Skeletal figures: loading, posing by timelines, mixing, skins, and the placeholder.
#include "engine/skeleton.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "harness/harness.hpp"
#include "media_support.hpp"

using testing_harness::TestEngine;

namespace {

// Radians per degree, since std::cos and std::sin take radians while the skeleton's rotations are
// in degrees.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

engine::EngineOptions fixtures() {
    engine::EngineOptions o;
    o.resourceDir = TEST_FIXTURES_DIR;
    return o;
}

// The engine is declared before the figure because the figure is placed on that engine's stage;
// members are built in this order and destroyed in reverse. The y flip turns the skeleton's upward
// axis into the screen's downward one.
struct Figure {
    TestEngine t{fixtures()};
    engine::SkeletonFigurePtr fig = engine::newSkeletonFigure(nullptr, "bone/stickman");
    Figure() { fig->setFlip(false, true); }
    // Only for bones the fixture has, as the result of findBone is dereferenced directly.
    engine::Skeleton::Bone& bone(const char* name) { return *fig->skeleton->findBone(name); }
};

int countLines(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    // Adds 0 or 1 per line, so a line that contains the text twice still counts once.
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

TEST(Skeleton, LoadsBonesSlotsAndAtlasRegions) {
    Figure f;
    ASSERT_FALSE(f.fig->isPlaceholder());
    EXPECT_EQ(f.fig->name, "bone/stickman/skeleton.json");
    EXPECT_EQ(f.fig->parent(), f.t->stage.get());
    const auto& d = f.fig->skeleton->data();
    EXPECT_EQ(d.bones.size(), 4u);
    EXPECT_EQ(d.slots.size(), 3u);
    EXPECT_EQ(d.animations.size(), 2u);
    EXPECT_EQ(d.findAnimation("idle")->duration, 1);
    // One image per slot, in draw order.
    ASSERT_EQ(f.fig->numChildren(), 3);
    // Children are numbered from 1, and the first one is drawn furthest back.
    EXPECT_EQ(f.fig->child(1)->name, "body");
    EXPECT_EQ(f.fig->child(3)->name, "head");
    engine::Image* body = f.fig->slotImage("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->path, "bone/stickman/stickman.png");
    ASSERT_TRUE(body->frame);
    EXPECT_EQ(body->frame->x, 2);
    EXPECT_EQ(body->frame->w, 60);
    // The canvas is the size before transparent borders were trimmed: 64 wide, of which 60 are
    // stored in the page.
    EXPECT_EQ(body->frame->canvasW, 64);
    EXPECT_EQ(body->frame->canvasH, 104);
    EXPECT_EQ(body->frame->offX, 2);
    EXPECT_EQ(body->frame->offY, 3);  // the offset counts from the bottom
    // A region packed turned lies height by width in the page.
    engine::Image* arm = f.fig->slotImage("arm");
    ASSERT_TRUE(arm && arm->frame);
    EXPECT_EQ(arm->frame->w, 40);
    EXPECT_EQ(arm->frame->h, 12);
    // The slot's colour gives the alpha.
    EXPECT_NEAR(f.fig->slotImage("head")->alpha, 128.0 / 255, 1e-12);
}

TEST(Skeleton, FlippedSetupPoseStandsAboveTheOrigin) {
    Figure f;
    engine::Image* body = f.fig->slotImage("body");
    // Bone at y 50, attachment 20 above it: 70 up the screen, upright, sized to the region.
    EXPECT_DOUBLE_EQ(body->x, 0);
    EXPECT_DOUBLE_EQ(body->y, -70);
    EXPECT_NEAR(body->rotation, 0, 1e-12);
    // The attachment is to appear 60 by 100, but the image counts its untrimmed canvas of 64 by
    // 104 as its size, so the scales fall slightly below 1.
    EXPECT_DOUBLE_EQ(body->xScale, 60.0 / 64);
    EXPECT_DOUBLE_EQ(body->yScale, 100.0 / 104);
    // Unflipped, the tool's upward y would point down the screen.
    f.fig->setFlip(false, false);
    EXPECT_DOUBLE_EQ(body->y, 70);
    EXPECT_LT(body->yScale, 0);
}

TEST(Skeleton, PlaysARotateTimelineExactly) {
    Figure f;
    // Taken in the setup pose, because the image's rotation may contain more than the bone's. Only
    // the change from it is compared later.
    const double setupRotation = f.fig->slotImage("arm")->rotation;
    ASSERT_TRUE(f.fig->setAnimationByName(0, "idle", true));
    struct Step {
        double advance, angle;  // bone rotation after the advance: setup 10 + key value
    };
    // At 1 s the loop starts over.
    const Step steps[] = {{0, 10}, {0.25, 32.5}, {0.25, 55}, {0.5, 10}, {0.25, 32.5}};
    for (const auto& s : steps) {
        f.fig->update(s.advance);
        EXPECT_DOUBLE_EQ(f.bone("arm").rotation, s.angle) << s.advance;
    }
    // Arm bone at (20, 30) of the body; its attachment 20 along the bone.
    f.fig->update(0.25);  // 0.5 s into the loop: 55 degrees
    engine::Image* arm = f.fig->slotImage("arm");
    // The body bone is at y 50, so the arm bone stands 80 up. The attachment adds 20 at 55
    // degrees, giving about x 31.47 and y -96.38 on the screen.
    EXPECT_NEAR(arm->x, 20 + 20 * std::cos(55 * kDeg), 1e-9);
    EXPECT_NEAR(arm->y, -80 - 20 * std::sin(55 * kDeg), 1e-9);
    // Counter-clockwise with y up is anticlockwise on the screen too.
    EXPECT_NEAR(std::remainder(arm->rotation - setupRotation, 360), -45, 1e-9);
    EXPECT_NEAR(f.bone("arm").worldRotationX(), -55, 1e-9);  // flipped world
}

TEST(Skeleton, TranslateScaleSteppedAndAttachmentTimelines) {
    Figure f;
    ASSERT_TRUE(f.fig->setAnimationByName(0, "wave", false));
    f.fig->update(0.25);
    EXPECT_DOUBLE_EQ(f.bone("arm").rotation, 10);  // stepped: holds the first key
    EXPECT_DOUBLE_EQ(f.bone("body").x, 10);
    EXPECT_DOUBLE_EQ(f.bone("body").y, 45);
    EXPECT_DOUBLE_EQ(f.bone("body").scaleX, 1.25);
    EXPECT_DOUBLE_EQ(f.bone("body").scaleY, 0.875);
    EXPECT_EQ(f.fig->skeleton->slots[2].attachmentName, "head");
    // Reaches 0.5 s, exactly on a key: the stepped rotation jumps from 10 to -50 with no values in
    // between, and the head changes to its blink image.
    f.fig->update(0.25);
    EXPECT_DOUBLE_EQ(f.bone("arm").rotation, -50);
    EXPECT_EQ(f.fig->skeleton->slots[2].attachmentName, "headBlink");
    ASSERT_TRUE(f.fig->slotImage("head"));
    // At 0.8 s the head's slot has no attachment, so slotImage answers null. Callers must not hold
    // on to the image of a slot whose attachment is animated.
    f.fig->update(0.3);
    EXPECT_EQ(f.fig->slotImage("head"), nullptr);  // keyed to nothing
    // Not looped: it rests on its last pose.
    f.fig->update(5);
    EXPECT_DOUBLE_EQ(f.bone("body").x, 40);
    EXPECT_DOUBLE_EQ(f.bone("body").y, 30);
}

TEST(Skeleton, ANewAnimationMixesInOverTheDefaultMix) {
    Figure f;
    f.fig->setDefaultMix(0.2);
    f.fig->setAnimationByName(0, "idle", true);
    // Idle turns the arm 90 degrees a second here, so it will stand at 64 after the next 0.1 s.
    // The mix starts from this moving pose, not from a frozen one.
    f.fig->update(0.5);
    ASSERT_DOUBLE_EQ(f.bone("arm").rotation, 55);
    f.fig->setAnimationByName(0, "wave", false);
    f.fig->update(0.1);
    // Half way: idle at 0.6 s (64) mixed halfway towards wave's 10.
    EXPECT_DOUBLE_EQ(f.bone("arm").rotation, 37);
    // The full 0.2 s have passed: only wave counts, still holding its stepped 10, and the entry
    // for the outgoing animation is dropped.
    f.fig->update(0.1);
    EXPECT_DOUBLE_EQ(f.bone("arm").rotation, 10);
    EXPECT_EQ(f.fig->state->current(0)->from, nullptr);
}

TEST(Skeleton, TracksAndNames) {
    Figure f;
    // An unknown name is refused and leaves the track empty; a negative track number is refused as
    // well.
    EXPECT_FALSE(f.fig->setAnimationByName(0, "dance", true));
    EXPECT_EQ(f.fig->state->current(0), nullptr);
    EXPECT_FALSE(f.fig->setAnimationByName(-1, "idle", true));
    // A later track overrides the bones it keys.
    f.fig->setAnimationByName(0, "idle", true);
    f.fig->setAnimationByName(1, "wave", false);
    f.fig->update(0.5);
    // Both tracks key the arm at 0.5 s: idle alone would give 55, but track 1 is applied after
    // track 0 and its -50 stands.
    EXPECT_DOUBLE_EQ(f.bone("arm").rotation, -50);
    f.fig->state->clearTrack(1);
    // pose() works the figure out again without letting time pass, so idle is still at 0.5 s and
    // its 55 returns.
    f.fig->pose();
    EXPECT_DOUBLE_EQ(f.bone("arm").rotation, 55);
}

TEST(Skeleton, SkinsReplaceAttachments) {
    Figure f;
    EXPECT_FALSE(f.fig->setSkin("silver"));
    ASSERT_TRUE(f.fig->setSkin("gold"));
    engine::Image* body = f.fig->slotImage("body");
    ASSERT_TRUE(body && body->frame);
    EXPECT_EQ(body->frame->canvasW, 60);  // the bodyGold region
    // This region is 60 wide even before trimming, equal to the attachment, so no scaling is left;
    // the default skin needed 60/64.
    EXPECT_DOUBLE_EQ(body->xScale, 1);
    // Slots the skin does not cover keep the default skin's attachments.
    EXPECT_TRUE(f.fig->slotImage("arm"));
}

TEST(Skeleton, ReadAtAScale) {
    TestEngine t{fixtures()};
    auto fig = engine::newSkeletonFigure(nullptr, "bone/stickman", 0.5);
    fig->setFlip(false, true);
    // The scale applies to lengths as they are read: the 70 of the body becomes 35, and the arm
    // bone's x goes from 20 to 10.
    EXPECT_DOUBLE_EQ(fig->slotImage("body")->y, -35);
    EXPECT_DOUBLE_EQ(fig->skeleton->findBone("arm")->x, 10);
}

TEST(Skeleton, MissingFilesGiveALabelledPlaceholder) {
    TestEngine t;
    auto fig = engine::newSkeletonFigure(nullptr, "assets/bone/lvUp");
    ASSERT_TRUE(fig->isPlaceholder());
    EXPECT_EQ(fig->name, "assets/bone/lvUp/skeleton.json");
    ASSERT_TRUE(t.findByName("placeholder", fig.get()));
    EXPECT_TRUE(t.findText("lvUp", fig.get()));
    EXPECT_EQ(countLines(t.logLines, "skeleton.json is missing"), 1);
    // Everything still answers without harm.
    EXPECT_FALSE(fig->setAnimationByName(0, "idle", true));
    EXPECT_FALSE(fig->setSkin("gold"));
    fig->update(1);
    fig->setDefaultMix(0.2);
    EXPECT_EQ(fig->slotImage("body"), nullptr);
    // The box stands on the origin.
    const auto b = fig->child(1)->contentBounds();
    // y grows downwards, so a lowest edge at 0 means that the box rises from the origin, as a real
    // figure would.
    EXPECT_DOUBLE_EQ(b.yMax, 0);
}

TEST(Skeleton, MalformedFilesGiveThePlaceholderAndOneLogLine) {
    struct Case {
        const char* what;
        const char* json;   // null: the fixture's
        const char* atlas;  // null: the fixture's; "" : none
        const char* logged;
    };
    const Case cases[] = {
        {"truncated", R"({"bones": [ {"name": "root"})", nullptr, "malformed (not a JSON object)"},
        {"slot on an unknown bone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "hip"}]})",
         nullptr, "slot s has an unknown bone"},
        {"no bones", R"({"slots": []})", nullptr, "malformed (no bones)"},
        {"a number where a text goes", R"({"bones": [{"name": 5}]})", nullptr, "is not a text"},
        {"unknown bone in an animation",
         R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"leg": {"rotate": []}}}}})", nullptr,
         "unknown bone leg"},
        {"keys out of order",
         R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0}]}}}}})",
         nullptr, "keys out of order"},
        {"atlas missing", nullptr, "", "skeleton.atlas is missing"},
        {"atlas malformed", nullptr, "page.png\nsize: 1,x\n", "skeleton.atlas is malformed"},
    };
    for (const auto& c : cases) {
        // A new folder and engine for each case, so no file of an earlier case is found and the
        // log lines are counted from zero.
        media_test::TempFolder res;
        const std::string fixture = std::string(TEST_FIXTURES_DIR) + "/bone/stickman/";
        auto read = [](const std::string& p) {
            std::ifstream in(p, std::ios::binary);
            // Stream buffer iterators copy every byte, whitespace included, which formatted
            // reading would skip.
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        res.write("fig/skeleton.json", c.json ? c.json : read(fixture + "skeleton.json"));
        // A null atlas copies the fixture's, so the JSON is the only thing wrong. An empty text
        // falls through both branches and writes no file at all.
        if (!c.atlas) res.write("fig/skeleton.atlas", read(fixture + "skeleton.atlas"));
        else if (*c.atlas) res.write("fig/skeleton.atlas", c.atlas);
        engine::EngineOptions o;
        o.resourceDir = res.str();
        TestEngine t{o};
        auto fig = engine::newSkeletonFigure(nullptr, "fig");
        EXPECT_TRUE(fig->isPlaceholder()) << c.what;
        // One report per figure, and the next check requires the expected reason to be logged
        // exactly once.
        EXPECT_EQ(countLines(t.logLines, "skeleton "), 1) << c.what;
        EXPECT_EQ(countLines(t.logLines, c.logged), 1) << c.what;
        // A placeholder has to accept updates like a loaded figure, since game code goes on
        // calling them.
        fig->update(0.5);
    }
}

TEST(Skeleton, TheBrokenFixtureIsAPlaceholder) {
    TestEngine t{fixtures()};
    // The same kind of error as above, here read from a fixture folder on disk; the label shows
    // the path so the figure can be identified on the screen.
    auto fig = engine::newSkeletonFigure(nullptr, "bone/broken");
    EXPECT_TRUE(fig->isPlaceholder());
    EXPECT_TRUE(t.findText("bone/broken", fig.get()));
    EXPECT_EQ(countLines(t.logLines, "unknown bone"), 1);
}

TEST(Atlas, ReadsBothKeyStyles) {
    const char* text =
        "page1.png\nsize: 64, 32\nfilter: Linear,Linear\n"
        "a\n  bounds: 1, 2, 10, 20\n  offsets: 1, 1, 12, 22\n  rotate: 90\n"
        "b\n  xy: 3, 4\n  size: 5, 6\n"
        "\npage2.png\nsize: 16,16\nc\n  xy: 0, 0\n  size: 16, 16\n";
    // Region a uses bounds and offsets, where the last two offsets are the untrimmed size, 12 by
    // 22. Region b uses xy and size. The blank line ends the first page, so c belongs to page
    // index 1.
    auto atlas = engine::Atlas::parse(text);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages.size(), 2u);
    EXPECT_EQ(atlas->pages[0].width, 64);
    const auto* a = atlas->find("a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->rotate);
    EXPECT_EQ(a->width, 10);
    EXPECT_EQ(a->originalHeight, 22);
    EXPECT_EQ(atlas->find("b")->originalWidth, 5);  // untrimmed: its own size
    EXPECT_EQ(atlas->find("c")->page, 1);
    EXPECT_EQ(atlas->find("d"), nullptr);
    std::string why;
    EXPECT_FALSE(engine::Atlas::parse("", &why));
    // The reason text is filled in when parsing fails. It may be left out of the call, as in the
    // first parse above.
    EXPECT_FALSE(engine::Atlas::parse("p.png\nr\n  xy: 1, 2\n", &why));  // a region without a size
    EXPECT_NE(why.find("no size"), std::string::npos);
}

}  // namespace
