#pragma once
// Includes the header of every stateful module of the context. Each module adds its line.
// A module not built yet is defined here as an empty placeholder class.
#include "client/assets/spriteMod.hpp"
#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/roleData.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/serverData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/fix.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFileCache.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/main.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/liblua.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/downloadMod.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/loader.hpp"
#include "client/util/fightRandom.hpp"
#include "client/util/langRandom.hpp"

namespace client {
class GGuide {};
class GHint {};
}  // namespace client
