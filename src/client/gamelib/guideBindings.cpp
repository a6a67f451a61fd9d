/*
 * Places the guide and hint layers in the display root of gNet and fills in hooks that reach them
 * later. The hooks keep a pointer to the context and look up each module when they run, so one set
 * before its module exists does nothing until then. The context must outlive the hooks.
 */
#include "client/gamelib/guideBindings.hpp"
#include "client/context.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"


namespace client {

void makeGuideLayers(Context& c) {
    if (!c.gNet) return;
    engine::Group* root = c.gNet->mainGroup().root.get();
    c.gGuide = std::make_unique<GGuide>(c, *c.gNet, GGuide::loadDocument(c), root);
    c.gHint = std::make_unique<GHint>(c, *c.gNet, root);
    // Below alertGroup and loadingGroup, the notices over the guide.
    root->insert(1, c.gGuide->group);
    // Inserted after the guide, so the order from the bottom becomes guide, hint, alertGroup,
    // loadingGroup.
    root->insert(2, c.gHint->group);
}

void bindChatServices(Context& c) {
    if (!c.gReq) return;
    Context* cp = &c;
    auto& s = c.gReq->services;
    s.chatPanelOpen = [cp] { return cp->gUI && cp->gUI->chat.window() != nullptr; };
    s.closeChatPanel = [cp] {
        // The bar of the current scene closes its window.
        engine::Scene* scene = cp->engine.scenes ? cp->engine.scenes->current() : nullptr;
        if (!scene || !scene->view) return;
        auto* bar = scene->view->field<std::weak_ptr<ChatBar>>(GUIChat::kGroupChatField);
        // A bar that is already gone, or one without a closeFunc, leaves nothing to close.
        if (auto b = bar ? bar->lock() : nullptr; b && b->closeFunc) b->closeFunc();
    };
}

void bindGuideHooks(Context& c, RoleData::Services& s) {
    Context* cp = &c;
    s.setHadDoneGuideID = [cp](int64_t id) {
        if (cp->gGuide) cp->gGuide->setHadDoneGuideID(id);
    };
    s.initHint = [cp] {
        if (cp->gHint) cp->gHint->init();
    };
}

}  // namespace client
