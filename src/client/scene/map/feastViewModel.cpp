/*
 * Reports the feast open once the user's officeLV exceeds 4.
 */
#include "client/scene/map/feastViewModel.hpp"

#include "client/modules.hpp"

namespace client {

bool FeastViewModel::getIsOpen() const { return c_.userModel->data.officeLV > 4; }

}  // namespace client
