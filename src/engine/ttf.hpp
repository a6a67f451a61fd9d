#pragma once
// Text metrics on SDL2_ttf. Fonts are opened per (file, point size) and kept; a font file
// that is absent falls back to the system's CJK font, reported once. SDL_ttf needs no
// display, so headless runs measure with the same fonts as the window.
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/resources.hpp"

namespace engine {

class Log;

class FontStore {
public:
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMaxPointSize = 512;

    FontStore(const Paths& paths, Log& log);
    ~FontStore();
    FontStore(const FontStore&) = delete;
    FontStore& operator=(const FontStore&) = delete;

    // The font asked for ("" is the default font), at a point size; null when neither it
    // nor the fallback opens. Valid until the next call: the store may close fonts.
    TTF_Font* font(const std::string& file, int pointSize);
    // The same font for drawing something once (the words of a stand-in, which tries sizes
    // until they fit): one face resized on each call, where font() keeps a face open per
    // size. Valid until the next call.
    TTF_Font* resized(const std::string& file, int pointSize);
    // The file a font name ends up as; empty when none opens.
    const std::string& resolvedFile(const std::string& file);
    // Whole point size for a design size: rounded, within [1, kMaxPointSize].
    static int pointSize(double size);

private:
    TTF_Font* open(const std::string& full, int pointSize);
    TTF_Font* openNew(const std::string& full, int pointSize);  // not kept in fonts_
    const Paths& paths_;
    Log& log_;
    bool ready_ = false;
    std::unordered_map<std::string, std::string> resolved_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    TTF_Font* resized_ = nullptr;
    std::string resizedFile_;
    int resizedPt_ = 0;
    // Font files mapped (or, where that fails, read) once; the destructor closes every
    // font before these go.
    class FileBytes;
    std::unordered_map<std::string, std::shared_ptr<const FileBytes>> fileBytes_;
};

class TtfMeasurer : public TextMeasurer {
public:
    explicit TtfMeasurer(std::shared_ptr<FontStore> fonts) : fonts_(std::move(fonts)) {}
    double textWidth(const std::string& font, double size, const std::string& utf8) override;
    double lineHeight(const std::string& font, double size) override;
    const std::shared_ptr<FontStore>& fonts() const { return fonts_; }

private:
    std::shared_ptr<FontStore> fonts_;
    EstimateMeasurer estimate_;  // when no font opens at all
};

}  // namespace engine
