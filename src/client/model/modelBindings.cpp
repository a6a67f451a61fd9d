/*
 * Fills the hooks of the player's model environment with small lambdas that forward to the
 * context's modules and convert between the argument types of both sides. The presence of a module
 * is tested twice: here, to decide whether a hook is set at all, and again in the hook, which then
 * returns a neutral answer.
 */
#include "client/model/modelBindings.hpp"

#include "client/gamelib/gUI_effects.hpp"
#include "client/modules.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "client/ui/module/strokeText.hpp"

namespace client {

void bindModelServices(Context& c) {
    if (!c.userModel) return;
    // The hooks keep this raw pointer, so the context must outlive them and stay at its address.
    Context* cp = &c;
    ModelEnv& env = c.userModel->env;

    if (c.gMusic) {
        env.playEffect = [cp](const std::string& name) {
            return cp->gMusic ? cp->gMusic->playEffect(name).value_or(0) : 0;
        };
    }
    if (c.gDebug) {
        env.debugPrint = [cp](const std::string& line) {
            if (cp->gDebug) cp->gDebug->print(line);
        };
    }
    if (c.gFileCache) {
        env.propIcon = [cp](const PropModel& p) -> engine::ObjectPtr {
            if (!cp->gFileCache) return nullptr;
            return cp->gFileCache->loadPropIcon({p.propID, p.propVer, p.propUrl});
        };
    }
    // This hook and the stroke text one need no module of the context, so they are set without a
    // condition.
    env.nineSlice = [](const std::string& path, double w, double h) -> engine::ObjectPtr {
        ui::Sprite9ImageOptions o;
        o.path = path;
        o.width = w;
        o.height = h;
        return ui::newSprite9Image(o);
    };
    env.strokeText = [](const ModelEnv::StrokeText& t) -> engine::ObjectPtr {
        ui::StrokeTextOptions o;
        o.text = t.text;
        o.size = t.fontSize;
        o.color = t.color;
        o.strokeColor = t.stroke;
        return ui::newStrokeText(o);
    };
    if (c.langRandom) {
        env.random = [cp](int64_t lo, int64_t hi) {
            // The lower bound is still a valid draw when the generator has gone.
            if (!cp->langRandom) return lo;
            return static_cast<int64_t>(cp->langRandom->random(static_cast<double>(lo), static_cast<double>(hi)));
        };
    }
    if (c.spriteMod) {
        // The figure sheet's image sheet is built on the first figure and kept with the
        // hook, afresh when the sheet modules were replaced.
        struct FigureSheets {
            const SpriteMod* mods = nullptr;
            std::unique_ptr<GUIEffects> images;
        };
        // Shared ownership is needed because a std::function must be copyable and the struct holds
        // a unique_ptr; copies of the hook then use the same sheets.
        auto sheets = std::make_shared<FigureSheets>();
        c.userModel->services.figureImage = [cp, sheets](engine::Group* parent,
                                                         const std::string& frame) -> std::shared_ptr<engine::Image> {
            if (!cp->spriteMod) return nullptr;
            if (sheets->mods != cp->spriteMod.get()) {
                sheets->mods = cp->spriteMod.get();
                sheets->images = std::make_unique<GUIEffects>(*cp->spriteMod);
            }
            return sheets->images->newImage(parent, "user_figure", frame, 0, 0);
        };
    }
}

}  // namespace client
