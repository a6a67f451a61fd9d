#pragma once
// Parts the two hubs (the home courtyard and the city map) build alike: the pair of
// breathing direction arrows over the scroll, and the invisible picture-sized button that,
// pressed, shows its picture tinted black and pulsing.
#include <memory>
#include <optional>
#include <string>

#include "client/gamelib/guideOverlay.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/scrollTarget.hpp"
#include "engine/display.hpp"

namespace client {

class Animations;

struct HubArrows {
    std::weak_ptr<engine::DisplayObject> left, right;
};
// "assets/image/other/directionRight.png" 30 points inside each edge at y, the left one
// turned 180 degrees ("imgArrowLeft", "imgArrowRight").
HubArrows buildHubArrows(Animations& anim, engine::Group* parent, double y);

// A button of w x h in parent (the tap area when bounds is given); pressed, the picture at
// path shows in black, pulsing in alpha 0..0.5 every 500 ms. A drag hands over to view.
ui::ButtonPtr newTintButton(Animations& anim, engine::Group* parent, const std::string& path, double w, double h,
                            const std::shared_ptr<ui::ScrollTarget>& view,
                            std::optional<ui::TouchArea> bounds = std::nullopt);

// Widens the touch area of the button of that name among holder's children to take in
// the unlock notice's hole: the hub has scrolled and locked itself so that the building
// lies under the hole, and a tap anywhere in the hole must reach it, whatever the size of
// the building's picture. Nothing without the button or the notice.
void coverHole(engine::Group* holder, const std::string& buttonName, const GuideAction* notice);

}  // namespace client
