/*
 * Puts short-lived display trees on the engine's stage: a busy overlay, a message that removes
 * itself, and a text field built from copied options. The overlay is kept only as a weak pointer,
 * so hiding it and testing for it both start by checking that it is still there. Showing goes
 * through hiding first, and hiding takes the tree apart with the recursive clean-up.
 */
#include "client/sdks/tools.hpp"

namespace client {

namespace {

// Each finished turn starts the next one, so the loop ends once the object is dead.
void spin(engine::Engine* e, const std::shared_ptr<engine::DisplayObject>& obj) {
    if (!obj || obj->isDead()) return;
    // 360 looks the same as 0; without this reset the next turn would run from 360 to 360 and
    // stand still.
    obj->rotation = 0;
    engine::TransitionParams p;
    p.time = 2000;
    p.set("rotation", 360);
    p.onComplete = [e](engine::DisplayObject& d) { spin(e, d.shared_from_this()); };
    e->transitions.to(obj, std::move(p));
}

bool swallowTouch(engine::TouchEvent&) { return true; }
bool swallowTap(engine::TapEvent&) { return true; }

}  // namespace

void SdkTools::showLoading() {
    hideLoading();
    const double cx = engine::Engine::kDesignWidth / 2, cy = engine::Engine::kDesignHeight / 2;
    auto g = engine::newGroup(e_.stage.get());
    g->name = "sdkLoading";
    auto blocker = engine::newRect(g.get(), cx, cy, engine::Engine::kDesignWidth, engine::Engine::kDesignHeight);
    blocker->name = "blocker";
    blocker->alpha = 0.01;
    blocker->addEventListener("touch", engine::TouchListener(swallowTouch));
    blocker->addEventListener("tap", engine::TapListener(swallowTap));
    auto box = engine::newRoundedRect(g.get(), cx, cy, 100, 100, 20);
    box->name = "box";
    box->setFillColor(0, 0, 0, 0.5);
    auto img = engine::newImage(g.get(), kLoadingImage);
    img->name = "imgLoading";
    img->x = cx;
    img->y = cy;
    spin(&e_, img);
    overlay_ = g;
}

void SdkTools::hideLoading() {
    if (auto g = overlay_.lock()) cleanGroups(g.get());
    overlay_.reset();
}

bool SdkTools::isLoading() const {
    auto g = overlay_.lock();
    return g && !g->isDead();
}

void SdkTools::cleanGroups(engine::DisplayObject* obj, int depth) {
    if (!obj || obj->isDead()) return;
    if (obj->isGroup()) {
        // Children count from 1, so this takes the last one. They get depth 1 even when this call
        // has 0, because the loop ends only when the group is empty.
        auto* g = static_cast<engine::Group*>(obj);
        while (g->numChildren() > 0) cleanGroups(g->child(g->numChildren()), 1);
    }
    if (depth != 0) obj->removeSelf();
}

engine::GroupPtr SdkTools::toast(engine::Engine& e, const std::string& text, int64_t ms) {
    const double cx = engine::Engine::kDesignWidth / 2, cy = engine::Engine::kDesignHeight / 2;
    auto g = engine::newGroup(e.stage.get());
    g->name = "toast";
    engine::TextOptions o;
    o.parent = g.get();
    o.text = text;
    o.x = cx;
    o.y = cy;
    o.fontSize = 28;
    auto t = engine::newText(o);
    t->name = "txtToast";
    // Made after the text because it needs its size: a 200 x 34 text gets a 260 x 64 box. That
    // puts it above the text, hence toBack.
    auto bg = engine::newRoundedRect(g.get(), cx, cy, t->width() + 60, t->height() + 30, 12);
    bg->setFillColor(0, 0, 0, 0.7);
    bg->toBack();
    engine::TransitionParams p;
    // Full strength for ms, then the fade: 1000 means removal after 1200.
    p.delay = ms;
    p.time = 200;
    p.set("alpha", 0);
    p.onComplete = [](engine::DisplayObject& d) { d.removeSelf(); };
    e.transitions.to(g, std::move(p));
    return g;
}

std::shared_ptr<ui::InputField> SdkTools::newInputText(const InputTextOptions& o) {
    ui::InputFieldOptions f;
    f.width = o.width;
    f.height = o.height;
    f.x = o.x;
    f.y = o.y;
    f.text = o.text;
    f.textColor = o.textColor;
    f.holder = o.holder;
    f.holderColor = o.holderColor;
    f.font = o.font;  // empty: the engine's own font
    f.hasBackground = o.hasBackground;
    f.isSecure = o.isSecure;
    f.size = o.size;
    f.autocorrectionType = o.autocorrectionType;
    f.spellCheckingType = o.spellCheckingType;
    return ui::newInputField(f);
}

}  // namespace client
