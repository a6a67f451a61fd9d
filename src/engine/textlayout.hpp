#pragma once
// UTF-8 helpers shared by the text measurers, the layout and the renderer. Text reaches
// us from the server and from the user, so nothing here trusts its bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// The text with every byte that is not part of a well-formed sequence (overlong forms,
// surrogates, code points past U+10FFFF, cut sequences) replaced by U+FFFD, and NUL
// bytes dropped: what is left can go to SDL_ttf and to JSON.
std::string sanitize(std::string_view s);

// One entry per code point of a sanitized text: its bytes and its value.
struct Char {
    std::string_view bytes;
    char32_t code = 0;
};
std::vector<Char> chars(std::string_view sanitized);

}  // namespace engine::utf8
