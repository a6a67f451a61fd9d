// The item bag's crafting tab: recipe cards with their glow, the tab's red dot and the
// craft dialog with its countdown, materials and cap.
#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/bag/propsView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kCardFrame = "assets/image/box/box124.png";
constexpr const char* kLimitBadge = "assets/image/tip/tip79.png";
constexpr const char* kGlow = "assets/image/box/box126.png";
constexpr const char* kCraftTitle = "assets/image/title/title79.png";
// The list is placed at kCraftTop and gets the height from there down to kCraftHeight, 1330 - 190
// = 1140, so moving the top changes the height with it.
constexpr double kCardGapX = 230, kCardGapY = 330, kCraftTop = 190, kCraftHeight = 1330;
constexpr double kCraftW = 710, kCraftH = 540, kMaterialGap = 160, kExplainWidth = 380;

}  // namespace

// The dot is held weakly, so this can be called at any time and does nothing once the dot is gone.
void PropsView::refreshRedDot() {
    if (auto dot = redDot_.lock()) dot->isVisible = model_->isHadCanCompound();
}

// Asks the model again for each remembered recipe. Crafting one item spends materials that others
// may need, so all glows are checked and not just the one crafted.
void PropsView::refreshGlows() {
    for (Card& card : cards_)
        if (auto g = card.glow.lock()) g->isVisible = model_->isCanCompound(card.recipe);
}

// Fills the tab with one card per configured recipe. Each card is also appended to cards_, which
// is not emptied here; entries whose glow no longer exists are passed over by refreshGlows.
void PropsView::buildCompound() {
    auto* content = dynamic_cast<engine::Group*>(part("gContent"));
    if (!content) return;
    if (auto* d = part("gDetailContent")) d->isVisible = false;
    // Computed from the stored height rather than the current one, so opening the tab repeatedly
    // does not make the background grow each time.
    if (auto* bg = part("gSceneBg.imgTopBg")) bg->setHeight(topBgHeight_ + kCraftLift);
    auto sv = engine::newScrollView(listOptions(content, kCraftTop, kCraftHeight - kCraftTop));
    sv->name = "svCompound";
    auto target = ui::scrollTargetOf(sv);
    const std::vector<json> recipes = model_->getCompoundConfig();
    for (size_t i = 0; i < recipes.size(); ++i) {
        const json& recipe = recipes[i];
        const json product = PropsViewModel::productOf(recipe);
        auto card = ui::newGroup(&sv->content());
        card->name = "gRecipe" + loose::str(recipe, "mixID");
        // Three columns around the middle of the grid, offset by -230, 0 and 230, with a new row
        // every 330. Recipe 4, for example, has column 1 and row 1, so it sits in the centre at y
        // 500.
        card->x = kGridWidth / 2 + (static_cast<double>(i % 3) - 1) * kCardGapX;
        card->y = 170 + static_cast<double>(i / 3) * kCardGapY;
        engine::newImage(card.get(), kCardFrame)->name = "imgCardFrame";
        auto name = guiparts::text(card.get(), c_.userModel->getFormatName(product), 26, "coffee");
        name->name = "txtRecipeName";
        name->y = -125;
        if (model_->isOpenLimit(recipe)) {
            auto badge = engine::newImage(card.get(), kLimitBadge);
            badge->name = "imgLimit";
            badge->x = -70;
            badge->y = -110;
        }
        auto icon = c_.gUI->icons.createIconWithNum(product, true);
        // Hides the number on the icon; drawCraftParts does the same for materials and writes its
        // own held and needed count below them.
        if (icon->txtNum) icon->txtNum->isVisible = false;
        icon->name = "recipeIcon";
        icon->y = -20;
        card->insert(icon);
        CommonButtonOptions bo = brownButton("合成", "assets/image/button/btn117.png", card.get());
        // The capture copies the recipe. The name refers into a vector local to this method, so a
        // reference would be dangling by the time the button is pressed.
        bo.onRelease = scope.wrap([this, recipe](engine::TouchEvent&) {
            playButton();
            openCraft(recipe);
        });
        auto btn = c_.gUI->createCommonButtonNew(bo);
        if (btn) {
            btn->name = "btnRecipe";
            btn->y = 100;
            if (btn->btn) btn->btn->view = target;
        }
        auto glow = engine::newImage(card.get(), kGlow);
        glow->name = "imgGlow";
        glow->y = 100;
        // The pulsing starts even on a card that cannot be crafted yet. That way refreshGlows only
        // has to switch visibility and need not start or stop an animation.
        c_.animations->breathingAlpha(glow, {.showAlpha = 0.8, .hideAlpha = 0.1});
        glow->isVisible = model_->isCanCompound(recipe);
        cards_.push_back(Card{recipe, glow});
    }
}

// Builds the craft dialog around a fixed frame and a separate group for materials and cap. Only
// that group is redrawn after crafting; icon, name, countdown and buttons stay as built here.
void PropsView::openCraft(const json& recipe) {
    auto dialog = ui::newGroup(view.get());
    dialog->name = "gCraftDialog";
    // Remembered weakly so that craft() can add the award to the dialog if it is still open when
    // the answer arrives.
    craft_ = dialog;
    ui::newMaskLayer(dialog.get(), 0.7)->name = "maskCraft";
    auto box = c_.gUI->boxes.createCommonFlowerBox(kCraftW, kCraftH);
    dialog->insert(box);
    c_.animations->popIn(box);
    engine::newImage(box.get(), kCraftTitle)->y = -kCraftH / 2 + 30;
    const json product = PropsViewModel::productOf(recipe);
    const double left = -kCraftW / 2 + 60;
    auto icon = c_.gUI->icons.createIconWithNum(product, true);
    icon->name = "craftIcon";
    icon->x = left + 60;
    icon->y = -140;
    box->insert(icon);
    auto name = guiparts::text(box.get(), c_.userModel->getFormatName(product), 30, "black");
    name->name = "txtCraftName";
    name->anchorX = 0;
    name->x = left + 140;
    name->y = -180;
    if (model_->isOpenLimit(recipe)) {
        auto left_ = guiparts::text(box.get(), "", 24, "forestGreen");
        left_->name = "txtCraftTime";
        left_->anchorX = 0;
        // Follows the measured width of the name, so the countdown stays clear of long names;
        // name->x must therefore be set before this line.
        left_->x = name->x + name->width() + 20;
        left_->y = name->y;
        const double end = loose::num(recipe, "aEnd", 0);
        std::weak_ptr<engine::Text> weak = left_;
        // Shared by the first drawing and each later tick, so both format the time alike. It
        // reports false when the label is gone, which tells the caller to stop ticking.
        auto write = [this, weak, end] {
            auto t = weak.lock();
            if (!t) return false;
            const double rest = end - (c_.timelib ? c_.timelib->getCurTime() : 0);
            t->setText(Timelib::format(std::max(0.0, rest)));
            return rest != 0;
        };
        if (write()) {
            // The timer must be able to cancel itself, but its handle exists only once
            // performWithDelay has returned. The callback therefore shares this box, which is
            // filled by the assignment.
            auto handle = std::make_shared<engine::TimerHandle>();
            *handle = c_.engine.timers.performWithDelay(left_, kTickMs, [this, write, handle](engine::TimerEvent&) {
                if (!write() && *handle) c_.engine.timers.cancel(*handle);
            }, 0);
        }
    }
    // "效果：" and the first line of the description.
    const std::string explain = model_->itemExplain(product);
    std::string first = explain;
    // Without a measurer, or with an empty description, the text is used whole. Otherwise it is
    // broken at 380 wide in size 24, the size it is drawn in, and dots mark that more lines
    // follow.
    if (c_.engine.measurer && !explain.empty()) {
        const auto lines = common::uWidth(*c_.engine.measurer, explain, kExplainWidth, 24);
        if (!lines.empty()) first = lines.front() + (lines.size() > 1 ? "..." : "");
    }
    auto effect = guiparts::text(box.get(), "效果：" + first, 24, "black");
    effect->name = "txtCraftEffect";
    effect->anchorX = 0;
    effect->x = left + 140;
    effect->y = -130;
    auto parts = engine::newGroup(box.get());
    parts->name = "gCraftParts";
    // Has to be set before drawCraftParts, which finds its group through this pointer and returns
    // without drawing if there is none.
    craftParts_ = parts;
    drawCraftParts(recipe);
    CommonButtonOptions bo = brownButton("合成", "assets/image/button/btn115.png", box.get());
    bo.width = 183;
    bo.height = 65;
    bo.size = 32;
    bo.onRelease = scope.wrap([this, recipe](engine::TouchEvent&) {
        playButton();
        craft(recipe);
    });
    if (auto b = c_.gUI->createCommonButtonNew(bo)) {
        b->name = "btnCraft";
        b->y = kCraftH / 2 - 70;
    }
    std::weak_ptr<engine::DisplayObject> weakBox = box, weakDialog = dialog;
    guiparts::imageButton(box.get(), guiparts::kCloseButton, guiparts::kCloseButtonOver, kCraftW / 2 - 30,
                          -kCraftH / 2 + 30, "btnCraftClose", scope.wrap([this, weakBox, weakDialog] {
                              playButton();
                              guiparts::closePopup(c_.animations.get(), weakBox, weakDialog);
                          }));
}

// Clears the group and draws it anew from current holdings, so it serves both the first display
// and the refresh after crafting. If the dialog has been closed it does nothing.
void PropsView::drawCraftParts(const json& recipe) {
    auto parts = craftParts_.lock();
    if (!parts || parts->isDead()) return;
    while (parts->numChildren() > 0) parts->child(1)->removeSelf();
    // Fields survive the removal of the children, so the flag is reset on each redraw and set
    // again below only if the cap is reached.
    parts->fields["capReached"] = false;
    const double left = -kCraftW / 2 + 60;
    auto label = guiparts::text(parts.get(), "合成材料：", 24, "black");
    label->anchorX = 0;
    label->x = left;
    label->y = -70;
    const json& materials = loose::list(loose::get(recipe, "materialFormat"));
    // At most three materials are drawn, at -160, 0 and 160. Fewer are not centred: two of them
    // take the left and the middle place.
    for (size_t i = 0; i < materials.size() && i < 3; ++i) {
        const json& f = materials[i];
        auto icon = c_.gUI->icons.createIconWithNum(f, true);
        if (icon->txtNum) icon->txtNum->isVisible = false;
        icon->name = "materialIcon";
        icon->x = (static_cast<double>(i) - 1) * kMaterialGap;
        icon->y = 20;
        parts->insert(icon);
        // Position 4 of the format holds the needed amount. Holding exactly that amount is enough
        // and shows green, so 5 held of 5 is green and 4 of 5 red.
        const double held = c_.userModel->getCurNumber(f), needed = loose::numAt(f, 4);
        auto count = guiparts::text(parts.get(), "(" + numlib::Y(held) + "/" + numText(needed) + ")", 28,
                                    needed <= held ? "forestGreen" : "red");
        count->name = "txtMaterial";
        count->x = icon->x;
        count->y = 100;
    }
    const int64_t cap = loose::integer(loose::get(recipe, "maxTimes"));
    // A limit of zero means the recipe has none, and the line is left out.
    if (cap > 0) {
        const int64_t made = model_->getHadCompoundTimes(loose::integer(loose::get(recipe, "mixID")));
        auto capLabel = guiparts::text(parts.get(), "合成上限：", 24, "black");
        capLabel->anchorX = 0;
        capLabel->x = left;
        capLabel->y = 150;
        // Shows what remains, not what was made: with a limit of 10 and 3 made it reads 7/10.
        auto capText = guiparts::text(parts.get(), std::to_string(cap - made) + "/" + std::to_string(cap), 24,
                                      made == cap ? "red" : "black");
        capText->name = "txtCap";
        capText->anchorX = 0;
        capText->x = left + capLabel->width();
        capText->y = 150;
        if (made == cap) parts->fields["capReached"] = true;
    }
}

// Relies on the flag left by the last drawCraftParts instead of counting again, so the check
// agrees with the limit the player sees. A capped recipe gets a toast and sends no request.
void PropsView::craft(const json& recipe) {
    auto parts = craftParts_.lock();
    const bool* capped = parts ? parts->field<bool>("capReached") : nullptr;
    if (capped && *capped) {
        c_.gUI->toast("已达合成上限！");
        return;
    }
    model_->reqCompound(recipe, scope.wrap([this, recipe](const json&) {
        // Redrawn first, so the material counts and the cap flag are up to date before another
        // press can be judged by them.
        drawCraftParts(recipe);
        if (auto dialog = craft_.lock(); dialog && !dialog->isDead()) {
            if (auto line = c_.gUI->awards.createAwardFullEffect(json::array({PropsViewModel::productOf(recipe)}))) {
                line->name = "gCraftAward";
                dialog->insert(line);
                line->x = ui::_MW;
                line->y = ui::_MH + kCraftH / 2 - 90;
            }
        }
        // Done even when the dialog was closed in the meantime, since the cards and the tab's dot
        // lie outside it and depend on the changed holdings.
        refreshGlows();
        refreshRedDot();
    }));
}

}  // namespace client
