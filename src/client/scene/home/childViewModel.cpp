/*
 * Checks a child's new name locally, sends the naming request if it passes, and writes the reply
 * into the user model before telling the caller. Also registers the view model's factory under its
 * scene name.
 */
#include "client/scene/home/childViewModel.hpp"

#include <memory>

#include "client/modules.hpp"
#include "client/util/loose.hpp"

namespace client {

bool ChildViewModel::isSameName(int64_t childID, const std::string& name) const {
    if (!c_.userModel) return false;
    for (const auto& [id, child] : c_.userModel->data.childs) {
        if (child && id != childID && child->nickName == name) return true;
    }
    return false;
}

void ChildViewModel::reqChangeName(std::function<void()> done, const NameArgs& args,
                                   std::function<void()> unchanged) {
    if (!c_.userModel) return;
    ChildModel* child = c_.userModel->child(args.childID);
    // Must come before the duplicate check, so that keeping a name ends in unchanged() and not in
    // a toast.
    if (child && child->nickName == args.nickName) {
        if (unchanged) unchanged();
        return;
    }
    if (isSameName(args.childID, args.nickName)) {
        if (c_.gUI) c_.gUI->toast(kSameNameText);
        return;
    }
    NetRequest r;
    r.data = {{"cmd", kNameCmd},
              {"childID", args.childID},
              {"nickName", args.nickName},
              {"guid", c_.userModel->data.guid}};
    // The reply handler holds the context and copied arguments instead of this, so it does not
    // depend on the view model still existing.
    Context* cp = &c_;
    r.ackFunc = [cp, args, done = std::move(done)](const nlohmann::json& reply) {
        if (!cp->userModel) return;
        auto& d = cp->userModel->data;
        // Gold keeps its present value when the reply carries none.
        d.gold = loose::numAt(loose::get(reply, "info"), 1, d.gold);
        if (ChildModel* c = cp->userModel->child(args.childID)) c->nickName = args.nickName;
        if (done) done();
    };
    net_.call(std::move(r));
}

void registerChildViewModel(GFunc& f, Context& c, NetCaller& net) {
    Context* cp = &c;
    NetCaller* np = &net;
    f.registerModel(ChildViewModel::kScene, [cp, np] { return std::make_shared<ChildViewModel>(*cp, *np); });
}

}  // namespace client
