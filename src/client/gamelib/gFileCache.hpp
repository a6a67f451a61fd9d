#pragma once
// gFileCache: art fetched at run time into the documents folder. Prop icons without a
// built-in picture ("assets/image/props/<propID>_<propVer>.png") and the art packages of
// timed events ("assets/zip/active<id>_<ver>.zip", unpacked into
// "assets/image/active/active<id>/" with an empty marker "VERSION_<ver>").
//
// Every listener hears how its request ends: "complete" once the art is unpacked, or
// "failed" (isError) when the download, the unpacking or the marker failed; the waiting
// list is then cleared, the broken package forgotten, and a later call tries again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/scope.hpp"
#include "engine/zip.hpp"

namespace client {

class Animations;
class DownloadMod;

struct PropIconInfo {
    int64_t propID = 0;
    double propVer = 0;
    std::string propUrl;
};

// What a listener of loadActiveZip hears: the download's "began", "progress" and
// "ended", then "complete"; or "failed".
struct ActiveZipEvent {
    std::string phase;
    bool isError = false;
    int64_t bytesTransferred = 0;
    int64_t bytesEstimated = 0;
};
using ActiveZipListener = std::function<void(const ActiveZipEvent&)>;

class GFileCache {
public:
    using json = nlohmann::json;
    static constexpr const char* kPropDir = "assets/image/props/";
    static constexpr const char* kZipDir = "assets/zip/";
    static constexpr const char* kActiveDir = "assets/image/active/";
    static constexpr const char* kPlaceholder = "assets/image/box/box7.png";
    static constexpr const char* kSpinner = "assets/image/other/loading.png";
    static constexpr double kIconSize = 115;
    // What an event art package may unpack to.
    static constexpr engine::zip::Options kPackageLimits{64u * 1024u * 1024u, 4096, 16u * 1024u * 1024u};

    struct Hooks {
        // The rows of the configuration table `allpowerful`.
        std::function<json()> allpowerful;
        std::function<void(const std::string&)> print;  // debug output

        // Appends the names of the empty slots the client needs; true when there are none.
        bool complete(std::vector<std::string>& missing) const;
    };

    // Scans the prop icon folder and the event folders.
    GFileCache(engine::Engine& e, DownloadMod& downloads, Animations* animations = nullptr);
    ~GFileCache();
    GFileCache(const GFileCache&) = delete;
    GFileCache& operator=(const GFileCache&) = delete;

    Hooks hooks;

    // A 115 x 115 clipping container (on the stage until the caller inserts it).
    std::shared_ptr<engine::Container> loadPropIcon(const PropIconInfo& prop);
    const std::map<int64_t, std::string>& initPropImgPathCache();
    void initActiveImgPathCache();
    void initActiveZipPathCache();
    void initActiveZipPathCache(const json& allpowerfulRows);
    bool isSame(const json& activeID, const json& activityVer) const;
    // False when the package was already present (or the request is refused), true when
    // a download was started.
    bool loadActiveZip(const std::string& url, const json& activeID, const json& activityVer,
                       ActiveZipListener listener);
    void loadActiveImage(const json& activeConfig, ActiveZipListener progressFunc, std::function<void()> doneFunc);

    // "assets/zip/active<id>_<ver>.zip" and "assets/image/active/active<id>/".
    static std::string zipPath(const std::string& id, const std::string& ver);
    static std::string activeFolder(const std::string& id);
    // Ids and versions become path components: letters and digits only.
    static bool isSafeToken(const std::string& s);

    const std::map<int64_t, std::string>& propImgPathCache() const { return propPaths_; }
    const std::map<std::string, std::string>& activeZipPathCache() const { return zipPaths_; }
    const std::map<std::string, std::string>& activeImgPathCache() const { return unpacked_; }

private:
    void unpack(const std::string& id, const std::string& ver, ActiveZipListener listener);
    void runUnpack(const std::string& id, const std::string& ver);
    void later(std::function<void()> fn);
    void print(const std::string& line) const;
    std::string full(const std::string& rel) const;

    engine::Engine& e_;
    DownloadMod& downloads_;
    Animations* animations_;
    std::map<int64_t, std::string> propPaths_;        // prop id -> "/assets/image/props/<file>"
    std::map<std::string, std::string> zipPaths_;     // "active<id>" -> package path
    std::map<std::string, std::string> unpacked_;     // "active<id>" -> version text
    std::map<std::string, std::vector<ActiveZipListener>> unpacking_;  // package path -> waiting
    // Ends the callbacks this module handed out.
    engine::Scope scope_;
};

}  // namespace client
