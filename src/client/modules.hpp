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

namespace client {
class GNet {};
class GDebug {};
class GFileCache {};
class GUI {};
class GMusic {};
class GGuide {};
class GHint {};
class Timelib {};
class Animations {};
class DownloadMod {};
class ParticleDesigner {};
class StorageData {};
class RuntimeData {};
class Sdk {};
class Liblua {};
class Ui {};
}  // namespace client
