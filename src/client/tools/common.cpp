/*
 * Free helpers without state of their own: text cut by character or by width, bracketed numbers,
 * URL text and walks over display trees. Text is handled as UTF-8 bytes sorted by value, and
 * malformed input is tolerated rather than reported. ustring supplies the characters for cut and
 * uWidth, while cut also relies on wlen for the total width. The tree walks go over a copy of the
 * child list, last child first.
 */
#include "client/tools/common.hpp"

#include <algorithm>
#include <cmath>

#include "client/util/loose.hpp"
#include "engine/crypto.hpp"

namespace common {

namespace {
inline unsigned byteAt(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }
// 192, 193 and everything above 244 cannot start a character in valid UTF-8.
bool isLead(unsigned b) { return b <= 127 || (b >= 194 && b <= 244); }
bool isContinuation(unsigned b) { return b >= 128 && b <= 191; }
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

size_t ulen(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned b = byteAt(text, i);
        // Counts the bytes that start a character and passes over continuation bytes: "aé" is
        // three bytes and gives 2.
        if (b < 128 || b > 193) ++n;
    }
    return n;
}

size_t wlen(std::string_view text) {
    size_t n = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        ++n;
        // Approximates display columns: a byte above 190 takes the next one with it. ASCII gives
        // 1, a two-byte character 1, and a three-byte one such as 中 gives 2, since its third byte
        // is counted again.
        pos += byteAt(text, pos) <= 190 ? 1 : 2;
    }
    return n;
}

std::vector<std::string> ustring(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        // A stray continuation or invalid byte is dropped, so the pieces joined together can be
        // shorter than the text.
        if (!isLead(byteAt(text, i))) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && isContinuation(byteAt(text, j))) ++j;
        out.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    // An empty separator would be found at start each time without moving it on, and the loop
    // would not end.
    if (separator.empty()) {
        out.emplace_back(text);
        return out;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        out.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest is added even when empty, so n separators give n + 1 pieces: "a,,b" gives "a", ""
    // and "b".
    out.emplace_back(text.substr(start));
    return out;
}

std::vector<std::string> cut(std::string_view text, double width) {
    std::vector<std::string> chars = ustring(text);
    std::vector<std::string> out;
    double remaining = static_cast<double>(wlen(text));
    size_t next = 0;
    while (remaining > 0) {
        double wanted = std::min(width, remaining);
        std::string piece;
        double count = 0;
        // At least one element per piece, so that a width of 0 or less still ends.
        do {
            if (next < chars.size()) {
                const std::string& c = chars[next++];
                // A wide character is not split, so a piece can exceed the width by one: "ab中c" at
                // width 3 gives "ab中" (4) and "c".
                count += static_cast<unsigned char>(c[0]) <= 127 ? 1 : 2;
                piece += c;
            } else {
                // The characters can run out before remaining does: a four-byte character counts 3
                // in wlen but 2 here. Spaces make up the difference.
                piece += ' ';
                count += 1;
            }
        } while (count < wanted);
        out.push_back(std::move(piece));
        remaining -= count;
    }
    return out;
}

std::vector<std::string> uWidth(engine::TextMeasurer& measurer, std::string_view text, double maxWidth,
                                double fontSize, const std::string& font) {
    std::vector<std::string> lines;
    std::vector<std::string> chars = ustring(text);
    if (chars.empty()) return lines;
    std::string line;
    for (const std::string& c : chars) {
        std::string probe = line + c;
        // Breaks between any two characters, not at spaces. If the very first one is already too
        // wide, an empty line comes before it.
        if (measurer.textWidth(font, fontSize, probe) > maxWidth) {
            lines.push_back(line);
            line = c;
        } else {
            line = std::move(probe);
        }
    }
    lines.push_back(line);
    return lines;
}

std::pair<std::string, std::string> getUrl(std::string_view url) {
    size_t at = url.size() > 9 ? url.find('/', 9) : std::string_view::npos;
    if (at == std::string_view::npos) return {std::string(url), ""};
    std::string first(url.substr(0, at + 1));
    size_t end = std::min(ulen(url), url.size());  // 1-based last byte of the rest
    std::string rest = end > at + 1 ? std::string(url.substr(at + 1, end - (at + 1))) : std::string();
    return {first, rest};
}

bool isIphoneOS(std::string_view platformName) { return platformName == "iPhone OS"; }

std::optional<std::string> deviceType(std::string_view model) {
    static const char* const kModels[] = {"iPhone", "iPad", "iPhone Simulator", "Nexus One",
                                          "Droid", "myTouch", "Galaxy Tab"};
    for (const char* m : kModels)
        if (model == m) return std::string(m);
    return std::nullopt;
}

// Rounds down, not towards zero: -1.5 gives -2.
double getIntPart(double v) { return v - (v - std::floor(v)); }

bool isExist(const engine::DisplayObject* obj) { return obj != nullptr && !obj->isDead(); }

void cleanGroups(engine::DisplayObject* obj, int mode) {
    if (!isExist(obj)) return;
    if (obj->isGroup()) {
        auto* g = static_cast<engine::Group*>(obj);
        std::vector<engine::ObjectPtr> kids = g->children();  // removal changes the list
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) cleanGroups(it->get(), 1);
    }
    // Any other mode empties a group but keeps it. The stage is emptied but not removed.
    if (mode == 1 && dynamic_cast<engine::Stage*>(obj) == nullptr) obj->removeSelf();
}

std::string str2base64(std::string_view text) { return engine::crypto::base64Encode(text); }

std::vector<std::string> getNumInString(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '[') {
            ++i;
            continue;
        }
        int depth = 0;
        size_t j = i;
        bool matched = false;
        for (; j < text.size(); ++j) {
            if (text[j] == '[') ++depth;
            else if (text[j] == ']' && --depth == 0) {
                matched = true;
                break;
            }
        }
        if (matched) {
            // Only the outermost pair is stripped, and the content need not be a number:
            // "a[1][2[3]]" gives "1" and "2[3]".
            out.emplace_back(text.substr(i + 1, j - i - 1));
            i = j + 1;
        } else {
            // An unmatched bracket is skipped alone, so a pair inside it still counts: "[[5]"
            // gives "5".
            ++i;
        }
    }
    return out;
}

std::string sbuNumtoString(std::string_view text, const json& table) {
    std::string s(text);
    if (!table.is_object()) return s;
    // The keys are applied one after another to the same text, so a later key can match what an
    // earlier one put in: with 1 to 2 and then 2 to 3, "[1]" ends as "[3]".
    for (auto it = table.begin(); it != table.end(); ++it) {
        std::string from = "[" + it.key() + "]";
        std::string to = "[" + loose::text(it.value()) + "]";
        std::string out;
        size_t start = 0;
        while (true) {
            size_t at = s.find(from, start);
            if (at == std::string::npos) break;
            out.append(s, start, at - start);
            out += to;
            start = at + from.size();
        }
        out.append(s, start, std::string::npos);
        s = std::move(out);
    }
    return s;
}

void setNoReturn(engine::DisplayObject* obj) {
    if (!obj) return;
    obj->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    obj->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
}

// Despite the name, fn gets only the objects that are not groups; an empty group leads to no call.
// The copied list lets fn remove objects on the way.
void forEachGroup(engine::DisplayObject* obj, const std::function<void(engine::DisplayObject&)>& fn) {
    if (!obj) return;
    if (obj->isGroup()) {
        std::vector<engine::ObjectPtr> kids = static_cast<engine::Group*>(obj)->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) forEachGroup(it->get(), fn);
    } else {
        tryCall(fn, *obj);
    }
}

std::string urlEncode(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        unsigned b = static_cast<unsigned char>(ch);
        // Underscore and tilde are escaped too: "a b_" becomes "a+b%5F". A real plus becomes %2B,
        // so urlDecode can tell it from a space.
        bool keep = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '.' ||
                    b == '-' || b == ' ';
        if (!keep) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += b == ' ' ? '+' : ch;
        }
    }
    return out;
}

// Reverses urlEncode. A percent sign without two hex digits after it is kept as it stands: "%41"
// gives "A", "%4" stays "%4".
std::string urlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string generalGUID(client::LangRandom& rnd) {
    static const char* const kSymbols = "0123456789abcdef";
    std::string symbols;
    // The - 1 relies on random(16) giving 1 to 16; a 0 would read before the table.
    for (int i = 0; i < 32; ++i) symbols += kSymbols[static_cast<int>(rnd.random(16)) - 1];
    return symbols.substr(0, 8) + "-" + symbols.substr(8, 4) + "-" + symbols.substr(12, 4) + "-" +
           symbols.substr(16, 4) + "-" + symbols.substr(20, 2);
}

}  // namespace common
