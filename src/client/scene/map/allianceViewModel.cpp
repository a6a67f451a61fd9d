/*
 * Gates the alliance by office level: 5 stays shut, 6 opens.
 */
#include "client/scene/map/allianceViewModel.hpp"

#include "client/modules.hpp"

namespace client {

bool AllianceViewModel::getIsOpen() const { return c_.userModel->data.officeLV > 5; }

}  // namespace client
