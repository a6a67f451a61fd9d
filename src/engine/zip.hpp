#pragma once
// Zip extraction (libzip) that writes nothing outside its target folder.
//
// Every entry name is checked before anything is written; one bad entry refuses the whole
// archive. Refused: absolute names ("/abs"), any ".." component ("../evil", "a/../../b"),
// backslashes, drive letters ("C:x"), NUL bytes, symbolic links and other special files
// (Unix mode in the external attributes). Writing goes through descriptors opened relative
// to the target folder with O_NOFOLLOW, so a symbolic link already in the target folder is
// not followed either; an existing file is replaced (unlinked, then created anew).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::zip {

struct Result {
    bool ok = false;
    std::vector<std::string> names;  // files written, normalised relative paths ("a/b.txt"), archive order
    std::string error;               // what went wrong when !ok
};

// What an archive may hold; every caller states its own. An archive whose entry count or
// stated sizes pass a limit is refused before anything is written; an entry that holds
// more than it states stops the extraction when it passes a limit.
struct Options {
    uint64_t maxTotalBytes = 0;  // the sum of the uncompressed sizes
    uint64_t maxEntries = 0;     // entries, folders included
    uint64_t maxEntryBytes = 0;  // the uncompressed size of one entry
};

// Extracts zipFullPath into targetDir (created with parents when absent). Subfolders are
// created as entries need them. A file that is not a zip, a damaged entry (CRC) or a
// failed write gives !ok with the error; files written before a failure stay.
Result extract(const std::string& zipFullPath, const std::string& targetDir, const Options& limits);

// The normalised relative path of an entry name ("./a//b" -> "a/b", a trailing '/' of a
// folder entry dropped), or nullopt when the name is refused (see above) or empty.
std::optional<std::string> safeEntryPath(std::string_view name);

}  // namespace engine::zip
