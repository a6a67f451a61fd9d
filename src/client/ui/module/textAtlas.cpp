/*
 * Draws a string as a row of images, one for each character that has a cell in the picture.
 * newTextAtlas checks the options, divides the picture into equal frames and builds the sheet;
 * setText then removes the old images and lays out new ones. The sheet and charWidth must be set
 * before setText runs, because it reads both.
 */
#include "client/ui/module/textAtlas.hpp"

#include <cmath>
#include <vector>

#include "engine/engine.hpp"

namespace ui {

void TextAtlas::setText(const std::string& t) {
    text_ = t;
    while (numChildren() > 0) child(numChildren())->removeSelf();
    // Without a sheet there are no cells, so the text is stored but nothing is drawn.
    const int cells = sheet_ ? static_cast<int>(sheet_->frames.size()) : 0;
    for (size_t i = 0; i < t.size(); ++i) {
        // Unsigned bytes keep codes above 127 positive. '3' gives 51 - 48 = 3, which is frame 4
        // because sheet frames count from 1.
        const int cell = static_cast<unsigned char>(t[i]) - static_cast<unsigned char>(kFirstChar);
        if (cell < 0 || cell >= cells) continue;
        auto img = engine::newImageFromSheet(this, sheet_, cell + 1);
        if (!img) continue;
        img->anchorX = 0;
        img->anchorY = 0.5;
        // The position comes from the index in the text, not from the images made, so a skipped
        // byte still takes up one charWidth.
        img->x = static_cast<double>(i) * charWidth;
    }
}

TextAtlasPtr newTextAtlas(const TextAtlasOptions& o) {
    return detail::guarded<TextAtlas>("newTextAtlas", [&](TextAtlasPtr& a) {
        if (o.path.empty() || o.path.back() == '/') throw Error("Failed to find image '" + o.path + "'");
        // Written as a negated comparison so that NaN is refused as well as zero and negatives.
        if (!(o.charWidth > 0) || !(o.charHeight > 0))
            throw Error("newTextAtlas: charWidth and charHeight must be above 0");
        // With no engine running, the picture counts as a single cell, giving one column and one
        // row.
        double w = o.charWidth, h = o.charHeight;
        if (engine::Engine::hasCurrent()) {
            const engine::ImageInfo inf = engine::Engine::current().images.info(o.path, engine::BaseDir::Resource);
            w = inf.width;
            h = inf.height;
        }
        // Only whole cells count: a width of 100 with 32-pixel cells gives 3 columns. The minimum
        // of 1 keeps one frame for a picture smaller than a cell.
        const int cols = std::max(1, static_cast<int>(std::floor(w / o.charWidth)));
        const int rows = std::max(1, static_cast<int>(std::floor(h / o.charHeight)));
        std::vector<engine::SheetFrame> frames;
        frames.reserve(static_cast<size_t>(cols * rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                engine::SheetFrame f;
                f.x = c * o.charWidth;
                f.y = r * o.charHeight;
                f.width = o.charWidth;
                f.height = o.charHeight;
                frames.push_back(f);
            }
        a = std::make_shared<TextAtlas>();
        a->path = o.path;
        a->charWidth = o.charWidth;
        a->charHeight = o.charHeight;
        a->sheet_ = engine::newImageSheet(o.path, engine::BaseDir::Resource, std::move(frames), w, h);
        engine::insertInto(o.parent, a);
        a->setText(o.text);
    });
}

}  // namespace ui
