/*
 * Opens the expedition only beyond map 80: 80 is still closed, 81 is open, and missing progress
 * reads as 0, closed.
 */
#include "client/scene/map/taofaViewModel.hpp"

#include "client/modules.hpp"
#include "client/util/loose.hpp"

namespace client {

std::pair<bool, int64_t> TaofaViewModel::getIsOpen() const {
    return {loose::numAt(c_.userModel->data.map, 2, 0) > static_cast<double>(kOpenMapID), kOpenMapID};
}

}  // namespace client
