#pragma once
// The rankings hall's test world: the city map's world over a resource folder that is the
// source tree plus a 2 s "up_bgm" (so that its channel holds until stopped), and helpers
// that open the hall, its doors and dialogs.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "client/scene/map/rankings/rankView.hpp"
#include "client/util/langRandom.hpp"
#include "harness/screenWorld.hpp"
#include "harness/soundNames.hpp"
#include "scene/map/common/mapWorld.hpp"
#include "harness/tempDir.hpp"
#include "harness/wavBytes.hpp"

namespace rank_test {

using json = nlohmann::json;
using testing_harness::ScreenWorld;

// The source tree linked entry by entry, with the sound added under assets/music.
struct Resources {
    testing_harness::TempDir dir;
    Resources() {
        namespace fs = std::filesystem;
        const fs::path src = CLIENT_SOURCE_DIR;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(src, ec)) {
            if (e.path().filename() == "assets") continue;
            fs::create_directory_symlink(e.path(), fs::path(dir.path()) / e.path().filename(), ec);
        }
        fs::create_directories(fs::path(dir.path()) / "assets", ec);
        for (const auto& e : fs::directory_iterator(src / "assets", ec)) {
            const fs::path to = fs::path(dir.path()) / "assets" / e.path().filename();
            if (e.is_directory()) fs::create_directory_symlink(e.path(), to, ec);
            else fs::create_symlink(e.path(), to, ec);
        }
        fs::create_directories(fs::path(dir.path()) / "assets/music/common", ec);
        std::ofstream(dir.file("assets/music/common/up_bgm.mp3"), std::ios::binary) << testing_harness::wavBytes(20000);
        for (const char* s : {"button.wav", "seal.wav", "get1.wav"})
            std::ofstream(dir.file(std::string("assets/music/common/") + s), std::ios::binary)
                << testing_harness::wavBytes(100);
    }
    engine::EngineOptions options() const {
        engine::EngineOptions o;
        o.resourceDir = dir.path();
        return o;
    }
};

struct RankWorld : Resources, map_test::MapWorld {
    explicit RankWorld(client::ContextOptions o = {}) : Resources(), MapWorld(std::move(o), options()) {
        w.c().langRandom->randomseed(1);
    }
    client::RankView* view() {
        return dynamic_cast<client::RankView*>(w.te()->scenes->loaded(client::RankView::kModule));
    }
    engine::NullSound& sound() { return static_cast<engine::NullSound&>(*w.te()->sound); }
    std::vector<std::string> played() { return testing_harness::playedNames(sound()); }
    // The channel "up_bgm" plays on; 0 when it is not playing.
    int upBgmChannel() {
        for (int ch = 1; ch <= 32; ++ch)
            if (sound().playingPath(ch).find("up_bgm") != std::string::npos) return ch;
        return 0;
    }

    void openHall() { w.open(client::RankView::kName); }
    bool tapDoor(bool upper) {
        engine::Group* door = upper ? view()->upperDoor() : view()->lowerDoor();
        return door && w.tapName("btnDoor", door);
    }
    // The hall, the upper door answered with the reply, the leaves and the pop-in over.
    void openLocal(const json& reply = ScreenWorld::fixture("server/120100.json")) {
        openHall();
        ASSERT_TRUE(tapDoor(true));
        ASSERT_TRUE(w.reply("120100", reply));
        w.advance(client::RankView::kDoorMs + client::RankView::kPopMs * 2 + 50);
    }
    void openCross(const json& reply = ScreenWorld::fixture("server/200100.json")) {
        user().data.isOpenCrossRealmRank = 1;
        openHall();
        ASSERT_TRUE(tapDoor(false));
        ASSERT_TRUE(w.reply("200100", reply));
        w.advance(client::RankView::kDoorMs + client::RankView::kPopMs * 2 + 50);
    }
    // Taps the worship button of the open dialog.
    bool tapWorship() { return w.tapText("膜拜"); }
    // The popup's fades are over and the typing has begun.
    void untilTyping() { w.advance(client::RankView::kFadeMs * 2 + 20); }
    void tapPopup() {
        w.te().tapAt(375, 1200);
        w.advance(20);
    }
};

// A table of the configuration replaced by rows of our own.
inline void setTable(client::Context& c, const std::string& id, const json& rows) {
    c.serverData->commonConfigCache().put(id, json::array({std::stoi(id), 999, rows}));
    c.serverData->loadAllConfig();
}

}  // namespace rank_test
