// The mail box, a mail detail with attachments, the daily missions and the medallion grid
// drawn to PNGs (placeholders stand in for the art), each checked for its parts first.
#include "harness/snapshotFile.hpp"
#include "scene/claimsWorld.hpp"

namespace {

using json = nlohmann::json;

struct Drawn : claims_test::ClaimsWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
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
    r["info"][4] = {0, 35, 0};
    ASSERT_TRUE(d.openArchive(r));
    d.w.advance(500);
    EXPECT_EQ(d.all("gArchive").size(), 30u);
    d.write("medallions.png");
}

}  // namespace
