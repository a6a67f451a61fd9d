#pragma once
// gUI's naming dialog (rename: a newborn child's first name, a child's new name, the
// alliance's new name) and the miracle banner (the lucky multiplied result of an action).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/ui/module/group.hpp"
#include "client/ui/module/inputField.hpp"
#include "engine/display.hpp"

namespace client {

class Context;

struct RenameOptions {
    int birth = 1;        // 1 first name of a child, 2 a child's new name, 3 the alliance's new name
    double childID = 0;   // kinds 1 and 2: the child; kind 3: the gold cost
    std::optional<std::string> defaultName{};
    // Kinds 1 and 2: after the server took the name; kind 3: the caller sends its own request.
    std::function<void(const std::string& name, std::function<void()> onComplete1)> onComplete{};
    std::function<void()> onComplete1{};
};

class GUINaming {
public:
    static constexpr const char* kHint = "请输入昵称";
    static constexpr const char* kRechargeText = "元宝不足,是否前往充值";
    static constexpr const char* kRechargeScene = "home.rechargeView";
    static constexpr double kChildCost = 20;
    static constexpr const char* kGoldIcon = "assets/image/res/4.png";
    static constexpr const char* kCaption = "assets/image/tip/tip111.png";
    // Miracle banner timings (ms): the ribbon, the pause, the plate's fade, its rise, the
    // stay and the fade-out: 5200 in all.
    static constexpr int64_t kRibbonMs = 500, kPauseMs = 800, kPlateMs = 800, kRiseMs = 800, kStayMs = 1300,
                             kFadeMs = 1000;

    explicit GUINaming(Context& c);

    // The dialog group on the stage; the caller inserts it and removes it in onComplete.
    ui::GroupPtr rename(const RenameOptions& o);
    // The banner on the stage; it removes itself.
    engine::GroupPtr miracle(int64_t id);

    // The question box of a cost that cannot be paid; OK opens the top-up screen.
    void askRecharge();

private:
    void confirm(const RenameOptions& o, const std::string& name);
    std::string randomName();

    Context& c_;
};

}  // namespace client
