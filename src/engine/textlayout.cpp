/*
 * Turns raw text into measured lines. layoutText sanitizes the text, splits it at newlines, wraps
 * each paragraph when the box width is positive, and measures the finished lines. Wrapping asks
 * the given TextMeasurer for widths, and EstimateMeasurer answers without any font data. sanitize
 * and chars share one decoder, sequenceLength, so they agree on which bytes are malformed.
 */
#include "engine/textlayout.hpp"

#include "engine/resources.hpp"

namespace engine {

namespace utf8 {

namespace {
// Static storage matters here: chars returns views of these bytes.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at s[i], or 0.
size_t sequenceLength(std::string_view s, size_t i, char32_t* out) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        *out = b0;
        return 1;
    }
    size_t len;
    char32_t cp;
    char32_t min;
    // min is the smallest code point that needs this length. C0 AF decodes to 0x2F, below 0x80,
    // and is refused as overlong.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, so a sequence cut off by the end is never read past it.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    *out = cp;
    return len;
}
}  // namespace

std::string sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        size_t n = sequenceLength(s, i, &cp);
        if (n == 0) {
            out += kReplacement;
            // Moves on by one byte only, so E2 82 followed by "a" yields two replacements and
            // keeps the "a".
            ++i;
            continue;
        }
        if (cp != 0) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

// The entries are views into s, so s must outlive the result.
std::vector<Char> chars(std::string_view s) {
    std::vector<Char> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        size_t n = sequenceLength(s, i, &cp);
        if (n == 0) {  // not sanitized: stand in for the byte
            out.push_back({kReplacement, 0xFFFD});
            ++i;
            continue;
        }
        out.push_back({s.substr(i, n), cp});
        i += n;
    }
    return out;
}

}  // namespace utf8

double EstimateMeasurer::textWidth(const std::string& font, double size, const std::string& text) {
    (void)font;
    double w = 0;
    for (const auto& c : utf8::chars(text)) {
        if (c.code < 0x20) continue;
        // At size 20, "aé" measures 10 + 20 = 30.
        w += c.code < 0x80 ? size / 2 : size;
    }
    return w;
}

namespace {

// Greedy wrapping of one paragraph (no newlines). Words are runs without spaces; a word
// that does not fit on a line of its own is broken between characters.
void wrapParagraph(TextMeasurer& m, const std::string& font, double size, std::string_view para,
                   double boxWidth, std::vector<TextLine>& out) {
    // Absorbs rounding, so text measured exactly as wide as the box does not wrap.
    constexpr double kSlack = 1e-6;
    auto fits = [&](const std::string& s) { return m.textWidth(font, size, s) <= boxWidth + kSlack; };
    auto emit = [&](std::string line) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // The width stays 0 until layoutText fills it in.
        out.push_back({line, 0});
    };

    std::string cur;
    size_t i = 0;
    while (i < para.size()) {
        const size_t spaceStart = i;
        while (i < para.size() && para[i] == ' ') ++i;
        std::string_view spaces = para.substr(spaceStart, i - spaceStart);
        const size_t wordStart = i;
        while (i < para.size() && para[i] != ' ') ++i;
        std::string word(para.substr(wordStart, i - wordStart));

        std::string candidate = cur;
        candidate.append(spaces);
        candidate += word;
        if (fits(candidate)) {
            cur = std::move(candidate);
            continue;
        }
        // With 10 per letter and a box of 45, "ab cd" needs 50, so "ab" is emitted and "cd" starts
        // the next line without the space.
        if (!cur.empty() && !word.empty() && fits(word)) {
            emit(std::move(cur));
            cur = std::move(word);
            continue;
        }
        if (word.empty()) continue;  // trailing spaces past the edge are dropped
        // Spaces that do not fit end the line; a word too long for any line is cut.
        cur.append(spaces);
        if (!fits(cur)) {
            if (cur.find_first_not_of(' ') != std::string::npos) emit(std::move(cur));
            cur.clear();
        }
        // In the same box "abcdefg" becomes "abcd" and "efg".
        for (const auto& c : utf8::chars(word)) {
            std::string next = cur;
            next.append(c.bytes);
            // The empty check lets a character wider than the box take a line of its own, with no
            // blank line before it.
            if (!cur.empty() && !fits(next)) {
                emit(std::move(cur));
                cur = std::string(c.bytes);
            } else {
                cur = std::move(next);
            }
        }
    }
    // Runs for an empty paragraph too, so blank lines survive. Trailing spaces that fit are kept
    // here, unlike in emit.
    out.push_back({cur, 0});
}

}  // namespace

std::vector<TextLine> layoutText(TextMeasurer& m, const std::string& font, double size, const std::string& text,
                                 double boxWidth) {
    // The para views below point into this string, so it has to live through the loop.
    const std::string clean = utf8::sanitize(text);
    std::vector<TextLine> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = clean.find('\n', start);
        std::string_view para(clean.data() + start, (nl == std::string::npos ? clean.size() : nl) - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (boxWidth > 0) {
            wrapParagraph(m, font, size, para, boxWidth, lines);
        } else {
            lines.push_back({std::string(para), 0});
        }
        // Leaving after the last piece means empty text gives one empty line, and "a\n" gives "a"
        // and an empty line.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    for (auto& l : lines) l.width = m.textWidth(font, size, l.text);
    return lines;
}

}  // namespace engine
