// The model services of the player record reach their modules of the context.
#include <gtest/gtest.h>

#include "client/gamelib/gFileCache.hpp"
#include "client/model/propModel.hpp"
#include "client/model/wifeModel.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/langRandom.hpp"
#include "figure/figureWorld.hpp"
#include "media/media_support.hpp"

using figure_test::FigureWorld;

namespace {

// The options hold only the folder's path, so the folder must stay in place while the engine reads
// from it.
engine::EngineOptions inFolder(const media_test::TempFolder& f) {
    engine::EngineOptions o;
    o.resourceDir = f.str();
    return o;
}

// A white 12 x 12 24-bit BMP.
std::string bmp12() {
    // BMP fields are little-endian: the low byte goes first, and each cast to char keeps the low 8
    // bits of the shifted value.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // 12 pixels of 3 bytes make 36 bytes a row, already a multiple of 4, so the rows need no
    // padding; a width of 13 would.
    const uint32_t data = 12 * 12 * 3;
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header, so the
    // whole file is 54 + 432 = 486 bytes.
    std::string s = "BM" + u32(54 + data) + u32(0) + u32(54) + u32(40) + u32(12) + u32(12) + u16(1) + u16(24) +
                    u32(0) + u32(data) + u32(2835) + u32(2835) + u32(0) + u32(0);
    s.append(data, static_cast<char>(0xff));
    return s;
}

}  // namespace

TEST(ModelBindings, AWifesVoicePlaysThroughTheMusicModule) {
    media_test::TempFolder res;
    res.write("assets/music/wife/3.mp3", media_test::wavBytes(1000));
    FigureWorld w(inFolder(res));
    // The cast is unchecked: it relies on the test engine's sound being a NullSound, whose list of
    // plays is read below.
    auto& sound = static_cast<engine::NullSound&>(*w.te->sound);
    // Drops any play recorded while the world was built, so that the size of 1 below counts the
    // voice alone.
    sound.clearPlays();

    client::WifeModel wife(&w.user().env);
    // The id picks the file: 3 leads to assets/music/wife/3.mp3, the one written into the folder.
    wife.wifeID = 3;
    EXPECT_EQ(wife.playSound(), 2);  // the first effect channel
    ASSERT_EQ(sound.plays().size(), 1u);
    EXPECT_EQ(sound.plays()[0].path, "assets/music/wife/3.mp3");
    EXPECT_EQ(sound.plays()[0].channel, 2);
    // A name without a sound plays nothing and answers channel 0.
    EXPECT_EQ(w.user().env.sound("trumpet"), 0);
    EXPECT_EQ(sound.plays().size(), 1u);
}

TEST(ModelBindings, DebugLinesGoToTheDebugLog) {
    // The last argument sets the canPrint switch, which the other tests in this file leave at 0.
    FigureWorld w({}, true, 1);
    // Clears whatever building the world logged, so the test can demand exactly one line.
    w.te.logLines.clear();
    w.user().env.debug("门客 7");
    ASSERT_EQ(w.te.logLines.size(), 1u);
    // Searching instead of comparing leaves room for anything the log puts around the text.
    EXPECT_NE(w.te.logLines[0].find("门客 7"), std::string::npos);
}

TEST(ModelBindings, APropWithoutAPackagedIconGetsTheDownloadCachesIcon) {
    FigureWorld w;
    client::PropModel prop(&w.user().env);
    auto icon = prop.createIcon(9001);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->numChildren(), 1);
    auto* box = icon->child(1);
    EXPECT_EQ(box->name, "propIcon");
    EXPECT_EQ(box->kind, engine::Kind::Container);
    EXPECT_EQ(box->width(), client::GFileCache::kIconSize);
}

TEST(ModelBindings, NineSliceAndStrokeTextComeFromTheWidgetKit) {
    media_test::TempFolder res;
    res.write("assets/image/image9/plate.bmp", bmp12());
    FigureWorld w(inFolder(res));
    auto& env = w.user().env;
    ASSERT_TRUE(env.nineSlice && env.strokeText);

    // The cast gives null if the service returns another class, and the ASSERT then stops the test
    // before the widget's own fields are read.
    auto nine = std::dynamic_pointer_cast<ui::Sprite9Image>(env.nineSlice("assets/image/image9/plate.bmp", 200, 40));
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->path, "assets/image/image9/plate.bmp");
    EXPECT_EQ(nine->subImg.size(), 9u);
    EXPECT_NEAR(nine->width(), 200, 1e-6);
    EXPECT_NEAR(nine->height(), 40, 1e-6);

    const engine::Color grey{0.25, 0.25, 0.25, 1};
    auto text = std::dynamic_pointer_cast<ui::StrokeText>(env.strokeText({"Lv:3", 22, {1, 0, 0, 1}, grey}));
    ASSERT_TRUE(text && text->textObj);
    EXPECT_EQ(text->getText(), "Lv:3");
    EXPECT_EQ(text->textObj->fontSize, 22);
    EXPECT_EQ(text->textObj->fill, (engine::Color{1, 0, 0, 1}));
    // The stroke is eight further text objects in the stroke colour, apart from textObj, which has
    // the text's own colour.
    ASSERT_EQ(text->strokeObjects.size(), 8u);
    for (const auto& s : text->strokeObjects) EXPECT_EQ(s->fill, grey);
}

TEST(ModelBindings, DrawsComeFromTheLanguagesRandomGenerator) {
    FigureWorld w;
    w.c->langRandom = std::make_unique<client::LangRandom>(42);  // looked up at each draw
    // Equal seeds give equal sequences only while both generators are asked in step, so each turn
    // of the loop draws once from each.
    client::LangRandom same(42);
    for (int i = 0; i < 20; ++i) {
        const int64_t v = w.user().env.draw(1, 6);
        EXPECT_EQ(v, static_cast<int64_t>(same.random(1, 6)));
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
}

TEST(ModelBindings, FiguresComeFromTheFigureSheet) {
    FigureWorld w;
    ASSERT_TRUE(w.user().services.figureImage);
    auto g = engine::newGroup();
    auto img = w.user().services.figureImage(g.get(), "head/1001");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->parent(), g.get());
    EXPECT_EQ(w.frameName(img.get()), "head/1001");
    // A name the sheet lacks gives null, not an empty image, so callers can leave the part out.
    EXPECT_FALSE(w.user().services.figureImage(g.get(), "head/11"));
}

TEST(ModelBindings, EveryModelServiceIsWired) {
    FigureWorld w;
    std::vector<std::string> missing;
    // The list is printed on failure to show which services lack a binding.
    EXPECT_TRUE(w.user().env.complete(missing)) << testing::PrintToString(missing);
    EXPECT_TRUE(w.user().services.complete(missing)) << testing::PrintToString(missing);
}

TEST(ModelBindings, AReplacedModuleIsTheOneUsed) {
    FigureWorld w;
    w.c->langRandom = std::make_unique<client::LangRandom>(1);
    client::LangRandom same(1);
    EXPECT_EQ(w.user().env.draw(4, 9), static_cast<int64_t>(same.random(4, 9)));
    // A new sheet module store is the one used from then on.
    EXPECT_EQ(w.frames(*w.user().createBody(1, 1)), (std::vector<std::string>{"body/normal/1", "head/1"}));
    // The body built just before has already loaded the sheet into the old store. The new store
    // starts empty, so a count of 1 afterwards shows that the second body went through it and not
    // through one remembered from the wiring.
    w.c->spriteMod = std::make_unique<client::SpriteMod>(w.te.e());
    EXPECT_EQ(w.frames(*w.user().createBody(1, 1)), (std::vector<std::string>{"body/normal/1", "head/1"}));
    EXPECT_EQ(w.c->spriteMod->loadedCount(), 1u);
}
