// The banquets drawn to PNGs (placeholders stand in for the art): the street with an open
// banquet, a hall with guests, the search with a found banquet and the ranking, each
// checked for its parts first.
#include "client/ui/module/inputField.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/map/banquet/feastWorld.hpp"

namespace {

using namespace feast_test;

struct Drawn : FeastWorld {
    explicit Drawn(int64_t isOpen = 1) {
        testing_harness::measureWithFonts(w.te().e());
        EXPECT_TRUE(open(enterReply(json::array({5, 2}), isOpen)));
        w.advance(1500);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(FeastSnapshot, TheStreetWithAnOpenBanquet) {
    Drawn d;
    EXPECT_EQ(d.countNamed("walker"), 5u);
    EXPECT_TRUE(d.shows("点击进入宴会"));
    EXPECT_NE(d.w.find("imgFeastHouse", d.w.find("gSlot1")), nullptr);
    d.write("feast_street.png");
}

TEST(FeastSnapshot, AHallWithGuests) {
    Drawn d(0);
    ASSERT_TRUE(d.enterHall(hallReply(1, 1000201, fixture("190106")["notice"])));
    d.w.advance(2900);  // past the travel card
    ASSERT_NE(d.view()->hall(), nullptr);
    EXPECT_TRUE(d.shows("宴会席位：4/5"));
    d.write("feast_hall.png");
}

TEST(FeastSnapshot, TheSearchWithAFoundBanquet) {
    Drawn d(0);
    ASSERT_TRUE(d.w.tapName("btnSearch"));
    d.w.advance(300);
    auto* field = dynamic_cast<ui::InputField*>(d.w.find("inputUserID"));
    ASSERT_NE(field, nullptr);
    field->setText("1000201");
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("btnQuery")));
    ASSERT_TRUE(d.w.reply("190105", json{{"info", json::array({"王府", 1, 3, kNow - 600})}}));
    d.w.advance(300);
    EXPECT_TRUE(d.shows("王府"));
    d.write("feast_search.png");
}

TEST(FeastSnapshot, TheRanking) {
    Drawn d(0);
    ASSERT_TRUE(d.w.tapName("btnRank"));
    ASSERT_TRUE(d.w.reply("190109", fixture("190109")));
    d.w.advance(300);
    EXPECT_TRUE(d.shows("钱府"));
    d.write("feast_ranking.png");
}

}  // namespace
