#pragma once
// The campaign's servant picker: a red dialog over a dim mask listing the unlocked
// servants in picker order, each with its level, force aptitude, fight value and a button
// by its sortie status ("出战" picks it, "恢复" restores it with prop 71, a spent servant
// has none), and the order toggle under the list. The raid builds the same dialog in the
// plain common box and flips the order through its model.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/scope.hpp"

namespace client {

class Context;
class ServantModel;
class SortieList;

class ServantPicker {
public:
    static constexpr double kWidth = 706, kHeight = 1080;
    static constexpr double kListWidth = 670, kListHeight = 770, kRowHeight = 180;
    static constexpr const char* kTitle = "assets/image/title/title62.png";

    // How a feature's dialog differs from the campaign's.
    struct Style {
        bool commonBox = false;  // the plain common box instead of the red one
        double height = kHeight;
        std::function<void()> toggle{};  // flips and saves the order; absent: the list's own
        double listHeight = kListHeight;
        // Row texts: the name's colour and the labels'; with a value colour each value is
        // drawn apart from its label in that colour.
        const char* nameColour = "deepCoffee";
        const char* labelColour = "coffee1";
        const char* valueColour = nullptr;
        // Row buttons: "出战" of these images, "恢复" of this button type (151 by 64);
        // absent: the common button's own.
        std::optional<std::string> pickPath{}, pickPathOver{};
        std::optional<int> restoreType{};
    };

    // list: the feature's sortie list, which must outlive the dialog's use (the model's).
    // onPick: called with the servant chosen by "出战".
    ServantPicker(Context& c, SortieList& list, std::function<void(int64_t servantID)> onPick);
    ServantPicker(Context& c, SortieList& list, std::function<void(int64_t servantID)> onPick, Style style);
    ~ServantPicker();

    // Opens the dialog over the parent (the stage when null).
    void open(engine::Group* parent = nullptr);
    // The dialog's group while it is open; null after it closed.
    engine::Group* group() const;

private:
    void draw();
    void drawRow(engine::Group& row, ServantModel& s);
    void close(bool animated);

    Context& c_;
    SortieList& list_;
    std::function<void(int64_t)> onPick_;
    Style style_;
    std::weak_ptr<engine::DisplayObject> root_, box_, list_view_;
    engine::Scope scope_;
};

}  // namespace client
