// Pictures named by an id read as the name the tables give that id, through the resolver
// the client's wiring hands the engine; other pictures get nothing from it.
#include <gtest/gtest.h>

#include <string>

#include "client/assets/artNames.hpp"
#include "engine/placeholder_art.hpp"
#include "harness/screenWorld.hpp"

namespace {

using testing_harness::ScreenWorld;

// Gives an empty string when the row is not an object or has no text under "name", so the caller
// has to rule out an empty result.
std::string nameIn(ScreenWorld& w, const char* table, size_t id) {
    const auto& row = w.c().serverData->row(table, id);
    return row.is_object() && row.contains("name") && row["name"].is_string() ? row["name"].get<std::string>() : "";
}

TEST(ArtNames, PicturesNamedByAnIdReadAsTheirNameInTheTables) {
    ScreenWorld w;
    engine::Engine& e = w.te().e();
    // Each path carries the same id as its row's id column, for example servant/full/2.png with
    // row 2 of servants; a new case must keep the two equal.
    const struct {
        const char* path;
        const char* table;
        size_t id;
    } cases[] = {
        {"assets/image/props/icon/1.png", "props", 1},       {"assets/image/servant/full/2.png", "servants", 2},
        {"assets/image/servant/half/1.png", "servants", 1},  {"assets/image/wives/role/1.png", "wife", 1},
        {"assets/image/office/name/3.png", "office", 3},     {"assets/image/map/name/1.png", "map", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string expected = nameIn(w, c.table, c.id);
        // artName returns an empty string for pictures it does not know, so an empty expectation
        // would let the comparisons below pass without proving anything.
        ASSERT_FALSE(expected.empty()) << "the fixture names row " << c.id << " of " << c.table;
        // Checked twice: directly against the tables, then through captionOf, which also proves
        // that the resolver is connected to the engine.
        EXPECT_EQ(client::artName(*w.c().serverData, c.path), expected);
        EXPECT_EQ(engine::captionOf(e, c.path), expected) << "through the engine's resolver";
    }
}

TEST(ArtNames, OtherPicturesGetNoNameAndNeverTheirFileName) {
    ScreenWorld w;
    // Covers an id without a row, id 0, names that are not plain numbers, an extra folder level, a
    // folder not named by ids, a bare file name and an empty path.
    for (const char* path : {"assets/image/props/icon/999999.png", "assets/image/props/icon/0.png",
                             "assets/image/props/icon/x.png", "assets/image/props/icon/1_2.png",
                             "assets/image/props/icon/sub/1.png", "assets/image/button/btn36.png", "1.png", ""}) {
        EXPECT_EQ(client::artName(*w.c().serverData, path), "") << path;
        EXPECT_EQ(engine::captionOf(w.te().e(), path), "") << path;
    }
}

}  // namespace
