/*
 * Builds a two-layer bar and turns a value into the horizontal scale of its upper rectangle.
 */
#include "client/model/downloadProgress.hpp"

#include <cmath>

#include "client/gamelib/gColor.hpp"

namespace client {

namespace {
engine::Color hexFill(const char* text, double alpha = 1) {
    const auto c = GColor::hex(text);
    return {c[0], c[1], c[2], alpha};
}
}  // namespace

void DownloadProgress::setCurProgress(std::optional<double> v) {
    if (v) curProgress = *v;
    setProgressValue(curProgress);
}

void DownloadProgress::setProgressValue(double v) {
    if (!bar) return;
    // A maximum of 0 (or less) would divide by zero.
    if (!(maxProgress > 0) || !std::isfinite(maxProgress)) {
        bar->xScale = 0;
        return;
    }
    if (!(v > kMinValue)) v = kMinValue;  // also NaN
    if (v > maxProgress) v = maxProgress;
    // The lower bound is applied before the upper one. With a maximum of 100, a value of 25 gives
    // 0.25, 0 is raised to 0.01 and gives 0.0001, and 130 is cut to 100 and gives 1.
    bar->xScale = v / maxProgress;
}

std::shared_ptr<DownloadProgress> newDownloadProgress() {
    auto g = std::make_shared<DownloadProgress>();
    engine::insertInto(nullptr, g);

    g->bg = engine::newRect(g.get(), 0, 0, DownloadProgress::kWidth, DownloadProgress::kHeight);
    g->bg->setFillColor(hexFill("ceeefe"));
    g->bg->strokeWidth = 5;
    g->bg->strokeColor = {0, 0, 0, 0.9};

    g->bar = engine::newRect(g.get(), -DownloadProgress::kWidth / 2, 0, DownloadProgress::kWidth,
                             DownloadProgress::kHeight);
    // With the anchor at 0, the x of -375 is the bar's left edge, so a change of scale moves only
    // the right end.
    g->bar->anchorX = 0;
    g->bar->setFillColor(hexFill("0fd700"));
    g->setProgressValue(0);
    return g;
}

}  // namespace client
