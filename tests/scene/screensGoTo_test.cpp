// The shipped go-to table against the screens: the quest banner's "前往" on each go-to row
// leads to its screen.
#include <gtest/gtest.h>

#include <fstream>

#include "client/data/clientData.hpp"
#include "client/gamelib/gUI_dialogs.hpp"
#include "client/util/loose.hpp"
#include "harness/screenWorld.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace {

using json = nlohmann::json;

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
