#pragma once
// A client context (optionally without the figure sheet's service); the player-figure
// frames are read back by name from the sheet.
#include <memory>
#include <string>
#include <vector>

#include "client/assets/spriteMod.hpp"
#include "client/context.hpp"
#include "client/model/userModel.hpp"
#include "client/wiring.hpp"
#include "engine/fake_http.hpp"
#include "harness/harness.hpp"

namespace figure_test {

struct FigureWorld {
    explicit FigureWorld(const engine::EngineOptions& o = {}, bool withSheets = true, int canPrint = 0) : te(o) {
        client::ContextOptions co;
        co.http = std::make_unique<engine::FakeHttp>();
        co.switches.canPrint = canPrint;
        c = client::buildContext(te.e(), std::move(co));
        if (!withSheets) c->userModel->services.figureImage = nullptr;
    }

    client::UserModel& user() { return *c->userModel; }

    // The name of the figure-sheet frame an image shows; "" for any other image.
    std::string frameName(const engine::DisplayObject* o) {
        if (!o || o->kind != engine::Kind::Image) return "";
        const auto& img = static_cast<const engine::Image&>(*o);
        if (!img.frame || img.path != "assets/sheet/user_figure/user_figure.png") return "";
        auto m = sheets.load("assets.sheet.user_figure.user_figure");
        if (!m) return "";
        for (const auto& [name, pos] : m->frameIndex) {
            const engine::SheetFrame& f = m->sheet.frames.at(static_cast<size_t>(pos - 1));
            if (f.x == img.frame->x && f.y == img.frame->y && f.width == img.frame->w && f.height == img.frame->h)
                return name;
        }
        return "";
    }
    // Frames of a group's children, bottom to top.
    std::vector<std::string> frames(const engine::Group& g) {
        std::vector<std::string> out;
        for (const auto& child : g.children()) out.push_back(frameName(child.get()));
        return out;
    }

    testing_harness::TestEngine te;
    std::unique_ptr<client::Context> c;
    client::SpriteMod sheets{te.e()};  // the test's own reader of the frame table
};

}  // namespace figure_test
