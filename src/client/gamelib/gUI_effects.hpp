#pragma once
// gUI's frame-by-frame players and sheet images: createEffectSprite plays one effect
// sheet by its name, createRole turns a battle-walker sheet into a sprite with its six
// walker sequences, and newImage / newImageRect draw a named frame of a registered sheet
// (the player figure).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/assets/spriteMod.hpp"
#include "engine/display.hpp"
#include "engine/sprite.hpp"

namespace client {

struct EffectSpriteOptions {
    std::string name;      // effect sheet name ("box_light")
    int64_t time = 500;    // ms for one pass through all frames
    int loop = 1;          // passes; 0 plays for ever
    int start = 1;         // first frame of a sheet given by a frame count (every sheet here lists its frames)
    std::function<void()> onComplete;  // after the last pass
    int64_t delayTime = 0;             // ms before playing; 0 or less: at once
    double xAnchor = 0.5, yAnchor = 0.5;
    std::string loopDirection = "forward";  // or "bounce": forwards, then backwards
    bool noRemove = false;                  // stays after the last pass
};

// A battle walker: one sequence per walker sequence name, not playing until the caller
// picks one. Every end of a sequence (fights and deaths play once) calls onSpriteComplete.
class RoleSprite : public engine::Sprite {
public:
    std::function<void(const engine::SpriteEvent&)> onSpriteComplete;
};

class GUIEffects {
public:
    // Without a parent, sheet images go into mainGroup (_MainGroup), else on the stage.
    explicit GUIEffects(SpriteMod& mods, std::weak_ptr<engine::Group> mainGroup = {});

    // On the top of the display; null (one log line) for a name without a sheet.
    std::shared_ptr<engine::Sprite> createEffectSprite(const EffectSpriteOptions& o);
    // name: "soldier1" to "soldier3", "enemy1" to "enemy7". Null for any other.
    std::shared_ptr<RoleSprite> createRole(std::string_view name);

    // A frame of a registered sheet ("user_figure") placed at (x, y) / sized w x h. Null,
    // with one log line, for an unknown sheet or frame.
    std::shared_ptr<engine::Image> newImage(engine::Group* parent, std::string_view sheetName,
                                            std::string_view frameName, double x, double y);
    std::shared_ptr<engine::Image> newImage(std::string_view sheetName, std::string_view frameName, double x,
                                            double y) {
        return newImage(nullptr, sheetName, frameName, x, y);
    }
    std::shared_ptr<engine::Image> newImageRect(engine::Group* parent, std::string_view sheetName,
                                                std::string_view frameName, double w, double h);
    std::shared_ptr<engine::Image> newImageRect(std::string_view sheetName, std::string_view frameName, double w,
                                                double h) {
        return newImageRect(nullptr, sheetName, frameName, w, h);
    }
    // Image sheets built for newImage so far.
    size_t sheetImageCount() const { return images_.size(); }

    // The positions of an effect sheet in the numeric order of its frame names.
    static std::vector<int> playedOrder(const SheetModule& m);
    // Walker sequences: the name before "/" -> positions in the order of the number after it.
    static std::map<std::string, std::vector<int>> walkerSequences(const SheetModule& m);

private:
    struct SheetImage {
        SheetModulePtr module;
        engine::SheetPtr sheet;
    };
    const SheetImage* sheetImage(std::string_view sheetName);
    std::shared_ptr<engine::Image> frameImage(engine::Group* parent, std::string_view sheetName,
                                              std::string_view frameName);

    SpriteMod& mods_;
    std::weak_ptr<engine::Group> main_;
    std::unordered_map<std::string, SheetImage> images_;  // sheet name -> built on first use
};

// The image sheet of a module's picture (the module path + ".png").
engine::SheetPtr imageSheetOf(const SheetModule& m);

}  // namespace client
