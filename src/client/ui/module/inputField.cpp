/*
 * Shows entered text or a placeholder as plain text and swaps in a native field for editing. A
 * touch released inside the sensor leads to openEditor, whose native events come back through
 * onNative. That keeps text_ current and, when editing ends, removes the native field and shows
 * the plain text again. setText is the common point that brings both texts and an open editor in
 * line with text_.
 */
#include "client/ui/module/inputField.hpp"

#include "engine/engine.hpp"

namespace ui {

namespace {
engine::TextAlign textAlign(const std::string& align) {
    if (align == "left") return engine::TextAlign::Left;
    if (align == "right") return engine::TextAlign::Right;
    return engine::TextAlign::Center;
}

// Both texts alike: their top 10 points below the field's top.
void place(engine::Text& t, const InputFieldOptions& o) {
    const double w = o.width, h = o.height;
    t.anchorY = 0;
    // The origin is the field's centre: a height of 60 puts the text's top at -20.
    t.y = -h / 2 + InputField::kTextTop;
    t.align = textAlign(o.align);
    if (o.isMultiText) {
        t.boxWidth = w;
        // The box spans the whole field, so t.align places the lines within it and the left anchor
        // suits every alignment.
        t.relayout();
        t.anchorX = 0;
        t.x = -w / 2;
    } else if (o.align == "left") {
        t.anchorX = 0;
        t.x = -w / 2;
    } else if (o.align == "right") {
        t.anchorX = 1;
        t.x = w / 2;
    } else {
        t.anchorX = 0.5;
        t.x = 0;
    }
}
}  // namespace

InputField::InputField(const InputFieldOptions& o) : inputListener(o.inputListener), options_(o) {
    className = "InputField";
    options_.inputListener = nullptr;  // lives in the member, which screens may replace
    x = o.x;
    y = o.y;
    width_ = std::max(o.width, 0.0);
    height_ = std::max(o.height, 0.0);
    // The clamped sizes go back into the options, so sensor, texts and editor all use the same
    // size as the field.
    options_.width = width_;
    options_.height = height_;
}

std::shared_ptr<InputField> newInputField(const InputFieldOptions& o) {
    auto f = std::make_shared<InputField>(o);
    const auto& opt = f->options_;
    f->sensor = engine::newRect(f.get(), 0, 0, opt.width, opt.height);
    f->sensor->alpha = 0.01;
    engine::TextOptions to;
    to.parent = f.get();
    to.font = opt.font;
    to.fontSize = opt.size;
    f->objText = engine::newText(to);
    f->objText->setFillColor(opt.textColor);
    place(*f->objText, opt);
    // The same options serve both texts; only the string changes.
    to.text = opt.holder;
    f->objHolder = engine::newText(to);
    f->objHolder->setFillColor(opt.holderColor);
    place(*f->objHolder, opt);

    std::weak_ptr<InputField> weak = f;
    f->sensor->addEventListener("touch", engine::TouchListener([weak](engine::TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->onSensorTouch(e) : true;
    }));
    f->sensor->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    // Needs both texts in place, as it fills one and decides which of them shows.
    f->setText(opt.text);
    engine::insertInto(nullptr, f);
    return f;
}

void InputField::setText(const std::string& text) {
    text_ = text;
    const bool empty = text_.empty();
    objHolder->isVisible = empty;
    objText->isVisible = !empty;
    // One star per byte: a Chinese character shows three.
    objText->setText(options_.isSecure ? std::string(text_.size(), '*') : text_);
    if (tempInput) tempInput->setText(text_);
    // Hidden again while the editor is open.
    if (tempInput) objHolder->isVisible = objText->isVisible = false;
}

bool InputField::onSensorTouch(engine::TouchEvent& e) {
    auto& eng = engine::Engine::current();
    if (e.phase == engine::Phase::Began) {
        focused_ = true;
        eng.stage->setFocus(sensor.get(), e.id);
        return true;
    }
    // Moves change nothing; whether the touch counts is decided by where it ends.
    if (e.phase == engine::Phase::Moved || !focused_) return true;
    focused_ = false;
    eng.stage->setFocus(nullptr, e.id);
    if (sensor->contentBounds().contains(e.x, e.y)) {
        // The editor opens from a timer, after this touch handler has returned. The timer is tied
        // to the field.
        eng.timers.performWithDelay(shared_from_this(), 1, [this](engine::TimerEvent&) { openEditor(); });
    }
    return true;
}

void InputField::openEditor() {
    // Two quick touches can each queue a call; the second finds the editor open and does nothing.
    if (tempInput) return;
    engine::TextFieldOptions to;
    to.parent = this;
    to.width = options_.width;
    to.height = options_.height;
    to.multiline = options_.isMultiText;
    to.returnKey = "done";
    to.fontSize = options_.size;
    to.text = text_;
    to.isSecure = options_.isSecure;
    to.hasBackground = options_.hasBackground;
    to.autocorrectionType = options_.autocorrectionType;
    to.spellCheckingType = options_.spellCheckingType;
    to.align = textAlign(options_.align);
    to.textColor = options_.textColor;
    // The native field is held by this object, so its callback keeps only a weak pointer back.
    std::weak_ptr<InputField> weak = std::static_pointer_cast<InputField>(shared_from_this());
    to.userInput = [weak](engine::TextFieldEvent& e) {
        if (auto self = weak.lock(); self && !self->isDead()) self->onNative(e);
    };
    tempInput = engine::newTextField(to);
    sensor->isVisible = false;
    objHolder->isVisible = false;
    objText->isVisible = false;
    engine::setKeyboardFocus(tempInput.get());
}

void InputField::onNative(engine::TextFieldEvent& e) {
    auto keep = shared_from_this();  // the listener may remove the field
    if (inputListener) {
        // A copy, since the listener may replace inputListener or remove the field while it runs.
        auto fn = inputListener;
        fn(e);
    }
    if (isDead()) return;
    // Only Editing events update the text; the end of editing uses what the last of them left.
    if (e.phase == engine::TextFieldPhase::Editing && e.target) text_ = e.target->text();
    if (e.phase == engine::TextFieldPhase::Ended || e.phase == engine::TextFieldPhase::Submitted) {
        sensor->isVisible = true;
        // Moved out before setText, which would otherwise still see an open editor and hide both
        // texts again.
        auto native = std::move(tempInput);
        setText(text_);
        // Null when an earlier Submitted or Ended event has already closed the editor.
        if (native) native->removeSelf();
    }
}

void InputField::markDead() {
    // Frees whatever the listener captured; native events that come later are dropped by the
    // isDead check in the callback.
    inputListener = nullptr;
    tempInput.reset();
    engine::Container::markDead();
}

}  // namespace ui
