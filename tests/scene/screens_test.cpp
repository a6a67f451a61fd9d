// The shipped tables against the screen registry: every scene name a client table holds
// (the go-to rows of the quest banner and the event shops above all) names a registered
// screen.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "client/modules.hpp"
#include "client/util/loose.hpp"
#include "harness/screenWorld.hpp"

namespace {

using json = nlohmann::json;

// Every text of the value that reads as a scene name ("home.mailView").
void sceneNames(const json& v, std::set<std::string>& out) {
    static const std::regex name(R"((default|home|map|active)\.[A-Za-z]+View)");
    if (v.is_string()) {
        if (std::regex_match(v.get<std::string>(), name)) out.insert(v.get<std::string>());
    } else if (v.is_structured()) {
        for (const json& x : v) sceneNames(x, out);
    }
}

TEST(ShippedTables, EverySceneNameIsARegisteredScreen) {
    testing_harness::ScreenWorld w;
    std::set<std::string> names;
    for (const auto& [table, value] : w.c().clientData->data.items()) sceneNames(value, names);
    size_t rows = 0;
    for (const auto& [id, row] : w.c().clientData->table("gotoScene").items()) {
        ++rows;
        EXPECT_FALSE(loose::str(row, "address").empty()) << id;
    }
    EXPECT_GE(rows, 20u);
    EXPECT_GE(names.size(), 15u);
    for (const std::string& n : names)
        EXPECT_TRUE(w.te()->scenes->hasScene(client::GFunc::moduleName(n))) << n << " is not registered";
}

}  // namespace
