#pragma once
// gUI's event icon strip of the residence: one icon per running event or offer, each
// opening its event screen, some with a red dot; boss events download their art on first
// use behind a shared progress bar and swap their icon once it is unpacked.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ui/module/group.hpp"

namespace client {

class Context;
class DownloadProgress;

class ActiveStrip : public ui::Group {
public:
    ActiveStrip() { className = "ActiveStrip"; }
    std::function<void()> refresh;
    std::shared_ptr<ui::Group> icons;
    std::shared_ptr<DownloadProgress> bar;
    double finishedSum = 0;           // finished downloads, 100 each
    std::set<int64_t> loading;        // boss events being fetched or unpacked
    std::set<int64_t> downloading;    // boss events whose download runs
    struct Builder {
        int number = 0;         // 1..8 fixed icons; 0 a boss event
        nlohmann::json row;     // a boss event's time row
    };
    std::vector<Builder> builders;
};
using ActiveStripPtr = std::shared_ptr<ActiveStrip>;

class GUIActiveButton {
public:
    using json = nlohmann::json;
    static constexpr double kFirstX = 678, kFirstY = 240, kStep = 120;
    static constexpr int kPerRow = 6;
    static constexpr const char* kClosed = "活动尚未开启！";
    static constexpr const char* kRed = "assets/image/other/red.png";
    static constexpr const char* kSpinner = "assets/image/other/loading.png";

    explicit GUIActiveButton(Context& c);

    // Builds the strip into the view and runs its refresh; the strip's group.
    ActiveStripPtr createActiveButton(engine::Group* view);

private:
    using StripWeak = std::weak_ptr<ActiveStrip>;
    engine::GroupPtr fixedIcon(const StripWeak& strip, int number);
    engine::GroupPtr bossIcon(const StripWeak& strip, const json& row);
    engine::GroupPtr iconGroup(const std::string& button, const std::string& title, bool red);
    void refresh(ActiveStrip& s);
    void tapBoss(const StripWeak& strip, int64_t s, const std::string& name, const std::weak_ptr<engine::Group>& icon);
    void onZip(const StripWeak& strip, int64_t s, const std::string& name, const std::weak_ptr<engine::Group>& icon,
               const struct ActiveZipEvent& ev);
    static void showImages(engine::Group& icon, int64_t s, int mode);
    void endDownload(ActiveStrip& strip, int64_t s, bool finished);
    void open(const std::string& scene, const json& params = json::object());
    void playButton();
    void toast(const std::string& text);

    Context& c_;
};

}  // namespace client
