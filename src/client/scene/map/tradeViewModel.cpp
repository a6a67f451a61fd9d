/*
 * Gates the trade by office level: 10 opens it, 9 does not.
 */
#include "client/scene/map/tradeViewModel.hpp"

#include "client/modules.hpp"

namespace client {

bool TradeViewModel::getIsOpen() const { return c_.userModel->data.officeLV > 9; }

}  // namespace client
