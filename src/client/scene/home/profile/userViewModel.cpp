/*
 * Sends the promotion request and, on the reply, writes the new office and merit into the shared
 * user model before it runs the caller's callback, so that callback already reads the promoted
 * state.
 */
#include "client/scene/home/profile/userViewModel.hpp"

#include "client/context.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

UserViewModel::UserViewModel(Context& c) : UserViewModel(*c.gNet, *c.userModel) {}

void UserViewModel::reqOfficeUp(std::function<void()> done) {
    NetRequest r;
    r.data = {{"cmd", kOfficeUpCmd}, {"guid", user_.data.guid}};
    UserModel* user = &user_;
    // Captures the user model and done but not this view model, so the reply never reads a member
    // of it.
    r.ackFunc = [user, done = std::move(done)](const json& reply) {
        const json& info = loose::get(reply, "info");
        UserModel::Data& d = user->data;
        const int64_t newLV = loose::intAt(info, 1, d.officeLV);
        // Tested before officeLV is overwritten below; afterwards the step from 1 to 2 could no
        // longer be seen.
        if (d.officeLV == 1 && newLV == 2)
            if (WifeModel* w = user->wife(1)) w->setUnLock();
        d.officeLV = newLV;
        d.exp = loose::numAt(info, 2, d.exp);
        // Read after officeLV is stored, so the row is the new office's.
        const int64_t servantID = loose::integer(loose::get(user->getOfficeCfg(), "unLockServantID"));
        if (servantID > 0) user->unLockServant(servantID);
        if (done) done();
    };
    net_.call(std::move(r));
}

}  // namespace client
