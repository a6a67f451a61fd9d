/*
 * Implements an edit box made of a background, a text and a caret. setKeyboardFocus moves the
 * focus, and the field that gains it hooks itself into the engine's input, whose callbacks lead to
 * type and key. Those change text_, then call relayout, then fire, so a listener finds the drawing
 * already up to date. text_ holds the real content, while shown_ holds stars for a secure field.
 * Fields come from newTextField, which creates the shapes that relayout positions.
 */
#include "engine/textfield.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/engine.hpp"

namespace engine {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Counts the bytes that start a character, so a two-byte "é" adds one star, not two.
size_t countCharacters(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(c); }));
}

// Removes the last character (a whole UTF-8 sequence, or one stray byte).
std::string dropLast(const std::string& s) {
    if (s.empty()) return s;
    // For "é" (C3 A9) n starts at A9 and steps back to C3, so both bytes are cut.
    size_t n = s.size() - 1;
    while (n > 0 && isContinuation(static_cast<unsigned char>(s[n]))) --n;
    return s.substr(0, n);
}

void windowTextInput(bool on) {
    // Headless runs have no window to ask.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}
}  // namespace

const char* textFieldPhaseName(TextFieldPhase p) {
    switch (p) {
        case TextFieldPhase::Began: return "began";
        case TextFieldPhase::Editing: return "editing";
        case TextFieldPhase::Submitted: return "submitted";
        case TextFieldPhase::Ended: return "ended";
    }
    // Reached just for a value outside the enum.
    return "ended";
}

TextField::TextField(const TextFieldOptions& o)
    : userInput(o.userInput),
      returnKey(o.returnKey),
      autocorrectionType(o.autocorrectionType),
      spellCheckingType(o.spellCheckingType),
      engine_(&Engine::current()),
      text_(o.text),
      secure_(o.isSecure),
      multiline_(o.multiline),
      align_(o.align) {
    x = o.x;
    y = o.y;
    width_ = std::max(o.width, 0.0);
    height_ = std::max(o.height, 0.0);
}

std::shared_ptr<TextField> newTextField(const TextFieldOptions& o) {
    auto f = std::make_shared<TextField>(o);
    const double w = f->width_, h = f->height_;
    f->background_ = newRect(f.get(), 0, 0, w, h);
    f->background_->setFillColor(1, 1, 1);
    f->background_->setStrokeColor(0.6, 0.6, 0.6);
    f->background_->strokeWidth = 1;
    f->background_->isVisible = o.hasBackground;
    TextOptions to;
    to.parent = f.get();
    to.font = o.font;
    to.fontSize = o.fontSize;
    to.align = o.align;
    // A field 6 wide would leave 6 - 8 = -2, so the wrap width is held at 1 or more.
    if (o.multiline) to.width = std::max(w - 2 * TextField::kPadding, 1.0);
    f->shown_ = newText(to);
    f->shown_->setFillColor(o.textColor);
    f->caret_ = newRect(f.get(), 0, 0, 2, o.fontSize);
    f->caret_->setFillColor(o.textColor);
    f->caret_->isVisible = false;
    // The initial text reaches shown_ here, since the options above do not carry it.
    f->relayout();
    insertInto(o.parent, f);
    return f;
}

bool TextField::hasBackground() const { return background_ && background_->isVisible; }

void TextField::setText(std::string t) {
    text_ = std::move(t);
    relayout();
}

void TextField::setSecure(bool on) {
    secure_ = on;
    relayout();
}

void TextField::relayout() {
    if (!shown_) return;
    shown_->setText(secure_ ? std::string(countCharacters(text_), '*') : text_);
    const double w = width_, h = height_, pad = kPadding;
    const double inner = std::max(w - 2 * pad, 0.0);
    const double tw = shown_->width(), th = shown_->height();
    if (multiline_) {
        shown_->anchorX = 0;
        shown_->x = -w / 2 + pad;
        // The end of a long text stays in sight.
        const bool tall = th > h - 2 * pad;
        shown_->anchorY = tall ? 1 : 0;
        shown_->y = tall ? h / 2 - pad : -h / 2 + pad;
    } else {
        // Text too wide for the box is pinned to the right edge whatever its alignment, so the end
        // being typed stays in sight. In a field 200 wide, inner is 192, and a text of 250 ends at
        // x = 96 and runs out on the left.
        const bool wide = tw > inner;
        shown_->anchorY = 0.5;
        shown_->y = 0;
        if (wide || align_ == TextAlign::Right) {
            shown_->anchorX = 1;
            shown_->x = w / 2 - pad;
        } else if (align_ == TextAlign::Center) {
            shown_->anchorX = 0.5;
            shown_->x = 0;
        } else {
            shown_->anchorX = 0;
            shown_->x = -w / 2 + pad;
        }
    }
    // The caret sits after the last character.
    const auto& lines = shown_->lines();
    const double lastW = lines.empty() ? 0 : lines.back().width;
    const double lh = shown_->lineHeight();
    // Anchors are fractions of the text's size, so this recovers its left edge: x = 96, anchor 1
    // and width 50 give 46.
    const double left = shown_->x - shown_->anchorX * tw;
    const double top = shown_->y - shown_->anchorY * th;
    double cx = left + lastW;
    // The last line is centred within the block: with tw 100 and lastW 40 it ends 70 from the
    // left.
    if (multiline_ && align_ == TextAlign::Center) cx = left + (tw + lastW) / 2;
    if (multiline_ && align_ == TextAlign::Right) cx = left + tw;
    // The middle of the last line: three lines of 20 put it 2.5 * 20 = 50 below the top.
    const double cy = lines.empty() ? top + lh / 2 : top + lh * (static_cast<double>(lines.size()) - 0.5);
    // The caret is 2 wide and placed by its centre, so this limit keeps it within the right edge.
    caret_->x = std::min(cx + 1, w / 2 - 1);
    caret_->y = cy;
    caret_->setHeight(lh > 0 ? lh * 0.9 : shown_->fontSize);
    caret_->isVisible = focused_;
}

void TextField::fire(TextFieldPhase p, const std::string& oldText, const std::string& added, int deleted) {
    if (!userInput || isDead()) return;
    auto keep = shared_from_this();  // the listener may remove the field
    TextFieldEvent ev;
    ev.phase = p;
    ev.text = text_;
    ev.oldText = oldText;
    ev.newCharacters = added;
    ev.numDeleted = deleted;
    ev.target = this;
    // The listener may remove the field, and markDead clears userInput, so a copy is what runs.
    auto fn = userInput;
    fn(ev);
}

void TextField::gainFocus() {
    focused_ = true;
    // The engine's input keeps both callbacks, so they hold weak pointers and do not prolong the
    // field's life.
    std::weak_ptr<TextField> weak = std::static_pointer_cast<TextField>(shared_from_this());
    engine_->input.textSink = [weak](const std::string& utf8) {
        if (auto f = weak.lock(); f && f->focused_ && !f->isDead()) f->type(utf8);
    };
    keyListener_ = engine_->input.addKeyListener([weak](const KeyEvent& k) {
        auto f = weak.lock();
        return f && f->focused_ && !f->isDead() && f->key(k.keyName, k.down);
    });
    windowTextInput(true);
    // Makes the caret visible, as relayout ties it to focused_.
    relayout();
}

void TextField::loseFocus() {
    if (!focused_) return;
    focused_ = false;
    engine_->input.textSink = nullptr;
    // An id of 0 stands for no registered listener.
    if (keyListener_ != 0) engine_->input.removeKeyListener(keyListener_);
    keyListener_ = 0;
    windowTextInput(false);
    if (!isDead()) relayout();
}

void TextField::type(const std::string& utf8) {
    std::string add = utf8;
    // A single line holds no line breaks.
    if (!multiline_) std::erase_if(add, [](char c) { return c == '\n' || c == '\r'; });
    // Input of nothing but line breaks leaves a single-line field unchanged and fires no event.
    if (add.empty()) return;
    const std::string old = text_;
    text_ += add;
    relayout();
    fire(TextFieldPhase::Editing, old, add, 0);
}

bool TextField::key(const std::string& name, bool down) {
    const bool enter = name == "return" || name == "keypad enter";
    if (name != "backspace" && !enter) return false;
    // The release of a handled key is claimed too, but the edit happens on the press alone.
    if (!down) return true;
    if (name == "backspace") {
        // Backspace in an empty field is still claimed, without an event.
        if (text_.empty()) return true;
        const std::string old = text_;
        text_ = dropLast(text_);
        relayout();
        // The count is in characters, so it is 1 even when several bytes went.
        fire(TextFieldPhase::Editing, old, {}, 1);
    } else if (multiline_) {
        type("\n");
    } else {
        fire(TextFieldPhase::Submitted);
    }
    return true;
}

void TextField::markDead() {
    // A removed field lets go of the keyboard without an event.
    if (focused_) {
        loseFocus();
        // The focus may already belong to another field, so it is cleared just when it still
        // points here.
        if (engine_->keyboardFocus.lock().get() == this) engine_->keyboardFocus.reset();
    }
    userInput = nullptr;
    Container::markDead();
}

void setKeyboardFocus(Engine& e, TextField* f) {
    if (f && f->isDead()) f = nullptr;
    auto old = e.keyboardFocus.lock();
    if (old.get() == f) return;
    // A strong reference keeps the new field alive while the "ended" listener runs.
    std::shared_ptr<TextField> next = f ? std::static_pointer_cast<TextField>(f->shared_from_this()) : nullptr;
    // The old field must let go first: loseFocus clears the shared textSink, which would otherwise
    // wipe the one gainFocus installs.
    if (old) old->loseFocus();
    e.keyboardFocus = next;
    if (next) next->gainFocus();
    // Sent after the switch is complete, so the listener sees the new focus and can call
    // setKeyboardFocus itself.
    if (old) old->fire(TextFieldPhase::Ended);
    // The ended listener may have moved the focus on.
    if (next && e.keyboardFocus.lock() == next) next->fire(TextFieldPhase::Began);
}

void setKeyboardFocus(TextField* f) { setKeyboardFocus(Engine::current(), f); }

TextField* keyboardFocus(Engine& e) {
    auto f = e.keyboardFocus.lock();
    return f && !f->isDead() ? f.get() : nullptr;
}

}  // namespace engine
