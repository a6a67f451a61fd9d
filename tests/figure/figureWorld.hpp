#pragma once
// A client context with the player record and the sprite-sheet modules, its model
// services bound; the player-figure frames are read back by name from the sheet.
#include <memory>
#include <string>
#include <vector>

#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/modelBindings.hpp"
#include "client/modules.hpp"
#include "harness/harness.hpp"

namespace figure_test {

struct QuietNet : client::NetCaller {
    void call(client::NetRequest) override {}
    void showError(const std::string&, const nlohmann::json&) override {}
};

struct FigureWorld {
    explicit FigureWorld(const engine::EngineOptions& o = {}, bool withSheets = true) : te(o) {
        if (withSheets) c.spriteMod = std::make_unique<client::SpriteMod>(te.e());
        c.clientData = std::make_unique<client::ClientData>();
        c.serverData = std::make_unique<client::ServerData>(net);
        c.userModel = std::make_unique<client::UserModel>(*c.serverData, *c.clientData, net);
    }
    // The modules a test adds go in before this.
    void bind() { client::bindModelServices(c); }

    client::UserModel& user() { return *c.userModel; }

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
    QuietNet net;
    client::Context c{te.e()};
    client::SpriteMod sheets{te.e()};  // the test's own reader of the frame table
};

}  // namespace figure_test
