#pragma once
// The bar under an event-archive download: 750 x 10, filled from its left edge by the
// value over the maximum (100 until set).
#include <memory>
#include <optional>

#include "engine/display.hpp"

namespace client {

class DownloadProgress : public engine::Group {
public:
    static constexpr double kWidth = 750, kHeight = 10;
    static constexpr double kMinValue = 0.01;

    std::shared_ptr<engine::Rect> bg;
    std::shared_ptr<engine::Rect> bar;  // anchored at its left edge; its x scale is the share
    double maxProgress = 100;
    double curProgress = 0;

    // The maximum changes; the fill follows at the next value.
    void setMaxProgress(double n) { maxProgress = n; }
    void addMaxProgress(double n) { maxProgress += n; }
    // Stores the value and shows it; without one, shows the last stored value again.
    void setCurProgress(std::optional<double> v = std::nullopt);
    // Shows v, kept within 0.01 .. maximum; nothing fills while the maximum is not above 0.
    void setProgressValue(double v);
};

// On the stage until the caller inserts it.
std::shared_ptr<DownloadProgress> newDownloadProgress();

}  // namespace client
