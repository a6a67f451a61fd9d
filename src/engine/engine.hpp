#pragma once
// The engine context: one per running client. Everything of the platform layer lives
// here; start-up creates it and binds it, tests make a fresh one each.
#include <functional>
#include <memory>
#include <string>

#include "engine/alerts.hpp"
#include "engine/display.hpp"
#include "engine/emitter.hpp"
#include "engine/http.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/loop.hpp"
#include "engine/renderer.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/sound.hpp"
#include "engine/sprite.hpp"
#include "engine/system.hpp"
#include "engine/transition.hpp"

namespace engine {

class TextField;

struct EngineOptions {
    bool virtualTime = true;  // tests: the clock moves only with advance(ms)
    std::string resourceDir = CLIENT_SOURCE_DIR;
    std::string documentsDir;  // empty: a fresh folder under the temporary folder
    std::string temporaryDir;  // empty: the system's temporary folder
};

class Engine {
public:
    static constexpr double kDesignWidth = 750;
    static constexpr double kDesignHeight = 1334;

    explicit Engine(const EngineOptions& o = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The bound engine: the one display constructors and modules use. The newest engine
    // binds itself; destroying it unbinds.
    static Engine& current();
    static bool hasCurrent();
    void bind();

    EngineOptions options;
    Log log;
    Paths paths;
    std::unique_ptr<Clock> clock;
    VirtualClock* virtualClock = nullptr;  // set with virtual time
    std::shared_ptr<Stage> stage;
    Timers timers;
    Transitions transitions;
    Loop loop;
    Input input;
    ImageStore images;
    Sprites sprites;
    std::unique_ptr<TextMeasurer> measurer;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneManager> scenes;
    // Network back end: the program installs the curl one, tests a fake. Polled by the loop.
    std::unique_ptr<Http> http;
    // The text field with the keyboard focus (textfield.hpp), if any.
    std::weak_ptr<TextField> keyboardFocus;
    System system;
    Alerts alerts;
    // Sound: the recording back end until the window installs SDL2_mixer's.
    std::unique_ptr<Sound> sound = std::make_unique<NullSound>(*clock, paths, log);
    // Particle emitters, stepped on every frame after the sprites.
    Emitters emitters;

    int64_t now() const { return clock->nowMs(); }
    // Virtual clock only: runs every tick up to now + ms.
    void advance(int64_t ms) { loop.advance(ms); }
    // One tick now (real time driver).
    void tick(bool frame = true) { loop.tick(frame); }

    bool exitRequested = false;

    // Runs on every text object newText makes, right after it is made (start-up gives
    // texts the game's default colour).
    std::function<void(Text&)> onTextCreated;

private:
    Engine* previous_ = nullptr;
    bool ownsTemporary_ = false;  // a fresh temporary folder is removed with the engine
};

}  // namespace engine
