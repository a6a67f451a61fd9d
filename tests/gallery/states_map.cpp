// The map group: the city map and its dialogs, the palace, the rankings, the academy,
// visits, the prison, trade, the campaign, the raid, the expedition, the court, banquets,
// the alliance and its battles, and achievements.
#include "client/ui/module/inputField.hpp"
#include "gallery/gallery.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/claimsWorld.hpp"
#include "scene/map/academy/collegeWorld.hpp"
#include "scene/map/alliance/dialogsWorld.hpp"
#include "scene/map/alliance/hallWorld.hpp"
#include "scene/map/allianceBattle/fightWorld.hpp"
#include "scene/map/banquet/feastWorld.hpp"
#include "scene/map/campaign/fightViewWorld.hpp"
#include "scene/map/common/drawnCityWorld.hpp"
#include "scene/map/court/yamenWorld.hpp"
#include "scene/map/expedition/taofaWorld.hpp"
#include "scene/map/prison/prisonWorld.hpp"
#include "scene/map/raid/raidWorld.hpp"
#include "scene/map/rankings/rankWorld.hpp"
#include "scene/map/trade/tradeWorld.hpp"
#include "scene/map/visits/findWorld.hpp"

namespace {

using gallery::Fonts;

using json = nlohmann::json;

using City = Fonts<map_test::DrawnCity>;

// One map carries all three states. Neither dialog is closed, so the gift code box is opened while
// the settings are still up.
gallery::Add city("map.mapView", [](gallery::Shots& s) {
    City d;
    d.openMap();
    s.take(d.e(), "map.mapView", "city");
    // Called on the view directly, since only the dialog's look matters here.
    d.view()->createSetting();
    d.w.advance(500);
    s.take(d.e(), "map.mapView", "settings");
    d.view()->createCDKeyBox();
    d.w.advance(500);
    s.take(d.e(), "map.mapView", "gift code");
});

gallery::Add palace("map.palaceView", [](gallery::Shots& s) {
    City d;
    // Set before openPalace(), as the page is drawn from it.
    d.user().sceneData.isGetSalary = 1;
    d.openPalace();
    s.take(d.e(), "map.palaceView", "a page");
    // Looked for within the page group, so the tap lands on the holder of the page in view.
    ASSERT_TRUE(d.w.tapName("rectHolder", d.palace()->pageGroup()));
    d.w.reply("120102", testing_harness::ScreenWorld::fixture("server/120102.json"));
    d.w.advance(500);
    s.take(d.e(), "map.palaceView", "the holder's card");
});

gallery::Add rankings("map.rankView", [](gallery::Shots& s) {
    {
        Fonts<rank_test::RankWorld> d;
        // The hall is drawn with cross-realm rankings off, while the last state below opens them.
        d.user().data.isOpenCrossRealmRank = 0;
        d.openHall();
        d.w.advance(100);
        s.take(d.e(), "map.rankView", "hall");
    }
    {
        Fonts<rank_test::RankWorld> d;
        d.openLocal();
        d.w.advance(200);
        s.take(d.e(), "map.rankView", "local power list");
    }
    Fonts<rank_test::RankWorld> d;
    d.openCross();
    // The dialog lies over the hall, so gTab2 is searched inside it, and "btn" inside that tab.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gTab2", d.view()->crossDialog())));
    d.w.advance(200);
    s.take(d.e(), "map.rankView", "cross-realm alliances");
});

gallery::Add academy("map.collegeView", [](gallery::Shots& s) {
    Fonts<college_test::CollegeWorld> t;
    const auto ids = t.unlocked(3);
    // Each seat is its number, a servant and an end time. Seat 1 is busy for another 5000, seat 3
    // ended 5 ago, and 2 and 4 are empty: the three looks a seat can have in one shot.
    ASSERT_TRUE(t.openCollege(college_test::CollegeWorld::seats(
        {{1, ids[0], college_test::kNow + 5000}, {2, 0, 0}, {3, ids[1], college_test::kNow - 5}, {4, 0, 0}})));
    t.w.advance(500);
    s.take(t.e(), "map.collegeView", "seats");
    // Seat 2 is one of the empty ones, so there is something to pick for.
    t.college()->openPicker(2);
    t.w.advance(500);
    s.take(t.e(), "map.collegeView", "servant picker");
});

// The street, opened and at rest once constructed, so a walk can take its shot at once.
struct Find : Fonts<find_test::FindWorld> {
    Find() {
        // EXPECT and not ASSERT: ASSERT returns from the function, which a constructor does not
        // allow. A failed open is recorded and the walk goes on.
        EXPECT_TRUE(open(find_test::enterReply(57, 3)));
        w.advance(300);
    }
};

gallery::Add visits("map.findView", [](gallery::Shots& s) {
    {
        Find d;
        s.take(d.e(), "map.findView", "street");
        ASSERT_TRUE(d.w.tapName("btnRelief"));
        d.w.advance(300);
        s.take(d.e(), "map.findView", "relief");
    }
    // A new world, so the relief dialog of the first is not in the way of the visit button.
    Find d;
    ASSERT_TRUE(d.w.tapName("btnVisit"));
    // The recorded reply passes through now() before it is given as the answer.
    ASSERT_TRUE(d.w.reply("160101", find_test::FindWorld::now(find_test::fixture("160101"))));
    // Much longer than the usual wait, to get past what plays before the meeting stands still.
    d.w.advance(3800);
    s.take(d.e(), "map.findView", "a meeting");
});

gallery::Add prison("map.prisonerView", [](gallery::Shots& s) {
    {
        Fonts<prison_test::PrisonWorld> t(6);
        ASSERT_TRUE(t.openPrison(prison_test::PrisonWorld::enter(5000, 3, 1)));
        t.w.advance(300);
        s.take(t.e(), "map.prisonerView", "prison");
        ASSERT_TRUE(t.w.tapName("rectPunish"));
        // The blow takes the first value from the 5000 of the opening reply to 4700, and the last
        // from 1 to 2, so the two replies follow on from each other.
        ASSERT_TRUE(t.w.reply("100201", prison_test::PrisonWorld::blow(4700, 3, 2)));
        // Comes to 1000 in all: 400, and then 12 steps of 50.
        t.w.advance(400 + 50 * 12);
        s.take(t.e(), "map.prisonerView", "a blow with its award");
    }
    Fonts<prison_test::PrisonWorld> t(6);
    ASSERT_TRUE(t.openPrison(prison_test::PrisonWorld::enter(5000, 3, 1)));
    // Starts again from an untouched prison, with no award on the screen.
    ASSERT_TRUE(t.w.tapName("head1"));
    t.w.advance(300);
    s.take(t.e(), "map.prisonerView", "a prisoner's details");
});

gallery::Add trade("map.tradeView", [](gallery::Shots& s) {
    {
        Fonts<trade_test::TradeWorld> d;
        // A recorded reply for the first city; open() without one, below, gives the state from
        // which house 10 is tapped.
        ASSERT_NE(d.open(trade_test::fixture("100400_city1")), nullptr);
        d.w.advance(1300);
        s.take(d.e(), "map.tradeView", "city one");
    }
    Fonts<trade_test::TradeWorld> d;
    ASSERT_NE(d.open(), nullptr);
    d.w.advance(500);
    s.take(d.e(), "map.tradeView", "route");
    // The plate is looked up within house 10, which tells it from the plates of other houses.
    ASSERT_TRUE(d.w.tapName("gPlate", d.house(10)));
    d.w.advance(500);
    s.take(d.e(), "map.tradeView", "a city");
});

gallery::Add campaign("map.fightView", [](gallery::Shots& s) {
    {
        Fonts<fightview_test::FightWorld> d;
        d.user().data.map = json::array({"0010201", 1, 2, 1});
        ASSERT_NE(d.open(), nullptr);
        d.w.advance(300);
        s.take(d.e(), "map.fightView", "chapter map");
    }
    {
        Fonts<fightview_test::FightWorld> d;
        // The two arguments must agree: "00101" is the start of the map id "0010101", just as
        // "00104" begins "0010401" in the boss state.
        auto* v = d.openAt(json::array({"0010101", 1, 1, 1}), {1, 2000, "00101"});
        ASSERT_NE(v, nullptr);
        d.w.advance(300);
        s.take(d.e(), "map.fightView", "stronghold");
    }
    Fonts<fightview_test::FightWorld> d;
    ASSERT_NE(d.openAt(json::array({"0010401", 1, 4, 1}), {3, 35000, "00104"}), nullptr);
    d.w.advance(500);
    s.take(d.e(), "map.fightView", "boss");
});

gallery::Add raid("map.raidView", [](gallery::Shots& s) {
    {
        Fonts<raid_test::RaidWorld> d;
        // The hour decides the state: some 20 minutes past ten the raid is waiting, at thirteen it
        // is open. The clock is set before open() in both worlds.
        d.at(raid_test::RaidWorld::hour(10) + 1234);
        ASSERT_NE(d.open(), nullptr);
        d.w.advance(300);
        s.take(d.e(), "map.raidView", "waiting");
    }
    Fonts<raid_test::RaidWorld> d;
    d.at(raid_test::RaidWorld::hour(13));
    ASSERT_NE(d.open(), nullptr);
    d.w.advance(300);
    s.take(d.e(), "map.raidView", "open");
    d.w.tapName("btnShop");
    d.w.advance(500);
    s.take(d.e(), "map.raidView", "shop");
});

gallery::Add expedition("map.taofaView", [](gallery::Shots& s) {
    Fonts<taofa_test::TaofaWorld> d;
    ASSERT_NE(d.open(), nullptr);
    d.w.advance(500);
    s.take(d.e(), "map.taofaView", "three cards");
    // The reply below answers the request this tap sends, so the sweep dialog has its three
    // numbers.
    ASSERT_TRUE(d.w.tapName("btnOneKey"));
    ASSERT_TRUE(d.w.reply("100302", {{"info", {300000, 700000, 2000000}}}));
    d.w.advance(500);
    s.take(d.e(), "map.taofaView", "sweep");
});

// The court with fonts, used once for a whole fight and once for the buff shop.
struct Court : Fonts<yamen_test::YamenWorld> {};

gallery::Add court("map.yamenView", [](gallery::Shots& s) {
    {
        Court d;
        ASSERT_NE(d.open(), nullptr);
        d.w.advance(300);
        s.take(d.e(), "map.yamenView", "main");
        // Goes on from the main page; the fight after it can only start from here.
        ASSERT_TRUE(d.enterPreFight());
        d.w.advance(300);
        s.take(d.e(), "map.yamenView", "pre-fight");
        ASSERT_TRUE(d.fight(2, yamen_test::fightReply(1)));
        // Runs the fight to its end, since the summary comes after the last blow.
        d.playOut();
        d.w.advance(300);
        s.take(d.e(), "map.yamenView", "a win's summary");
    }
    Court d;
    // The shop's table is replaced before the court opens. Of the last two columns each row fills
    // one: 500 in the fourth for the first row, 3 and 20 in the third for the others.
    yamen_test::putTable(d.w.c(), "9065", {{1, 1, 0, 500}, {2, 2, 3, 0}, {3, 3, 20, 0}});
    ASSERT_NE(d.open(), nullptr);
    ASSERT_TRUE(d.enterPreFight());
    // Searched within the pre-fight page, not the whole court.
    ASSERT_TRUE(d.w.tapName("btnBuff", d.yamen()->preFight()));
    d.w.advance(400);
    s.take(d.e(), "map.yamenView", "buff shop");
});

gallery::Add banquet("map.feastView", [](gallery::Shots& s) {
    Fonts<feast_test::FeastWorld> d;
    ASSERT_TRUE(d.open(feast_test::enterReply(json::array({5, 2}), 1)));
    // The street gets longer to settle than the ranking list.
    d.w.advance(1500);
    s.take(d.e(), "map.feastView", "street");
    ASSERT_TRUE(d.w.tapName("btnRank"));
    ASSERT_TRUE(d.w.reply("190109", feast_test::fixture("190109")));
    d.w.advance(300);
    s.take(d.e(), "map.feastView", "ranking");
});

gallery::Add alliance("map.allianceView", [](gallery::Shots& s) {
    {
        Fonts<hall_test::HallWorld> d;
        json base = alliance_test::aBase(1001, "青云", 3, 12000, 5400);
        // Changed in the base before member() builds the reply from it; the change to info below
        // is made on the finished reply.
        base[13] = 4;
        json e = hall_test::member(1, base);
        e["info"][5] = 0;
        ASSERT_NE(d.open(e), nullptr);
        d.w.advance(1000);
        s.take(d.e(), "map.allianceView", "hall");
        ASSERT_TRUE(d.w.tapName("btnFigure"));
        d.w.advance(1000);
        s.take(d.e(), "map.allianceView", "hall with its panel");
    }
    {
        Fonts<hall_test::HallWorld> d;
        // A reply that holds only the terms, with no member's info, opens the screen of a player
        // without an alliance.
        ASSERT_NE(d.open({{"base", hall_test::terms()}}), nullptr);
        d.w.advance(1000);
        s.take(d.e(), "map.allianceView", "no alliance");
        ASSERT_TRUE(d.w.tapName("btnCreate"));
        d.w.advance(500);
        s.take(d.e(), "map.allianceView", "create dialog");
    }
    // A different HallWorld from the one above, the one made for the dialogs.
    Fonts<dialogs_test::HallWorld> d;
    // Set before enter(), so the menu is built with it.
    d.user().data.isOpenAllianceAssign = 1;
    d.enter();
    d.view()->manageView();
    d.w.advance(700);
    s.take(d.e(), "map.allianceView", "manage menu");
});

gallery::Add allianceBattle("map.allianceFightView", [](gallery::Shots& s) {
    Fonts<alliance_fight_test::FightWorld> d;
    ASSERT_NE(d.open(), nullptr);
    // This world has its own way to let time pass, used in place of w.advance().
    d.settle(400);
    s.take(d.e(), "map.allianceFightView", "preparation");
    ASSERT_TRUE(d.w.tapName("gBubble"));
    ASSERT_TRUE(d.w.reply("180903", alliance_fight_test::canned("180904")));
    d.settle(400);
    s.take(d.e(), "map.allianceFightView", "line-up");
});

gallery::Add achievements("map.archiveView", [](gallery::Shots& s) {
    Fonts<claims_test::ClaimsWorld> d;
    json r = claims_test::canned("110100");
    // Only this entry of the recorded reply is replaced, with 35 in the middle, so the medallions
    // have some progress to show.
    r["info"][4] = {0, 35, 0};
    ASSERT_TRUE(d.openArchive(r));
    d.w.advance(500);
    s.take(d.e(), "map.archiveView", "medallions");
});

}  // namespace
