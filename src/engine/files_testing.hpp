#pragma once
// Test hooks of engine/files.cpp. Not for game code.
#include <functional>
#include <string>

namespace engine::files::testing {

// Called by writeFileAtomic after the temporary file is written, flushed and fsynced,
// just before the rename. Answering false aborts the write there, as a crash would: the
// temporary file stays behind, the target is untouched and writeFileAtomic returns false.
// An empty function (the default) lets every write go on.
using BeforeRenameHook = std::function<bool(const std::string& tempPath, const std::string& target)>;
void setBeforeRenameHook(BeforeRenameHook hook);

// The temporary name writeFileAtomic uses for a target: "<dir>/.<name>.tmp-<pid>-<n>".
// A name starting with this prefix is a leftover of an interrupted atomic write.
std::string atomicTempPrefix(const std::string& target);

}  // namespace engine::files::testing
