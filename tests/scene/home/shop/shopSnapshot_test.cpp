// The top-up screen and the shop drawn to PNGs (placeholders stand in for the art): the
// products and privileges tabs, the single goods and the packs.
#include "client/context.hpp"
#include "client/tools/timelib.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/home/shop/shopWorld.hpp"

namespace {

using json = nlohmann::json;

struct Drawn : shop_test::ShopWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
        // The player's level and recharge total are set here, before either screen is opened, so
        // its first drawing already has them.
        user().data.vipLV = 3;
        user().data.RMB = 20;
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
    // Answers the enter request with the canned reply; false means the reply was not taken, which
    // the tests assert on before they draw.
    bool openShop() {
        w.open(client::ShopView::kName);
        return w.reply("090100", testing_harness::ScreenWorld::fixture("server/090100.json"));
    }
};

TEST(ShopSnapshot, TheProductsTab) {
    Drawn d;
    // Products 1 and 3 count as bought before, so the picture holds cells with and without the
    // first-purchase badge.
    d.user().data.firstRecharge = json::array({1, 3});
    ASSERT_TRUE(d.openRecharge());
    d.w.advance(300);
    EXPECT_NE(d.w.find("cell6"), nullptr);
    d.write("recharge_products.png");
}

TEST(ShopSnapshot, ThePrivilegesTab) {
    Drawn d;
    ASSERT_TRUE(d.openRecharge());
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gVip")));
    d.w.advance(300);
    EXPECT_NE(d.w.find("card3"), nullptr);
    d.write("recharge_privileges.png");
}

TEST(ShopSnapshot, TheSingleGoodsTab) {
    Drawn d;
    // The shipped rows carry their own sale windows, so the clock is set to a time when item1 is
    // on sale before the lists are built.
    d.w.c().timelib->setCurTime(50000000);
    ASSERT_TRUE(d.openShop());
    d.w.advance(300);
    EXPECT_NE(d.w.find("item1"), nullptr);
    d.write("shop_single.png");
}

TEST(ShopSnapshot, ThePacksTab) {
    Drawn d;
    d.w.c().timelib->setCurTime(50000000);
    ASSERT_TRUE(d.openShop());
    // The lookup starts at gPackage because btn is a name that other groups, such as the wares,
    // use too.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gPackage")));
    d.w.advance(300);
    EXPECT_NE(d.w.find("pack1"), nullptr);
    d.write("shop_packs.png");
}

}  // namespace
