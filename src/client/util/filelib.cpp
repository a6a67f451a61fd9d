/*
 * Wraps std::filesystem for folder and file work, reporting failure through return values by using
 * the error_code overloads. copyDir is built on walkDir and copyFile, while the two path-splitting
 * functions share one regular expression.
 */
#include "client/util/filelib.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace filelib {

bool mkdir(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The result depends on whether the folder is there afterwards, so one that already existed
    // counts as success.
    return fs::is_directory(dir, ec);
}

bool removeDir(const std::string& dir) {
    if (dir.empty() || dir.back() != '/') return false;
    std::error_code ec;
    // A symbolic link is not followed: only the link would go.
    if (!fs::is_directory(fs::symlink_status(fs::path(dir).parent_path(), ec))) return false;
    fs::remove_all(dir, ec);
    return !ec;
}

void walkDir(const std::string& dir, const std::function<void(const std::string&)>& fn) {
    std::error_code ec;
    if (!fn || !fs::is_directory(dir, ec)) return;
    // Paths are gathered before the first callback, so fn may add or delete files without
    // disturbing the iteration, and sorting makes the order repeatable.
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) fn(f);
}

std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    // An empty separator would match at start each time without moving forward, and the loop would
    // not end.
    if (sep.empty()) {
        out.push_back(text);
        return out;
    }
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(sep, start);
        if (pos == std::string::npos) break;
        out.push_back(text.substr(start, pos - start));
        start = pos + sep.size();
    }
    // After a trailing separator start equals the text's length, which substr accepts: "a,b,"
    // gives "a", "b" and "".
    out.push_back(text.substr(start));
    return out;
}

namespace {
const std::regex& namePattern() {
    // "ui/icon.png" splits into "ui/", "icon" and "png". A name with an underscore or a second
    // dot, such as "icon.min.js", does not match.
    static const std::regex re(R"(^(.*/)?([A-Za-z0-9]+)\.([A-Za-z0-9]+)$)");
    return re;
}
}  // namespace

std::optional<std::string> getFileParentDir(const std::string& path) {
    std::smatch m;
    if (!std::regex_match(path, m, namePattern())) return std::nullopt;
    // A bare "icon.png" matches with no folder group, so the result is an empty string rather than
    // nullopt.
    return m[1].str();
}

std::optional<std::pair<std::string, std::string>> getFileNameAndExt(const std::string& path) {
    std::smatch m;
    if (!std::regex_match(path, m, namePattern())) return std::nullopt;
    return std::make_pair(m[2].str(), m[3].str());
}

bool isFileExist(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    // Also false when there was nothing to remove.
    return fs::remove(path, ec);
}

bool copyFile(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    // The source is checked first, so an existing target does not count as done when the source
    // cannot be opened.
    if (!isFileExist(from)) return false;
    if (!overwrite && fs::exists(to, ec)) return true;
    const fs::path parent = fs::path(to).parent_path();
    // A bare file name has an empty parent and needs no folder. An error here is overwritten by
    // copy_file, whose outcome decides the result.
    if (!parent.empty()) fs::create_directories(parent, ec);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool copyDir(const std::string& from, const std::string& to, bool overwrite) {
    bool ok = true;
    const fs::path base(from);
    walkDir(from, [&](const std::string& file) {
        std::error_code ec;
        const fs::path rel = fs::relative(file, base, ec);
        // One failed file makes the result false, but the remaining files are still copied.
        if (ec || !copyFile(file, (fs::path(to) / rel).string(), overwrite)) ok = false;
    });
    return ok;
}

}  // namespace filelib
