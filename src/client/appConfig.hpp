#pragma once
// appConfig: the route-list address. The build setting, unless the program is told
// another one (--line-url).
#include <optional>
#include <string>

namespace client {

struct AppConfig {
    std::string lineUrl;

    static AppConfig make(const std::optional<std::string>& lineUrlFlag = std::nullopt);
};

}  // namespace client
