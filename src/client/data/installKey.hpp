#pragma once
// The key of this installation: 32 random bytes made at the first start, kept as hex in a
// file of the documents folder that only the user may read (mode 0600).
#include <optional>
#include <string>

namespace client::installKey {

inline constexpr const char* kFileName = ".installKey";

// The key in the file under documentsDir, made when the file is absent or does not hold
// a key (made set to true then). Nothing when it can neither be read nor made.
std::optional<std::string> loadOrCreate(const std::string& documentsDir, bool* made = nullptr);

}  // namespace client::installKey
