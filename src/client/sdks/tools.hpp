#pragma once
// sdks/tools: the channel layer's own busy overlay (independent of the transport's
// loading overlay; never more than one), the removal of a display tree, and the short
// message the channel layer shows until the shared interface's toast takes its place, and
// the text field of the account box.
#include <memory>
#include <string>

#include "client/ui/module/inputField.hpp"
#include "engine/engine.hpp"

namespace client {

// newInputText's options, with its defaults.
struct InputTextOptions {
    double width = 0, height = 0, x = 0, y = 0;
    std::string text;
    engine::Color textColor{0, 0, 0, 1};
    std::string holder;
    engine::Color holderColor{0.5, 0.5, 0.5, 1};
    std::string font;  // empty: the system font
    bool hasBackground = false;
    bool isSecure = false;
    double size = 22;
    std::string autocorrectionType = "UITextAutocorrectionTypeNo";
    std::string spellCheckingType = "UITextSpellCheckingTypeNo";
};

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

    // A text field: shows its text (stars when secure) or the placeholder, and opens a
    // native field in its place on a tap; `text` follows the typing.
    static std::shared_ptr<ui::InputField> newInputText(const InputTextOptions& o);

private:
    engine::Engine& e_;
    std::weak_ptr<engine::Group> overlay_;
};

}  // namespace client
