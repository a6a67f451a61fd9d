// The gates the city map asks of the buildings' models, and the raid's day table.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/scene/map/banquet/feastViewModel.hpp"
#include "client/scene/map/visits/findViewModel.hpp"
#include "client/scene/map/city/mapViewModel.hpp"
#include "client/scene/map/prison/prisonerViewModel.hpp"
#include "client/scene/map/raid/raidViewModel.hpp"
#include "client/scene/map/expedition/taofaViewModel.hpp"
#include "client/scene/map/trade/tradeViewModel.hpp"
#include "client/scene/map/court/yamenViewModel.hpp"
#include "client/tools/timelib.hpp"
#include "scene/map/common/mapWorld.hpp"

namespace {

using json = nlohmann::json;
using map_test::MapWorld;

// The levels lie on both sides of each threshold: the feast opens at 5, the alliance at 6 and
// trade at 10. The threshold level itself counts as open.
TEST(GateModels, TheOfficeGates) {
    struct Case {
        int64_t officeLV;
        bool feast, alliance, trade;
    };
    for (const Case& c : {Case{4, false, false, false}, Case{5, true, false, false}, Case{6, true, true, false},
                          Case{9, true, true, false}, Case{10, true, true, true}}) {
        MapWorld t;
        t.user().data.officeLV = c.officeLV;
        EXPECT_EQ(client::FeastViewModel(t.w.c()).getIsOpen(), c.feast) << c.officeLV;
        EXPECT_EQ(client::AllianceViewModel(t.w.c()).getIsOpen(), c.alliance) << c.officeLV;
        EXPECT_EQ(client::TradeViewModel(t.w.c()).getIsOpen(), c.trade) << c.officeLV;
    }
}

// The required level comes from the player's data, not from a constant, and reaching it exactly is
// enough.
TEST(GateModels, TheVisitsOpenAtTheirOffice) {
    MapWorld t;
    t.user().data.findOpenOfficeLV = 5;
    t.user().data.officeLV = 4;
    EXPECT_FALSE(client::FindViewModel(t.w.c()).getIsOpen());
    t.user().data.officeLV = 5;
    EXPECT_TRUE(client::FindViewModel(t.w.c()).getIsOpen());
    t.user().data.findOpenOfficeLV = "x";  // a mistyped level counts as 0
    t.user().data.officeLV = 1;
    EXPECT_TRUE(client::FindViewModel(t.w.c()).getIsOpen());
}

// Exactly 15 servants are unlocked at first, and locking one leaves 14, which closes the gate.
TEST(GateModels, TheCourtDuelsCountUnlockedServants) {
    MapWorld t;
    int n = 0;
    for (auto& [id, s] : t.user().data.servants) s->isLock = n++ < 15 ? 0 : 1;
    // At least 16 servants are needed for the set to include a locked one; with fewer than 15 the
    // count under test would not be reached.
    ASSERT_GE(n, 16);
    EXPECT_TRUE(client::YamenViewModel(t.w.c()).getIsOpen());
    for (auto& [id, s] : t.user().data.servants)
        if (s->isLock == 0) {
            s->isLock = 1;
            break;
        }
    EXPECT_FALSE(client::YamenViewModel(t.w.c()).getIsOpen());
}

// The second value of the map record decides. The prison opens once it is past 1 and the
// expedition once it is past 80, so 80 itself is still closed. An empty or malformed record closes
// both instead of failing.
TEST(GateModels, ThePrisonAndTheExpeditionFollowTheCampaign) {
    struct Case {
        json map;
        bool prison, taofa;
    };
    for (const Case& c : {Case{json::array(), false, false}, Case{{"0010101", 1, 1, 1}, false, false},
                          Case{{"0020101", 2, 1, 1}, true, false}, Case{{"0800101", 80, 1, 1}, true, false},
                          Case{{"0810101", 81, 1, 1}, true, true}, Case{{"x", "bad"}, false, false}}) {
        MapWorld t;
        t.user().data.map = c.map;
        EXPECT_EQ(client::PrisonerViewModel(t.w.c()).getIsOpen(), c.prison) << c.map;
        const auto [open, mapID] = client::TaofaViewModel(t.w.c()).getIsOpen();
        EXPECT_EQ(open, c.taofa) << c.map;
        // The map number is returned whether the gate is open or not.
        EXPECT_EQ(mapID, 80);
    }
    MapWorld t;
    // The first map with a prisoner is 1, which agrees with the prison opening at 2.
    EXPECT_EQ(loose::integer(loose::get(client::PrisonerViewModel(t.w.c()).getFirstPrisonerMap(), "mapID")), 1);
}

TEST(GateModels, TheRaidDayTableAndItsWindowsAreStrict) {
    MapWorld t;
    // A whole number of days, so `day` is a midnight and the expected times can be written as
    // offsets from it.
    const double day = 86400.0 * 20000;
    t.w.c().timelib->setCurTime(day + 3600);
    const auto table = client::RaidViewModel(t.w.c()).getStartOverTimeTable();
    const double end = day + 86400;
    EXPECT_DOUBLE_EQ(table[0], end);
    // This is one second after midnight: day + 86400 - 86399 = day + 1.
    EXPECT_DOUBLE_EQ(table[1], end - 86399);
    EXPECT_DOUBLE_EQ(table[2], day + 12 * 3600);
    EXPECT_DOUBLE_EQ(table[3], day + 13 * 3600);
    EXPECT_DOUBLE_EQ(table[4], day + 20 * 3600);
    EXPECT_DOUBLE_EQ(table[5], day + 21 * 3600);
    client::MapViewModel m(t.w.c());
    struct Case {
        double at;
        bool open;
    };
    // Both ends of a window are excluded: at 12:00:00 the raid is closed, one second later it is
    // open, and at 13:00:00 it is closed again. The same model is asked each time, so it has to
    // read the clock on every call.
    for (const Case& c : {Case{12 * 3600, false}, Case{12 * 3600 + 1, true}, Case{13 * 3600 - 1, true},
                          Case{13 * 3600, false}, Case{20 * 3600 + 1, true}, Case{21 * 3600, false}}) {
        t.w.c().timelib->setCurTime(day + c.at);
        EXPECT_EQ(m.isOpenRaid(), c.open) << c.at;
    }
}

TEST(GateModels, TheMapAsksTheRegisteredModels) {
    MapWorld t;
    for (const char* scene : {"map.findView", "map.prisonerView", "map.tradeView", "map.taofaView", "map.raidView",
                              "map.yamenView", "map.feastView", "map.allianceView"})
        EXPECT_NE(t.w.c().gFunc->getModel(scene), nullptr) << scene;
    // A non-null model shows just that something is registered under the name; the cast checks
    // that it has the expected type.
    EXPECT_NE(std::dynamic_pointer_cast<client::TradeViewModel>(t.w.c().gFunc->getModel("map.tradeView")), nullptr);
}

}  // namespace
