#pragma once
// Texture atlases of the skeletal-animation tool's text format: pages (an image each)
// listing named regions with their place in the page, their original (untrimmed) size and
// trim offsets. Both the older keys (xy, size, orig, offset, rotate: true) and the newer
// ones (bounds, offsets, rotate: 90) are read.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AtlasPage {
    std::string file;  // image file name, relative to the atlas's folder
    double width = 0, height = 0;
};

struct AtlasRegion {
    std::string name;
    int page = 0;                     // index into pages
    double x = 0, y = 0;              // top left in the page
    double width = 0, height = 0;     // packed size, before any rotation in the page
    double originalWidth = 0, originalHeight = 0;
    double offsetX = 0, offsetY = 0;  // trim offset, from the bottom left of the original
    bool rotate = false;              // packed turned by 90 degrees
};

struct Atlas {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
    const AtlasRegion* find(const std::string& name) const;
    // Nothing (and the reason) for a text that is not an atlas.
    static std::optional<Atlas> parse(const std::string& text, std::string* why = nullptr);
};

}  // namespace engine
