// What stand-ins of absent art say and show: captions from the data file, then the
// program's resolver, never a file name; the face by folder; number images as their
// character; figures told apart by id; texts on stand-ins kept readable; the count of
// pictures drawn as stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/contrast.hpp"
#include "engine/engine.hpp"
#include "engine/placeholder.hpp"
#include "engine/placeholder_art.hpp"
#include "engine/renderer.hpp"
#include "engine/sprite.hpp"
#include "engine/ttf.hpp"
#include "render/render_support.hpp"

namespace {

namespace ph = engine::placeholder;
using engine::ArtUse;
using engine::Face;
using render_test::Picture;

constexpr const char* kCaptions = R"({
  "faces": {"assets/image/button/": "button", "assets/image/title/": "plate", "assets/image/num/": "number",
            "assets/image/servant/full/": "figure", "assets/image/sdk/tab": "tab", "assets/image/city/city/": "building",
            "assets/image/props/icon/": "icon", "sheet.png#head/": "head", "sheet.png#body/": "body"},
  "glyphs": {"w": "万", "gang": "/", "di": "第"},
  "captions": {"assets/image/button/home1.png": "门客", "assets/image/title/title26.png": "邮件",
               "assets/image/city/city/5.png": "衙门", "assets/image/props/icon/7.png": "写在文件里"}
})";

// A fresh engine over its own resource folder holding the caption file.
struct Art : render_test::StandInScene {
    std::vector<std::string> log;
    explicit Art(const char* captions = kCaptions) {
        if (captions) {
            std::filesystem::create_directories(dir.file("assets"));
            std::ofstream(dir.file("assets/captions.json")) << captions;
        }
        start();
        e->log.setSink([this](const std::string& line) { log.push_back(line); });
    }
};

// A painted stand-in's pixels.
struct Painted {
    SDL_Surface* s = nullptr;
    explicit Painted(SDL_Surface* surface) : s(surface) {}
    ~Painted() {
        if (s) SDL_FreeSurface(s);
    }
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;
    SDL_Color at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels where two paintings of one size differ.
    int differences(const Painted& o, int tolerance = 24) const {
        int n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const SDL_Color a = at(x, y), b = o.at(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) > tolerance) ++n;
            }
        return n;
    }
    int opaque() const {
        int n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) n += at(x, y).a > 128;
        return n;
    }
};

engine::FontStore& fontStore(engine::Engine& e) {
    static std::unique_ptr<engine::FontStore> store;
    store = std::make_unique<engine::FontStore>(e.paths, e.log);
    return *store;
}

ph::FontAt fontsOf(engine::FontStore& f) {
    return [&f](int pt) { return f.font("", pt); };
}

TEST(PlaceholderArt, CaptionsComeFromTheFileThenTheResolverAndNeverFromTheFileName) {
    Art a;
    engine::Engine& e = *a.e;
    const struct {
        const char* what;
        const char* path;
        const char* caption;
    } cases[] = {
        {"a caption of the file", "assets/image/button/home1.png", "门客"},
        {"its pressed picture says the same", "assets/image/button/home1_over.png", "门客"},
        {"a title plate", "assets/image/title/title26.png", "邮件"},
        {"a picture nobody named", "assets/image/button/btn36.png", ""},
        {"an empty path", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::captionOf(e, c.path), c.caption) << c.what;

    // Pictures named by an id ask the program; the file still wins where it has words.
    std::vector<std::string> asked;
    engine::setCaptionResolver(e, [&asked](const std::string& path) -> std::string {
        asked.push_back(path);
        if (path == "assets/image/props/icon/12.png") return "银票";
        if (path == "assets/image/props/icon/13.png") throw std::runtime_error("no table");
        return "";
    });
    EXPECT_EQ(engine::captionOf(e, "assets/image/props/icon/12.png"), "银票");
    EXPECT_EQ(engine::captionOf(e, "assets/image/props/icon/7.png"), "写在文件里");
    EXPECT_EQ(engine::captionOf(e, "assets/image/props/icon/99.png"), "") << "the resolver knows nothing of it";
    EXPECT_EQ(engine::captionOf(e, "assets/image/props/icon/13.png"), "") << "a failing resolver";
    EXPECT_EQ(std::count_if(a.log.begin(), a.log.end(),
                            [](const std::string& l) { return l.find("caption resolver failed") != std::string::npos; }),
              1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "assets/image/props/icon/7.png"), 0);
    // A caption set by hand wins over the file.
    engine::setCaption(e, "assets/image/button/home1.png", "随从");
    EXPECT_EQ(engine::captionOf(e, "assets/image/button/home1_over.png"), "随从");
    engine::setCaptionResolver(e, nullptr);
    EXPECT_EQ(engine::captionOf(e, "assets/image/props/icon/12.png"), "");
}

TEST(PlaceholderArt, ABrokenOrAbsentCaptionFileLeavesPicturesWithoutWords) {
    for (const char* text : {static_cast<const char*>(nullptr), "[1, 2]", "{\"captions\": 3, \"faces\": {\"a/\": \"odd\"}}"}) {
        Art a(text);
        EXPECT_EQ(engine::captionOf(*a.e, "assets/image/button/home1.png"), "") << (text ? text : "no file");
        EXPECT_EQ(engine::faceOf(*a.e, "a/b.png", ArtUse::Picture, 50, 50), Face::Plain);
    }
}

TEST(PlaceholderArt, TheFaceIsTheLongestMatchingFolderElseFollowsTheUse) {
    Art a;
    const struct {
        const char* path;
        ArtUse use;
        double w, h;
        Face face;
    } cases[] = {
        {"assets/image/button/home1.png", ArtUse::Picture, 120, 120, Face::Button},
        {"assets/image/sdk/tabLogin.png", ArtUse::Button, 160, 60, Face::Tab},
        {"assets/image/title/title26.png", ArtUse::Picture, 300, 80, Face::Plate},
        {"assets/image/num/12/7.png", ArtUse::Picture, 20, 30, Face::Number},
        {"assets/image/servant/full/3.png", ArtUse::Picture, 400, 700, Face::Figure},
        {"sheet.png#head/1001", ArtUse::Picture, 121, 180, Face::Head},
        {"sheet.png#body/normal/3", ArtUse::Picture, 270, 560, Face::Body},
        {"assets/image/city/city/5.png", ArtUse::Picture, 200, 160, Face::Building},
        {"assets/image/other/x.png", ArtUse::Button, 80, 40, Face::Button},
        {"assets/image/image9/panel.png", ArtUse::NineSlice, 300, 300, Face::Plain},
        {"assets/image/bg/bg3.jpg", ArtUse::Picture, 750, 1334, Face::Backdrop},
        {"assets/image/other/x.png", ArtUse::Picture, 80, 40, Face::Plain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::faceName(engine::faceOf(*a.e, c.path, c.use, c.w, c.h)), engine::faceName(c.face)) << c.path;
}

TEST(PlaceholderArt, ACaptionIsWrittenLargeInTheMiddleOfItsFace) {
    Art a;
    auto& fonts = fontStore(*a.e);
    for (const auto& [kind, face, w, h] : {std::tuple{ph::Kind::Button, Face::Button, 150, 64},
                                           {ph::Kind::Tile, Face::Plate, 300, 80},
                                           {ph::Kind::Tile, Face::Building, 200, 180},
                                           {ph::Kind::Tile, Face::Icon, 100, 100}}) {
        SCOPED_TRACE(engine::faceName(face));
        Painted plain(ph::paint(kind, "assets/image/a.png", {w, h}, {"", face}, fontsOf(fonts)));
        Painted worded(ph::paint(kind, "assets/image/a.png", {w, h}, {"门客", face}, fontsOf(fonts)));
        ASSERT_TRUE(plain.s && worded.s);
        int n = 0, x0 = w, x1 = 0, y0 = h, y1 = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const SDL_Color p = plain.at(x, y), q = worded.at(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) {
                    ++n;
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
        EXPECT_GT(n, w * h / 40) << "the words are written, not small";
        EXPECT_NEAR((x0 + x1) / 2.0, w / 2.0, w * 0.08) << "centred across";
        EXPECT_GT(x0, 0);
        EXPECT_LT(x1, w - 1) << "inside the face";
    }
}

TEST(PlaceholderArt, NumberImagesShowTheirCharacterInTheColoursOfTheirStyle) {
    Art a;
    engine::Engine& e = *a.e;
    EXPECT_EQ(engine::glyphOf(e, "assets/image/num/12/w.png"), "万");
    EXPECT_EQ(engine::glyphOf(e, "assets/image/num/12/gang.png"), "/");
    EXPECT_EQ(engine::glyphOf(e, "assets/image/num/8/di.png"), "第");
    EXPECT_EQ(engine::glyphOf(e, "assets/image/num/12/7.png"), "7");
    EXPECT_EQ(engine::glyphOf(e, "assets/image/num/9/~.png"), "~");

    auto& fonts = fontStore(e);
    auto glyph = [&](const std::string& path, const std::string& text) {
        return std::make_unique<Painted>(ph::paint(ph::Kind::Tile, path, {40, 50}, {text, Face::Number}, fontsOf(fonts)));
    };
    auto one = glyph("assets/image/num/12/1.png", "1"), eight = glyph("assets/image/num/12/8.png", "8");
    auto wan = glyph("assets/image/num/12/w.png", "万");
    auto otherStyle = glyph("assets/image/num/4/8.png", "8");
    ASSERT_TRUE(one->s && eight->s && wan->s && otherStyle->s);
    // A clear ground: only the character shows, and it fills much of the picture.
    EXPECT_EQ(eight->at(0, 0).a, 0);
    EXPECT_EQ(eight->at(39, 49).a, 0);
    EXPECT_GT(eight->opaque(), 40 * 50 / 10);
    EXPECT_GT(wan->opaque(), eight->opaque()) << "万 has more strokes than 8";
    EXPECT_GT(one->differences(*eight), 100) << "two characters differ";
    // The same character in another style: another colour.
    auto fillOf = [](const Painted& p) {
        std::map<std::tuple<int, int, int>, int> n;
        for (int y = 0; y < p.s->h; ++y)
            for (int x = 0; x < p.s->w; ++x)
                if (SDL_Color c = p.at(x, y); c.a == 255) ++n[{c.r, c.g, c.b}];
        return std::max_element(n.begin(), n.end(), [](auto& l, auto& r) { return l.second < r.second; })->first;
    };
    EXPECT_NE(fillOf(*eight), fillOf(*otherStyle));
}

TEST(PlaceholderArt, FiguresDifferByIdAndStayTheSameForOne) {
    Art a;
    auto& fonts = fontStore(*a.e);
    std::vector<std::unique_ptr<Painted>> bodies;
    for (int id = 1; id <= 8; ++id)
        bodies.push_back(std::make_unique<Painted>(ph::paint(ph::Kind::Tile, "assets/image/servant/full/" + std::to_string(id) + ".png",
                                                            {200, 400}, {std::to_string(id), Face::Figure}, fontsOf(fonts))));
    for (size_t i = 0; i < bodies.size(); ++i) {
        ASSERT_TRUE(bodies[i]->s);
        EXPECT_EQ(bodies[i]->at(0, 0).a, 0) << "a figure stands on a clear ground";
        EXPECT_EQ(bodies[i]->at(100, 200).a, 255) << "its robe";
        for (size_t j = 0; j < i; ++j) EXPECT_GT(bodies[i]->differences(*bodies[j]), 2000) << i + 1 << " vs " << j + 1;
    }
    Painted again(ph::paint(ph::Kind::Tile, "assets/image/servant/full/3.png", {200, 400}, {"3", Face::Figure}, fontsOf(fonts)));
    EXPECT_EQ(again.differences(*bodies[2], 0), 0);
}

TEST(PlaceholderArt, FramesOfAnAbsentFigureSheetAreFiguresOfTheirOwn) {
    Art a;
    // A figure sheet without its image: heads and bodies on a full-screen canvas.
    std::vector<engine::SheetFrame> frames{{2, 2, 120, 180, true, 315, 330, 750, 1334},
                                           {130, 2, 120, 180, true, 315, 330, 750, 1334}};
    auto sheet = engine::newImageSheet("sheet.png", engine::BaseDir::Resource, frames, 260, 200);
    ASSERT_TRUE(sheet->missing);
    auto head = [&](int frame, const std::string& name) {
        auto img = engine::newImageFromSheet(a.e->stage.get(), sheet, frame);
        img->fields[engine::kFrameNameField] = name;
        img->x = 375;
        img->y = 667;
        return img;
    };
    auto first = head(1, "head/1");
    auto pic = a.shot();
    ASSERT_TRUE(pic && pic->ok());
    // Drawn where the head is on its canvas, nothing around it.
    EXPECT_EQ(pic->at(375, 100).r + pic->at(375, 100).g + pic->at(375, 100).b, 0) << "nothing on the canvas above";
    first->removeSelf();
    head(2, "head/2");
    auto pic2 = a.shot();
    ASSERT_TRUE(pic2 && pic2->ok());
    int differing = 0;
    for (int y = 330; y < 510; y += 3)
        for (int x = 315; x < 435; x += 3) {
            const SDL_Color p = pic->at(x, y), q = pic2->at(x, y);
            differing += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    EXPECT_GT(differing, 100) << "another head";
}

TEST(PlaceholderArt, ContrastRatiosAreThoseOfTheWcag) {
    using engine::contrast::ratio;
    EXPECT_NEAR(ratio({0, 0, 0, 1}, {1, 1, 1, 1}), 21, 1e-9);
    EXPECT_NEAR(ratio({1, 1, 1, 1}, {0, 0, 0, 1}), 21, 1e-9);
    EXPECT_NEAR(ratio({0.3, 0.5, 0.7, 1}, {0.3, 0.5, 0.7, 1}), 1, 1e-9);
    EXPECT_NEAR(ratio({119 / 255.0, 119 / 255.0, 119 / 255.0, 1}, {1, 1, 1, 1}), 4.48, 0.01);  // #777 on white
    EXPECT_NEAR(ratio({1, 0, 0, 1}, {1, 1, 1, 1}), 4.0, 0.01);
    EXPECT_EQ(engine::contrast::outlineFor({0.2, 0.1, 0.05, 1}).r, 1) << "dark text: a white outline";
    EXPECT_EQ(engine::contrast::outlineFor({1, 0.9, 0.6, 1}).r, 0) << "light text: a black outline";
}

// A text planted on a ground, drawn and measured.
struct Planted {
    engine::TextContrast measured;
    std::unique_ptr<Picture> pic;
};

Planted plant(Art& a, const engine::Color& ink, const std::string& groundPath, bool realGround) {
    if (realGround) {
        EXPECT_TRUE(render_test::writePng(a.dir.file(groundPath), 10, 10, {{{0, 0, 10, 10}, {40, 28, 20, 255}}}));
    }
    a.image(groundPath, 375, 300, 500, 200, realGround ? ArtUse::Picture : ArtUse::NineSlice);
    engine::TextOptions o;
    o.parent = a.e->stage.get();
    o.text = "邮件日期 2016-01-01";
    o.x = 375;
    o.y = 300;
    o.fontSize = 30;
    auto t = engine::newText(o);
    t->setFillColor(ink);
    Planted p;
    const auto all = engine::measureTextContrast(*a.e);
    for (const auto& m : all)
        if (m.text == t.get()) p.measured = m;
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(p.measured.text, t.get());
    p.pic = a.shot();
    return p;
}

// Pixels of the band around the text's middle line that are near black or near white.
int extremes(const Picture& pic, bool white) {
    int n = 0;
    for (int y = 285; y < 315; ++y)
        for (int x = 200; x < 550; ++x) {
            const SDL_Color c = pic.at(x, y);
            const int sum = c.r + c.g + c.b;
            n += white ? sum > 700 : sum < 40;
        }
    return n;
}

TEST(PlaceholderArt, ADarkTextOnADarkStandInGetsAnOutlineAndKeepsItsColour) {
    // Dark brown on the dark panel a stand-in draws for a nine-slice picture.
    Art a;
    a.e->measurer = std::make_unique<engine::TtfMeasurer>(std::make_shared<engine::FontStore>(a.e->paths, a.e->log));
    const engine::Color brown{0.35, 0.2, 0.1, 1};
    const Planted p = plant(a, brown, "assets/image/image9/dark.png", false);
    EXPECT_TRUE(p.measured.onStandIn);
    EXPECT_LT(p.measured.ratio, engine::contrast::kLeast) << "the planted text is hard to read as it is";
    EXPECT_TRUE(p.measured.outlined);
    EXPECT_GE(p.measured.kept, engine::contrast::kLeast);
    ASSERT_TRUE(p.pic && p.pic->ok());
    EXPECT_GT(extremes(*p.pic, true), 150) << "a white outline around the glyphs";
}

TEST(PlaceholderArt, ALightTextOnADarkStandInIsLeftAsItIs) {
    Art a;
    a.e->measurer = std::make_unique<engine::TtfMeasurer>(std::make_shared<engine::FontStore>(a.e->paths, a.e->log));
    const Planted p = plant(a, {1, 0.95, 0.8, 1}, "assets/image/image9/dark.png", false);
    EXPECT_TRUE(p.measured.onStandIn);
    EXPECT_GE(p.measured.ratio, engine::contrast::kLeast);
    EXPECT_FALSE(p.measured.outlined);
    ASSERT_TRUE(p.pic && p.pic->ok());
    EXPECT_LT(extremes(*p.pic, false), 5) << "no black outline";
}

TEST(PlaceholderArt, TextsOnRealArtAreMeasuredButNotOutlined) {
    Art a;
    a.e->measurer = std::make_unique<engine::TtfMeasurer>(std::make_shared<engine::FontStore>(a.e->paths, a.e->log));
    const Planted p = plant(a, {0.35, 0.2, 0.1, 1}, "assets/image/bg/real.png", true);
    EXPECT_FALSE(p.measured.onStandIn);
    EXPECT_LT(p.measured.ratio, 2) << "dark on the picture's own dark";
    EXPECT_FALSE(p.measured.outlined);
    EXPECT_DOUBLE_EQ(p.measured.kept, p.measured.ratio);
}

TEST(PlaceholderArt, PicturesDrawnAsStandInsAreCountedOnceEachAndNotPrintedOneByOne) {
    Art a;
    EXPECT_EQ(engine::placeholderSummary(*a.e), "");
    a.image("assets/image/props/icon/1.png", 100, 100, 80, 80);
    a.image("assets/image/props/icon/1.png", 200, 100, 80, 80);
    a.image("assets/image/props/icon/2.png", 300, 100, 80, 80);
    ASSERT_TRUE(render_test::writePng(a.dir.file("assets/image/props/icon/3.png"), 8, 8, {}));
    a.image("assets/image/props/icon/3.png", 400, 100, 80, 80);
    EXPECT_EQ(engine::placeholderPictures(*a.e).size(), 2u);
    EXPECT_EQ(engine::placeholderSummary(*a.e),
              "2 pictures were drawn as placeholders (the art is absent; --can-print 1 lists them)");
    for (const auto& line : a.log) EXPECT_EQ(line.find("image missing"), std::string::npos) << line;
    // Another engine starts its own count.
    Art b;
    EXPECT_TRUE(engine::placeholderPictures(*b.e).empty());
}

}  // namespace
