#pragma once
// Test harness: a fresh engine on the virtual clock, with helpers to find display
// objects by name or shown text, tap and drag them, and read what the screen shows.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace testing_harness {

class TestEngine {
public:
    TestEngine();
    explicit TestEngine(const engine::EngineOptions& o);
    ~TestEngine();
    engine::Engine& e() { return *engine_; }
    engine::Stage& stage() { return *engine_->stage; }
    engine::Engine* operator->() { return engine_.get(); }

    void advance(int64_t ms) { engine_->advance(ms); }
    int64_t now() const { return engine_->now(); }

    // Depth-first searches from the stage (or a root), bottom to top; live objects only.
    engine::DisplayObject* findByName(const std::string& name, engine::DisplayObject* root = nullptr);
    engine::Text* findText(const std::string& shown, engine::DisplayObject* root = nullptr);
    std::vector<engine::DisplayObject*> findAllByName(const std::string& name, engine::DisplayObject* root = nullptr);
    // The texts a player sees under the stage (or a root): each alive and visible, with
    // every group above it, all the way up to the stage; hidden ones and those of a tree
    // not on the stage are left out. allTexts gives every text, shown or not.
    std::vector<std::string> shownTexts(engine::DisplayObject* root = nullptr);
    std::vector<std::string> allTexts(engine::DisplayObject* root = nullptr);
    // Whether a text of that content is shown under the stage (or a root).
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr);
    std::vector<std::string> imagePaths(engine::DisplayObject* root = nullptr);
    size_t countObjects(engine::DisplayObject* root = nullptr);

    // Touch gestures in content coordinates; each queues events and runs one tick so
    // that they are dispatched at the current time.
    void down(double x, double y, int id = 0);
    void move(double x, double y, int id = 0);
    void up(double x, double y, int id = 0);
    void cancel(int id = 0);
    void tapAt(double x, double y);
    // Taps the centre of an object's content bounds.
    bool tap(engine::DisplayObject* obj);
    // Drags from (x0,y0) to (x1,y1) in the given number of moves, stepping the clock by
    // stepMs between events.
    void drag(double x0, double y0, double x1, double y1, int moves = 5, int64_t stepMs = 16);
    // A swipe fast enough to throw a scroll view: three moves a frame apart, then up.
    void flick(double x0, double y0, double x1, double y1) { drag(x0, y0, x1, y1, 3, 16); }
    void key(const std::string& name);
    // The display tree as engine::dumpTree writes it (first line: firstLine).
    std::string dump(const std::string& firstLine = "{}");

    std::vector<std::string> logLines;

private:
    std::unique_ptr<engine::Engine> engine_;
};

// Whether a player sees the object: it and every group above it alive and visible, up to
// the stage (an object of a tree that is not on the stage is not shown).
bool isShown(const engine::DisplayObject* o);

// Centre of an object's content bounds.
engine::Point centreOf(const engine::DisplayObject& o);

}  // namespace testing_harness
