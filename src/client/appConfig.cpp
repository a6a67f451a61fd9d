/*
 * Builds the config; a flag that is present but empty still wins over the build setting.
 */
#include "client/appConfig.hpp"

#include "build_settings.hpp"

namespace client {

AppConfig AppConfig::make(const std::optional<std::string>& lineUrlFlag) {
    AppConfig c;
    c.lineUrl = lineUrlFlag ? *lineUrlFlag : std::string(build_settings::kLineUrl);
    return c;
}

}  // namespace client
