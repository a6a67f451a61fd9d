#pragma once
// gUI's item icons: an award format {kind, id, sub, count} as its picture, with its count,
// with a tap that opens the item's detail popup, and as the bare fitted picture of award
// lines; and the detail popups themselves.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ui/module/group.hpp"
#include "engine/display.hpp"

namespace client {

class Context;

// The icon with its count. `isEnabled` false stops the tap before the popup.
class IconWithNum : public ui::Group {
public:
    IconWithNum() { className = "IconWithNum"; }
    engine::ObjectPtr icon;
    engine::ObjectPtr txtNum;     // the count text; an empty group for an empty format
    engine::ObjectPtr imgBgRect;  // kind 3 only: the dark strip under the count
    bool isEnabled = true;
};
using IconWithNumPtr = std::shared_ptr<IconWithNum>;

class GUIIcons {
public:
    using json = nlohmann::json;
    static constexpr const char* kEmptyBox = "assets/image/box/box7.png";
    static constexpr const char* kDetailLayout = "assets/json/common/propDetailBox.json";

    explicit GUIIcons(Context& c);

    // Never null; a format that is not drawable gives the empty box. On the stage until
    // the caller inserts it.
    engine::ObjectPtr createIcon(const json& format);
    IconWithNumPtr createIconWithNumNotTap(const json& format);
    IconWithNumPtr createIconWithNum(const json& format, bool isNew = false);
    engine::ObjectPtr createAwardIcon(const json& format, double size = 70);
    engine::ObjectPtr createResIconORpropNam(const json& format, double size = 24);

    // The popups; each returns its group on the top of the display (null when it could
    // not be built).
    ui::GroupPtr createPropDetail(const json& format, bool isNew = false);
    ui::GroupPtr createResourceDetail(const json& format, bool isNew = false);
    ui::GroupPtr createServantDetail(const json& format);
    ui::GroupPtr createWifeDetail(const json& format);

    // The count shown under an icon: "万" from ten thousand, "亿" from a hundred million.
    static std::string countText(const json& format);

private:
    engine::ObjectPtr emptyBox();
    engine::ObjectPtr propIcon(int64_t id);
    std::string formatName(const json& format) const;
    std::string baseAttr(int64_t id, const char* field) const;
    // The servant or wife gain popup: the format name, and the owner's name with it.
    ui::GroupPtr gainPopup(const json& format, const std::string& owner);
    ui::GroupPtr layoutPopup(const std::string& title, const std::string& effect, const engine::ObjectPtr& icon);
    ui::GroupPtr flowerPopup(const std::string& title, const std::string& effect, const engine::ObjectPtr& icon);
    void playButton();

    Context& c_;
};

}  // namespace client
