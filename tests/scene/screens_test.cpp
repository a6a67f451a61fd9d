// The shipped tables against the screen registry: every scene name a client table holds
// (the go-to rows of the quest banner and the event shops above all) names a registered
// screen, and the quest banner's "前往" on each go-to row leads to its screen.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "client/gamelib/gUI_dialogs.hpp"
#include "client/modules.hpp"
#include "client/util/loose.hpp"
#include "harness/screenWorld.hpp"
#include "scene/home/common/homeWorld.hpp"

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

// The quest banner's go-to button on each shipped row: the row's screen is asked for (its
// enter request goes out, or it opens at once), never "scene not found".
class BannerGoTo : public ::testing::TestWithParam<std::string> {};

TEST_P(BannerGoTo, OpensTheRowsScreen) {
    home_test::HomeWorld t;
    const json& row = loose::get(t.w.c().clientData->table("gotoScene"), GetParam());
    const std::string address = loose::str(row, "address");
    ASSERT_FALSE(address.empty());
    // The enter reply's quest, not yet done, leads to the row.
    json enter = home_test::enterReply();
    enter["mission"][2] = 0;
    enter["mission"][7] = std::stoi(GetParam());
    ASSERT_TRUE(t.open(enter));
    ASSERT_TRUE(t.w.tapName("mainMission"));
    t.w.advance(300);
    auto* popup = t.w.find("mainMissionPopup");
    ASSERT_NE(popup, nullptr);
    auto* action = dynamic_cast<client::CommonButton*>(t.w.find("btnAction", popup));
    ASSERT_NE(action, nullptr);
    auto* label = dynamic_cast<engine::Text*>(action->txtLabel.get());
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text(), "前往");
    for (const engine::DisplayObject* o = label; o; o = o->parent())
        EXPECT_TRUE(o->isVisible && !o->isDead()) << "hidden: " << o->name;
    t.w.te().logLines.clear();
    const size_t sent = t.w.sentCmds().size();
    ASSERT_TRUE(t.w.tapName("btnAction", popup));
    t.w.advance(20);
    for (const std::string& l : t.w.te().logLines) EXPECT_EQ(l.find("scene not found"), std::string::npos) << l;
    EXPECT_TRUE(t.w.sentCmds().size() > sent || t.w.currentScene() == client::GFunc::moduleName(address) ||
                t.w.te()->scenes->overlayName() == client::GFunc::moduleName(address))
        << address;
}

// The row ids of the shipped go-to table, read from the file itself.
std::vector<std::string> gotoRows() {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/" + client::ClientData::kDocument);
    const json doc = json::parse(in, nullptr, false);
    std::vector<std::string> ids;
    if (doc.is_object() && doc.contains("gotoScene"))
        for (const auto& [id, row] : doc["gotoScene"].items()) ids.push_back(id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Rows, BannerGoTo, ::testing::ValuesIn(gotoRows()),
                         [](const auto& i) { return "row" + i.param; });

}  // namespace
