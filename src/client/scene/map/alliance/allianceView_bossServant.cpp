// The alliance boss's servant picker: the shared picker in the common box, its order the
// hall model's, saved under the boss's own key.
#include "client/context.hpp"
#include "client/data/storageData.hpp"
#include "client/scene/map/alliance/allianceView_boss.hpp"

namespace client {

void AllianceView::bossServantView(std::function<void(int64_t)> listener) {
    if (!content_) return;
    BossRaid& b = bossRaid();
    ServantPicker::Style style;
    style.commonBox = true;
    style.height = 1020;
    style.listHeight = 780;
    style.nameColour = "orange";
    style.labelColour = "pinkGray";
    style.valueColour = "green";
    style.pickPath = "assets/image/button/btn36.png";
    style.pickPathOver = "assets/image/button/btn36_over.png";
    style.restoreType = 13;
    // The list's own toggle writes the list's key, "raidViewUpDown"; the model's order
    // follows it.
    style.toggle = [this] {
        SortieList& list = model_->d.servants;
        list.upDown = model_->d.upDown;
        if (c_.storageData) list.toggleOrder(*c_.storageData);
        model_->d.upDown = list.upDown;
    };
    model_->d.servants.upDown = model_->d.upDown;
    b.picker = std::make_unique<ServantPicker>(c_, model_->d.servants, std::move(listener), std::move(style));
    b.picker->open(content_.get());
}

}  // namespace client
