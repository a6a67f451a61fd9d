/*
 * Drives an engine from tests: it searches the display tree, sends touches and keys, and collects
 * log lines. Searches walk the tree below a given root, or the whole stage when none is given, and
 * differ in whether they accept hidden or dead objects. Touch helpers go through the engine's
 * input and run a tick after each event, so its effects can be checked straight away. Taps and
 * drags are built from the single down, move and up steps.
 */
#include "harness/harness.hpp"

#include <sstream>

#include "engine/dump.hpp"

namespace testing_harness {

TestEngine::TestEngine() : TestEngine(engine::EngineOptions{}) {}

TestEngine::TestEngine(const engine::EngineOptions& o) : engine_(std::make_unique<engine::Engine>(o)) {
    // The sink captures this object, so it must not move while the engine lives. Lines logged
    // during the engine's own construction come too early to be collected.
    engine_->log.setSink([this](const std::string& l) { logLines.push_back(l); });
}

TestEngine::~TestEngine() = default;

namespace {
// A null root means the whole stage, so a failed lookup passed on as a root widens the next search
// instead of ending it.
engine::DisplayObject& rootOr(engine::Engine& e, engine::DisplayObject* root) { return root ? *root : *e.stage; }
}  // namespace

engine::DisplayObject* TestEngine::findByName(const std::string& name, engine::DisplayObject* root) {
    auto all = findAllByName(name, root);
    return all.empty() ? nullptr : all.front();
}

// Matches in walk order, leaving out dead objects but keeping hidden ones; a test that cares about
// visibility has to check it as well.
std::vector<engine::DisplayObject*> TestEngine::findAllByName(const std::string& name, engine::DisplayObject* root) {
    std::vector<engine::DisplayObject*> out;
    engine::walk(rootOr(e(), root), [&](engine::DisplayObject& o, int) {
        if (!o.isDead() && o.name == name) out.push_back(&o);
    });
    return out;
}

engine::Text* TestEngine::findText(const std::string& shown, engine::DisplayObject* root) {
    engine::Text* found = nullptr;
    engine::walk(rootOr(e(), root), [&](engine::DisplayObject& o, int) {
        // The walk isn't cut short at a match, so the test on found is what keeps the first one.
        // Hidden texts count here, unlike in shows.
        if (!found && !o.isDead() && o.kind == engine::Kind::Text && static_cast<engine::Text&>(o).text() == shown)
            found = static_cast<engine::Text*>(&o);
    });
    return found;
}

std::vector<std::string> TestEngine::shownTexts(engine::DisplayObject* root) {
    std::vector<std::string> out;
    engine::walk(rootOr(e(), root), [&](engine::DisplayObject& o, int) {
        if (o.kind == engine::Kind::Text && isShown(&o)) out.push_back(static_cast<engine::Text&>(o).text());
    });
    return out;
}

std::vector<std::string> TestEngine::allTexts(engine::DisplayObject* root) {
    std::vector<std::string> out;
    engine::walk(rootOr(e(), root), [&](engine::DisplayObject& o, int) {
        // No check for hidden or dead objects, in contrast to shownTexts.
        if (o.kind == engine::Kind::Text) out.push_back(static_cast<engine::Text&>(o).text());
    });
    return out;
}

bool TestEngine::shows(const std::string& text, engine::DisplayObject* root) {
    bool found = false;
    engine::walk(rootOr(e(), root), [&](engine::DisplayObject& o, int) {
        // Visibility is part of the match, so a hidden text doesn't stop a later visible one with
        // the same words from being found. It is tested last because it climbs through the
        // parents.
        if (!found && o.kind == engine::Kind::Text && static_cast<engine::Text&>(o).text() == text && isShown(&o))
            found = true;
    });
    return found;
}

// True only if the object and each of its ancestors are visible and alive and the chain ends at a
// stage; a detached group fails on the last point. Alpha and position play no part.
bool isShown(const engine::DisplayObject* o) {
    if (!o) return false;
    const engine::DisplayObject* top = o;
    for (; o; o = o->parent()) {
        if (!o->isVisible || o->isDead()) return false;
        top = o;
    }
    return dynamic_cast<const engine::Stage*>(top) != nullptr;
}

std::vector<std::string> TestEngine::imagePaths(engine::DisplayObject* root) {
    std::vector<std::string> out;
    engine::walk(rootOr(e(), root), [&](engine::DisplayObject& o, int) {
        // Hidden images are included, and the order is that of the walk, which lets a test read a
        // number back digit by digit.
        if (o.kind == engine::Kind::Image) out.push_back(static_cast<engine::Image&>(o).path);
    });
    return out;
}

size_t TestEngine::countObjects(engine::DisplayObject* root) {
    size_t n = 0;
    engine::walk(rootOr(e(), root), [&](engine::DisplayObject&, int) { ++n; });
    return n;
}

void TestEngine::down(double x, double y, int id) {
    engine_->input.touchDown(x, y, id);
    engine_->tick(false);
}
void TestEngine::move(double x, double y, int id) {
    engine_->input.touchMove(x, y, id);
    engine_->tick(false);
}
void TestEngine::up(double x, double y, int id) {
    engine_->input.touchUp(x, y, id);
    engine_->tick(false);
}
void TestEngine::cancel(int id) {
    engine_->input.touchCancel(id);
    engine_->tick(false);
}
void TestEngine::tapAt(double x, double y) {
    down(x, y);
    up(x, y);
}

// False means there was nothing to tap. True means only that the touch was sent: it goes to the
// object's centre, and anything lying above may receive it.
bool TestEngine::tap(engine::DisplayObject* obj) {
    if (!obj || obj->isDead()) return false;
    auto c = centreOf(*obj);
    tapAt(c.x, c.y);
    return true;
}

// Time passes before each move, and the release follows the last move at the same point. With four
// moves from 375 to 775 the touch goes through 475, 575, 675 and 775.
void TestEngine::drag(double x0, double y0, double x1, double y1, int moves, int64_t stepMs) {
    down(x0, y0);
    for (int i = 1; i <= moves; ++i) {
        advance(stepMs);
        // The cast is needed: whole-number division would give 0 for every move but the last.
        double f = static_cast<double>(i) / moves;
        move(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f);
    }
    up(x1, y1);
}

std::string TestEngine::dump(const std::string& firstLine) {
    std::ostringstream out;
    engine::dumpTree(*engine_, out, firstLine);
    return out.str();
}

void TestEngine::key(const std::string& name) {
    engine_->input.key(name, true);
    engine_->tick(false);
}

// Uses the drawn bounds rather than x and y, so it also holds for objects that aren't anchored at
// their centre.
engine::Point centreOf(const engine::DisplayObject& o) {
    auto b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

}  // namespace testing_harness
