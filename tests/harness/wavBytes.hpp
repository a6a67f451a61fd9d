#pragma once
// A silent 8 kHz mono 16-bit WAV of the length, for sounds that must load.
#include <cstdint>
#include <string>

namespace testing_harness {

inline std::string wavBytes(int ms) {
    const uint32_t samples = static_cast<uint32_t>(8 * ms), data = samples * 2;
    std::string w;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<char>(v & 0xff));
        w.push_back(static_cast<char>(v >> 8));
    };
    w += "RIFF";
    u32(36 + data);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    w += "data";
    u32(data);
    w.append(data, '\0');
    return w;
}

}  // namespace testing_harness
