#pragma once
// ui/init: the widget kit `ui`. Its fields (root, _W, _H, _MW, _MH,
// _DefaultFont), the helper functions of ui/functions and one constructor per widget:
//
//   ui::newScene<T>()            ui/module/scene
//   ui::newGroup(parent)         ui/module/group
//   ui::newContainer(w, h)       ui/module/container
//   ui::newMaskLayer(...)        ui/module/maskLayer
//   ui::newButton(opts)          ui/module/button
//   ui::newCheckBox(opts)        ui/module/checkBox
//   ui::newProgress(opts)        ui/module/progress
//   ui::newCircleProgress(opts)  ui/module/circleProgress
//   ui::newSliderBar(opts)       ui/module/sliderBar
//   ui::newMultiText(opts)       ui/module/multiText
//   ui::newShadowText(opts)      ui/module/shadowText
//   ui::newStrokeText(opts)      ui/module/strokeText
//   ui::newSprite9Image(opts)    ui/module/sprite9Image
//   ui::newCusScrollView(opts)   ui/module/cusScrollView
//   ui::newInputField(opts)      ui/module/inputField
//
// Widgets are display objects (subclasses of the engine's), accepted wherever one is.
// Constructors that take pictures give null, and log "Failed to find image '<path>'",
// when a picture cannot be made: that construction stops, nothing else.
#include "client/ui/consts.hpp"
#include "client/ui/functions.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/checkBox.hpp"
#include "client/ui/module/circleProgress.hpp"
#include "client/ui/module/container.hpp"
#include "client/ui/module/group.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/ui/module/progress.hpp"
#include "client/ui/module/scene.hpp"
#include "client/ui/module/shadowText.hpp"
#include "client/ui/module/sliderBar.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/ui/scrollTarget.hpp"
#include "client/ui/viewTargets.hpp"
