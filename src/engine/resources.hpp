#pragma once
// The app's folders and what the display needs to know of its files: image sizes (from
// the file, or from the manifest of sizes for art that is absent) and text metrics.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display.hpp"

namespace engine {

class Log;

struct Paths {
    std::string resource = ".";
    std::string documents = "./documents";
    std::string temporary = "./tmp";
    // Full path of a file in one of the folders.
    std::string resolve(const std::string& path, BaseDir dir) const;
};

struct ImageInfo {
    bool found = false;  // the file exists and decodes
    double width = 0, height = 0;
};

// Image sizes, cached per full path. An absent file takes its manifest size.
class ImageStore {
public:
    ImageStore(const Paths& p, Log& log) : paths_(p), log_(log) {}
    // Reads "assets/manifest.json" ({"path": [w, h], ...}) of the resource folder.
    void loadManifest();
    void setManifestSize(const std::string& path, double w, double h);
    ImageInfo info(const std::string& path, BaseDir dir);
    void forget(const std::string& path, BaseDir dir);  // a file that changed on disk
    static constexpr double kPlaceholderSize = 64;

private:
    const Paths& paths_;
    Log& log_;
    std::unordered_map<std::string, ImageInfo> cache_;
    std::unordered_map<std::string, std::pair<double, double>> manifest_;
};

// Text metrics. The real measurer uses SDL2_ttf; a font file that is absent falls back to
// the bundled CJK font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double textWidth(const std::string& font, double size, const std::string& utf8) = 0;
    virtual double lineHeight(const std::string& font, double size) = 0;
};

// Estimates without any font: half the size for ASCII, the size for wider characters.
class EstimateMeasurer : public TextMeasurer {
public:
    double textWidth(const std::string& font, double size, const std::string& utf8) override;
    double lineHeight(const std::string& font, double size) override { (void)font; return size * 1.2; }
};

// Lines of a text in a box width (0: no wrapping). Breaks at newlines; wraps at spaces
// where a word fits, else between any two characters (Chinese text has no spaces).
std::vector<TextLine> layoutText(TextMeasurer& m, const std::string& font, double size,
                                 const std::string& utf8, double boxWidth);

}  // namespace engine
