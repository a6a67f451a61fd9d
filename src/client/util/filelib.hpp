#pragma once
// filelib: folder helpers of the download caches. Paths are full paths; none of these
// functions throws.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace filelib {

// Creates every missing level of the folder path; false when it cannot.
bool mkdir(const std::string& dir);
// A folder path ending in "/": when it exists, deletes its files and subfolders and then
// the folder. Anything else is left alone (false).
bool removeDir(const std::string& dir);
// Calls fn with the full path of every file below the folder, in name order.
void walkDir(const std::string& dir, const std::function<void(const std::string& path)>& fn);
// The pieces of the text between the separators; a trailing separator gives an empty
// last piece. An empty separator gives the text whole.
std::vector<std::string> split(const std::string& text, const std::string& sep);
// The parent folder (with its trailing "/") and the name and extension of a path whose
// file name is letters and digits with an extension; nothing for any other path.
std::optional<std::string> getFileParentDir(const std::string& path);
std::optional<std::pair<std::string, std::string>> getFileNameAndExt(const std::string& path);
// The path can be opened for reading.
bool isFileExist(const std::string& path);
bool removeFile(const std::string& path);
// Without overwrite an existing target counts as done. Creates the target's folder; false
// when either file cannot be opened.
bool copyFile(const std::string& from, const std::string& to, bool overwrite = false);
// Copies every file below a folder to the same relative place below another.
bool copyDir(const std::string& from, const std::string& to, bool overwrite = false);

}  // namespace filelib
