// Stand-ins for the overlay's parts that come next: the battle-day and countdown views, the
// playback screen and the award panel. Each logs its call; a part that is built replaces
// its stand-in here by its own file.
#include "client/modules.hpp"
#include "client/scene/map/allianceFightView.hpp"

namespace client {

namespace {

void notBuilt(Context& c, const char* what) {
    if (c.gDebug) c.gDebug->print(std::string("allianceFightView: ") + what + " is not built yet");
}

}  // namespace

void AllianceFightView::createBattleDayView(engine::Group* overlay) {
    (void)overlay;
    notBuilt(c_, "createBattleDayView");
}

engine::Group* AllianceFightView::createCountdownView(engine::Group* overlay) {
    (void)overlay;
    notBuilt(c_, "createCountdownView");
    return nullptr;
}

void AllianceFightView::createPlayback(bool skip, int playKind) {
    notBuilt(c_, skip ? "createPlayback (skip mode)" : "createPlayback");
    (void)playKind;
}

void AllianceFightView::showAwardPanel() { notBuilt(c_, "showAwardPanel"); }

}  // namespace client
