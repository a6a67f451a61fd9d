#pragma once
// A screen of the game opened on the fixture data and drawn frame after frame into the
// 750 x 1334 software surface, either whole every frame (Retain::None) or only where the
// drawing changed (Retain::Output). Counters: `layers`, the pixels written a frame as
// full-screen layers (750 x 1334 pixels each); `drawn`, the share of frames that drew;
// `regions`, the rectangles redrawn a frame; `objects`, the display objects on the stage.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "benchClient.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/modules.hpp"
#include "engine/engine.hpp"
#include "engine/fake_http.hpp"
#include "soft_target.hpp"

namespace bench {

struct ScreenFrames {
    SoftTarget target;  // declared first: it goes after the engine
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    engine::SdlRenderer* renderer = nullptr;
    engine::FakeHttp* http = nullptr;
    std::unique_ptr<client::Context> c;

    explicit ScreenFrames(engine::Retain retain, client::ContextOptions o = {}) {
        renderer = &target.install(*e, retain);
        c = loggedInClient(*e, &http, std::move(o));
        c->gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) c->gHint->tIsFinish.insert(n);
        c->runtimeData->data.hadHomeNotice = true;
    }
    ~ScreenFrames() {
        c.reset();
        e.reset();
    }
    // Opens a screen as the game does, and runs a tick.
    void open(const std::string& name, nlohmann::json params = nlohmann::json::object()) {
        engine::SceneOptions o;
        o.params = std::move(params);
        c->gFunc->gotoScene(name, std::move(o));
        e->advance(1);
    }
    // Answers the waiting request of that command; false when none waits.
    bool reply(const std::string& cmd, nlohmann::json answer) {
        if (!answer.contains("stat")) answer["stat"] = 1;
        for (int id : http->pendingIds()) {
            const engine::FakeRequest* r = http->find(id);
            if (!r || r->isDownload) continue;
            std::string body = r->body;
            nlohmann::json sent;
            if (body.rfind("light=", 0) == 0) {
                sent = nlohmann::json::parse(body.substr(6), nullptr, false);
            } else if (body.rfind("shade=", 0) == 0) {
                auto plain = c->liblua->unaes(body.substr(6));
                if (plain) sent = nlohmann::json::parse(*plain, nullptr, false);
            }
            if (!sent.is_object() || sent.value("cmd", "") != cmd) continue;
            const std::string text = answer.dump();
            http->respond(id, engine::FakeHttp::ok(c->liblua->isLight ? text : c->liblua->aes(text)));
            e->advance(1);
            return true;
        }
        return false;
    }
    // Up to the next 60 Hz frame (frames fall on floor(k * 1000 / 60) ms), drawn.
    void frame() {
        const int64_t now = e->now();
        const int64_t k = ((now + 1) * 60 + 999) / 1000;
        e->advance(k * 1000 / 60 - now);
        target.flush();
    }
    size_t objects() const {
        size_t n = 0;
        engine::walk(*e->stage, [&n](engine::DisplayObject&, int) { ++n; });
        return n;
    }
};

// Times frames; `step` runs ahead of each (untimed work goes between Pause and Resume).
inline void timeFrames(benchmark::State& state, ScreenFrames& s, const std::function<void()>& step = {}) {
    for (int i = 0; i < 30; ++i) {  // textures made, the first frames drawn whole
        if (step) step();
        s.frame();
    }
    const int64_t pixels0 = s.renderer->pixelsDrawn(), drawn0 = s.renderer->framesDrawn();
    int64_t frames = 0, regions = 0;
    for (auto _ : state) {
        if (step) step();
        s.frame();
        ++frames;
        regions += s.renderer->lastFrame().regions;
    }
    const double full = engine::Engine::kDesignWidth * engine::Engine::kDesignHeight;
    const double n = frames > 0 ? static_cast<double>(frames) : 1;
    state.counters["layers"] = static_cast<double>(s.renderer->pixelsDrawn() - pixels0) / full / n;
    state.counters["drawn"] = static_cast<double>(s.renderer->framesDrawn() - drawn0) / n;
    state.counters["regions"] = static_cast<double>(regions) / n;
    state.counters["objects"] = static_cast<double>(s.objects());
}

}  // namespace bench
