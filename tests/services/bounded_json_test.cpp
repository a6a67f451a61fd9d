// Reading outside JSON with limits: nesting counted without parsing, brackets in texts not
// counted, documents past a limit refused as undecodable, never a crash.
#include "engine/bounded_json.hpp"

#include <gtest/gtest.h>

#include <string>

using engine::boundedJson::Limits;
using engine::boundedJson::nesting;
using engine::boundedJson::parse;

TEST(BoundedJson, NestingCountsArraysAndObjectsButNotTexts) {
    const std::pair<const char*, size_t> cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a":[1,{"b":[]}]})", 4},
        {R"(["[[[[", "{{{"])", 1},
        {R"(["a\"[[[", "\\", [2]])", 2},
        {"]]]][", 1},  // stray closers do not go below zero
    };
    for (auto [text, depth] : cases) EXPECT_EQ(nesting(text), depth) << text;
    // The scan stops as soon as it has seen enough.
    EXPECT_EQ(nesting(std::string(1000, '['), 10), 11u);
}

TEST(BoundedJson, DocumentsPastALimitAreRefused) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_TRUE(parse(deep).is_discarded());
    const std::string atLimit = std::string(64, '[') + std::string(64, ']');
    EXPECT_FALSE(parse(atLimit).is_discarded());
    EXPECT_TRUE(parse("[" + atLimit + "]").is_discarded());
    Limits small;
    small.maxBytes = 10;
    EXPECT_TRUE(parse(R"({"a":"0123456789"})", small).is_discarded());
    EXPECT_EQ(parse(R"({"a":1})", small), nlohmann::json({{"a", 1}}));
    for (const char* bad : {"", "{", "nope", R"({"a":1}x)"}) EXPECT_TRUE(parse(bad).is_discarded()) << bad;
}
