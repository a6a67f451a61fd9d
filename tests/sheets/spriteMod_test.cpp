// Loading sheet modules by name: sharing, frame positions, and bad names and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/assets/spriteMod.hpp"
#include "harness/caseName.hpp"
#include "harness/harness.hpp"

using client::SpriteMod;
using testing_harness::TestEngine;

// Modules are loaded by dotted name and looked up by frame name, and bad input is expected to
// yield an empty result with a reason or a single log line. The loader remembers both outcomes: a
// loaded module is handed out again as the same object, and a failed name is not retried. Parsing
// is a separate static step, so malformed text is tested directly without an engine or files. One
// last test writes a broken file to a temporary folder to follow a failure from disk to log.
TEST(SpriteMod, LoadsAModuleOnceAndSharesIt) {
    TestEngine t;
    SpriteMod mods(t.e());
    auto a = mods.load("assets.sheet.effect.box_light");
    auto b = mods.load("assets.sheet.effect.box_light");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(mods.loadedCount(), 1u);
    EXPECT_EQ(&a->getSheet(), &a->sheet);  // the record itself, not a copy
    EXPECT_EQ(a->getSheet().frames.size(), 10u);
}

// One lookup and its expected result. Positions start at 1, which leaves 0 free to mean that the
// name must not be found.
struct PositionCase {
    const char* module;
    const char* frame;
    int position;  // 0: absent
};

class FramePositions : public ::testing::TestWithParam<PositionCase> {};

// Byte order compares names character by character, and a name sorts before a longer one that
// begins with it. So "head/10" comes before "head/1001", and both come before "head/2". In enemy1
// the sequences stand in the order b_dead, b_fight, b_walk, f_dead, f_fight, f_walk with ten
// frames each, so "f_walk/9", last in its group, is at 60.
TEST_P(FramePositions, FollowTheByteOrderOfTheNames) {
    TestEngine t;
    SpriteMod mods(t.e());
    const auto& c = GetParam();
    auto m = mods.load(c.module);
    ASSERT_TRUE(m);
    auto pos = m->getFrameIndex(c.frame);
    if (c.position == 0) {
        EXPECT_FALSE(pos.has_value());
        // The log is not cleared after loading, so this also shows that a good load writes
        // nothing.
        EXPECT_EQ(t.logLines.size(), 1u);
    } else {
        EXPECT_EQ(pos, c.position);
        EXPECT_TRUE(t.logLines.empty());
    }
}

// The zero cases sit just past or inside gaps of real ranges: enemy6 has nine f_dead frames,
// enemy3 has six f_walk frames, and the heads jump from 10 to 1001. The position 47 of "head/9" is
// also the frame count of that sheet.
INSTANTIATE_TEST_SUITE_P(
    Sheets, FramePositions,
    ::testing::Values(PositionCase{"assets.sheet.effect.box_light", "1", 1},
                      PositionCase{"assets.sheet.effect.box_light", "10", 2},
                      PositionCase{"assets.sheet.effect.box_light", "2", 3},
                      PositionCase{"assets.sheet.effect.box_light", "9", 10},
                      PositionCase{"assets.sheet.effect.box_light", "0", 0},
                      PositionCase{"assets.sheet.effect.bong7", "0", 1},
                      PositionCase{"assets.sheet.effect.bong7", "1", 2},
                      PositionCase{"assets.sheet.effect.bong7", "10", 3},
                      PositionCase{"assets.sheet.effect.bong7", "11", 4},
                      PositionCase{"assets.sheet.effect.hudie", "00", 1},
                      PositionCase{"assets.sheet.effect.hudie", "15", 16},
                      PositionCase{"assets.sheet.role.enemy1", "b_dead/1", 1},
                      PositionCase{"assets.sheet.role.enemy1", "b_dead/10", 2},
                      PositionCase{"assets.sheet.role.enemy1", "b_dead/2", 3},
                      PositionCase{"assets.sheet.role.enemy1", "b_dead/9", 10},
                      PositionCase{"assets.sheet.role.enemy1", "b_fight/1", 11},
                      PositionCase{"assets.sheet.role.enemy1", "f_walk/9", 60},
                      PositionCase{"assets.sheet.role.enemy6", "f_dead/10", 0},
                      PositionCase{"assets.sheet.role.enemy3", "f_walk/6", 26},
                      PositionCase{"assets.sheet.role.enemy3", "f_walk/7", 0},
                      PositionCase{"assets.sheet.user_figure.user_figure", "body/honor/62", 1},
                      PositionCase{"assets.sheet.user_figure.user_figure", "body/honor/84", 8},
                      PositionCase{"assets.sheet.user_figure.user_figure", "body/normal/0", 9},
                      PositionCase{"assets.sheet.user_figure.user_figure", "body/normal/1", 10},
                      PositionCase{"assets.sheet.user_figure.user_figure", "body/normal/10", 11},
                      PositionCase{"assets.sheet.user_figure.user_figure", "head/1", 28},
                      PositionCase{"assets.sheet.user_figure.user_figure", "head/10", 29},
                      PositionCase{"assets.sheet.user_figure.user_figure", "head/1001", 30},
                      PositionCase{"assets.sheet.user_figure.user_figure", "head/9", 47},
                      PositionCase{"assets.sheet.user_figure.user_figure", "head/11", 0},
                      PositionCase{"assets.sheet.user_figure.user_figure", "head/1000", 0},
                      PositionCase{"assets.sheet.user_figure.user_figure", "body/honor/69", 0}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             // Test names must be unique within the suite, so the part after the
                             // last dot, such as "enemy1", is joined with the frame name.
                             return testing_harness::caseName(std::string_view(c.module).substr(std::string_view(c.module).rfind('.') + 1), c.frame);
                         });

TEST(SpriteMod, AnAbsentFrameNameLogsOnceAndChangesNothing) {
    TestEngine t;
    SpriteMod mods(t.e());
    auto m = mods.load("assets.sheet.effect.finger");
    ASSERT_TRUE(m);
    // A full copy is taken, because a lookup that inserted the missing name would change the index
    // itself.
    const auto before = m->frameIndex;
    EXPECT_FALSE(m->getFrameIndex("3"));
    // Asking again for the same absent name returns nothing again but adds no second log line, so
    // a lookup repeated while drawing cannot flood the log.
    EXPECT_FALSE(m->getFrameIndex("3"));
    EXPECT_EQ(m->frameIndex, before);
    EXPECT_EQ(t.logLines.size(), 1u);
}

TEST(SpriteMod, FingerFramesShowAtTheSameSize) {
    TestEngine t;
    SpriteMod mods(t.e());
    auto m = mods.load("assets.sheet.effect.finger");
    ASSERT_TRUE(m);
    // The lookup gives a position from 1, so one is taken off to index the frame list.
    const auto& whole = m->sheet.frames[*m->getFrameIndex("1") - 1];
    const auto& cut = m->sheet.frames[*m->getFrameIndex("2") - 1];
    EXPECT_FALSE(whole.trimmed);
    EXPECT_TRUE(cut.trimmed);
    // The whole frame has no trimming data and reports its own size, while the cut one reports the
    // canvas it was trimmed from. Equal results keep the picture from jumping between the two
    // frames.
    EXPECT_EQ(whole.canvasWidth(), 126);
    EXPECT_EQ(whole.canvasHeight(), 132);
    EXPECT_EQ(cut.canvasWidth(), 126);
    EXPECT_EQ(cut.canvasHeight(), 132);
}

TEST(SpriteMod, ModulePathsComeFromDottedNamesOnly) {
    EXPECT_EQ(SpriteMod::modulePath("assets.sheet.effect.box_light"), "assets/sheet/effect/box_light");
    // Refused are empty names, empty parts between, before or after dots, and characters such as
    // slash, dash and space. The answer is an empty path, so a name cannot climb out of the asset
    // folder by way of "..".
    for (const char* bad : {"", ".", "assets..x", "assets.", ".assets", "assets/sheet", "a.b-c", "..", "a.b c"})
        EXPECT_EQ(SpriteMod::modulePath(bad), "") << bad;
}

TEST(SpriteMod, ABadNameOrAMissingModuleGivesNothingWithOneLogLine) {
    TestEngine t;
    SpriteMod mods(t.e());
    // The first name is well formed but has no file, while the other two are refused by their
    // form. All three look the same to the caller.
    for (const char* name : {"assets.sheet.effect.nothing", "../../etc/passwd", "assets..sheet"}) {
        t.logLines.clear();
        EXPECT_FALSE(mods.load(name)) << name;
        EXPECT_FALSE(mods.load(name)) << name;  // a failed name is not tried again
        EXPECT_EQ(t.logLines.size(), 1u) << name;
    }
    // Failed names are remembered, yet they do not count as loaded modules.
    EXPECT_EQ(mods.loadedCount(), 0u);
}

// One piece of bad module text. The label also becomes part of the test name, so it must be unique
// once its spaces are replaced.
struct MalformedCase {
    const char* what;
    const char* json;
};

// Adds nothing to the base class; the type exists so that the parameter list below has a suite to
// attach to.
class MalformedData : public ::testing::TestWithParam<MalformedCase> {};

// A single 4 by 4 frame at (2, 2) in an 8 by 8 image, named "1" at position 1. Many of the
// malformed cases are this text with one thing changed.
constexpr const char* kGood =
    R"({"sheet": {"frames": [{"x": 2, "y": 2, "width": 4, "height": 4}], "sheetContentWidth": 8,)"
    R"( "sheetContentHeight": 8}, "frameIndex": {"1": 1}})";

// Gives the refusals below their meaning: if this text failed too, they could be passing for some
// unrelated reason.
TEST(SpriteMod, TheSmallestWellFormedModuleParses) {
    std::string why;
    auto m = SpriteMod::parse(kGood, &why);
    ASSERT_TRUE(m) << why;
    EXPECT_EQ(m->getFrameIndex("1"), 1);
}

// An empty result alone is not enough, since the reason is what a caller can report.
TEST_P(MalformedData, IsRefusedWithAReason) {
    std::string why;
    EXPECT_FALSE(SpriteMod::parse(GetParam().json, &why));
    EXPECT_FALSE(why.empty());
}

// Several cases break a sum by a little: x 6 plus width 4 is 10 in an image 8 wide, and offset 1
// plus width 4 is 5 on a canvas 4 wide. Others break the pairing of names and frames, which must
// be one to one: two names on position 1, or two frames with one name. Trimming fields come as a
// full set or not at all, so sourceX alone is refused.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedData,
    ::testing::Values(
        MalformedCase{"not json", "{\"sheet\": "},
        MalformedCase{"a list", "[1, 2]"},
        MalformedCase{"no frameIndex", R"({"sheet": {"frames": [], "sheetContentWidth": 8, "sheetContentHeight": 8}})"},
        MalformedCase{"no frames", R"({"sheet": {"frames": [], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {}})"},
        MalformedCase{"no image size", R"({"sheet": {"frames": [{"x": 2, "y": 2, "width": 4, "height": 4}]}, "frameIndex": {"1": 1}})"},
        MalformedCase{"text coordinate", R"({"sheet": {"frames": [{"x": "2", "y": 2, "width": 4, "height": 4}], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {"1": 1}})"},
        MalformedCase{"negative", R"({"sheet": {"frames": [{"x": -2, "y": 2, "width": 4, "height": 4}], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {"1": 1}})"},
        MalformedCase{"empty frame", R"({"sheet": {"frames": [{"x": 2, "y": 2, "width": 0, "height": 4}], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {"1": 1}})"},
        MalformedCase{"outside the image", R"({"sheet": {"frames": [{"x": 6, "y": 2, "width": 4, "height": 4}], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {"1": 1}})"},
        MalformedCase{"half trimming", R"({"sheet": {"frames": [{"x": 2, "y": 2, "width": 4, "height": 4, "sourceX": 0}], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {"1": 1}})"},
        MalformedCase{"outside its canvas", R"({"sheet": {"frames": [{"x": 2, "y": 2, "width": 4, "height": 4, "sourceX": 1, "sourceY": 0, "sourceWidth": 4, "sourceHeight": 4}], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {"1": 1}})"},
        MalformedCase{"position 0", R"({"sheet": {"frames": [{"x": 2, "y": 2, "width": 4, "height": 4}], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {"1": 0}})"},
        MalformedCase{"position twice", R"({"sheet": {"frames": [{"x": 2, "y": 2, "width": 1, "height": 1}, {"x": 5, "y": 2, "width": 1, "height": 1}], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {"1": 1, "2": 1}})"},
        MalformedCase{"unnamed frame", R"({"sheet": {"frames": [{"x": 2, "y": 2, "width": 1, "height": 1}, {"x": 5, "y": 2, "width": 1, "height": 1}], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {"1": 1}})"},
        MalformedCase{"fractional position", R"({"sheet": {"frames": [{"x": 2, "y": 2, "width": 4, "height": 4}], "sheetContentWidth": 8, "sheetContentHeight": 8}, "frameIndex": {"1": 1.5}})"}),
    [](const ::testing::TestParamInfo<MalformedCase>& i) {
        // Test names may hold just letters, digits and underscores, so "no image size" becomes
        // "no_image_size".
        std::string s = i.param.what;
        for (char& c : s)
            if (c == ' ') c = '_';
        return s;
    });

TEST(SpriteMod, AMalformedDataFileGivesNothingWithOneLogLine) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "sheets-test-XXXXXX").string();
    // The call replaces the six X characters in place, which is why it gets the string's own
    // writable buffer. From here on dir holds the real folder name.
    ASSERT_TRUE(mkdtemp(dir.data()));
    fs::create_directories(fs::path(dir) / "assets/sheet/effect");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the module is loaded.
    std::ofstream(fs::path(dir) / "assets/sheet/effect/broken.json") << R"({"sheet": {"frames": [)";
    {
        // The inner block ends the engine and the loader before their resource folder is deleted
        // below.
        engine::EngineOptions o;
        o.resourceDir = dir;
        TestEngine t(o);
        SpriteMod mods(t.e());
        t.logLines.clear();
        EXPECT_FALSE(mods.load("assets.sheet.effect.broken"));
        EXPECT_FALSE(mods.load("assets.sheet.effect.broken"));
        // The second load of the same name stays silent. The count is a fatal check because the
        // next line reads the first entry.
        ASSERT_EQ(t.logLines.size(), 1u);
        EXPECT_NE(t.logLines[0].find("broken"), std::string::npos);
    }
    fs::remove_all(dir);
}
