#pragma once
// TextAtlas: a line of characters cut from one picture of equal cells. The cells hold the
// characters from "0" upward in character-code order, row by row; a character without a
// cell leaves its place empty.
#include <memory>
#include <string>

#include "client/ui/functions.hpp"
#include "client/ui/module/group.hpp"
#include "engine/sprite.hpp"

namespace ui {

struct TextAtlasOptions {
    std::string text{};
    std::string path{};  // the picture (required)
    double charWidth = 0, charHeight = 0;  // one cell, in pixels of the picture (required, > 0)
    engine::Group* parent = nullptr;  // none: the stage
};

class TextAtlas : public Group {
public:
    static constexpr char kFirstChar = '0';

    TextAtlas() { className = "TextAtlas"; }

    std::string path;
    double charWidth = 0, charHeight = 0;

    // Lays the characters out left to right from x 0, each cell's left edge at
    // index x charWidth, vertically centred on y 0.
    void setText(const std::string& t);
    const std::string& getText() const { return text_; }

private:
    friend std::shared_ptr<TextAtlas> newTextAtlas(const TextAtlasOptions& o);
    engine::SheetPtr sheet_;
    std::string text_;
};
using TextAtlasPtr = std::shared_ptr<TextAtlas>;

// Null (and the error logged) for an empty path or a cell size that is not above 0.
TextAtlasPtr newTextAtlas(const TextAtlasOptions& o);

}  // namespace ui
