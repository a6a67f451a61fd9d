/*
 * Counts anew at each call: 14 unlocked servants keep the gate shut.
 */
#include "client/scene/map/yamenViewModel.hpp"

#include "client/modules.hpp"

namespace client {

bool YamenViewModel::getIsOpen() const { return c_.userModel->getUnLockServant().size() >= 15; }

}  // namespace client
