#pragma once
// What the battle overlay's dialogs share: a common box in a masked popup whose close button
// sounds, pops the panel out and removes the popup.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "engine/scope.hpp"

namespace client::allianceFightParts {

// Null without the widget kit's box.
inline CommonBoxPtr boxInPopup(Context& c, const engine::Scope& scope, const draw::MaskedPanel& m, double w, double h) {
    auto box = c.gUI ? c.gUI->boxes.createCommonBox(w, h) : nullptr;
    if (!box) return nullptr;
    m.panel->insert(box);
    box->x = box->y = 0;
    std::weak_ptr<engine::DisplayObject> panel = m.panel, popup = m.group;
    Context* ctx = &c;
    if (auto* btn = dynamic_cast<ui::Button*>(box->btnClose()))
        btn->_onRelease = scope.wrap([ctx, panel, popup](engine::TouchEvent&) {
            screenParts::playButton(*ctx);
            guiparts::closePopup(ctx->animations.get(), panel, popup);
        });
    return box;
}

}  // namespace client::allianceFightParts
