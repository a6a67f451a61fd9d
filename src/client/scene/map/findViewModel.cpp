/*
 * Compares office level with the record's threshold; reaching it exactly counts as open, fallback
 * 0.
 */
#include "client/scene/map/findViewModel.hpp"

#include "client/modules.hpp"
#include "client/util/loose.hpp"

namespace client {

bool FindViewModel::getIsOpen() const {
    const UserModel::Data& d = c_.userModel->data;
    return static_cast<double>(d.officeLV) >= loose::num(d.findOpenOfficeLV, 0);
}

}  // namespace client
