// The trade screen drawn to PNGs (placeholders stand in for the art), each checked for
// its parts first: the route at city 1 and at city 15, the city dialog, the battle show
// while the beam rocks, and a won battle's result with its icons.
#include <gtest/gtest.h>

#include "harness/snapshotFile.hpp"
#include "tradeWorld.hpp"

namespace {

using json = nlohmann::json;
using trade_test::fixture;

struct Drawn : trade_test::TradeWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

json enterAt(int64_t city) {
    return {{"info", {city, 3, 0, 30, 0, 900, 1000000, json::array({{2, 1, 0, 3}, {2, 2, 0, 1}})}}};
}

TEST(TradeSnapshot, TheRouteAtCityOne) {
    Drawn d;
    auto* v = d.open(fixture("100400_city1"));
    ASSERT_NE(v, nullptr);
    d.w.advance(1300);
    EXPECT_EQ(v->route()->y, -400);
    EXPECT_EQ(v->moveMask(), nullptr);
    d.write("trade_city1.png");
}

TEST(TradeSnapshot, TheRouteAtCityFifteen) {
    Drawn d;
    auto* v = d.open(enterAt(15));
    ASSERT_NE(v, nullptr);
    d.w.advance(500);
    EXPECT_EQ(d.drawnCities().size(), 15u);
    d.write("trade_city15.png");
}

TEST(TradeSnapshot, TheCityDialog) {
    Drawn d;
    d.open();
    ASSERT_TRUE(d.w.tapName("gPlate", d.house(10)));
    d.w.advance(500);
    ASSERT_NE(d.scene()->cityDialog(), nullptr);
    d.write("trade_city_dialog.png");
}

TEST(TradeSnapshot, TheBattleShowWhileTheBeamRocks) {
    Drawn d;
    auto* v = d.open();
    ASSERT_TRUE(d.tradeWith(10));
    ASSERT_TRUE(d.w.reply("100401", fixture("100401")));
    d.w.advance(1500);
    ASSERT_NE(v->battleShow(), nullptr);
    EXPECT_NE(v->beam()->rotation, 0);
    d.write("trade_battle.png");
}

TEST(TradeSnapshot, AWonBattlesResultWithIcons) {
    Drawn d;
    d.open();
    ASSERT_TRUE(d.tradeWith(10));
    json r = fixture("100401");
    r["pkInfo"][1] = json::array({{2, 1, 0, 2}, {2, 2, 0, 1}, {2, 3, 0, 5}, {2, 5, 0, 1}, {2, 6, 0, 2}});
    ASSERT_TRUE(d.w.reply("100401", r));
    d.playShow();
    ASSERT_NE(d.w.find("resultIcon5"), nullptr);
    d.write("trade_result.png");
}

}  // namespace
