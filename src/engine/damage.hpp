#pragma once
// What a retained frame redraws: the pixel boxes of the shapes that changed since the last
// frame, merged into a few rectangles; how two frames' shapes pair up in order, in place or
// moved together by whole pixels; and how many pixels of a triangle fall inside a box (the
// frame's pixel count).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::damage {

// Whole pixels [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    Box meet(const Box& o) const;  // the common part (may be empty)
    Box join(const Box& o) const;  // the box around both (an empty one adds nothing)
    bool intersects(const Box& o) const { return !meet(o).empty(); }
    bool contains(const Box& o) const {
        return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    Box moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    bool operator==(const Box&) const = default;
};

// What is left of `a` once `cut` is taken out of it: up to four boxes, appended to `out`.
void subtract(const Box& a, const Box& cut, std::vector<Box>& out);

// Rectangles to redraw. A box that touches one already there is merged with it; past
// `most` rectangles the two whose joint box grows least are merged. The rectangles cover
// every box added.
class Region {
public:
    explicit Region(size_t most = 8) : most_(most) {}
    void add(const Box& b);
    void clear() { boxes_.clear(); }
    bool empty() const { return boxes_.empty(); }
    const std::vector<Box>& boxes() const { return boxes_; }
    int64_t area() const;

private:
    void absorb(size_t i);  // merges box i with every box it touches, until none does
    size_t most_;
    std::vector<Box> boxes_;
};

// Pixels of the triangle inside the box: the area of the part of it that lies there.
double triangleArea(const float* x, const float* y, const Box& box);

// Pairs the items of two sequences in order (never crossing), each item given as a hash
// and confirmed by `same(i, j)` (item i of a, item j of b). After it, keptA[i] and
// keptB[j] say which items found a partner; the others changed. A run of changed items
// is looked past up to `window` items ahead.
class Matcher {
public:
    void match(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b,
               const std::function<bool(size_t, size_t)>& same, std::vector<char>& keptA,
               std::vector<char>& keptB, size_t window = 64);

private:
    // Each sequence's hashes with their places, sorted; kept between calls for their room.
    std::vector<std::pair<uint64_t, uint32_t>> inA_, inB_;
};

// A shape as a move by whole pixels sees it: `key` hashes what such a move keeps of it (its
// texture, blend, clip, colours, texture places, its corners' offsets from the first and
// their places within a pixel); (x, y) is the pixel of its first corner; `area`, its box's;
// `index`, its place in its frame.
struct Placed {
    uint64_t key = 0;
    int x = 0, y = 0;
    int64_t area = 0;
    uint32_t index = 0;
};

// The move by whole pixels that the most area of shapes made together from one frame (a) to
// the next (b), as a scrolled list or a dragged map does, and the shapes that made it:
// pairs (a's index, b's index) in order, never crossing, each confirmed by
// `same(ai, bi, dx, dy)`. No move found: dx = dy = 0 and no pairs.
struct Move {
    int dx = 0, dy = 0;
    int64_t area = 0;  // of the shapes paired
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
};

class MoveFinder {
public:
    void find(const std::vector<Placed>& a, const std::vector<Placed>& b,
              const std::function<bool(uint32_t, uint32_t, int, int)>& same, Move& out);

private:
    struct At {
        uint64_t key;
        int x, y;
        uint32_t place;  // in a
        bool operator<(const At& o) const {
            if (key != o.key) return key < o.key;
            if (x != o.x) return x < o.x;
            if (y != o.y) return y < o.y;
            return place < o.place;
        }
    };
    std::vector<At> inA_;  // kept between calls for their room
    std::vector<std::pair<uint64_t, int64_t>> votes_;
};

}  // namespace engine::damage
