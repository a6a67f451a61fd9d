#pragma once
// The boss event's pages on the boss world: the fixture art package unpacked into the
// documents folder as the home strip leaves it, the page sounds in a resource folder of the
// test's own (so that the headless back end records them and "up_bgm" holds its channel),
// and helpers that open the fight page, use a prop and read the page.
#include <fstream>
#include <string>

#include "client/util/langRandom.hpp"
#include "engine/files.hpp"
#include "engine/scrollview.hpp"
#include "engine/zip.hpp"
#include "harness/soundNames.hpp"
#include "scene/active/bossEvents/bossWorld.hpp"
#include "scene/map/rankings/rankWorld.hpp"

namespace boss_test {

inline const std::string kArtZip = std::string(TEST_FIXTURES_DIR) + "/zip/active801_1.zip";
inline constexpr const char* kFolder = "assets/image/active/active801/";

// The fixture package unpacked into the event's folder of the documents folder.
inline bool unpackArt(engine::Engine& e) {
    engine::files::mkdirs(e.paths, kFolder, engine::BaseDir::Documents);
    const auto r = engine::zip::extract(kArtZip, e.paths.resolve(kFolder, engine::BaseDir::Documents),
                                        {1u << 24, 64, 1u << 22});
    return r.ok;
}

struct FightWorld : rank_test::Resources, BossWorld {
    explicit FightWorld(bool art = true) : Resources(), BossWorld(options()) {
        for (const char* s : {"drop.mp3", "rain.mp3", "flyup.mp3", "findBeauty.wav"})
            std::ofstream(dir.file(std::string("assets/music/common/") + s), std::ios::binary)
                << testing_harness::wavBytes(50);
        if (art) unpackArt(w.te().e());
        c().langRandom->randomseed(1);
        user().data.nickName = "讨伐之人";
    }
    engine::NullSound& sound() { return static_cast<engine::NullSound&>(*w.te()->sound); }
    std::vector<std::string> played() { return testing_harness::playedNames(sound()); }
    size_t playedCount(const std::string& name) {
        size_t n = 0;
        for (const auto& s : played()) n += s == name;
        return n;
    }
    // A field of the event's `allpowerful` row.
    void config(const char* field, const json& v) {
        json t = server().data["allpowerful"];
        t[0][field] = v;
        table("allpowerful", t);
    }
    static json into(double hp = 600000) {
        json r = testing_harness::ScreenWorld::fixture("server/091301.json");
        r["info"][0] = hp;
        return r;
    }
    static json use(double hp = 599950, int64_t kill = 0, std::string killText = "") {
        json r = testing_harness::ScreenWorld::fixture("server/091302.json");
        r["info"][0] = hp;
        r["info"][6] = kill;
        r["info"][7] = std::move(killText);
        return r;
    }
    // The scene with its entry, then the fight page on the reply of "091301".
    MultiActiveView* fight(json reply = into(), json params = {{"activeID", kEvent}},
                           json enter = testing_harness::ScreenWorld::fixture("server/091300.json")) {
        if (!openBoss(std::move(enter))) return nullptr;
        scene()->activeView(params);
        if (!w.reply("091301", std::move(reply))) return nullptr;
        w.advance(10);
        return scene();
    }
    MultiActiveView::FightPage* fp() { return scene() ? scene()->fightPage().get() : nullptr; }
    engine::DisplayObject* page() { return w.find("fightView"); }
    bool tapUse() { return w.tapName("btn", w.find("btnUse", page())); }
    // One use answered with the reply.
    bool useWith(const json& reply) { return tapUse() && w.reply("091302", reply); }
    bool visible(const std::string& name, engine::DisplayObject* root = nullptr) { return testing_harness::isShown(w.find(name, root)); }
    std::string imagePath(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* i = dynamic_cast<engine::Image*>(w.find(name, root));
        return i ? i->path : "<none>";
    }
    engine::ScrollView* rankList() { return dynamic_cast<engine::ScrollView*>(w.find("rankList", page())); }
    // Scrolls the rank list's content to y at once and runs a frame.
    void scrollTo(double y) {
        engine::ScrollToPositionOptions o;
        o.y = y;
        o.time = 0;
        if (auto* l = rankList()) l->scrollToPosition(o);
        w.advance(20);
    }
    // Taps any object and lets the tap's delay pass.
    bool tap(engine::DisplayObject* o) {
        if (!o || !w.te().tap(o)) return false;
        w.advance(15);
        return true;
    }
    // Closes the reward popup by its backdrop.
    bool closeReward() {
        if (!w.find("fightReward")) return false;
        w.advance(300);  // popped in: its blocker gone
        w.te().tapAt(375, 100);  // the backdrop, away from the panel
        w.advance(400);
        return true;
    }
};

}  // namespace boss_test
