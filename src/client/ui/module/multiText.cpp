#include "client/ui/module/multiText.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "client/gamelib/gColor.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/loader.hpp"
#include "engine/engine.hpp"

namespace ui {

MultiTextDefaults::MultiTextDefaults() : font(common::kSystemFontBold) {}

MultiTextRun::MultiTextRun(double n) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    text = buf;
}

void installMultiTextDefaults(client::Ui& kit, std::string font, engine::Color color) {
    kit.multiTextDefaults.font = std::move(font);
    kit.multiTextDefaults.color = color;
}

void installMultiTextDefaults(client::Ui& kit) {
    const engine::Color* lw = client::GColor::getColor("lightWhite");
    installMultiTextDefaults(kit, _DefaultFont, lw ? *lw : engine::Color{1, 1, 1, 1});
}

void resetMultiTextDefaults(client::Ui& kit) { kit.multiTextDefaults = MultiTextDefaults{}; }

namespace detail {

// The cut as the character-by-character scan does it: a character is
// appended and the segment measured; when the width is less than the measured width plus
// the starting x, the character is taken off, the segment closed (it may be empty) and a
// new one begun with that character, from then on at x 0. The character that opens a new
// segment is not measured alone: the next test is of it with its follower.
//
// The scan's cut is the first prefix length at which "width < measure + x" holds. The
// measured width of a prefix never shrinks as characters are added (a glyph's advance
// outweighs any kerning), so that first length is found with a few measurements, by
// galloping from an estimate and halving, instead of one per character.
void cutPiece(const std::string& piece, double startX, double width, double size,
              const std::function<double(const std::string&)>& measure, std::vector<std::string>& out) {
    // Byte offsets of the characters (as common::ustring cuts them).
    std::vector<std::string> chars = common::ustring(piece);
    const int n = static_cast<int>(chars.size());
    std::vector<size_t> off(n + 1, 0);
    std::string joined;
    joined.reserve(piece.size());
    for (int i = 0; i < n; ++i) {
        off[i] = joined.size();
        joined += chars[i];
    }
    off[n] = joined.size();
    auto sub = [&](int from, int len) { return joined.substr(off[from], off[from + len] - off[from]); };

    int s = 0;       // first character of the open segment
    int kmin = 1;    // the shortest prefix the scan tests (2 after a cut)
    double x0 = startX;
    std::vector<signed char> memo;
    while (true) {
        const int remaining = n - s;
        if (kmin > remaining) {
            out.push_back(sub(s, remaining));
            return;
        }
        memo.assign(remaining + 1, -1);
        auto over = [&](int k) {
            if (memo[k] < 0) memo[k] = width < measure(sub(s, k)) + x0 ? 1 : 0;
            return memo[k] == 1;
        };
        // Estimate: ASCII half the size, other characters the size.
        int g = kmin;
        {
            double est = x0;
            for (int k = 1; k <= remaining; ++k) {
                est += chars[s + k - 1].size() == 1 ? size / 2 : size;
                g = k;
                if (width < est) break;
            }
            g = std::clamp(g, kmin, remaining);
        }
        int lo, hi;  // the first "over" lies in [lo, hi]; hi == remaining + 1: none
        if (over(g)) {
            hi = g;
            lo = kmin;
            for (int step = 1;; step *= 2) {
                const int c = hi - step;
                if (c < kmin) break;
                if (!over(c)) {
                    lo = c + 1;
                    break;
                }
                hi = c;
            }
        } else {
            lo = g + 1;
            hi = remaining + 1;
            for (int step = 1; lo <= remaining; step *= 2) {
                const int c = std::min(g + step, remaining);
                if (over(c)) {
                    hi = c;
                    break;
                }
                lo = c + 1;
            }
        }
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (over(mid)) hi = mid;
            else lo = mid + 1;
        }
        if (lo > remaining) {  // the rest fits: closed at the end of the piece
            out.push_back(sub(s, remaining));
            return;
        }
        out.push_back(sub(s, lo - 1));
        s += lo - 1;
        x0 = 0;
        kmin = 2;
    }
}

}  // namespace detail

MultiTextPtr newMultiText(const MultiTextOptions& o) { return newMultiText(o, MultiTextDefaults{}); }

MultiTextPtr newMultiText(const MultiTextOptions& o, const MultiTextDefaults& d) {
    auto g = std::make_shared<MultiText>();
    engine::insertInto(nullptr, g);
    const std::string font = o.font.value_or(d.font);
    const engine::Color defaultColor = o.defaultColor.value_or(d.color);

    engine::EstimateMeasurer estimate;
    engine::TextMeasurer& m = engine::Engine::hasCurrent() ? *engine::Engine::current().measurer : estimate;
    // Breaking measures in the app font, whatever font draws.
    const std::string measureFont = _DefaultFont;
    const std::function<double(const std::string&)> measure = [&](const std::string& s) {
        return s.empty() ? 0.0 : m.textWidth(measureFont, o.size, s);
    };

    double x = 0, y = 0;
    int line = 1;
    std::vector<std::string> segments;
    for (const auto& run : o.texts) {
        const engine::Color color = run.color.value_or(defaultColor);
        const auto pieces = common::split(run.text, "\n");
        for (size_t i = 0; i < pieces.size(); ++i) {
            const std::string& piece = pieces[i];
            bool owed = false;
            if (i > 0) {
                x = 0;
                owed = true;
            }
            // Cutting into segments from the cursor's x.
            double startX = x;
            if (run.newLine == 1 && o.width < measure(piece) + x) {
                startX = 0;
                owed = true;
            }
            segments.clear();
            detail::cutPiece(piece, startX, o.width, o.size, measure, segments);
            // Placing.
            for (auto& s : segments) {
                engine::TextOptions t;
                t.parent = g.get();
                t.text = s;
                t.font = font;
                t.fontSize = o.size;
                auto txt = engine::newText(t);
                txt->setFillColor(color);
                txt->anchorX = 0;
                txt->anchorY = 0;
                const double w = s.empty() ? 0 : txt->width();
                const double h = txt->height();
                if (owed) {
                    x = 0;
                    y += h + o.yDis;
                    ++line;
                    owed = false;
                }
                if (o.width < x + w) {
                    x = 0;
                    y += h + o.yDis;
                    ++line;
                }
                txt->x = x;
                txt->y = y;
                x += w;
                g->lineObject[line].push_back(std::move(txt));
            }
        }
    }
    g->lineNum = line;
    return g;
}

}  // namespace ui
