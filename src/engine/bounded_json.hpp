#pragma once
// Reading JSON that comes from outside (server replies, downloaded and patched documents,
// the save file, layout, sheet and skeleton files) with limits. Copying, comparing and
// writing a document recurse once per level of nesting, so a document nested thousands
// deep would overflow the stack long after it was parsed: such text is refused before it
// is parsed, by a scan that only counts brackets. Text over the size limit is refused
// unread.
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::boundedJson {

inline constexpr size_t kMaxDepth = 64;                  // arrays and objects inside each other
inline constexpr size_t kMaxBytes = 32u * 1024u * 1024u;  // a document's whole text

struct Limits {
    size_t maxDepth = kMaxDepth;
    size_t maxBytes = kMaxBytes;
};

// The deepest nesting of arrays and objects in the text, brackets inside strings not
// counted; the scan stops as soon as the depth passes stopAbove.
size_t nesting(std::string_view text, size_t stopAbove = kMaxDepth);

// Whether the text keeps to the limits (its size and nesting; not whether it is JSON).
bool withinLimits(std::string_view text, const Limits& limits = {});

// The document, or a discarded value (is_discarded()) when the text is no JSON or passes
// a limit. Never throws.
nlohmann::json parse(std::string_view text, const Limits& limits = {});

}  // namespace engine::boundedJson
