#pragma once
// sdks/tools: the channel layer's own busy overlay (independent of the transport's
// loading overlay; never more than one), the removal of a display tree, and the short
// message the channel layer shows until the shared interface's toast takes its place.
#include <memory>
#include <string>

#include "engine/engine.hpp"

namespace client {

class SdkTools {
public:
    static constexpr const char* kLoadingImage = "sdks/assets/loading.png";

    explicit SdkTools(engine::Engine& e) : e_(e) {}

    // A 100 x 100 rounded box at the centre with the turning picture and a full-screen
    // blocker; an overlay still up is removed first.
    void showLoading();
    void hideLoading();
    bool isLoading() const;
    // Children first (last to first), then the object itself unless depth is 0.
    static void cleanGroups(engine::DisplayObject* obj, int depth = 1);

    // The text in a dark box at the screen centre for ms, on top of everything.
    static engine::GroupPtr toast(engine::Engine& e, const std::string& text, int64_t ms = 1000);

private:
    engine::Engine& e_;
    std::weak_ptr<engine::Group> overlay_;
};

}  // namespace client
