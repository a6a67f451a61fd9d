#pragma once
// The opening story "default.storyView", after a role creation: full-screen pictures with
// a figure, a speaker's name and a line typed out a character at a time. A tap shows the
// line whole or goes on, the skip button ends it; the end opens the home scene with a fade.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/loop.hpp"

namespace ui {
class StrokeText;
}

namespace client {

class StoryView : public ui::Scene {
public:
    using json = nlohmann::json;
    static constexpr const char* kModule = "scene.default.storyView";
    static constexpr const char* kHomeScene = "home.homeView";
    static constexpr const char* kMask = "assets/image/other/mask.jpg";
    static constexpr const char* kBar = "assets/image/bg/bg58.png";
    static constexpr const char* kTextBox = "assets/image/image9/image42.png";
    static constexpr const char* kSkip = "assets/image/button/btn66.png";
    static constexpr const char* kSkipOver = "assets/image/button/btn66_over.png";
    static constexpr const char* kPrompt = "【点击继续】";
    static constexpr int64_t kCharMs = 100;
    static constexpr int64_t kFigureFadeMs = 200;
    static constexpr double kPlayerScale = 1.7, kPictureScale = 1.4;

    explicit StoryView(Context& c) : c_(c) {}

    void create(engine::SceneEvent& e) override;
    void destroy(engine::SceneEvent& e) override;

    // The step shown (0-based), whether its whole line is shown, and the line so far.
    int step() const { return step_; }
    bool typing() const { return typing_ != nullptr; }
    const std::string& shownText() const { return shown_; }
    // A tap on the background, as the player's.
    void tapBackground();
    void skip();

    // How the home scene opens at the end.
    static engine::SceneOptions endOptions();
    static std::string scenePicture(const json& scene);
    static std::string rolePicture(const json& step);

private:
    void play(int index);
    void draw(const json& step);
    void startTyping();
    void showWhole();
    void finish();
    engine::GroupPtr figure(const json& step) const;
    void sound() const;
    bool alive() const;

    Context& c_;
    json steps_ = json::array();
    int step_ = -1;
    json prevScene_;
    double prevRole_ = -1;
    bool canTap_ = false;
    bool done_ = false;
    std::vector<std::string> chars_;
    size_t typed_ = 0;
    std::string shown_;
    engine::TimerHandle typing_;
    std::weak_ptr<engine::Group> stepGroup_;
    std::weak_ptr<ui::StrokeText> text_;
};

}  // namespace client
