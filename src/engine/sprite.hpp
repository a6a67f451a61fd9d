#pragma once
// Image sheets and sprites. A sheet is one image with a frame table; a frame may be
// trimmed (drawn at its offset inside a larger canvas). A sprite plays named sequences of
// sheet frames on the frame clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/log.hpp"

namespace engine {

struct SheetFrame {
    double x = 0, y = 0, width = 0, height = 0;
    // Trimming: the rectangle belongs at (sourceX, sourceY) of a sourceWidth x sourceHeight canvas.
    bool trimmed = false;
    double sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    double canvasWidth() const { return trimmed ? sourceWidth : width; }
    double canvasHeight() const { return trimmed ? sourceHeight : height; }
};

struct ImageSheet {
    std::string path;
    BaseDir baseDir = BaseDir::Resource;
    std::vector<SheetFrame> frames;  // positions 1..n are frames[0..n-1]
    double sheetContentWidth = 0, sheetContentHeight = 0;
    bool missing = false;  // the image is absent: frames draw as placeholders
};
using SheetPtr = std::shared_ptr<const ImageSheet>;

// Builds a sheet of an image; the frame list is taken as given.
SheetPtr newImageSheet(const std::string& path, BaseDir dir, std::vector<SheetFrame> frames, double contentW,
                       double contentH);

// An image showing one frame (1-based) of a sheet, sized to the frame's canvas. Null when
// the frame does not exist.
std::shared_ptr<Image> newImageFromSheet(Group* parent, const SheetPtr& sheet, int frame);

struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  // 1-based positions in the sheet; or start + count
    int start = 1, count = 0;
    int64_t time = 0;       // one pass in ms; 0: 1000/30 ms a frame
    int loopCount = 0;      // 0: for ever
    bool bounce = false;    // forward then backward
    SheetPtr sheet;         // another sheet for this sequence; null: the sprite's
};

struct SpriteEvent {
    std::string phase;  // "began", "next", "bounce", "loop", "ended"
    std::string sequence;
    int frame = 1;  // index within the sequence, 1-based
};

class Sprite : public DisplayObject {
public:
    Sprite() : DisplayObject(Kind::Sprite) {}
    SheetPtr sheet;
    std::vector<SpriteSequence> sequences;

    void play();
    void pause();
    void setSequence(const std::string& name);
    // Shows a frame of the current sequence (1-based) without changing playing state.
    void setFrame(int index);
    bool isPlaying() const { return playing_; }
    const std::string& sequence() const { return current_.name; }
    int frame() const { return frameIndex_; }            // within the sequence, 1-based
    int sheetFrame() const;                              // position in the sheet
    const SheetFrame* currentFrame() const;
    const ImageSheet* currentSheet() const;
    int numFrames() const { return static_cast<int>(current_.frames.size()); }

    double width() const override;
    double height() const override;
    void setWidth(double) override {}
    void setHeight(double) override {}

    std::function<void(const SpriteEvent&)> onSprite;

    // Advances to the uptime now; the engine calls it on every frame.
    void update(int64_t now);

private:
    void emit(const char* phase);
    SpriteSequence current_;
    bool playing_ = false;
    int frameIndex_ = 1;
    int64_t startedAt_ = 0;     // uptime of the sequence's current pass
    int64_t pausedElapsed_ = 0; // elapsed time kept while paused
    int passes_ = 0;
    bool ended_ = false;
    int64_t lastStep_ = -1;
};

std::shared_ptr<Sprite> newSprite(Group* parent, const SheetPtr& sheet, std::vector<SpriteSequence> sequences);

// The engine's list of live sprites, stepped once a frame.
class Sprites {
public:
    void add(const std::shared_ptr<Sprite>& s) { list_.push_back(s); }
    // Steps every live one; one whose event handler throws is reported and the rest go on.
    void update(int64_t now, Log& log);
    size_t count() const { return list_.size(); }

private:
    std::vector<std::weak_ptr<Sprite>> list_;
};

}  // namespace engine
