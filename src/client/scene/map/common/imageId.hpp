#pragma once
// Reply values that name an image file (a VIP level, a title, a figure) are taken only as
// whole numbers; anything else gives nothing, and the caller draws its placeholder.
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace client {

// A whole number from 0 to 999999, or a text of up to six digits; else nothing.
std::optional<int64_t> imageId(const nlohmann::json& v);

}  // namespace client
