#pragma once
// gUI: the shared game interface. A facade over its parts, one module each; the most used
// operations are forwarded so that screens call them on gUI itself.
#include <memory>
#include <optional>
#include <string>

#include "client/gamelib/gUI_activeButton.hpp"
#include "client/gamelib/gUI_awardEffect.hpp"
#include "client/gamelib/gUI_bars.hpp"
#include "client/gamelib/gUI_boxes.hpp"
#include "client/gamelib/gUI_chat.hpp"
#include "client/gamelib/gUI_dialogs.hpp"
#include "client/gamelib/gUI_effects.hpp"
#include "client/gamelib/gUI_fightAnimation.hpp"
#include "client/gamelib/gUI_icons.hpp"
#include "client/gamelib/gUI_mainMission.hpp"
#include "client/gamelib/gUI_marry.hpp"
#include "client/gamelib/gUI_naming.hpp"
#include "client/gamelib/gUI_osselRole.hpp"
#include "client/gamelib/gUI_playerInfo.hpp"
#include "client/gamelib/gUI_reveals.hpp"
#include "client/gamelib/gUI_slider.hpp"
#include "client/gamelib/gUI_smallDialogs.hpp"
#include "client/gamelib/gUI_touchArea.hpp"
#include "client/gamelib/gUI_vipUp.hpp"
#include "client/gamelib/gUI_widgets.hpp"

namespace client {

class Context;

class GUI {
public:
    explicit GUI(Context& c);

    GUIWidgets widgets;  // toasts, number images, switches, tabs, progress wrappers
    GUIDialogs dialogs;  // text dialogs and common buttons
    GUIIcons icons;      // item icons and detail popups
    GUIBoxes boxes;      // panels, item frames, row view
    GUIAwardEffect awards;  // award lines
    GUIBars bars;           // the hubs' top and bottom bars
    GUIActiveButton activeButton;  // the residence's event icon strip
    GUIMainMission mainMission;    // the residence's main-quest banner
    GUISmallDialogs smallDialogs;  // short gold, alpha box, record panel, warm hint, area badge
    GUISlider sliders;             // amount sliders
    GUIFightAnimation fight;       // the fight hit
    GUIVipUp vip;                  // VIP privileges, rule help, alliance details
    // Effect sprites, walkers and sheet images; only when the sheet modules exist.
    std::unique_ptr<GUIEffects> effects;
    GUINaming naming;    // the naming dialog and the miracle banner
    GUIReveals reveals;  // servant reveals
    GUIMarry marry;      // the marriage reveal
    GUIPlayerInfo playerCard;  // another player's card
    GUIChat chat;              // chat bars and the chat window

    ui::GroupPtr toast(const std::string& text, int64_t ms = 1000) { return widgets.toast(text, ms); }
    ui::GroupPtr createNumImg(const NumImgOptions& o) { return widgets.createNumImg(o); }
    SwitchPtr createSwitch(const SwitchOptions& o = {}) { return widgets.createSwitch(o); }
    std::shared_ptr<Tab> pakTab(ui::Group& tab, TabOptions o) { return widgets.pakTab(tab, std::move(o)); }
    ProgressProxyPtr pakProgress(const engine::ObjectPtr& bar, std::optional<double> value = std::nullopt) {
        return widgets.pakProgress(bar, value);
    }

    ui::GroupPtr showTextOption(const TextOptionOptions& o) { return dialogs.showTextOption(o); }
    void showCusOption(const CusOptionOptions& o) { dialogs.showCusOption(o); }
    CommonButtonPtr createCommonButton(const CommonButtonOptions& o) { return dialogs.createCommonButton(o); }
    CommonButtonPtr createCommonButtonNew(const CommonButtonOptions& o) { return dialogs.createCommonButtonNew(o); }

    engine::GroupPtr createCanTouchArea(double x, double y, double w, double h) {
        return gui::createCanTouchArea(nullptr, x, y, w, h);
    }
    ui::GroupPtr rename(const RenameOptions& o) { return naming.rename(o); }
    engine::GroupPtr miracle(int64_t id) { return naming.miracle(id); }
    engine::GroupPtr upgradeHalo(int kind, int64_t level, int64_t servantID) {
        return reveals.upgradeHalo(kind, level, servantID);
    }
    engine::GroupPtr showRecruitingEffect(const RecruitingEffectOptions& o) { return reveals.showRecruitingEffect(o); }
    void showUnLockServant(bool showTitle, std::function<void()> done = {}) {
        reveals.showUnLockServant(showTitle, std::move(done));
    }
    ChatBarPtr chatSystem(engine::Group* parent, int channel) { return chat.chatSystem(parent, channel); }
    void playerInfo(const PlayerInfoOptions& o) { playerCard.playerInfo(o); }
    void marryAnimations(int64_t wifeID, std::function<void()> done = {}) { marry.marryAnimations(wifeID, std::move(done)); }
    OsselRolePtr newOsselRole(const OsselRoleOptions& o, engine::Group* parent = nullptr) {
        return client::newOsselRole(engine_, parent, o);
    }

private:
    engine::Engine& engine_;
};

}  // namespace client
