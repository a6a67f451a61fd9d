#pragma once
// The profile's view model: the office promotion "030400". It has no enter request.
#include <functional>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

struct NetCaller;
class UserModel;
class Context;

class UserViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kOfficeUpCmd = "030400";

    UserViewModel(NetCaller& net, UserModel& user) : net_(net), user_(user) {}
    explicit UserViewModel(Context& c);

    // On the reply (info [new office, merit]): wife 1 joins on the step from office 1 to 2,
    // the office and merit are stored, the new office's servant is unlocked, then done.
    void reqOfficeUp(std::function<void()> done);

private:
    NetCaller& net_;
    UserModel& user_;
};

}  // namespace client
