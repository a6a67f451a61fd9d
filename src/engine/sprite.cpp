/*
 * Builds images and sprites from sheet frames and moves sprites along by the clock. A sprite works
 * on its own copy of the chosen sequence, so later edits to the list count only after the next
 * setSequence. Starting fixes a start time, and each update derives the frame from the time since
 * then instead of counting calls, so a slow engine skips frames rather than stretching the
 * animation. Numbers run from 1 on two levels: an index into the sequence, whose entry is a
 * position in the sheet. The size comes from the frame shown, so a change of frame is followed by
 * geometryChanged.
 */
#include "engine/sprite.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace engine {

SheetPtr newImageSheet(const std::string& path, BaseDir dir, std::vector<SheetFrame> frames, double contentW,
                       double contentH) {
    auto s = std::make_shared<ImageSheet>();
    s->path = path;
    s->baseDir = dir;
    s->frames = std::move(frames);
    s->sheetContentWidth = contentW;
    s->sheetContentHeight = contentH;
    // Without an engine there is nobody to ask about the file, and the sheet counts as present.
    if (Engine::hasCurrent()) s->missing = !Engine::current().images.info(path, dir).found;
    return s;
}

std::shared_ptr<Image> newImageFromSheet(Group* parent, const SheetPtr& sheet, int frame) {
    if (!sheet || frame < 1 || frame > static_cast<int>(sheet->frames.size())) return nullptr;
    const SheetFrame& f = sheet->frames[frame - 1];
    auto img = std::make_shared<Image>();
    img->path = sheet->path;
    img->baseDir = sheet->baseDir;
    img->missing = sheet->missing;
    Image::Frame fr;
    fr.x = f.x;
    fr.y = f.y;
    fr.w = f.width;
    fr.h = f.height;
    fr.canvasW = f.canvasWidth();
    fr.canvasH = f.canvasHeight();
    // An untrimmed frame fills its canvas, so its source offsets are ignored even when they are
    // set.
    fr.offX = f.trimmed ? f.sourceX : 0;
    fr.offY = f.trimmed ? f.sourceY : 0;
    fr.sheetW = sheet->sheetContentWidth;
    fr.sheetH = sheet->sheetContentHeight;
    img->frame = fr;
    img->naturalWidth = fr.canvasW;
    img->naturalHeight = fr.canvasH;
    img->setWidth(fr.canvasW);
    img->setHeight(fr.canvasH);
    insertInto(parent, img);
    return img;
}

namespace {
SpriteSequence normalised(SpriteSequence s, const SheetPtr& fallback) {
    if (!s.sheet) s.sheet = fallback;
    // A list given outright wins over start and count; otherwise start 3 with count 4 becomes 3,
    // 4, 5, 6.
    if (s.frames.empty() && s.count > 0)
        for (int i = 0; i < s.count; ++i) s.frames.push_back(s.start + i);
    return s;
}

int64_t frameMs(const SpriteSequence& s) {
    // Both lower bounds of 1 protect divisions: an empty sequence would divide by zero here, and a
    // time shorter than the frame count would give 0 ms, by which update divides. A time of 1000
    // over 8 frames gives 125 ms; no time gives 33.
    const int64_t n = std::max<int64_t>(1, static_cast<int64_t>(s.frames.size()));
    if (s.time > 0) return std::max<int64_t>(1, s.time / n);
    return 1000 / 30;
}
}  // namespace

std::shared_ptr<Sprite> newSprite(Group* parent, const SheetPtr& sheet, std::vector<SpriteSequence> sequences) {
    auto s = std::make_shared<Sprite>();
    s->sheet = sheet;
    for (auto& q : sequences) s->sequences.push_back(normalised(std::move(q), sheet));
    if (s->sequences.empty() && sheet) {
        // Without sequences a sprite plays the whole sheet once per second.
        SpriteSequence all;
        all.name = "default";
        all.start = 1;
        all.count = static_cast<int>(sheet->frames.size());
        s->sequences.push_back(normalised(all, sheet));
    }
    if (!s->sequences.empty()) s->setSequence(s->sequences.front().name);
    insertInto(parent, s);
    // The list holds only weak references, so the caller or the display tree has to keep the
    // sprite alive.
    if (Engine::hasCurrent()) Engine::current().sprites.add(s);
    return s;
}

// Leaves the sprite paused on the first frame, so play must follow. The first sequence with the
// name is taken; an unknown name changes nothing.
void Sprite::setSequence(const std::string& name) {
    for (const auto& q : sequences) {
        if (q.name == name) {
            current_ = q;
            frameIndex_ = 1;
            passes_ = 0;
            ended_ = false;
            playing_ = false;
            pausedElapsed_ = 0;
            geometryChanged();
            return;
        }
    }
}

void Sprite::play() {
    if (isDead() || current_.frames.empty()) return;
    if (playing_) return;
    const int64_t now = Engine::hasCurrent() ? Engine::current().now() : 0;
    if (ended_) {
        ended_ = false;
        passes_ = 0;
        frameIndex_ = 1;
        pausedElapsed_ = 0;
        geometryChanged();
    }
    // Shifting the start back hides the pause: paused after 250 ms and resumed at 10000, the
    // sprite counts from 9750 and goes on with the same frame.
    startedAt_ = now - pausedElapsed_;
    playing_ = true;
    if (pausedElapsed_ == 0 && passes_ == 0) emit("began");
}

void Sprite::pause() {
    if (!playing_) return;
    const int64_t now = Engine::hasCurrent() ? Engine::current().now() : 0;
    pausedElapsed_ = now - startedAt_;
    playing_ = false;
}

void Sprite::setFrame(int index) {
    if (current_.frames.empty()) return;
    frameIndex_ = std::clamp(index, 1, numFrames());
    geometryChanged();
}

int Sprite::sheetFrame() const {
    if (current_.frames.empty()) return 0;
    return current_.frames[std::clamp(frameIndex_, 1, numFrames()) - 1];
}

const ImageSheet* Sprite::currentSheet() const { return current_.sheet ? current_.sheet.get() : sheet.get(); }

const SheetFrame* Sprite::currentFrame() const {
    const ImageSheet* s = currentSheet();
    int f = sheetFrame();
    // Sequences are not checked against the sheet when they are set, so a position outside it ends
    // here as null, and width and height become 0.
    if (!s || f < 1 || f > static_cast<int>(s->frames.size())) return nullptr;
    return &s->frames[f - 1];
}

double Sprite::width() const {
    const SheetFrame* f = currentFrame();
    return f ? f->canvasWidth() : 0;
}

double Sprite::height() const {
    const SheetFrame* f = currentFrame();
    return f ? f->canvasHeight() : 0;
}

void Sprite::emit(const char* phase) {
    if (!onSprite) return;
    SpriteEvent e{phase, current_.name, frameIndex_};
    auto fn = onSprite;  // the handler may replace itself
    fn(e);
}

void Sprite::update(int64_t now) {
    if (!playing_ || isDead() || current_.frames.empty()) return;
    const int n = numFrames();
    const int64_t per = frameMs(current_);
    // A pass covers n frames forward; a bounce pass goes back again without repeating ends.
    const int steps = current_.bounce && n > 1 ? 2 * n - 2 : n;
    const int64_t elapsed = now - startedAt_;
    int64_t step = elapsed / per;
    // The start time stays fixed across passes, so the passes finished are compared with the total
    // time. With 4 frames of 100 ms and no bounce, 850 ms yields two "loop" events, even when a
    // single update covers them.
    const int64_t passMs = per * steps;
    // Count passes that ended since the last update, in order.
    while (elapsed >= passMs * (passes_ + 1)) {
        ++passes_;
        if (current_.loopCount > 0 && passes_ >= current_.loopCount) {
            frameIndex_ = current_.bounce && n > 1 ? 1 : n;
            geometryChanged();
            // The state is final before the event goes out, so a handler may call play, which sees
            // the ended flag and starts from the first frame.
            playing_ = false;
            ended_ = true;
            emit("ended");
            return;
        }
        emit("loop");
        // The handler may have paused or removed the sprite.
        if (!playing_ || isDead()) return;
    }
    step %= steps;
    int idx;
    if (step < n) {
        idx = static_cast<int>(step) + 1;
    } else {
        // With 4 frames a bounce pass has 6 steps, shown as 1, 2, 3, 4, 3, 2: step 4 gives 4 - 1 =
        // 3 and step 5 gives 4 - 2 = 2. Frame 1 belongs to the next pass.
        idx = n - static_cast<int>(step - n + 1);  // going back
    }
    if (idx != frameIndex_) {
        bool turned = current_.bounce && idx == n - 1 && frameIndex_ == n;
        frameIndex_ = idx;
        geometryChanged();
        emit(turned ? "bounce" : "next");
    }
    lastStep_ = step;
}

void Sprites::update(int64_t now, Log& log) {
    // Sprites made by handlers during this update start with the next frame.
    const size_t n = list_.size();
    // Goes by index because a handler that makes a sprite appends to the list, which may move its
    // storage and would break iterators. Dead entries are removed only after the loop for the same
    // reason.
    for (size_t i = 0; i < n; ++i) {
        auto s = list_[i].lock();
        if (s && !s->isDead()) log.guard("sprite", [&] { s->update(now); });
    }
    std::erase_if(list_, [](const std::weak_ptr<Sprite>& w) {
        auto s = w.lock();
        return !s || s->isDead();
    });
}

}  // namespace engine
