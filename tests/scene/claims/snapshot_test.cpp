// The mail box, a mail detail with attachments, the daily missions and the medallion grid
// drawn to PNGs (placeholders stand in for the art), each checked for its parts first.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "client/modules.hpp"
#include "engine/renderer.hpp"
#include "engine/ttf.hpp"
#include "scene/claims/claimsWorld.hpp"

namespace {

using json = nlohmann::json;

// Opens each screen with a canned reply, lets 500 ms pass, checks parts by name and saves the
// frame as a PNG. `Drawn` supplies the world and the drawing, and this function picks the folder:
// GUI_SNAPSHOT_DIR when set, else the system's temporary one.
std::string snapshotFile(const char* name) {
    const char* dirEnv = std::getenv("GUI_SNAPSHOT_DIR");
    const std::filesystem::path dir = dirEnv ? dirEnv : std::filesystem::temp_directory_path();
    return (dir / name).string();
}

struct Drawn : claims_test::ClaimsWorld {
    Drawn() {
        auto& en = w.te().e();
        // Replaced before a screen is opened, so that texts are laid out with font measures from
        // the start.
        en.measurer = std::make_unique<engine::TtfMeasurer>(std::make_shared<engine::FontStore>(en.paths, en.log));
    }
    // A failed assertion here leaves just this method; the calling test runs on, marked as failed.
    void write(const char* name) {
        const std::string file = snapshotFile(name);
        ASSERT_TRUE(engine::snapshotPng(w.te().e(), file));
        std::printf("snapshot: %s\n", file.c_str());
    }
};

TEST(ClaimsSnapshot, TheMailBox) {
    Drawn d;
    ASSERT_TRUE(d.openMail());
    d.w.advance(500);
    EXPECT_EQ(d.all("btnMail").size(), 4u);
    EXPECT_EQ(d.all("imgEmptyFrame").size(), 1u);
    d.write("mail_box.png");
}

TEST(ClaimsSnapshot, AMailDetailWithAttachments) {
    Drawn d;
    ASSERT_TRUE(d.openMail());
    // The third call argument of the later checks rests on this row: its mail is the one with two
    // attachments.
    ASSERT_TRUE(d.w.tapName("btnMail", d.mailView()->row(2)));
    d.w.advance(500);
    ASSERT_NE(d.mailView()->detail(), nullptr);
    EXPECT_EQ(d.all("attachIcon").size(), 2u);
    EXPECT_NE(d.w.find("btnGet"), nullptr);
    d.write("mail_detail.png");
}

TEST(ClaimsSnapshot, TheDailyMissions) {
    Drawn d;
    json r = claims_test::canned("070100");
    // The nested braces build the array [45, [20]], not an object.
    r["active"] = {45, {20}};
    ASSERT_TRUE(d.openMissions(r));
    d.w.advance(500);
    EXPECT_NE(d.missionView()->point(5), nullptr);
    EXPECT_NE(d.w.find("missionList"), nullptr);
    d.write("missions.png");
}

TEST(ClaimsSnapshot, TheMedallionGrid) {
    Drawn d;
    json r = claims_test::canned("110100");
    // Changes one entry of the canned info; the grid must still hold 30 cells.
    r["info"][4] = {0, 35, 0};
    ASSERT_TRUE(d.openArchive(r));
    d.w.advance(500);
    EXPECT_EQ(d.all("gArchive").size(), 30u);
    d.write("medallions.png");
}

}  // namespace
