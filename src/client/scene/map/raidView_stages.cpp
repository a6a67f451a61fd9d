// The raid's stage screens, entered from the main screen's fight entry. Until the wave and
// boss screens are built each stage opens a stand-in content screen: the stage's name and
// a way back to the main screen.
#include "client/gamelib/gUI_parts.hpp"
#include "client/modules.hpp"
#include "client/scene/map/raidView.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"

namespace client {

namespace {

std::shared_ptr<engine::Group> standIn(Context& c, engine::Group& parent, const char* name, const char* title,
                                       std::function<void()> back) {
    auto g = ui::newGroup(&parent);
    g->name = name;
    ui::newMaskLayer(g.get(), 1)->name = "stageMask";
    auto t = guiparts::text(g.get(), title, 30);
    t->name = "txtStage";
    t->x = ui::_MW;
    t->y = ui::_MH;
    auto b = guiparts::text(g.get(), "返回", 30);
    b->name = "txtBack";
    b->x = ui::_MW;
    b->y = ui::_MH + 120;
    c.gFunc->setTap(b, std::move(back));
    return g;
}

}  // namespace

void RaidView::createCropsView(int64_t servantID) { openStage("cropsView", "蒙古军来袭", servantID); }

void RaidView::createBossView(int64_t servantID) { openStage("bossView", "围剿Vostrak", servantID); }

void RaidView::openStage(const char* name, const char* title, int64_t servantID) {
    (void)servantID;
    if (!view) return;
    setContentScreen(standIn(c_, *view, name, title, scope.wrap([this] {
                                 playButton();
                                 createMainView();
                             })));
}

}  // namespace client
