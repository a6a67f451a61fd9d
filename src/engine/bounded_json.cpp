/*
 * Checks the size first, then the bracket depth, and only then hands the text to the JSON parser.
 */
#include "engine/bounded_json.hpp"

namespace engine::boundedJson {

size_t nesting(std::string_view text, size_t stopAbove) {
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
                // With the default limit the scan ends at the 65th open level.
                if (deepest > stopAbove) return deepest;
            }
            break;
        case ']':
        case '}':
            // A stray closing bracket cannot take the depth below zero; rejecting it is left to
            // the parser.
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

bool withinLimits(std::string_view text, const Limits& limits) {
    return text.size() <= limits.maxBytes && nesting(text, limits.maxDepth) <= limits.maxDepth;
}

nlohmann::json parse(std::string_view text, const Limits& limits) {
    if (!withinLimits(text, limits)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace engine::boundedJson
