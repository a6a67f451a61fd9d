#pragma once
// The banquet street reached over the real transport: a new role of the account, past the
// home screen, office level 6, the city map, then its building 13.
#include <string>

#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/map/city/mapView.hpp"
#include "devserver/devWorld.hpp"

namespace feast_dev {

// Null when the street did not open.
inline client::FeastView* openFeastStreet(dev_test::Server& s, dev_test::Client& a, const std::string& account,
                                          const std::string& nickName) {
    if (!a.createRole(account, "secret99", nickName)) return nullptr;
    a.te.advance(1000);
    if (!a.skipToHome()) return nullptr;
    a.quietHome();
    a.te.advance(100);
    if (!a.pump([&] { return !a.c->gNet->busy(); })) return nullptr;
    client::UserModel& user = *a.c->userModel;
    user.data.officeLV = 6;
    user.data.isOpenFeast = 1;
    user.sceneData.isAddRed = nlohmann::json::array();
    if (!a.tap("btnClose")) return nullptr;
    if (!a.pump([&] { return a.scene() == client::MapView::kModule; })) return nullptr;
    if (!a.pump([&] { return !a.c->gNet->busy() && dev_test::count(s.cmds(), "030102") == 1; })) return nullptr;
    auto* map = dynamic_cast<client::MapView*>(a.te.e().scenes->loaded(client::MapView::kModule));
    if (!map) return nullptr;
    map->tapBuilding(13);
    if (!a.pump([&] { return a.scene() == client::FeastView::kModule; })) return nullptr;
    return dynamic_cast<client::FeastView*>(a.te.e().scenes->loaded(client::FeastView::kModule));
}

}  // namespace feast_dev
