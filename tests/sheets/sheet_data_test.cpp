// The shipped sheet modules: the names, counts, canvases and image sizes of every sheet,
// and the packing invariants of every data file.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <tuple>

#include "client/assets/spriteMod.hpp"
#include "harness/harness.hpp"

namespace fs = std::filesystem;
using client::SheetModule;
using client::SpriteMod;
using testing_harness::TestEngine;

namespace {

// The sheet data in the source tree is parsed with the same parser the client uses and compared
// with tables of expected names, sizes and counts. One test walks the folders and applies packing
// rules to each data file it finds, while others go through the tables, so an added sheet needs
// both a table row and a new file total. Small helpers read files, PNG sizes and padded names.
// Where a picture exists, it is checked twice: its header size against the data, and its decoded
// pixels against the frame rectangles.
const fs::path kRoot = CLIENT_SOURCE_DIR;

// Expected facts for one effect sheet. Frame names are not listed but derived from first, frames
// and digits: hudie starts at 0 with 16 frames and 2 digits, which gives "00" to "15".
struct EffectRow {
    const char* name;
    int frames;
    int w, h;
    int first;      // number of the first frame name
    int digits;     // 2: names with a leading zero
    int trimmed;    // number of trimmed frames
    int canvasW, canvasH;  // 0: differs from frame to frame
};

// clang-format off
const EffectRow kEffects[] = {
    {"allianceBoss1", 6, 880, 1972, 1, 1, 6, 500, 800},
    {"allianceBoss3", 6, 1006, 1828, 1, 1, 6, 500, 800},
    {"bong1", 7, 512, 1326, 0, 1, 5, 0, 0},
    {"bong6", 9, 512, 850, 0, 1, 9, 291, 193},
    {"bong7", 12, 512, 1014, 0, 1, 12, 0, 0},
    {"book_effect", 8, 512, 98, 1, 1, 8, 95, 58},
    {"box_light", 10, 512, 610, 1, 1, 0, 150, 150},
    {"circle_light_1", 10, 512, 90, 1, 1, 10, 104, 112},
    {"circle_light_2", 16, 512, 480, 1, 1, 16, 128, 128},
    {"circle_light_3", 12, 512, 584, 1, 1, 12, 180, 180},
    {"dance", 10, 512, 1488, 1, 1, 10, 276, 220},
    {"fight_boom", 14, 386, 1986, 0, 1, 14, 204, 308},
    {"finger", 2, 258, 136, 1, 1, 1, 126, 132},
    {"fire", 8, 512, 522, 1, 1, 8, 300, 400},
    {"fire_bom", 13, 1104, 800, 0, 1, 13, 319, 312},
    {"flag_1", 8, 250, 773, 1, 1, 6, 81, 255},
    {"hudie", 16, 472, 226, 0, 2, 16, 128, 128},
    {"hudie1", 72, 127, 462, 1, 2, 72, 187, 156},
    {"hudie2", 16, 114, 838, 0, 2, 16, 128, 128},
    {"light_down", 8, 512, 260, 1, 1, 0, 163, 84},
    {"lvUp", 15, 512, 860, 1, 1, 15, 174, 229},
    {"maque", 8, 958, 55, 1, 1, 2, 118, 51},
    {"plank", 4, 512, 690, 1, 1, 4, 363, 390},
    {"red_effect", 6, 512, 1281, 0, 1, 0, 0, 0},
    {"smoke", 7, 1430, 1792, 1, 1, 7, 750, 450},
    {"soldierSmoke", 6, 1478, 722, 1, 1, 6, 750, 350},
    {"status_combo", 8, 1504, 236, 0, 1, 1, 186, 232},
    {"status_fire", 10, 1380, 187, 0, 1, 10, 148, 191},
    {"status_light", 12, 1522, 173, 0, 1, 12, 184, 169},
    {"status_light1", 18, 998, 500, 0, 1, 18, 175, 164},
    {"status_poison", 10, 1557, 161, 0, 1, 10, 0, 0},
    {"up", 11, 512, 1072, 1, 1, 0, 0, 0},
    {"walkFeast", 7, 512, 74, 1, 1, 0, 0, 0},
    {"xianhe", 12, 762, 83, 1, 2, 12, 130, 117},
    {"xianhe1", 11, 409, 46, 1, 2, 11, 45, 50},
    {"zhenfen", 7, 562, 94, 1, 1, 7, 100, 100},
    {"zhuwei", 12, 1076, 377, 1, 1, 0, 0, 0},
};

// Expected facts for one walker sheet. The counts apply to both facings, except that f_dead takes
// its count from fDead. Canvas width is 300 throughout, so just the height is kept.
struct RoleRow {
    const char* name;
    int w, h;
    int walk, fight, dead;  // frames per sequence, each facing
    int fDead;              // f_dead where it differs
    int canvasH;
};

const RoleRow kRoles[] = {
    {"enemy1", 2041, 213, 10, 10, 10, 10, 300},
    {"enemy2", 1442, 256, 10, 10, 10, 10, 300},
    {"enemy3", 256, 512, 6, 4, 3, 3, 300},
    {"enemy4", 2010, 267, 10, 10, 10, 10, 301},
    {"enemy5", 1044, 508, 10, 10, 10, 10, 300},
    {"enemy6", 1124, 504, 10, 10, 10, 9, 300},
    {"enemy7", 590, 230, 6, 4, 3, 3, 300},
    {"soldier1", 1588, 256, 10, 10, 10, 10, 300},
    {"soldier2", 2040, 186, 10, 10, 10, 10, 300},
    {"soldier3", 2000, 504, 10, 10, 10, 10, 300},
};
// clang-format on

// Sheets in which identical pictures share a rectangle.
const std::set<std::string> kSharing = {"circle_light_1", "hudie1", "status_light", "enemy1",
                                        "enemy2",         "enemy6", "soldier1",     "soldier2"};

// A file that cannot be opened reads as an empty string, which the callers then report as a bad
// size or a failed parse.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const fs::path& p) {
    const std::string b = readAll(p);
    // The letters "PNG" follow one leading byte in the signature, and the height field ends at
    // byte 24, so a shorter file is refused before anything is indexed. The size of -1 by -1
    // matches no sheet, so a missing picture fails the comparison.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {-1, -1};
    auto be = [&](size_t at) {
        // The header stores numbers with the highest byte first: 00 00 02 00 is 512. The casts
        // keep bytes of 128 and above from turning negative where char is signed.
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

SheetModule parseFile(const fs::path& p) {
    std::string why;
    auto m = SpriteMod::parse(readAll(p), &why);
    // This check does not stop the test, because a fatal one cannot be used in a function that
    // returns a value. The caller goes on with an empty module.
    EXPECT_TRUE(m.has_value()) << p << ": " << why;
    return m.value_or(SheetModule{});
}

// Pads with zeros on the left and never shortens: 3 with 2 digits gives "03", 12 stays "12", and
// with 1 digit 10 stays "10".
std::string numberName(int n, int digits) {
    std::string s = std::to_string(n);
    while (static_cast<int>(s.size()) < digits) s = "0" + s;
    return s;
}

}  // namespace

TEST(SheetData, EveryDataFileKeepsTheSheetInvariants) {
    const auto manifest = nlohmann::json::parse(readAll(kRoot / "assets/manifest.json"));
    int files = 0;
    for (const char* family : {"effect", "role", "user_figure"}) {
        for (const auto& entry : fs::directory_iterator(kRoot / "assets/sheet" / family)) {
            // The pictures may lie in the same folder, so anything that is not a data file is
            // passed over and not counted.
            if (entry.path().extension() != ".json") continue;
            ++files;
            const std::string name = entry.path().stem().string();
            SCOPED_TRACE(name);
            const SheetModule m = parseFile(entry.path());
            const auto& sh = m.sheet;
            const int n = static_cast<int>(sh.frames.size());

            // Positions follow the byte order of the names.
            ASSERT_EQ(static_cast<int>(m.frameIndex.size()), n);
            int expected = 1;
            // The index iterates in key order, so counting up from 1 proves three things at once:
            // the positions are sorted by name, have no gaps and have no repeats.
            for (const auto& [frame, pos] : m.frameIndex) EXPECT_EQ(pos, expected++) << frame;

            // The image beside it, and its size in the manifest, match the sheet.
            // (The player's figure sheet has none: the engine draws its frames.)
            const std::string png = std::string("assets/sheet/") + family + "/" + name + ".png";
            if (std::string_view(family) == "user_figure") {
                EXPECT_FALSE(fs::exists(kRoot / png));
            } else {
                EXPECT_EQ(pngSize(kRoot / png), std::make_pair(static_cast<int>(sh.sheetContentWidth),
                                                               static_cast<int>(sh.sheetContentHeight)));
            }
            ASSERT_TRUE(manifest.contains(png));
            // A manifest entry is a list that begins with width and height. The figure sheet needs
            // one too, although no picture lies beside it.
            EXPECT_EQ(manifest[png][0].get<double>(), sh.sheetContentWidth);
            EXPECT_EQ(manifest[png][1].get<double>(), sh.sheetContentHeight);

            // Frames with the same rectangle collapse into one entry, which lets the code below
            // tell shared pictures from overlapping ones.
            std::set<std::tuple<double, double, double, double>> rects;
            bool corner = false;
            for (const auto& f : sh.frames) {
                EXPECT_GE(f.x, 2);
                EXPECT_GE(f.y, 2);
                // The 2 pixel margin holds on all four sides, so a frame that ends at 510 is the
                // furthest allowed in a sheet 512 wide.
                EXPECT_LE(f.x + f.width, sh.sheetContentWidth - 2);
                EXPECT_LE(f.y + f.height, sh.sheetContentHeight - 2);
                if (f.trimmed) {
                    // The kept part, placed at its offset, has to fit within the untrimmed canvas,
                    // or the frame would be drawn outside its own bounds.
                    EXPECT_LE(f.sourceX + f.width, f.sourceWidth);
                    EXPECT_LE(f.sourceY + f.height, f.sourceHeight);
                }
                corner = corner || (f.x == 2 && f.y == 2);
                rects.insert({f.x, f.y, f.width, f.height});
            }
            EXPECT_TRUE(corner) << "packing begins at (2, 2)";
            // The test works both ways: a sheet on the sharing list must have fewer rectangles
            // than frames, and a sheet not on it must have exactly as many.
            EXPECT_EQ(static_cast<int>(rects.size()) < n, kSharing.count(name) == 1) << "shared rectangles";

            // Distinct rectangles keep 2 pixels between them.
            const std::vector<std::tuple<double, double, double, double>> list(rects.begin(), rects.end());
            for (size_t i = 0; i < list.size(); ++i) {
                for (size_t j = i + 1; j < list.size(); ++j) {
                    auto [ax, ay, aw, ah] = list[i];
                    auto [bx, by, bw, bh] = list[j];
                    // One gap on one axis is enough. A rectangle at x 2 with width 30 ends at 32,
                    // so a neighbour to its right must start at 34 or later, unless the two are
                    // apart vertically.
                    const bool apart = ax + aw + 2 <= bx || bx + bw + 2 <= ax || ay + ah + 2 <= by || by + bh + 2 <= ay;
                    EXPECT_TRUE(apart) << ax << "," << ay << " and " << bx << "," << by;
                }
            }
        }
    }
    // The total is 37 effects, 10 walkers and 1 figure sheet. It also catches a folder that was
    // read as empty, where the loops above would pass without checking anything.
    EXPECT_EQ(files, 48);
}

TEST(SheetData, EffectSheetsHaveTheirNamesCountsCanvasesAndSizes) {
    for (const auto& row : kEffects) {
        SCOPED_TRACE(row.name);
        const SheetModule m = parseFile(kRoot / "assets/sheet/effect" / (std::string(row.name) + ".json"));
        ASSERT_EQ(static_cast<int>(m.sheet.frames.size()), row.frames);
        EXPECT_EQ(m.sheet.sheetContentWidth, row.w);
        EXPECT_EQ(m.sheet.sheetContentHeight, row.h);
        std::set<std::string> want;
        // Names are compared as a set, so this part checks which names exist, not their positions.
        // For hudie1 they run from "01" to "72".
        for (int i = 0; i < row.frames; ++i) want.insert(numberName(row.first + i, row.digits));
        std::set<std::string> have;
        for (const auto& [name, pos] : m.frameIndex) have.insert(name);
        EXPECT_EQ(have, want);

        int trimmed = 0;
        std::set<std::pair<double, double>> canvases;
        for (const auto& f : m.sheet.frames) {
            trimmed += f.trimmed ? 1 : 0;
            // An untrimmed frame counts with its own size as canvas. In finger one frame is whole
            // and one is trimmed, yet both give 126 by 132, so the set holds one pair.
            canvases.insert({f.canvasWidth(), f.canvasHeight()});
        }
        EXPECT_EQ(trimmed, row.trimmed);
        // A width of 0 in the table means there is no common canvas, and then at least two
        // different ones must appear.
        if (row.canvasW > 0) {
            EXPECT_EQ(canvases, (std::set<std::pair<double, double>>{{row.canvasW, row.canvasH}}));
        } else {
            EXPECT_GT(canvases.size(), 1u) << "canvas differs from frame to frame";
        }
    }
}

TEST(SheetData, SharedRectanglesFollowTheirPictures) {
    auto rectOf = [](const SheetModule& m, const std::string& frame) {
        // Positions count from 1 while the frames are stored from 0, hence the subtraction. A name
        // that is absent makes at() throw, which fails the test.
        const auto& f = m.sheet.frames[m.frameIndex.at(frame) - 1];
        return std::make_tuple(f.x, f.y, f.width, f.height);
    };
    const SheetModule circle = parseFile(kRoot / "assets/sheet/effect/circle_light_1.json");
    std::set<std::tuple<double, double, double, double>> distinct;
    for (const auto& f : circle.sheet.frames) distinct.insert({f.x, f.y, f.width, f.height});
    // Ten frames use five rectangles, so pictures are shared here.
    EXPECT_EQ(distinct.size(), 5u);

    // Frames "01" to "18" of the butterfly hold each picture for three frames.
    const SheetModule hudie1 = parseFile(kRoot / "assets/sheet/effect/hudie1.json");
    for (int i = 1; i <= 18; ++i) {
        // Gives the first frame of the group of three: for 4, 5 and 6 the remainders are 0, 1 and
        // 2, so each leads to 4.
        const int first = i - (i - 1) % 3;
        EXPECT_EQ(rectOf(hudie1, numberName(i, 2)), rectOf(hudie1, numberName(first, 2))) << i;
    }
    // Without this check, a sheet with one rectangle for all of these frames would pass the loop
    // above.
    EXPECT_NE(rectOf(hudie1, "03"), rectOf(hudie1, "04"));
    for (int i = 1; i <= 19; ++i) {
        const auto& f = hudie1.sheet.frames[hudie1.frameIndex.at(numberName(i, 2)) - 1];
        EXPECT_TRUE(f.trimmed);
        EXPECT_EQ(f.sourceWidth, 187);
        EXPECT_EQ(f.sourceHeight, 156);
    }
}

TEST(SheetData, WalkerSheetsHaveSixSequencesOnOneCanvas) {
    for (const auto& row : kRoles) {
        SCOPED_TRACE(row.name);
        const SheetModule m = parseFile(kRoot / "assets/sheet/role" / (std::string(row.name) + ".json"));
        EXPECT_EQ(m.sheet.sheetContentWidth, row.w);
        EXPECT_EQ(m.sheet.sheetContentHeight, row.h);
        std::set<std::string> want;
        for (const char* facing : {"f", "b"}) {
            for (auto [action, count] : {std::pair{"walk", row.walk}, {"fight", row.fight}, {"dead", row.dead}}) {
                // The count is a copy made for this round, so the change does not reach the other
                // facing. For enemy6, b_dead keeps 10 names while f_dead ends at "f_dead/9".
                if (std::string(facing) == "f" && std::string(action) == "dead") count = row.fDead;
                for (int i = 1; i <= count; ++i) want.insert(std::string(facing) + "_" + action + "/" + std::to_string(i));
            }
        }
        std::set<std::string> have;
        for (const auto& [name, pos] : m.frameIndex) have.insert(name);
        EXPECT_EQ(have, want);
        for (const auto& f : m.sheet.frames) {
            EXPECT_TRUE(f.trimmed);
            EXPECT_EQ(f.sourceWidth, 300);
            EXPECT_EQ(f.sourceHeight, row.canvasH);
        }
    }
}

TEST(SheetData, TheFigureSheetHasHeadsAndBodiesOnTheScreenCanvas) {
    const SheetModule m = parseFile(kRoot / "assets/sheet/user_figure/user_figure.json");
    EXPECT_EQ(m.sheet.frames.size(), 47u);
    EXPECT_EQ(m.sheet.sheetContentWidth, 2462);
    EXPECT_EQ(m.sheet.sheetContentHeight, 2004);
    std::set<std::string> want;
    // The four ranges give 10 and 10 heads, 19 normal bodies and 8 honor bodies, 47 in total. The
    // gaps matter: there is no "head/11", and the honor numbers jump from 68 to 84.
    for (int i = 1; i <= 10; ++i) want.insert("head/" + std::to_string(i));
    for (int i = 1001; i <= 1010; ++i) want.insert("head/" + std::to_string(i));
    for (int i = 0; i <= 18; ++i) want.insert("body/normal/" + std::to_string(i));
    for (int i : {62, 63, 64, 65, 66, 67, 68, 84}) want.insert("body/honor/" + std::to_string(i));
    std::set<std::string> have;
    for (const auto& [name, pos] : m.frameIndex) have.insert(name);
    EXPECT_EQ(have, want);
    for (const auto& f : m.sheet.frames) {
        EXPECT_TRUE(f.trimmed);
        // Heads and bodies share one full-screen canvas, which is what lets parts placed at the
        // same point line up.
        EXPECT_EQ(f.sourceWidth, 750);
        EXPECT_EQ(f.sourceHeight, 1334);
    }
}

TEST(SheetData, PlaceholderImagesDecodeWithTheirFramesOutlined) {
    // The figure family is left out because it has no picture to decode.
    for (const char* family : {"effect", "role"}) {
        for (const auto& entry : fs::directory_iterator(kRoot / "assets/sheet" / family)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().stem().string());
            const SheetModule m = parseFile(entry.path());
            fs::path png = entry.path();
            png.replace_extension(".png");
            SDL_Surface* loaded = IMG_Load(png.string().c_str());
            ASSERT_TRUE(loaded) << IMG_GetError();
            // Decoded files can have different pixel layouts. This format puts red, green, blue
            // and alpha in that byte order, which the lookup below depends on.
            SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->w, m.sheet.sheetContentWidth);
            EXPECT_EQ(s->h, m.sheet.sheetContentHeight);
            auto alpha = [s](double x, double y) {
                // Rows are pitch bytes apart, which may be more than four times the width. Within
                // a row a pixel takes 4 bytes with alpha last, so x 2 reads byte 11.
                return static_cast<const Uint8*>(s->pixels)[static_cast<int>(y) * s->pitch + static_cast<int>(x) * 4 + 3];
            };
            EXPECT_EQ(alpha(0, 0), 0);  // the margin is clear
            for (const auto& f : m.sheet.frames) {
                EXPECT_EQ(alpha(f.x, f.y), 255);  // the outline's corners
                // The last pixel inside a frame is one less than start plus size: a frame at 2
                // with width 4 ends at pixel 5.
                EXPECT_EQ(alpha(f.x + f.width - 1, f.y + f.height - 1), 255);
            }
            SDL_FreeSurface(s);
        }
    }
}
