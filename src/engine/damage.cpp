/*
 * Works out which pixel rectangles to redraw and how the shapes of two frames pair up. A Region is
 * built on the Box operations: each added box is merged with its neighbours, then the list is cut
 * to its limit. Matcher and MoveFinder both sort items by hash and place, so that a binary search
 * finds the next candidate past a given place. They keep their sorted lists as members, so one
 * instance serves one call at a time.
 */
#include "engine/damage.hpp"

#include <algorithm>
#include <cmath>

namespace engine::damage {

// Boxes that lie apart give an inverted result, such as x0 = 6, x1 = 4 for [0, 4) and [6, 9);
// empty() recognises it.
Box Box::meet(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Box Box::join(const Box& o) const {
    // An empty box may sit at (0, 0), and taking its corners into the minimum would stretch the
    // result to the origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// The strips above and below the cut take the full width, those beside it only the cut's rows, so
// no pieces overlap. With a = {0, 0, 10, 10} and cut = {2, 3, 4, 5} the areas are 30, 50, 4 and
// 12: 96, which is 100 less the 4 cut out.
void subtract(const Box& a, const Box& cut, std::vector<Box>& out) {
    if (a.empty()) return;
    const Box m = a.meet(cut);
    if (m.empty()) {
        out.push_back(a);
        return;
    }
    if (a.y0 < m.y0) out.push_back({a.x0, a.y0, a.x1, m.y0});
    if (m.y1 < a.y1) out.push_back({a.x0, m.y1, a.x1, a.y1});
    if (a.x0 < m.x0) out.push_back({a.x0, m.y0, m.x0, m.y1});
    if (m.x1 < a.x1) out.push_back({m.x1, m.y0, a.x1, m.y1});
}

namespace {
// The comparisons include equality, so boxes that only share an edge or a corner count too: {0, 0,
// 4, 4} and {4, 0, 8, 4} touch, though they have no pixel in common.
bool touches(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }
}  // namespace

// Between calls no two boxes touch; absorb() restores that after each box that is added or
// enlarged.
void Region::add(const Box& b) {
    if (b.empty()) return;
    for (const Box& r : boxes_)
        if (r.contains(b)) return;
    boxes_.push_back(b);
    absorb(boxes_.size() - 1);
    while (boxes_.size() > most_) {
        size_t bi = 0, bj = 1;
        // Boxes that don't touch never have a joint area below their sum, so growth is at least 0
        // and -1 can mean "no pair yet".
        int64_t best = -1;
        for (size_t i = 0; i < boxes_.size(); ++i)
            for (size_t j = i + 1; j < boxes_.size(); ++j) {
                const int64_t growth = boxes_[i].join(boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
                if (best < 0 || growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        boxes_[bi] = boxes_[bi].join(boxes_[bj]);
        // bj is greater than bi, so erasing it leaves bi pointing at the joined box, which may now
        // touch others.
        boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bj));
        absorb(bi);
    }
}

// The scan starts again after each merge, because the larger box may reach boxes already passed
// over.
void Region::absorb(size_t i) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t j = 0; j < boxes_.size(); ++j) {
            if (j == i || !touches(boxes_[i], boxes_[j])) continue;
            boxes_[i] = boxes_[i].join(boxes_[j]);
            boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(j));
            // Erasing an earlier box moves box i down by one place.
            if (j < i) --i;
            merged = true;
            break;
        }
    }
}

// The boxes never overlap, so a plain sum counts no pixel twice.
int64_t Region::area() const {
    int64_t a = 0;
    for (const Box& b : boxes_) a += b.area();
    return a;
}

double triangleArea(const float* x, const float* y, const Box& box) {
    if (box.empty()) return 0;
    // The triangle cut by the box's four sides in turn (at most 9 corners after the cuts).
    double px[16], py[16], qx[16], qy[16];
    int n = 3;
    for (int k = 0; k < 3; ++k) {
        px[k] = x[k];
        py[k] = y[k];
    }
    // The loop derives direction and side from this order: the first two are x limits, and even
    // places are the low ones.
    const double edges[4] = {static_cast<double>(box.x0), static_cast<double>(box.x1), static_cast<double>(box.y0),
                             static_cast<double>(box.y1)};
    for (int side = 0; side < 4 && n > 0; ++side) {
        const bool vertical = side < 2;
        const bool low = side % 2 == 0;  // keep what lies at or beyond the edge
        const double e = edges[side];
        auto inside = [&](int k) {
            const double v = vertical ? px[k] : py[k];
            return low ? v >= e : v <= e;
        };
        int m = 0;
        for (int k = 0; k < n; ++k) {
            const int l = (k + 1) % n;
            const bool ink = inside(k), inl = inside(l);
            if (ink) {
                qx[m] = px[k];
                qy[m] = py[k];
                ++m;
            }
            // One end is in and the other out, so vl - vk cannot be 0. With vk = 2, vl = 6 and e =
            // 4, t is 0.5, the middle of the edge.
            if (ink != inl) {
                const double vk = vertical ? px[k] : py[k], vl = vertical ? px[l] : py[l];
                const double t = (e - vk) / (vl - vk);
                qx[m] = px[k] + (px[l] - px[k]) * t;
                qy[m] = py[k] + (py[l] - py[k]) * t;
                ++m;
            }
        }
        n = m;
        std::copy(qx, qx + n, px);
        std::copy(qy, qy + n, py);
    }
    // The shoelace sum gives twice the area, with a sign that depends on the winding; abs()
    // accepts both. With no corners left it stays 0.
    double twice = 0;
    for (int k = 0; k < n; ++k) {
        const int l = (k + 1) % n;
        twice += px[k] * py[l] - px[l] * py[k];
    }
    return std::abs(twice) / 2;
}

namespace {
using Places = std::vector<std::pair<uint64_t, uint32_t>>;

void index(const std::vector<uint64_t>& s, Places& out) {
    out.clear();
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) out.emplace_back(s[i], static_cast<uint32_t>(i));
    // Equal hashes end up in rising order of place, which next() relies on.
    std::sort(out.begin(), out.end());
}

// The first place of that hash at or after `from` and before `limit`; -1 when none.
int64_t next(const Places& p, uint64_t hash, size_t from, size_t limit) {
    auto it = std::lower_bound(p.begin(), p.end(), std::pair<uint64_t, uint32_t>{hash, static_cast<uint32_t>(from)});
    if (it == p.end() || it->first != hash || it->second >= limit) return -1;
    return it->second;
}
}  // namespace

// Two cursors only ever move forward, which is why pairs cannot cross. The sorted lists are made
// at the first mismatch, so sequences that agree throughout cost no sort.
void Matcher::match(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b,
                    const std::function<bool(size_t, size_t)>& same, std::vector<char>& keptA,
                    std::vector<char>& keptB, size_t window) {
    keptA.assign(a.size(), 0);
    keptB.assign(b.size(), 0);
    Places& pa = inA_;
    Places& pb = inB_;
    bool indexed = false;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j] && same(i, j)) {
            keptA[i++] = 1;
            keptB[j++] = 1;
            continue;
        }
        if (!indexed) {
            index(a, pa);
            index(b, pb);
            indexed = true;
        }
        // Items dropped from a, or items new in b: the shorter run is taken.
        const int64_t ia = next(pa, b[j], i + 1, std::min(a.size(), i + 1 + window));
        // With j = 10 and a window of 64, places 11 to 74 are searched.
        const int64_t jb = next(pb, a[i], j + 1, std::min(b.size(), j + 1 + window));
        // A tie goes to a. The items jumped over keep their 0 and so count as changed.
        const bool takeA = ia >= 0 && (jb < 0 || ia - static_cast<int64_t>(i) <= jb - static_cast<int64_t>(j));
        if (takeA && same(static_cast<size_t>(ia), j)) {
            i = static_cast<size_t>(ia);
            keptA[i++] = 1;
            keptB[j++] = 1;
        } else if (!takeA && jb >= 0 && same(i, static_cast<size_t>(jb))) {
            j = static_cast<size_t>(jb);
            keptA[i++] = 1;
            keptB[j++] = 1;
        } else {
            // Neither item has a partner, or same() refused the nearer candidate; the farther one
            // is not tried.
            ++i;
            ++j;
        }
    }
}

// First a vote picks one move, then a second pass collects the shapes that fit it. The result is
// cleared up front, so each early return means "no move".
void MoveFinder::find(const std::vector<Placed>& a, const std::vector<Placed>& b,
                      const std::function<bool(uint32_t, uint32_t, int, int)>& same, Move& out) {
    out.dx = out.dy = 0;
    out.area = 0;
    out.pairs.clear();
    if (a.empty() || b.empty()) return;
    inA_.clear();
    inA_.reserve(a.size());
    for (size_t i = 0; i < a.size(); ++i) inA_.push_back({a[i].key, a[i].x, a[i].y, static_cast<uint32_t>(i)});
    std::sort(inA_.begin(), inA_.end());
    // Each shape of b votes, by its area, for the moves from the first few shapes of a of its
    // key; a move of nothing is no move.
    votes_.clear();
    // Going through uint32_t keeps a negative dy from spilling into dx's half: (1, -1) becomes
    // 0x00000001FFFFFFFF.
    const auto pack = [](int dx, int dy) {
        return static_cast<uint64_t>(static_cast<uint32_t>(dx)) << 32 | static_cast<uint32_t>(dy);
    };
    for (const Placed& p : b) {
        // This is the smallest possible entry of the key, so the search lands on the key's first
        // shape.
        auto it = std::lower_bound(inA_.begin(), inA_.end(), At{p.key, INT32_MIN, INT32_MIN, 0});
        for (int n = 0; n < 4 && it != inA_.end() && it->key == p.key; ++n, ++it) {
            // The difference is taken in 64 bits, and a move that doesn't fit an int is dropped.
            const int64_t dx = int64_t{p.x} - it->x, dy = int64_t{p.y} - it->y;
            if ((dx == 0 && dy == 0) || dx != static_cast<int>(dx) || dy != static_cast<int>(dy)) continue;
            const uint64_t m = pack(static_cast<int>(dx), static_cast<int>(dy));
            auto v = std::find_if(votes_.begin(), votes_.end(), [m](const auto& e) { return e.first == m; });
            // The extra 1 lets a shape without area vote as well.
            if (v == votes_.end()) votes_.emplace_back(m, p.area + 1);
            else v->second += p.area + 1;
        }
    }
    if (votes_.empty()) return;
    const auto best = std::max_element(votes_.begin(), votes_.end(),
                                       [](const auto& x, const auto& y) { return x.second < y.second; });
    const int dx = static_cast<int>(static_cast<uint32_t>(best->first >> 32));
    const int dy = static_cast<int>(static_cast<uint32_t>(best->first));
    // Pairs of that move, in order: each shape of b takes the first shape of a after the
    // last one taken that sits where it came from.
    int64_t after = -1;
    for (size_t j = 0; j < b.size(); ++j) {
        const Placed& p = b[j];
        // Place is the last sort criterion, so starting at after + 1 skips shapes at the same spot
        // that come too early in a.
        const At from{p.key, p.x - dx, p.y - dy, static_cast<uint32_t>(after + 1)};
        auto it = std::lower_bound(inA_.begin(), inA_.end(), from);
        if (it == inA_.end() || it->key != p.key || it->x != from.x || it->y != from.y) continue;
        if (!same(a[it->place].index, p.index, dx, dy)) continue;
        after = it->place;
        out.pairs.emplace_back(a[it->place].index, p.index);
        out.area += p.area;
    }
    // The move is reported only if same() confirmed at least one pair.
    if (out.pairs.empty()) return;
    out.dx = dx;
    out.dy = dy;
}

}  // namespace engine::damage
