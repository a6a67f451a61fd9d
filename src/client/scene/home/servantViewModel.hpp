#pragma once
// The servant screen's view model ("home.servantView"). For now it holds what the shared
// interface uses of it: a servant's voice.
#include <cstdint>
#include <optional>

#include "client/scene/viewModel.hpp"

namespace client {

class Context;
class GFunc;

class ServantViewModel : public ViewModel {
public:
    static constexpr const char* kScene = "home.servantView";

    explicit ServantViewModel(Context& c) : c_(c) {}

    // Plays "servant<id>" and gives its channel; nothing when no effect played.
    std::optional<int> getVoice(int64_t servantID);

private:
    Context& c_;
};

void registerServantViewModel(GFunc& f, Context& c);

}  // namespace client
