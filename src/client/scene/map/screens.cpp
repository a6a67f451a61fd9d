// The screens of the city map and its buildings: one line per screen.
#include "client/scene/map/allianceBattle/allianceFightView.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/map/achievements/archiveView.hpp"
#include "client/scene/map/academy/collegeView.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/map/campaign/fightView.hpp"
#include "client/scene/map/campaign/fightViewModel.hpp"
#include "client/scene/map/visits/findView.hpp"
#include "client/scene/map/city/mapView.hpp"
#include "client/scene/map/palace/palaceView.hpp"
#include "client/scene/map/prison/prisonerView.hpp"
#include "client/scene/map/raid/raidView.hpp"
#include "client/scene/map/rankings/rankView.hpp"
#include "client/scene/map/expedition/taofaView.hpp"
#include "client/scene/map/trade/tradeView.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "client/scene/screens.hpp"

namespace client {

// Ties each view type to its view model type under one screen name. A new map screen needs its own
// line here, with the view first and the model second. The name also serves for lookup:
// TradeView's constructor asks for its model by TradeView::kName, the constant used below, so the
// two cannot drift apart.
void registerMapScreens(Context& c) {
    registerScreen<AllianceFightView, AllianceFightViewModel>(c, AllianceFightView::kName);
    // Names written as literals, here and below, have no constant behind them in this list;
    // changing one means finding its other uses by text search.
    registerScreen<ArchiveView, ArchiveViewModel>(c, "map.archiveView");
    registerScreen<FeastView, FeastViewModel>(c, FeastView::kName);
    // The one entry whose name comes from the view model instead of the view, so renaming that
    // screen is done in FightViewModel.
    registerScreen<FightView, FightViewModel>(c, FightViewModel::kScene);
    registerScreen<FindView, FindViewModel>(c, "map.findView");
    registerScreen<MapView, MapViewModel>(c, "map.mapView");
    registerScreen<PalaceView, PalaceViewModel>(c, "map.palaceView");
    registerScreen<PrisonerView, PrisonerViewModel>(c, PrisonerView::kName);
    registerScreen<CollegeView, CollegeViewModel>(c, CollegeView::kName);
    registerScreen<RaidView, RaidViewModel>(c, RaidView::kName);
    registerScreen<TaofaView, TaofaViewModel>(c, "map.taofaView");
    registerScreen<TradeView, TradeViewModel>(c, TradeView::kName);
    registerScreen<RankView, RankViewModel>(c, RankView::kName);
    registerScreen<AllianceView, AllianceViewModel>(c, AllianceView::kName);
    registerScreen<YamenView, YamenViewModel>(c, YamenView::kName);
}

}  // namespace client
