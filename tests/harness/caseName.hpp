#pragma once
// Readable names of value-parameterised cases (the fourth argument of
// INSTANTIATE_TEST_SUITE_P): caseName("dx", -6, "dy", 0.5) is "dx_m6_dy_0p5". Letters and
// digits stay; a minus before a digit becomes "m", a point between digits "p", and every
// other run of characters one "_".
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace testing_harness {

inline std::string caseNamePart(std::string_view text) {
    std::string out;
    auto digit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (std::isalnum(ch)) {
            out.push_back(static_cast<char>(ch));
        } else if (ch == '-' && digit(i + 1)) {
            if (!out.empty() && out.back() != '_') out.push_back('_');
            out.push_back('m');
        } else if (ch == '.' && i > 0 && digit(i - 1) && digit(i + 1)) {
            out.push_back('p');
        } else if (!out.empty() && out.back() != '_') {
            out.push_back('_');
        }
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

template <class T>
std::string caseNameText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "yes" : "no";
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    } else if constexpr (std::is_same_v<T, std::optional<double>>) {
        return v ? caseNameText(*v) : "none";
    } else {
        return std::string(std::string_view(v));
    }
}

template <class... Parts>
std::string caseName(const Parts&... parts) {
    std::string out;
    ((out += (out.empty() ? "" : "_") + caseNamePart(caseNameText(parts))), ...);
    return out.empty() ? "case" : out;
}

}  // namespace testing_harness
