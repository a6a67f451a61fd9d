#pragma once
// The child screen's view model ("home.childView"). For now it holds what the shared
// interface uses of it: the naming request "150101".
#include <cstdint>
#include <functional>
#include <string>

#include "client/gamelib/netCaller.hpp"
#include "client/scene/viewModel.hpp"

namespace client {

class Context;
class GFunc;

class ChildViewModel : public ViewModel {
public:
    static constexpr const char* kScene = "home.childView";
    static constexpr const char* kNameCmd = "150101";
    static constexpr const char* kSameNameText = "已有孩子叫这个名字！";

    ChildViewModel(Context& c, NetCaller& net) : c_(c), net_(net) {}

    struct NameArgs {
        int64_t childID = 0;
        std::string nickName;
    };
    // The child's present name: unchanged() alone, nothing sent. Another child's name: a
    // toast, nothing sent. Otherwise the request; on success gold and the child's name are
    // set and done runs.
    void reqChangeName(std::function<void()> done, const NameArgs& args, std::function<void()> unchanged = {});
    // Whether another child of the player bears the name.
    bool isSameName(int64_t childID, const std::string& name) const;

private:
    Context& c_;
    NetCaller& net_;
};

// Each model made sends through `net` (gNet in the program).
void registerChildViewModel(GFunc& f, Context& c, NetCaller& net);

}  // namespace client
