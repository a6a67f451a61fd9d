/*
 * Shows progress on a ring cut into a left and a right image, each under its own turning mask.
 * newCircleProgress cuts the picture through a two-frame sheet, places the halves and their masks,
 * then hands the start value to setValue. Later changes reach setValue directly or by name through
 * setProperty, and getProperty reads the stored value back.
 */
#include "client/ui/module/circleProgress.hpp"

#include <algorithm>
#include <cmath>

#include "client/ui/functions.hpp"
#include "engine/sprite.hpp"

namespace ui {

void CircleProgress::setValue(double v) {
    // A value of 0 is kept as 0.01 and 250 as 100, so the value read back can differ from the one
    // set.
    v = std::clamp(v, 0.01, 100.0);
    value_ = v;
    if (!left || !right) return;
    // 25 gives 90 degrees: left turns to 90 and right rests at 180. 75 gives 270: left rests at
    // 180 and right turns to 270.
    const double angle = 3.6 * v;
    if (angle <= 180) {
        left->mask.rotation = angle;
        right->mask.rotation = 180;
    } else {
        left->mask.rotation = 180;
        right->mask.rotation = angle;
    }
}

bool CircleProgress::setProperty(std::string_view key, double v) {
    if (key == "value") {
        setValue(v);
        return true;
    }
    return engine::Group::setProperty(key, v);
}

std::optional<double> CircleProgress::getProperty(std::string_view key) const {
    if (key == "value") return value_;
    return engine::Group::getProperty(key);
}

CircleProgressPtr newCircleProgress(const CircleProgressOptions& o) {
    return detail::guarded<CircleProgress>("newCircleProgress", [&](CircleProgressPtr& c) {
        if (o.path.empty() || o.path.back() == '/') throw Error("Failed to find image '" + o.path + "'");
        c = std::make_shared<CircleProgress>();
        engine::insertInto(nullptr, c);
        const double W = o.resourceWidth, H = o.resourceHeight;
        const double half = std::floor(W / 2);
        std::vector<engine::SheetFrame> frames(2);
        frames[0].x = 0;
        frames[0].width = half;
        frames[0].height = H;
        frames[1].x = half;
        frames[1].width = half;
        frames[1].height = H;
        auto sheet = engine::newImageSheet(o.path, engine::BaseDir::Resource, std::move(frames), W, H);
        c->left = engine::newImageFromSheet(c.get(), sheet, 1);
        c->right = engine::newImageFromSheet(c.get(), sheet, 2);
        if (!c->left || !c->right) throw Error("Failed to find image '" + o.path + "'");
        // Left half: its right edge on the origin; right half: its left edge there.
        c->left->anchorX = 1;
        c->left->anchorY = 0.5;
        c->right->anchorX = 0;
        c->right->anchorY = 0.5;
        // Each mask is centred 1 point past the ring's centre, seen from its half.
        for (auto* half : {c->left.get(), c->right.get()}) {
            half->mask.path = kMaskPath;
            half->mask.xScale = -1;
        }
        // Halves 50 points wide get their masks at 26 and -26.
        c->left->mask.x = c->left->width() / 2 + 1;
        c->right->mask.x = -(c->right->width() / 2) - 1;
        // Comes last because setValue turns the masks only once both halves exist.
        c->setValue(o.value);
    });
}

}  // namespace ui
