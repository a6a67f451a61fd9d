#include "client/gamelib/failureBox.hpp"

#include <memory>


namespace client::failureBox {

namespace {

constexpr double kWidth = 600;
constexpr double kButtonW = 200, kButtonH = 70;

void swallow(engine::DisplayObject& obj) {
    obj.addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    obj.addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
}

void addButton(engine::Engine& e, engine::Group& layout, const std::weak_ptr<engine::Group>& box, const char* name,
               const char* label, double x, double y, std::function<void()> listener) {
    auto g = engine::newGroup(&layout);
    g->name = name;
    g->x = x;
    g->y = y;
    auto rect = engine::newRoundedRect(g.get(), 0, 0, kButtonW, kButtonH, 12);
    rect->name = "btn";
    rect->setFillColor(0.55, 0.3, 0.1);
    engine::TextOptions t;
    t.parent = g.get();
    t.text = label;
    t.fontSize = 30;
    engine::newText(t)->name = "txtLabel";
    auto pressed = std::make_shared<bool>(false);
    engine::Engine* ep = &e;
    rect->addEventListener("tap", engine::TapListener([ep, box, pressed, listener](engine::TapEvent&) {
        if (*pressed) return true;
        *pressed = true;
        ep->timers.performWithDelay(2, [box, listener](engine::TimerEvent&) {
            auto b = box.lock();
            if (!b || b->isDead()) return;
            b->removeSelf();
            if (listener) listener();
        });
        return true;
    }));
}

}  // namespace

engine::GroupPtr show(engine::Engine& e, engine::Group& parent, const Options& o, const Dialog& dialog) {
    // The given dialog; the box below without one, or when its layout cannot be built.
    if (dialog) {
        if (auto d = dialog(o)) {
            d->name = "failureBox";
            parent.insert(d);
            return d;
        }
    }
    const double cx = engine::Engine::kDesignWidth / 2, cy = engine::Engine::kDesignHeight / 2;
    auto box = engine::newGroup(&parent);
    box->name = "failureBox";
    auto mask = engine::newRect(box.get(), cx, cy, engine::Engine::kDesignWidth, engine::Engine::kDesignHeight);
    mask->name = "mask";
    mask->setFillColor(0, 0, 0, 0.2);
    swallow(*mask);

    auto layout = engine::newGroup(box.get());
    layout->name = "layout";
    layout->x = cx;
    auto bg = engine::newRect(layout.get(), 0, 0, kWidth, 0);
    bg->name = "imgBg";
    bg->anchorY = 0;
    bg->setFillColor(0.95, 0.9, 0.8);
    swallow(*bg);

    auto block = engine::newGroup(layout.get());
    block->name = "gText";
    block->y = 45;
    for (const std::string& line : o.texts) {
        // Each line starts where the lines before it end.
        const double y = block->height() + 15;
        engine::TextOptions t;
        t.parent = block.get();
        t.text = line;
        t.fontSize = o.fontSize;
        auto txt = engine::newText(t);
        txt->name = "txtLine";
        txt->setFillColor(0.3, 0.15, 0.05);
        txt->anchorX = 0.5;
        txt->anchorY = 0;
        txt->y = y;
    }
    const double h = block->height();
    const double buttonsY = 45 + h + 90;
    bg->setHeight(h + 220);

    std::weak_ptr<engine::Group> weak = box;
    const bool both = o.showType == 1;
    addButton(e, *layout, weak, "gOk", "确定", both ? -150 : 0, buttonsY, o.okListener);
    if (both) addButton(e, *layout, weak, "gCancel", "取消", 150, buttonsY, o.cancelListener);
    // The content box is centred on the screen.
    layout->y = cy - (h + 220) / 2;
    return box;
}

}  // namespace client::failureBox
