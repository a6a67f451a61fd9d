/*
 * Linearises each channel, weighs the three into a luminance and compares luminances to pick an
 * outline.
 */
#include "engine/contrast.hpp"

#include <algorithm>
#include <cmath>

namespace engine::contrast {

namespace {
double linear(double v) {
    // A channel that is not finite counts as 0, so no NaN reaches the ratio.
    v = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0);
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
}  // namespace

double luminance(const Color& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double ratio(const Color& a, const Color& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color outlineFor(const Color& text) {
    const Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    // A tie goes to black.
    return ratio(text, black) >= ratio(text, white) ? black : white;
}

}  // namespace engine::contrast
