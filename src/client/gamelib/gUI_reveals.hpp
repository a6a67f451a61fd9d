#pragma once
// gUI's full-screen servant reveals: a servant-set bonus going up a level (upgradeHalo),
// a newly recruited servant with his books (showRecruitingEffect) and the welcome of every
// servant unlocked since the last call (showUnLockServant).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/display.hpp"

namespace client {

class Context;
class ServantModel;

struct RecruitingEffectOptions {
    std::shared_ptr<ServantModel> tServantModel{};
    std::function<void()> onComplete{};
    bool showTitle = false;
};

class GUIReveals {
public:
    static constexpr int64_t kHaloListenMs = 1000;
    static constexpr int64_t kHaloCloseMs = 100;
    static constexpr int64_t kTypeMs = 50;
    static constexpr int64_t kWelcomeFadeMs = 200;
    static constexpr int64_t kSlideMs = 100;
    static constexpr const char* kPlayerName = "我";

    explicit GUIReveals(Context& c);
    ~GUIReveals();

    // Kinds 1 to 3: a servant's halo level-up; 4 and 5: the set of the type-7 or type-6
    // servants gaining a member (the level becomes the owned count).
    engine::GroupPtr upgradeHalo(int kind, int64_t level, int64_t servantID);
    engine::GroupPtr showRecruitingEffect(const RecruitingEffectOptions& o);
    void showUnLockServant(bool showTitle, std::function<void()> done);

    // The set of kinds 4 and 5 in drawing order: the new servant last when he belongs to it.
    static std::vector<int64_t> setOrder(int kind, int64_t servantID);

private:
    struct Welcome;
    void welcomeServant(const std::shared_ptr<Welcome>& w, size_t i);
    void welcomeReveal(const std::shared_ptr<Welcome>& w, size_t i);
    void typeLine(const std::shared_ptr<Welcome>& w, const std::string& line, std::function<void()> then);
    std::shared_ptr<ServantModel> servantOf(int64_t id) const;
    std::string pick(const char* const* lines, size_t n);

    Context& c_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
