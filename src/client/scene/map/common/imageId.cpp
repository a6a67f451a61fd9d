/*
 * Sorts a JSON value by its stored type and lets a number through only when it fits the limit.
 */
#include "client/scene/map/common/imageId.hpp"

#include <cmath>

namespace client {

namespace {
constexpr int64_t kMaxId = 999999;
}

std::optional<int64_t> imageId(const nlohmann::json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        // Comparing as double refuses an unsigned value beyond int64_t before the conversion could
        // wrap it.
        const double d = v.get<double>();
        if (d < 0 || d > kMaxId) return std::nullopt;
        return v.get<int64_t>();
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < 0 || d > kMaxId || std::floor(d) != d) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Six digits cannot exceed 999999, so length replaces a range test: "007" gives 7.
        if (s.empty() || s.size() > 6) return std::nullopt;
        int64_t n = 0;
        for (char ch : s) {
            if (ch < '0' || ch > '9') return std::nullopt;
            n = n * 10 + (ch - '0');
        }
        return n;
    }
    return std::nullopt;
}

}  // namespace client
