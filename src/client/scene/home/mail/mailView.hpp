#pragma once
// The mail box "home.mailView": an overlay opened from the city map with the function
// `refresh`, run when the box closes. The list box shows the mails unread first, at least
// five rows; a row opens the mail detail, where a letter is read and a mail's attachments
// are claimed under the seal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/context.hpp"
#include "client/scene/home/mail/mailViewModel.hpp"
#include "client/ui/module/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client {

class RowGroup;

class MailView : public ui::Scene {
public:
    static constexpr const char* kName = "home.mailView";
    static constexpr const char* kModule = "scene.home.mailView";
    static constexpr const char* kTitle = "assets/image/title/title26.png";
    static constexpr const char* kClose = "assets/image/button/btn118.png";
    static constexpr const char* kCloseOver = "assets/image/button/btn118_over.png";
    static constexpr const char* kSeal = "assets/image/tip/tip22.png";
    static constexpr double kBoxW = 710, kBoxH = 1031, kDetailH = 1100;
    static constexpr double kListW = 676, kListH = 880, kRowH = 150, kRowGap = 30;
    static constexpr int kMinRows = 5;
    static constexpr double kListColumns = 12, kDetailColumns = 24;
    static constexpr double kAttachGap = 140;
    static constexpr int kAttachPerRow = 5;
    static constexpr int64_t kGlowMs = 600;

    explicit MailView(Context& c);
    void create(engine::SceneEvent& e) override;

    // The list box; its order is taken once.
    void createMainView();
    // The detail of one mail; onClose runs when its close button is pressed.
    void createMailDetail(const Mail& mail, std::function<void()> onClose);

    const MailViewModel& model() const { return *model_; }
    const std::vector<Mail>& shownMails() const { return mails_; }
    engine::Group* detail() const;
    // The list row at a position (from 1); null past the rows.
    engine::Group* row(size_t i) const;

private:
    void drawRow(RowGroup& row);
    void pressRow(size_t index);
    void setHeader();
    void close();
    void claim(const Mail& mail);
    std::string typeName(int64_t type) const;
    std::string typeColor(int64_t type) const;
    void playButton();

    Context& c_;
    std::shared_ptr<MailViewModel> model_;
    std::function<void()> refresh_;
    std::vector<Mail> mails_;
    std::weak_ptr<engine::Group> box_;
    std::weak_ptr<engine::DisplayObject> count_;
    std::shared_ptr<engine::ScrollView> list_;
    std::vector<std::weak_ptr<RowGroup>> rows_;

    // The open detail.
    struct Detail {
        std::weak_ptr<engine::Group> popup, panel;
        std::weak_ptr<engine::DisplayObject> button, seal;
        std::vector<std::weak_ptr<engine::DisplayObject>> glows;
    } detail_;
};

}  // namespace client
