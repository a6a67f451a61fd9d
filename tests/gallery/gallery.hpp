#pragma once
// The gallery: every registered screen opened on the fixture data in its main states, each
// state checked by the layout check and drawn to a PNG, with an index page over them. The
// states of each screen are a walk of their own, added with one `Add` in the file of the
// screen's group (states_<group>.cpp); a walk builds its worlds and calls `take` at every
// state it reaches.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "harness/layoutCheck.hpp"
#include "harness/snapshotFile.hpp"

namespace gallery {

struct Entry {
    std::string screen, state, file;
    std::vector<testing_harness::layout::Fault> faults;
};

class Shots {
public:
    explicit Shots(std::string dir);
    // Checks what the engine shows and writes it to <screen>-<state>.png.
    void take(engine::Engine& e, const std::string& screen, const std::string& state);
    const std::vector<Entry>& entries() const { return entries_; }
    // index.html: every state's picture and faults; faults.txt: the faults, one a line.
    void writeIndex() const;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::vector<Entry> entries_;
};

using Walk = std::function<void(Shots&)>;
struct Screen {
    std::string name;  // as gotoScene names it ("home.mailView"), or "launch"
    Walk walk;
};
std::vector<Screen>& screens();

struct Add {
    Add(std::string name, Walk walk) { screens().push_back({std::move(name), std::move(walk)}); }
};

// A test world drawn with the real fonts from its first text on.
template <class W>
struct Fonts : W {
    template <class... A>
    explicit Fonts(A&&... a) : W(std::forward<A>(a)...) {
        testing_harness::measureWithFonts(this->w.te().e());
    }
    engine::Engine& e() { return this->w.te().e(); }
};

}  // namespace gallery
