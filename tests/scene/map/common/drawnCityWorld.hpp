#pragma once
// The city map as its pictures show it: an official of level 10 on a test account with gift
// codes on, the map opened on its canned gates and the palace on its first page. The map's
// snapshots and the gallery draw it.
#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/util/langRandom.hpp"
#include "scene/map/common/mapWorld.hpp"

namespace map_test {

struct DrawnCity : MapWorld {
    DrawnCity() {
        user().data.officeLV = 10;
        user().data.isOpenCDKey = 1;
        w.c().runtimeData->data.isTestAccount = 1;
    }
    void openMap() {
        open();
        w.reply("030102", testing_harness::ScreenWorld::fixture("server/030102.json"));
        w.advance(500);
    }
    void openPalace() {
        w.c().langRandom->randomseed(1);
        w.open(client::PalaceView::kName);
        w.reply("091200", testing_harness::ScreenWorld::fixture("server/091200.json"));
        w.advance(300);
        palace()->switchPage(1);
        w.advance(300);
    }
};

}  // namespace map_test
