#pragma once
// A zip archive made in memory from (name, bytes) entries, in that order.
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace testing_harness {

inline std::string zipBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_source_keep(out);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    for (const auto& [name, bytes] : entries) {
        // An empty buffer is not the archive's to free: give it none.
        void* copy = bytes.empty() ? nullptr : std::malloc(bytes.size());
        if (copy) std::memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* s = zip_source_buffer(z, copy, bytes.size(), copy ? 1 : 0);
        if (!s) {
            std::free(copy);
            continue;
        }
        // A source the archive did not take stays the caller's to free.
        if (zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) zip_source_free(s);
    }
    zip_close(z);
    std::string result;
    if (zip_source_open(out) == 0) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_source_read(out, buf, sizeof buf)) > 0) result.append(buf, static_cast<size_t>(n));
        zip_source_close(out);
    }
    zip_source_free(out);
    zip_error_fini(&err);
    return result;
}

}  // namespace testing_harness
