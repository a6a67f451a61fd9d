#pragma once
// Small helpers of the media tests: a resource folder of their own, with sound files of
// known length written into it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/engine.hpp"
#include "harness/harness.hpp"

namespace media_test {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("media-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string str() const { return path_.string(); }
    void write(const std::string& rel, const std::string& bytes) const {
        auto p = path_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    void remove(const std::string& rel) const { std::filesystem::remove(path_ / rel); }

private:
    std::filesystem::path path_;
};

// A silent 8 kHz, 8-bit mono WAV of the given length.
inline std::string wavBytes(int64_t ms) {
    const uint32_t rate = 8000, samples = static_cast<uint32_t>(ms * rate / 1000);
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string s = "RIFF" + u32(36 + samples) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate) +
                    u16(1) + u16(8) + "data" + u32(samples);
    s.append(samples, static_cast<char>(0x80));
    return s;
}

// A test engine whose resource folder is a fresh temporary one.
struct MediaWorld {
    TempFolder res;
    testing_harness::TestEngine t{options(res)};
    engine::NullSound& sound() { return static_cast<engine::NullSound&>(*t->sound); }

    static engine::EngineOptions options(const TempFolder& f) {
        engine::EngineOptions o;
        o.resourceDir = f.str();
        return o;
    }
};

}  // namespace media_test
