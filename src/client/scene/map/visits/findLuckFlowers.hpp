#pragma once
// The luck flower row of the visits: ten slots, 2 apart, each an empty picture of the
// row's style with a flower over it; a flower shows in the first ceil(luck / 10) slots.
#include <memory>

#include "client/ui/module/group.hpp"

namespace client {

class LuckFlowers : public ui::Group {
public:
    static constexpr int kSlots = 10;
    static constexpr double kGap = 2, kSize = 30;
    LuckFlowers() { className = "LuckFlowers"; }
    // How many flowers the luck shows, 0 to 10.
    static int flowersFor(double luck);
    void refresh(double luck);
    int shown() const { return shown_; }

private:
    int shown_ = 0;
};

// Style 1 on the visits screen, 2 in the relief dialog; made in parent (none: the stage).
std::shared_ptr<LuckFlowers> createLuckFlowers(engine::Group* parent, int style);

}  // namespace client
