#include "engine/ttf.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/textlayout.hpp"

namespace engine {

namespace {
// Sizes come and go with the window's scale; past this many open fonts, start afresh.
constexpr size_t kMaxOpenFonts = 128;
}

// A font file's bytes. Mapped, they cost memory only for the pages FreeType reads (a CJK
// font is megabytes, of which a screen's glyphs touch a little); read whole where mapping
// is not possible. Fonts are replaced by writing a new file and renaming it over the old
// one, which leaves the mapped file as it was.
class FontStore::FileBytes {
public:
    explicit FileBytes(const std::string& full) {
#if defined(__unix__) || defined(__APPLE__)
        const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= INT_MAX) {
                void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
                if (p != MAP_FAILED) {
                    mapped_ = p;
                    size_ = static_cast<size_t>(st.st_size);
                }
            }
            ::close(fd);
        }
        if (mapped_) return;
#endif
        if (auto data = files::readFile(full)) read_ = std::move(*data);
        size_ = read_.size();
    }
    ~FileBytes() {
#if defined(__unix__) || defined(__APPLE__)
        if (mapped_) ::munmap(mapped_, size_);
#endif
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    const void* data() const { return mapped_ ? mapped_ : read_.data(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void* mapped_ = nullptr;
    std::string read_;
    size_t size_ = 0;
};

FontStore::FontStore(const Paths& paths, Log& log) : paths_(paths), log_(log) {
    // TTF_Init counts its callers, so every store may init and quit.
    ready_ = TTF_Init() == 0;
    if (!ready_) log_.once(std::string("SDL_ttf does not start: ") + TTF_GetError());
}

FontStore::~FontStore() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (resized_) TTF_CloseFont(resized_);
    if (ready_) TTF_Quit();
}

int FontStore::pointSize(double size) {
    if (!std::isfinite(size)) return 1;
    return static_cast<int>(std::clamp<double>(std::lround(size), 1, kMaxPointSize));
}

TTF_Font* FontStore::openNew(const std::string& full, int pointSize) {
    if (!ready_) return nullptr;
    // FreeType reads glyphs from its stream on every cache miss; from memory that is
    // cheap, from a file it dominates text layout. One buffer per file, kept alive.
    auto& bytes = fileBytes_[full];
    if (!bytes) bytes = std::make_shared<const FileBytes>(full);
    if (bytes->empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    return rw ? TTF_OpenFontRW(rw, 1, pointSize) : nullptr;
}

TTF_Font* FontStore::open(const std::string& full, int pointSize) {
    auto key = std::make_pair(full, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) {
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = openNew(full, pointSize);
    fonts_[key] = f;
    return f;
}

TTF_Font* FontStore::resized(const std::string& file, int pointSize) {
    const std::string& full = resolvedFile(file);
    if (full.empty()) return nullptr;
    pointSize = std::clamp(pointSize, 1, kMaxPointSize);
    if (resized_ && resizedFile_ != full) {
        TTF_CloseFont(resized_);
        resized_ = nullptr;
    }
    if (!resized_) {
        resized_ = openNew(full, pointSize);
        resizedFile_ = full;
        resizedPt_ = pointSize;
    } else if (resizedPt_ != pointSize) {
        if (TTF_SetFontSize(resized_, pointSize) != 0) {
            TTF_CloseFont(resized_);
            resized_ = openNew(full, pointSize);
        }
        resizedPt_ = pointSize;
    }
    return resized_;
}

const std::string& FontStore::resolvedFile(const std::string& file) {
    if (auto it = resolved_.find(file); it != resolved_.end()) return it->second;
    std::string chosen;
    if (!file.empty()) {
        std::string full = file.front() == '/' ? file : paths_.resolve(file, BaseDir::Resource);
        if (open(full, 12)) {
            chosen = full;
        } else {
            log_.once("font missing: " + full + "; using " + kFallbackFont);
        }
    }
    if (chosen.empty()) {
        if (open(kFallbackFont, 12)) {
            chosen = kFallbackFont;
        } else {
            log_.once(std::string("fallback font ") + kFallbackFont +
                      " does not open (package fonts-wqy-microhei); text is estimated and not drawn");
        }
    }
    return resolved_[file] = chosen;
}

TTF_Font* FontStore::font(const std::string& file, int pointSize) {
    const std::string& full = resolvedFile(file);
    if (full.empty()) return nullptr;
    return open(full, std::clamp(pointSize, 1, kMaxPointSize));
}

double TtfMeasurer::textWidth(const std::string& font, double size, const std::string& text) {
    if (!(size > 0)) return 0;
    const int pt = FontStore::pointSize(size);
    TTF_Font* f = fonts_->font(font, pt);
    if (!f) return estimate_.textWidth(font, size, text);
    int w = 0, h = 0;
    const std::string clean = utf8::sanitize(text);
    if (clean.empty() || TTF_SizeUTF8(f, clean.c_str(), &w, &h) != 0) return 0;
    return w * (size / pt);
}

double TtfMeasurer::lineHeight(const std::string& font, double size) {
    if (!(size > 0)) return 0;
    const int pt = FontStore::pointSize(size);
    TTF_Font* f = fonts_->font(font, pt);
    if (!f) return estimate_.lineHeight(font, size);
    return TTF_FontLineSkip(f) * (size / pt);
}

}  // namespace engine
