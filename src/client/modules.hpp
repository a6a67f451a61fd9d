#pragma once
// Includes the header of every stateful module of the context. Each module adds its line.
// A module not built yet is defined here as an empty placeholder class.
#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/model/userModel.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/util/fightRandom.hpp"
#include "client/assets/spriteMod.hpp"
#include "client/sdks/liblua.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/tools/timelib.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/tools/particleDesigner.hpp"

namespace client {
class GFileCache {};
class GUI {};
class GGuide {};
class GHint {};
class Animations {};
class DownloadMod {};
class Sdk {};
class Ui {};
}  // namespace client
