#pragma once
// The mixer back end of sound.hpp with its library named (empty: the system's): null, and
// the reason, also when that library cannot be loaded or is unfit.
#include "engine/sound.hpp"

namespace engine {

std::unique_ptr<Sound> openMixerSound(const Paths& paths, Log& log, std::string* why, const std::string& library);

}  // namespace engine
