#include "client/ui/module/button.hpp"

#include <cmath>

#include "client/ui/module/sprite9Image.hpp"
#include "engine/engine.hpp"

namespace ui {

namespace {
const char* kNoLabel = "this button hadn't textObject";

void show(const engine::ObjectPtr& o, bool visible) {
    if (o) o->isVisible = visible;
}

void call(const TouchHandler& h, engine::TouchEvent& e) {
    // Copy: the handler may replace itself.
    if (auto fn = h) fn(e);
}

void setFocus(engine::DisplayObject* obj, int id) {
    if (engine::Engine::hasCurrent()) engine::Engine::current().stage->setFocus(obj, id);
}
}  // namespace

void Button::setStatus(const std::string& s) {
    if (s == status) return;
    show(defaultImage, s == "default");
    show(overImage, s == "over");
    if (textObj) textObj->setFillColor(s == "default" ? defaultColor : overColor);
    status = s;
}

engine::Bounds Button::getBounds() const { return bounds ? bounds->contentBounds() : contentBounds(); }

void Button::setText(const std::string& text) {
    if (!textObj) {
        print(kNoLabel);
        return;
    }
    textObj->setText(text);
}

std::optional<std::string> Button::getText() const {
    if (!textObj) {
        print(kNoLabel);
        return std::nullopt;
    }
    return textObj->text();
}

void Button::setDefaultTextColor(const engine::Color& c) {
    if (!textObj) {
        print(kNoLabel);
        return;
    }
    defaultColor = c;
    if (status == "default") textObj->setFillColor(c);
}

void Button::setOverTextColor(const engine::Color& c) {
    if (!textObj) {
        print(kNoLabel);
        return;
    }
    overColor = c;
    if (status == "over") textObj->setFillColor(c);
}

void Button::setBounds(const TouchArea& area) {
    if (bounds) bounds->removeSelf();
    bounds = engine::newRect(this, area.x, area.y, area.width, area.height);
    bounds->alpha = 0.01;
    bounds->name = "bounds";
}

bool Button::onTouch(engine::TouchEvent& e) {
    auto v = view.lock();
    if (!isEnabled) {
        if (v) v->takeFocus(e);
        return false;
    }
    const bool inside = getBounds().contains(e.x, e.y);
    if (e.phase == engine::Phase::Began) {
        if (!inside) return false;
        call(_onHover, e);
        call(_onPress, e);
        isFocus = true;
        setFocus(this, e.id);
        setStatus("over");
        if (v) v->stopAtCurrentPosition();
        return true;
    }
    if (!isFocus) return true;
    call(inside ? _onHover : _outHover, e);
    setStatus(inside ? "over" : "default");
    if (e.phase == engine::Phase::Moved) {
        if (v && (std::fabs(e.x - e.xStart) > kScrollHandOver || std::fabs(e.y - e.yStart) > kScrollHandOver)) {
            // The rest of this touch belongs to the view.
            isFocus = false;
            v->takeFocus(e);
            setStatus("default");
        }
    } else {
        setStatus("default");
        isFocus = false;
        setFocus(nullptr, e.id);
        if (inside) call(_onRelease, e);
    }
    return true;
}

ButtonPtr newButton(const ButtonOptions& o) {
    return detail::guarded<Button>("newButton", [&](ButtonPtr& b) {
        b = std::make_shared<Button>();
        b->x = o.x;
        b->y = o.y;
        engine::insertInto(o.parent, b);
        b->_onPress = o.onPress;
        b->_onHover = o.onHover;
        b->_outHover = o.outHover;
        b->_onRelease = o.onRelease;
        b->defaultImage = parseImage(o.defaultImage, b.get());
        b->insert(b->defaultImage);
        b->defaultImage->anchorX = o.anchorX;
        b->defaultImage->anchorY = o.anchorY;
        b->overImage = parseImage(o.overImage, b.get());
        b->insert(b->overImage);
        b->overImage->anchorX = o.anchorX;
        b->overImage->anchorY = o.anchorY;
        // A button's pictures, plain or nine-slice, stand in as button faces when their art is absent.
        for (const auto& pic : {b->defaultImage, b->overImage}) {
            if (auto* img = dynamic_cast<engine::Image*>(pic.get())) img->use = engine::ArtUse::Button;
            if (auto* nine = dynamic_cast<Sprite9Image*>(pic.get()))
                for (auto& [n, slice] : nine->subImg) slice->use = engine::ArtUse::NineSliceButton;
        }
        if (o.text) {
            engine::TextOptions t;
            t.parent = b.get();
            t.text = *o.text;
            t.font = o.font;
            t.fontSize = o.size;
            b->textObj = engine::newText(t);
            b->defaultColor = o.defaultColor;
            b->overColor = o.overColor.value_or(o.defaultColor);
            b->textObj->setFillColor(b->defaultColor);
        }
        if (o.bounds) b->setBounds(*o.bounds);
        Button* self = b.get();
        b->addEventListener("touch", engine::TouchListener([self](engine::TouchEvent& e) { return self->onTouch(e); }));
        b->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
        b->setStatus(o.status);
        b->setEnabled(o.isEnabled);
    });
}

}  // namespace ui
