#pragma once
// The guide and the notices: their layers above the scenes (notices above the guide,
// both below the failure boxes and the loading overlay), the login mapping's hooks and
// the chat hooks of gReq.
#include "client/data/roleData.hpp"

namespace client {

class Context;

// Makes gGuide (with its step document) and gHint in the display root of gNet, or on
// the stage without one.
void makeGuideLayers(Context& c);
// gReq's hooks of the chat window: whether one is open, and closing it.
void bindChatServices(Context& c);
// setHadDoneGuideID and initHint of the login mapping.
void bindGuideHooks(Context& c, RoleData::Services& s);

}  // namespace client
