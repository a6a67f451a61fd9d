#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_harness {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "client-test-XXXXXX").string();
        if (char* p = ::mkdtemp(tmpl.data())) path_ = p;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
    // Full path of a file in the folder; its parent folders are made.
    std::string file(const std::string& rel) const {
        auto full = std::filesystem::path(path_) / rel;
        std::error_code ec;
        std::filesystem::create_directories(full.parent_path(), ec);
        return full.string();
    }
    void write(const std::string& rel, const std::string& bytes) const {
        std::ofstream(file(rel), std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

}  // namespace testing_harness
