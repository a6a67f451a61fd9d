/*
 * Assembles display objects from engine primitives and leaves their motion to Animations. The
 * arrows are handed back as weak pointers, so it is the parent group that keeps them alive.
 * coverHole works later, on a button already standing in its holder: it finds the button by name
 * and replaces its bounds.
 */
#include "client/scene/hubParts.hpp"

#include <algorithm>
#include <cmath>

#include "client/tools/animations.hpp"
#include "engine/engine.hpp"

namespace client {

HubArrows buildHubArrows(Animations& anim, engine::Group* parent, double y) {
    HubArrows out;
    struct Arrow {
        double x, rotation;
        std::weak_ptr<engine::DisplayObject>* slot;
        const char* name;
    };
    for (const Arrow& a : {Arrow{engine::Engine::kDesignWidth - 30, 0, &out.right, "imgArrowRight"},
                           Arrow{30, 180, &out.left, "imgArrowLeft"}}) {
        auto arrow = engine::newImage(parent, "assets/image/other/directionRight.png");
        arrow->name = a.name;
        arrow->x = a.x;
        arrow->y = y;
        arrow->rotation = a.rotation;
        anim.breathingScale(arrow);
        *a.slot = arrow;
    }
    return out;
}

ui::ButtonPtr newTintButton(Animations& anim, engine::Group* parent, const std::string& path, double w, double h,
                            const std::shared_ptr<ui::ScrollTarget>& view, std::optional<ui::TouchArea> bounds) {
    auto area = engine::newRect(nullptr, 0, 0, w, h);
    area->alpha = 0.01;
    auto tint = engine::newImage(nullptr, path);
    tint->setFillColor(0, 0, 0);
    tint->alpha = 0;
    ui::ButtonOptions bo;
    bo.defaultImage = area;
    bo.overImage = tint;
    bo.parent = parent;
    bo.bounds = bounds;
    auto btn = ui::newButton(bo);
    if (!btn) return btn;
    btn->view = view;
    BreathingAlphaOptions pulse;
    pulse.showAlpha = 0.5;
    pulse.hideAlpha = 0;
    pulse.time = 500;
    // Raised only after the button is built, so that the pulse starts from its visible end.
    tint->alpha = 0.5;
    anim.breathingAlpha(tint, pulse);
    return btn;
}

void coverHole(engine::Group* holder, const std::string& buttonName, const GuideAction* notice) {
    if (!holder || !notice) return;
    ui::Button* btn = nullptr;
    // The last child of that name decides.
    for (const auto& child : holder->children())
        if (child->name == buttonName) btn = dynamic_cast<ui::Button*>(child.get());
    if (!btn) return;
    const GuideAction::Area& hole = notice->canTouchArea;
    engine::Bounds area = btn->getBounds();
    // The hole is given by its centre and size, so two opposite corners are enough: x 300 and
    // width 100 add 250 and 350.
    area.add(hole.x - hole.width / 2, hole.y - hole.height / 2);
    area.add(hole.x + hole.width / 2, hole.y + hole.height / 2);
    const auto a = btn->contentToLocal(area.xMin, area.yMin);
    const auto b = btn->contentToLocal(area.xMax, area.yMax);
    if (!a || !b) return;
    // Size and centre in the button's own coordinates: corners (-60, -40) and (100, 40) give 160 x
    // 80 centred on (20, 0). The absolute values keep the size positive if an axis is mirrored.
    btn->setBounds({std::fabs(b->x - a->x), std::fabs(b->y - a->y), (a->x + b->x) / 2, (a->y + b->y) / 2});
}

}  // namespace client
