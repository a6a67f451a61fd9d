/*
 * Builds a row of slots and shows luck on it as flowers. createLuckFlowers makes the pictures
 * once, and refresh then only switches their visibility, so it can be called as often as luck
 * changes.
 */
#include "client/scene/map/visits/findLuckFlowers.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace client {

int LuckFlowers::flowersFor(double luck) {
    // NaN and infinity give 0 as well.
    if (!std::isfinite(luck) || luck <= 0) return 0;
    // The cap comes before the cast, so a huge luck still fits an int: 41 gives 5, 5000 gives 10.
    return static_cast<int>(std::min<double>(kSlots, std::ceil(luck / 10)));
}

void LuckFlowers::refresh(double luck) {
    shown_ = flowersFor(luck);
    for (int i = 1; i <= kSlots; ++i) {
        auto* slot = dynamic_cast<engine::Group*>(f("slot" + std::to_string(i)));
        if (!slot) continue;
        for (int k = 1; k <= slot->numChildren(); ++k) {
            engine::DisplayObject* o = slot->child(k);
            if (o->name == "imgFlower") o->isVisible = i <= shown_;
            if (o->name == "imgEmpty") o->isVisible = i > shown_;
        }
    }
}

std::shared_ptr<LuckFlowers> createLuckFlowers(engine::Group* parent, int style) {
    auto row = std::make_shared<LuckFlowers>();
    row->name = "gLuckFlowers";
    if (parent) parent->insert(row);
    double x = 0;
    for (int i = 1; i <= LuckFlowers::kSlots; ++i) {
        auto slot = engine::newGroup(row.get());
        // refresh asks f for this same name.
        slot->name = "slot" + std::to_string(i);
        row->childObjs[slot->name] = slot;
        auto empty = engine::newImage(slot.get(), "assets/image/other/flowerFindempty" + std::to_string(style) + ".png",
                                      engine::BaseDir::Resource, LuckFlowers::kSize, LuckFlowers::kSize);
        empty->name = "imgEmpty";
        auto flower = engine::newImage(slot.get(), "assets/image/other/flowerFind.png", engine::BaseDir::Resource,
                                       LuckFlowers::kSize, LuckFlowers::kSize);
        flower->name = "imgFlower";
        const double w = LuckFlowers::kSize;
        // x runs along left edges while a slot stands by its centre: 15, 47, 79 and so on.
        slot->x = x + w / 2;
        x += w + LuckFlowers::kGap;
    }
    // Needs the slots in place; luck 0 leaves just the empty pictures showing.
    row->refresh(0);
    return row;
}

}  // namespace client
