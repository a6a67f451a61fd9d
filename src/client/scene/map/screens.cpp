// The screens of the city map and its buildings: one line per screen.
#include "client/scene/map/allianceFightView.hpp"
#include "client/scene/map/allianceView.hpp"
#include "client/scene/map/archiveView.hpp"
#include "client/scene/map/collegeView.hpp"
#include "client/scene/map/feastView.hpp"
#include "client/scene/map/fightView.hpp"
#include "client/scene/map/fightViewModel.hpp"
#include "client/scene/map/findView.hpp"
#include "client/scene/map/mapView.hpp"
#include "client/scene/map/palaceView.hpp"
#include "client/scene/map/prisonerView.hpp"
#include "client/scene/map/raidView.hpp"
#include "client/scene/map/rankView.hpp"
#include "client/scene/map/taofaView.hpp"
#include "client/scene/map/tradeView.hpp"
#include "client/scene/map/yamenView.hpp"
#include "client/scene/screens.hpp"

namespace client {

void registerMapScreens(Context& c) {
    registerScreen<AllianceFightView, AllianceFightViewModel>(c, AllianceFightView::kName);
    registerScreen<ArchiveView, ArchiveViewModel>(c, "map.archiveView");
    registerScreen<FeastView, FeastViewModel>(c, FeastView::kName);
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
