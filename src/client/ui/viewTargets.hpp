#pragma once
// The engine's scroll and table views as scroll targets of pressable widgets: a widget's
// `view` can point at them like at an own scroll view.
#include <memory>

#include "client/ui/scrollTarget.hpp"
#include "engine/scrollview.hpp"
#include "engine/tableview.hpp"

namespace ui {

// The view keeps its target (one per view) alive; the target refers back weakly, so a
// widget holding it sees it expire with the view. Null for nothing.
std::shared_ptr<ScrollTarget> scrollTargetOf(const std::shared_ptr<engine::ScrollView>& view);
std::shared_ptr<ScrollTarget> scrollTargetOf(const std::shared_ptr<engine::TableView>& view);

}  // namespace ui
