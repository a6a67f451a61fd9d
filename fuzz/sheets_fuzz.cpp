// libFuzzer target: the sprite-sheet modules and the skeleton files (the skeleton's JSON
// and its texture atlas). The first byte picks the reader; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/assets/spriteMod.hpp"
#include "engine/atlas.hpp"
#include "engine/skeleton.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string why;
    switch (data[0] % 3) {
    case 0:
        (void)client::SpriteMod::parse(text, &why);
        break;
    case 1:
        if (auto d = engine::SkeletonData::parse(text, 1 + (data[0] >> 4) * 0.25, &why)) {
            for (const auto& a : d->animations) (void)d->findAnimation(a.name);
        }
        break;
    default:
        (void)engine::Atlas::parse(text, &why);
        break;
    }
    return 0;
}
