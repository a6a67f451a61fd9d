#pragma once
// Files in the app's three folders. Paths given to these functions are relative to a
// folder (BaseDir) unless stated otherwise; none of them throws.
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"  // BaseDir
#include "engine/resources.hpp"  // Paths

namespace engine::files {

std::optional<std::string> read(const Paths& p, const std::string& rel, BaseDir dir);
bool write(const Paths& p, const std::string& rel, BaseDir dir, const std::string& bytes);
bool append(const Paths& p, const std::string& rel, BaseDir dir, const std::string& bytes);
// Writes a temporary file in the same folder, flushes and fsyncs it, renames it over the
// target and fsyncs the folder: a crash leaves either the old or the new file.
bool writeAtomic(const Paths& p, const std::string& rel, BaseDir dir, const std::string& bytes);
// Removes the temporary files that writes of rel cut off before their rename left
// behind; the count removed.
size_t removeAtomicLeftovers(const Paths& p, const std::string& rel, BaseDir dir);
// The names of the files in the folder rel whose writes left such temporary files behind
// (sorted, each once), for targets whose names are not known in advance.
std::vector<std::string> atomicLeftoverTargets(const Paths& p, const std::string& rel, BaseDir dir);
bool exists(const Paths& p, const std::string& rel, BaseDir dir);
bool isDir(const Paths& p, const std::string& rel, BaseDir dir);
bool mkdirs(const Paths& p, const std::string& rel, BaseDir dir);
std::vector<std::string> list(const Paths& p, const std::string& rel, BaseDir dir);  // names, sorted
bool remove(const Paths& p, const std::string& rel, BaseDir dir);
bool removeAll(const Paths& p, const std::string& rel, BaseDir dir);
// Renames, replacing the target.
bool rename(const Paths& p, const std::string& from, const std::string& to, BaseDir dir);

// Full-path forms of the same.
std::optional<std::string> readFile(const std::string& full);
bool writeFile(const std::string& full, const std::string& bytes);
bool writeFileAtomic(const std::string& full, const std::string& bytes);

}  // namespace engine::files
