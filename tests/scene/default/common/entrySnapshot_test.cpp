// Pictures of the server-area scene, its server list, the role-creation panel and a story
// step, drawn with the placeholder art. Written to $CLIENT_SNAPSHOT_DIR when set (to look
// at them), else to a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/renderer.hpp"
#include "harness/tempDir.hpp"
#include "scene/default/common/entryWorld.hpp"

namespace {

using entry_test::EntryWorld;
using json = nlohmann::json;

struct Shots {
    Shots() {
        const char* env = std::getenv("CLIENT_SNAPSHOT_DIR");
        dir = env && *env ? std::string(env) : temp.path();
        std::filesystem::create_directories(dir);
    }
    void take(EntryWorld& w, const std::string& name) {
        const std::string file = dir + "/" + name + ".png";
        ASSERT_TRUE(engine::snapshotPng(w.te().e(), file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
    testing_harness::TempDir temp;
    std::string dir;
};

TEST(EntrySnapshots, ServerAreaListPanelAndStory) {
    Shots shots;
    EntryWorld w;
    json list = EntryWorld::areas(23);
    list[22]["state"] = 2;
    list[21]["state"] = 3;
    list[20]["state"] = 1;
    w.c().runtimeData->data.routeData["url"] = list;
    w.c().runtimeData->data.areaType = 23;
    w.open("default.routeView");
    w.advance(300);
    shots.take(w, "route_scene");
    ASSERT_TRUE(w.tapName("gChangeArea"));
    w.advance(300);
    shots.take(w, "route_server_list");
    w.find("gRouteList")->removeSelf();
    ASSERT_TRUE(w.tapName("btnEnter"));
    ASSERT_TRUE(w.reply("010100", {{"info", {0, 5000}}}));
    w.advance(500);
    shots.take(w, "role_create_panel");
    w.find("gRoleCreate")->removeSelf();

    w.c().userModel->data.figureID = 3;
    w.open("default.storyView");
    w.advance(2000);
    // The second step: the player's figure with a name.
    ASSERT_TRUE(w.tapName("imgStoryBg"));
    ASSERT_TRUE(w.tapName("imgStoryBg"));
    w.advance(2000);
    ASSERT_NE(w.find("txtRoleName"), nullptr);
    shots.take(w, "story_step");
}

}  // namespace
