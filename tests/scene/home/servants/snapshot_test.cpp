// The roster, the detail view on its books tab and the halo reveal drawn to PNGs
// (placeholders stand in for the art), each checked for its parts first.
#include "harness/snapshotFile.hpp"
#include "scene/home/servants/servantWorld.hpp"

namespace {

using json = nlohmann::json;

// measureWithFonts runs in the constructor, before a test opens a screen, so the texts are laid
// out under it from the start.
struct Drawn : servant_test::ServantWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
        user().data.money = 1234567;
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(ServantSnapshot, TheRosterWithItsCardsDotsAndANewServant) {
    Drawn d;
    // The experience and the red list are set before open(), so the roster is built with them in
    // place; the 4 in the list is why card 4 must carry imgNew.
    d.servant(2)->skillExp = 1e9;
    d.user().data.needShowServantRed = {4};
    ASSERT_TRUE(d.open());
    d.w.advance(300);
    EXPECT_NE(d.card(1), nullptr);
    EXPECT_NE(d.w.find("imgNew", d.card(4)), nullptr);
    d.write("servant_roster.png");
}

TEST(ServantSnapshot, TheDetailViewOnTheBooksTab) {
    Drawn d;
    d.set(1, 1, 12, 40).bookExp = 1e9;
    engine::Group* g = d.openDetail(1);
    ASSERT_NE(g, nullptr);
    d.w.advance(300);
    EXPECT_EQ(d.text("txtTitle", g), "综合资质：");
    EXPECT_FALSE(d.w.te().findAllByName("gBookCard", g).empty());
    d.write("servant_detail_books.png");
}

TEST(ServantSnapshot, TheHaloReveal) {
    Drawn d;
    const json f = d.withHalo(1, 7, 2, 1);
    // Positions count from 1 here, so the second entry of the format is the prop's id; its number
    // is raised before the detail view opens.
    d.user().prop(loose::intAt(f, 2))->number = 1000;
    engine::Group* g = d.openDetail(1);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gBtnHalo", g)));
    ASSERT_TRUE(d.w.tapText("升级", d.w.find("btnUpHalo", g)));
    ASSERT_TRUE(d.w.reply("040106"));
    // Time is played between the reply and the search for the reveal, so the picture is taken with
    // level 2 already written.
    d.w.advance(1500);
    ASSERT_NE(d.w.find("gUpgradeHalo"), nullptr);
    EXPECT_TRUE(d.shows("Lv : 2"));
    d.write("servant_halo_reveal.png");
}

}  // namespace
