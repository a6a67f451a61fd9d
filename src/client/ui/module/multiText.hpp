#pragma once
// MultiText: a paragraph of coloured runs wrapped to a width, one text
// object per run segment, each anchored at its top-left corner. Lines break where the app
// font would break them, whatever font draws the paragraph.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"

namespace client {
class Ui;
}

namespace ui {

// A run: a plain text (numbers are turned into text), or [text, colour, new-line flag].
// Flag 1: the run starts on a new line when it does not fit whole into the rest of the
// current line.
struct MultiTextRun {
    MultiTextRun(const char* t) : text(t ? t : "") {}
    MultiTextRun(std::string t) : text(std::move(t)) {}
    MultiTextRun(int n) : text(std::to_string(n)) {}
    MultiTextRun(long long n) : text(std::to_string(n)) {}
    MultiTextRun(double n);  // the number's shortest text ("%.14g")
    MultiTextRun(std::string t, engine::Color c, int flag = 0) : text(std::move(t)), color(c), newLine(flag) {}
    std::string text;
    std::optional<engine::Color> color;  // absent: the paragraph's default colour
    int newLine = 0;
};

struct MultiTextOptions {
    std::vector<MultiTextRun> texts{};  // required
    double size = 0;                  // required
    double width = 0;                 // required: line width in points
    double yDis = 0;                  // extra gap between lines
    std::optional<std::string> font{};  // absent: the installed default (the app font)
    std::optional<engine::Color> defaultColor{};  // absent: the installed default (lightWhite)
};

class MultiText : public engine::Group {
public:
    MultiText() { className = "MultiText"; }
    // Line number (1, 2, ...) to that line's text objects, left to right.
    std::map<int, std::vector<std::shared_ptr<engine::Text>>> lineObject;
    int lineNum = 1;  // the number of the last line
};
using MultiTextPtr = std::shared_ptr<MultiText>;

// The paragraph defaults, kept by the context's widget kit (client::Ui). Their initial
// values are the widget's own fallbacks: the platform's bold system font and white.
struct MultiTextDefaults {
    std::string font;
    engine::Color color{1, 1, 1, 1};
    MultiTextDefaults();
};

// Made on the stage; callers insert it where they want it. Screens pass their kit's
// defaults (c.ui->multiTextDefaults); without them the widget's own fallbacks apply.
MultiTextPtr newMultiText(const MultiTextOptions& o, const MultiTextDefaults& defaults);
MultiTextPtr newMultiText(const MultiTextOptions& o);

// Start-up installs the app font and the colour "lightWhite" in front of the fallbacks;
// installMultiTextDefaults(kit) with no values installs those.
void installMultiTextDefaults(client::Ui& kit, std::string font, engine::Color color);
void installMultiTextDefaults(client::Ui& kit);
void resetMultiTextDefaults(client::Ui& kit);  // back to the widget's own fallbacks

namespace detail {
// Cuts one piece into segments from the starting x, appending them
// to out; measure gives a text's width in the app font at the size (0 for "").
void cutPiece(const std::string& piece, double startX, double width, double size,
              const std::function<double(const std::string&)>& measure, std::vector<std::string>& out);
}  // namespace detail

}  // namespace ui
