// The home group: the courtyard, the profile and promotion, production and court
// affairs, top-up, the shop, mail, missions, wives, children, servants, the bag and
// marriage.
#include "gallery/gallery.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/claimsWorld.hpp"
#include "scene/home/bag/propsWorld.hpp"
#include "scene/home/common/homeWorld.hpp"
#include "scene/home/common/productionWorld.hpp"
#include "scene/home/common/wifeWorld.hpp"
#include "scene/home/marriage/marriageWorld.hpp"
#include "scene/home/servants/servantWorld.hpp"
#include "scene/home/shop/shopWorld.hpp"

namespace {

using gallery::Fonts;

using json = nlohmann::json;

gallery::Add home("home.homeView", [](gallery::Shots& s) {
    Fonts<home_test::HomeWorld> d;
    // Rank and experience are set before open(), so the courtyard is built with them.
    d.user().data.officeLV = 3;
    d.user().data.exp = 9000;
    d.user().data.isHadAdultChild = 1;
    ASSERT_TRUE(d.open());
    d.w.advance(1000);
    s.take(d.e(), "home.homeView", "courtyard");
    d.view()->moveCourtyard(-300);
    // Time to come to rest after the move; a shot taken at once could catch it halfway.
    d.w.advance(1000);
    s.take(d.e(), "home.homeView", "courtyard moved");
});

gallery::Add profile("home.userView", [](gallery::Shots& s) {
    Fonts<home_test::HomeWorld> d;
    d.user().data.officeLV = 3;
    d.user().data.exp = 9000;
    d.w.open(client::UserView::kName);
    d.w.advance(500);
    s.take(d.e(), "home.userView", "profile");
    // The name "btn" is shared, so the search is limited to gTop.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gTop")));
    d.w.advance(500);
    // Without this check a tap that opened nothing would draw the profile again under the name of
    // the promotion.
    ASSERT_NE(d.userView()->upView(), nullptr);
    s.take(d.e(), "home.userView", "promotion");
});

// An official of rank 10, shared by production and court affairs. Each walk sets its own stocks
// and props on top.
struct Production : Fonts<production_test::ProductionWorld> {
    Production() {
        user().data.officeLV = 10;
        user().data.exp = 60000;
        officeField("affairsMaxTimes", 10);
    }
};

gallery::Add producing("home.producingView", [](gallery::Shots& s) {
    {
        Production d;
        // Read once, so the three stocks carry exactly the same time.
        const double now = d.now();
        ASSERT_TRUE(d.openProducing(json::array({{20, now, 0}, {20, now, 0}, {20, now, 0}})));
        d.w.advance(500);
        s.take(d.e(), "home.producingView", "full stocks");
    }
    Production d;
    const double now = d.now();
    const double cool = d.user().getProducingCoolTime();
    // Stocks of 6, 0 and 20. The empty one was last counted at now - cool + 600, so 600 of its
    // cooling time is still to run and it stays empty while the walk goes on.
    ASSERT_TRUE(d.openProducing(json::array({{6, now, 0}, {0, now - cool + 600, 0}, {20, now, 0}})));
    d.prop(72, 3);
    d.user().sceneData.oneKeySwitch.oneKeyRestorePruducing = 1;
    // Actions count from 1: this uses the stock of 6, and the reply brings it to 5. Action 2 below
    // meets the empty stock and opens the restore dialog instead.
    ASSERT_TRUE(d.tapAction(1));
    ASSERT_TRUE(d.w.reply("030201", {{"info", {5, now, 0}}}));
    d.w.advance(3000);  // the money has flown to the top bar
    s.take(d.e(), "home.producingView", "a stock empty");
    ASSERT_TRUE(d.tapAction(2));
    d.w.advance(500);
    // Makes sure the dialog is there before the shot bears its name.
    ASSERT_NE(d.dialog(), nullptr);
    s.take(d.e(), "home.producingView", "restore dialog");
});

gallery::Add affairs("home.affairsView", [](gallery::Shots& s) {
    {
        Production d;
        // The first number is what is left to handle: 4 here, against 0 in the second world, where
        // the time beside it lies 600 back.
        ASSERT_TRUE(d.openAffairs({4, 0, 1, 1}));
        d.w.advance(300);
        s.take(d.e(), "home.affairsView", "an affair");
    }
    Production d;
    d.prop(21, 7);
    ASSERT_TRUE(d.openAffairs({0, d.now() - 600, 1, 1}));
    d.w.advance(300);
    s.take(d.e(), "home.affairsView", "no affairs");
});

// A buyer at VIP level 3 with 20 already paid, used by both top-up and shop.
struct Shop : Fonts<shop_test::ShopWorld> {
    Shop() {
        user().data.vipLV = 3;
        user().data.RMB = 20;
    }
};

gallery::Add recharge("home.rechargeView", [](gallery::Shots& s) {
    Shop d;
    // Given before openRecharge(), so the product list is drawn with it.
    d.user().data.firstRecharge = json::array({1, 3});
    ASSERT_TRUE(d.openRecharge());
    d.w.advance(300);
    s.take(d.e(), "home.rechargeView", "products");
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gVip")));
    d.w.advance(300);
    s.take(d.e(), "home.rechargeView", "privileges");
});

gallery::Add shop("home.shopView", [](gallery::Shots& s) {
    Shop d;
    // A fixed clock, set before opening, keeps what the shop shows from depending on the day of
    // the run.
    d.w.c().timelib->setCurTime(50000000);
    d.w.open(client::ShopView::kName);
    ASSERT_TRUE(d.w.reply("090100", testing_harness::ScreenWorld::fixture("server/090100.json")));
    d.w.advance(300);
    s.take(d.e(), "home.shopView", "single goods");
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gPackage")));
    d.w.advance(300);
    s.take(d.e(), "home.shopView", "packs");
});

gallery::Add mail("home.mailView", [](gallery::Shots& s) {
    {
        Fonts<claims_test::ClaimsWorld> d;
        // An explicit reply with no mail gives the empty state; openMail() without one, below,
        // brings four mails.
        ASSERT_TRUE(d.openMail({{"mail", json::array()}}));
        d.w.advance(500);
        s.take(d.e(), "home.mailView", "empty");
    }
    Fonts<claims_test::ClaimsWorld> d;
    ASSERT_TRUE(d.openMail());
    d.w.advance(500);
    s.take(d.e(), "home.mailView", "four mails");
    // A btnMail is looked up inside one row, as the name alone does not say which mail is meant.
    ASSERT_TRUE(d.w.tapName("btnMail", d.mailView()->row(2)));
    d.w.advance(500);
    s.take(d.e(), "home.mailView", "a mail with attachments");
});

gallery::Add missions("home.missionView", [](gallery::Shots& s) {
    Fonts<claims_test::ClaimsWorld> d;
    json r = claims_test::canned("070100");
    // The canned reply is copied and only this field changed, so the rest of the screen stays as
    // recorded.
    r["active"] = {45, {20}};
    ASSERT_TRUE(d.openMissions(r));
    d.w.advance(500);
    s.take(d.e(), "home.missionView", "missions");
});

// Wives and children share this world; the VIP level is set before either screen opens.
struct Wives : Fonts<wife_test::WifeWorld> {
    Wives() { user().data.vipLV = 3; }
};

gallery::Add wives("home.wifeView", [](gallery::Shots& s) {
    Wives d;
    ASSERT_TRUE(d.openWives());
    d.w.advance(1000);
    s.take(d.e(), "home.wifeView", "married");
    ASSERT_TRUE(d.w.tapName("row1"));
    d.w.advance(500);
    ASSERT_NE(d.view()->detail(), nullptr);
    s.take(d.e(), "home.wifeView", "a wife's details");
    // Raised only now, so the first two shots show the world's own amount; the visit that follows
    // must be affordable.
    d.user().data.gold = 99999;
    // Two searches in a row: the first finds the group within the details, the second its "btn". A
    // search for "btn" alone could hit another one.
    auto* g = d.w.find("gButton1", d.view()->detail());
    ASSERT_TRUE(d.w.te().tap(d.w.find("btn", g)));
    // The order is tap, confirm, reply: there is no request to answer until the dialog is
    // confirmed.
    ASSERT_TRUE(d.confirm());
    ASSERT_TRUE(d.w.reply("060101", wife_test::canned("060101")));
    // Counted from the view's own fade time, so the wait still reaches past the fade if that
    // constant changes.
    d.w.advance(client::WifeView::kFigureFadeMs + 600);
    s.take(d.e(), "home.wifeView", "a visit's result");
});

gallery::Add children("home.childView", [](gallery::Shots& s) {
    Wives d;
    // The child to show is passed as a parameter, so no tap is needed.
    ASSERT_TRUE(d.openChildren({{"childID", 6}}));
    d.w.advance(500);
    s.take(d.e(), "home.childView", "children");
});

// Servants with money at hand; the two states differ in what is set up before opening.
struct Servants : Fonts<servant_test::ServantWorld> {
    Servants() { user().data.money = 1234567; }
};

gallery::Add servants("home.servantView", [](gallery::Shots& s) {
    {
        Servants d;
        // Far more experience than needed, so the roster is drawn for a servant who lacks none.
        d.servant(2)->skillExp = 1e9;
        d.user().data.needShowServantRed = {4};
        ASSERT_TRUE(d.open());
        d.w.advance(300);
        s.take(d.e(), "home.servantView", "roster");
    }
    Servants d;
    // set() returns the servant it changed, so the book experience goes to the same one whose
    // details are opened next.
    d.set(1, 1, 12, 40).bookExp = 1e9;
    engine::Group* g = d.openDetail(1);
    ASSERT_NE(g, nullptr);
    d.w.advance(300);
    s.take(d.e(), "home.servantView", "a servant, books");
});

// Adds nothing but a short name for the bag's world with fonts.
struct Bag : Fonts<props_test::PropsWorld> {};

gallery::Add bag("home.propsView", [](gallery::Shots& s) {
    {
        Bag d;
        ASSERT_TRUE(d.open());
        d.w.advance(500);
        s.take(d.e(), "home.propsView", "empty");
    }
    Bag d;
    // Counts grow with the id, from 3 for the first to 96 for the last, so one- and two-digit
    // numbers are both drawn.
    for (int64_t id = 1; id <= 32; ++id) d.give(id, id * 3);
    // The returned reference is to the model itself, so the lines below make this item a timed
    // one, running for two days from kNow.
    client::PropModel& timed = d.give(1, 4);
    timed.isExpired = 1;
    timed.getTime = props_test::kNow;
    timed.expiredSeconds = 2 * props_test::kDay;
    for (int64_t id : {62, 63, 64, 84, 99}) {
        // Five outfits for five days each. Id 63 gets a count of 0, so one that is not owned
        // stands among the others.
        client::PropModel& c = d.give(id, id == 63 ? 0 : 1, -2);
        c.isExpired = 1;
        c.getTime = props_test::kNow;
        c.expiredSeconds = 5 * props_test::kDay;
    }
    // One of the five ids given above.
    d.user().data.honorID = 62;
    ASSERT_TRUE(d.open());
    d.w.advance(500);
    s.take(d.e(), "home.propsView", "items");
    // Shows prop 2, of which the loop gave 6.
    d.view()->showDetail(d.user().prop(2));
    d.w.advance(500);
    s.take(d.e(), "home.propsView", "an item's details");
});

// A second walk under the same screen name; its states are added to those above. It has a world of
// its own, and its outfits carry no time limit.
gallery::Add bagTabs("home.propsView", [](gallery::Shots& s) {
    Bag d;
    for (int64_t id = 1; id <= 32; ++id) d.give(id, id * 3);
    for (int64_t id : {62, 63, 64, 84, 99}) d.give(id, 1, -2);
    d.user().data.honorID = 62;
    ASSERT_TRUE(d.open());
    // Both tabs have a "btn", so each is tapped by way of its group.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gMaterial")));
    d.w.advance(500);
    s.take(d.e(), "home.propsView", "crafting");
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gCloth")));
    d.w.advance(500);
    s.take(d.e(), "home.propsView", "outfits");
});

struct Marriage : Fonts<marriage_test::MarriageWorld> {};

gallery::Add marriage("home.marriageView", [](gallery::Shots& s) {
    Marriage d;
    // The time in the list is an hour back from the world's own clock, so the proposal is recent
    // whatever now() gives.
    ASSERT_TRUE(d.openHall(marriage_test::withMarriage(marriage_test::idleChildren(), 1,
                                                       json::array({1, json::array({d.now() - 3600})}), 501)));
    d.w.advance(1000);
    s.take(d.e(), "home.marriageView", "unmarried, a proposal pending");
});

gallery::Add marriageOffers("home.marriageView", [](gallery::Shots& s) {
    Marriage d;
    ASSERT_TRUE(d.openHall());
    d.user().data.gold = 8888;
    // The first value is made fresh, 600 before now; the second comes from the recorded reply. A
    // recorded time would not fit this world's clock.
    ASSERT_TRUE(d.openOffers({{"info", {d.now() - 600, marriage_test::canned("150202")["info"][1]}}}));
    d.w.advance(500);
    s.take(d.e(), "home.marriageView", "offers");
});

}  // namespace
