#pragma once
// gUI's update-download dialog: asks to download a code update and, once OK is pressed,
// shows the download's progress. There is no cancel: the owner removes it.
#include <functional>
#include <memory>

#include "client/ui/module/progress.hpp"
#include "engine/engine.hpp"

namespace client {

class Animations;

struct UpdateDownloadOptions {
    int len = 1;                      // number of files
    std::function<void()> listener;  // OK was pressed
    engine::Group* parent = nullptr;  // none: the stage
    Animations* animations = nullptr;  // the pop-in; none: shown at once
};

class UpdateDownloadDialog : public engine::Group {
public:
    std::shared_ptr<engine::Text> txtTip, txtTip2;
    ui::ProgressPtr imgProgress;  // after OK
};
using UpdateDownloadPtr = std::shared_ptr<UpdateDownloadDialog>;

UpdateDownloadPtr updateDownload(const UpdateDownloadOptions& o);

}  // namespace client
