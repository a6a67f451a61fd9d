/*
 * Passes one context to the interface parts and builds the effect sprites only if the sprite
 * module already exists; the network module's main group is read just once here, so set both up
 * before construction.
 */
#include "client/gamelib/gUI.hpp"
#include "client/assets/spriteMod.hpp"
#include "client/context.hpp"
#include "client/gamelib/gNet.hpp"


namespace client {

GUI::GUI(Context& c)
    : widgets(c),
      dialogs(c),
      icons(c),
      boxes(c),
      awards(c),
      bars(c),
      activeButton(c),
      mainMission(c),
      smallDialogs(c),
      sliders(c.engine),
      fight(c),
      vip(c),
      naming(c),
      reveals(c),
      marry(c),
      playerCard(c),
      chat(c),
      engine_(c.engine) {
    if (!c.spriteMod) return;
    std::weak_ptr<engine::Group> main;
    if (c.gNet) main = c.gNet->mainGroup().root;
    effects = std::make_unique<GUIEffects>(*c.spriteMod, main);
}

}  // namespace client
