// Stand-ins for the parts of the alliance scene that are not built yet: each logs its
// call and shows nothing. Each goes when its module lands.
#include "client/scene/map/allianceView.hpp"

#include <string>

#include "client/ui/functions.hpp"

namespace client {

namespace {

void notBuilt(const char* name) { ui::print(std::string("alliance: ") + name + " is not built yet"); }

}  // namespace

// The hall's dialogs.
void AllianceView::joinedView() { notBuilt("joinedView"); }
void AllianceView::allianceEffectView(AllianceEffectOptions o) {
    notBuilt("allianceEffectView");
    if (o.ionComplete) o.ionComplete();
}
void AllianceView::allianceRankView() { notBuilt("allianceRankView"); }
void AllianceView::resetPasswordView() { notBuilt("resetPasswordView"); }
void AllianceView::manageView() { notBuilt("manageView"); }
void AllianceView::buildView() { notBuilt("buildView"); }
void AllianceView::memberView() { notBuilt("memberView"); }
void AllianceView::exchangeView() { notBuilt("exchangeView"); }

// The boss raid.
void AllianceView::bossListView() { notBuilt("bossListView"); }

}  // namespace client
