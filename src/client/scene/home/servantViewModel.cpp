/*
 * Plays a servant's voice under a sound name built from the id, so id 12 plays "servant12", and
 * registers a factory for the view model under the screen's name.
 */
#include "client/scene/home/servantViewModel.hpp"

#include <memory>
#include <string>

#include "client/modules.hpp"

namespace client {

std::optional<int> ServantViewModel::getVoice(int64_t servantID) {
    if (!c_.gMusic) return std::nullopt;
    return c_.gMusic->playEffect("servant" + std::to_string(servantID));
}

void registerServantViewModel(GFunc& f, Context& c) {
    Context* cp = &c;
    f.registerModel(ServantViewModel::kScene, [cp] { return std::make_shared<ServantViewModel>(*cp); });
}

}  // namespace client
