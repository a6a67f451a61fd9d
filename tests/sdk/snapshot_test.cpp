// Pictures of the login scene, the account box on each tab and the agreement page, drawn
// with the placeholder art. Written to $CLIENT_SNAPSHOT_DIR when set (to look at them),
// else to a temporary folder.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/renderer.hpp"
#include "sdk/sdkWorld.hpp"

using namespace sdk_test;

namespace {

struct Shots {
    Shots() {
        const char* env = std::getenv("CLIENT_SNAPSHOT_DIR");
        dir = env && *env ? std::string(env) : temp.path();
        std::filesystem::create_directories(dir);
    }
    // Writes the stage and reads back its size and the colour at a point.
    void take(World& w, const std::string& name, SDL_Color* at = nullptr, int x = 0, int y = 0) {
        const std::string file = dir + "/" + name + ".png";
        ASSERT_TRUE(engine::snapshotPng(w.w.te.e(), file)) << file;
        SDL_Surface* s = IMG_Load(file.c_str());
        ASSERT_NE(s, nullptr) << file;
        EXPECT_GT(s->w, 0);
        EXPECT_GT(s->h, 0);
        if (at) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            const int px = x * rgba->w / 750, py = y * rgba->h / 1334;
            const auto* p = static_cast<const Uint32*>(rgba->pixels) + py * (rgba->pitch / 4) + px;
            SDL_GetRGBA(*p, rgba->format, &at->r, &at->g, &at->b, &at->a);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(s);
    }
    testing_harness::TempDir temp;
    std::string dir;
};

int brightness(const SDL_Color& c) { return c.r + c.g + c.b; }

}  // namespace

TEST(LoginSnapshots, SceneBoxTabsAndAgreement) {
    Shots shots;
    World w;
    w.toLogin();
    w.advance(300);
    SDL_Color corner{};
    shots.take(w, "login_box_register", &corner, 20, 20);
    w.ui()->selectTab(false);
    w.advance(50);
    shots.take(w, "login_box_login");
    w.ui()->selectTab(true);
    w.ui()->pressBottom();
    w.advance(50);
    ASSERT_TRUE(w.ui()->protocol());
    shots.take(w, "login_agreement");
    // The scene itself, without the box.
    w.ui()->layer()->removeSelf();
    w.w.te.findByName("protocolLayer")->removeSelf();
    w.advance(50);
    SDL_Color open{};
    shots.take(w, "login_scene", &open, 20, 20);
    EXPECT_GT(brightness(open), brightness(corner)) << "the box's layer darkens the scene";
}
