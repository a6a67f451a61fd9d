/*
 * Reads atlas text line by line into pages and regions, then looks regions up by name. A line
 * without a colon names a page or a region, and a line with one sets a key on the latest of them.
 * The parser's state is whether a page name is due, plus the last page and region added. The first
 * malformed value ends the parse with a reason that gives its line.
 */
#include "engine/atlas.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {
// Also strips the carriage return that getline leaves on lines ending in CRLF.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// "2, 4" -> {2, 4}; false when a value is not a finite number.
bool numbers(const std::string& v, std::vector<double>& out) {
    out.clear();
    std::stringstream ss(v);
    std::string item;
    while (std::getline(ss, item, ',')) {
        item = trim(item);
        char* end = nullptr;
        const double d = std::strtod(item.c_str(), &end);
        // The whole item must be used up, so "12px" fails, as does the empty item in "2,,4". One
        // trailing comma passes, because getline yields no item after it.
        if (item.empty() || *end != '\0' || !std::isfinite(d)) return false;
        out.push_back(d);
    }
    return !out.empty();
}
}  // namespace

// A linear search in which the first of several equal names wins. The pointer goes into regions
// and is lost when that vector changes.
const AtlasRegion* Atlas::find(const std::string& name) const {
    for (const auto& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

std::optional<Atlas> Atlas::parse(const std::string& text, std::string* why) {
    // Lets each error path store its reason and return in one statement; why may be null and is
    // left alone on success.
    auto fail = [&](const std::string& reason) -> std::optional<Atlas> {
        if (why) *why = reason;
        return std::nullopt;
    };
    Atlas atlas;
    std::stringstream in(text);
    std::string raw;
    bool expectPage = true;
    bool hasOrig = false;
    int lineNo = 0;
    std::vector<double> v;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty()) {
            // A blank line ends the page: the next line without a colon is then an image name, not
            // a region.
            expectPage = true;
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            if (expectPage) {
                atlas.pages.push_back({line, 0, 0});
                expectPage = false;
            } else {
                if (atlas.pages.empty()) return fail("region before any page at line " + std::to_string(lineNo));
                AtlasRegion r;
                r.name = line;
                // The region belongs to the page added last, so with two pages read its index is
                // 1.
                r.page = static_cast<int>(atlas.pages.size()) - 1;
                atlas.regions.push_back(r);
                // Each region starts without an original size of its own, whatever the one before
                // it had.
                hasOrig = false;
            }
            continue;
        }
        expectPage = false;
        const std::string key = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        if (atlas.pages.empty()) return fail("a key before any page at line " + std::to_string(lineNo));
        // Until the current page has a region, keys describe the page. This is how "size" can mean
        // the image's size first and a region's size later. Page keys other than "size" are
        // skipped.
        if (atlas.regions.empty() || atlas.regions.back().page != static_cast<int>(atlas.pages.size()) - 1) {
            // Keys of the page.
            if (key == "size") {
                if (!numbers(value, v) || v.size() < 2) return fail("bad page size at line " + std::to_string(lineNo));
                atlas.pages.back().width = v[0];
                atlas.pages.back().height = v[1];
            }
            continue;
        }
        AtlasRegion& r = atlas.regions.back();
        auto need = [&](size_t n) { return numbers(value, v) && v.size() >= n; };
        if (key == "rotate") {
            // Any other value, "false" included, leaves the region unrotated.
            r.rotate = value == "true" || value == "90";
        } else if (key == "xy") {
            if (!need(2)) return fail("bad xy at line " + std::to_string(lineNo));
            r.x = v[0];
            r.y = v[1];
        } else if (key == "size") {
            if (!need(2)) return fail("bad size at line " + std::to_string(lineNo));
            r.width = v[0];
            r.height = v[1];
        } else if (key == "bounds") {
            if (!need(4)) return fail("bad bounds at line " + std::to_string(lineNo));
            r.x = v[0];
            r.y = v[1];
            r.width = v[2];
            r.height = v[3];
        } else if (key == "orig") {
            if (!need(2)) return fail("bad orig at line " + std::to_string(lineNo));
            r.originalWidth = v[0];
            r.originalHeight = v[1];
            hasOrig = true;
        } else if (key == "offset") {
            if (!need(2)) return fail("bad offset at line " + std::to_string(lineNo));
            r.offsetX = v[0];
            r.offsetY = v[1];
        } else if (key == "offsets") {
            if (!need(4)) return fail("bad offsets at line " + std::to_string(lineNo));
            r.offsetX = v[0];
            r.offsetY = v[1];
            r.originalWidth = v[2];
            r.originalHeight = v[3];
            hasOrig = true;
        }
        // Without orig or offsets the region counts as untrimmed, so its original size follows the
        // packed one. The flag also keeps a size that comes after orig from overwriting it.
        if (!hasOrig) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
    }
    if (atlas.pages.empty()) return fail("no page");
    // Checked at the end because a region's keys may come in any order. One region without a
    // positive size refuses the whole atlas, while a page with no regions is accepted.
    for (const auto& r : atlas.regions)
        if (!(r.width > 0) || !(r.height > 0)) return fail("region " + r.name + " has no size");
    return atlas;
}

}  // namespace engine
