#pragma once
// What a retained frame redraws: the pixel boxes of the shapes that changed since the last
// frame, merged into a few rectangles; how two frames' shapes pair up in order; and how
// many pixels of a triangle fall inside a box (the frame's pixel count).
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
    bool operator==(const Box&) const = default;
};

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

}  // namespace engine::damage
