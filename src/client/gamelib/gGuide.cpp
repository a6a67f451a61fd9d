/*
 * Plays a sequence of guide steps and moves from one to the next, saving progress at marked steps.
 * setHadDoneGuideID turns the saved id into the current position, held as guideID with the 1-based
 * guideIndex, and into serverNext_, the step after the saved one. From then on checkTrigger shows
 * the current step and checkRun ends it when its id is named. The actions of a step draw into one
 * shared group, each dialogue page leading to the next action by callback. Late callbacks test
 * alive_ and the step index, so they do nothing once the guide is gone or has moved on.
 */
#include "client/gamelib/gGuide.hpp"

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/hotModel/requireFix.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/common.hpp"
#include "client/ui/init.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kScenePicture = "assets/image/story/scene/";
constexpr const char* kOtherPicture = "assets/image/bg/bg63.jpg";
constexpr const char* kBandPicture = "assets/image/bg/bg58.png";
constexpr const char* kPanelPicture = "assets/image/image9/image42.png";
constexpr const char* kFigureMask = "assets/image/other/mask.jpg";
constexpr double kTextTop = 1110;
// A speaker's name pushes the spoken line down by this much, from 1110 to 1143.
constexpr double kNameDrop = 33;

// A full-screen black page that swallows every touch; its tap runs onTap.
std::shared_ptr<engine::Rect> pageMask(engine::Group& parent, double alpha, std::function<void()> onTap) {
    auto m = draw::page(&parent, alpha, "maskGuide");
    m->addEventListener("tap", engine::TapListener([onTap = std::move(onTap)](engine::TapEvent&) {
                            if (onTap) onTap();
                            return true;
                        }));
    common::setNoReturn(m.get());
    return m;
}

// A page text with its left edge at x 50.
std::shared_ptr<engine::Text> pageText(engine::Group& page, const std::string& text, double size, double width,
                                       const char* colourName, double anchorY, double y) {
    auto t = draw::label(&page, text, size, width);
    draw::colour(*t, colourName);
    t->anchorX = 0;
    t->anchorY = anchorY;
    t->x = 50;
    t->y = y;
    return t;
}

// The offset down differs by figure, since the player's body and a full picture sit differently
// under the same mask.
void setMask(engine::DisplayObject& obj, double down) {
    obj.mask.path = kFigureMask;
    obj.mask.rotation = -90;
    obj.mask.y = down;
}

}  // namespace

GGuide::GGuide(Context& c, NetCaller& net, const json& steps, engine::Group* parent) : c_(c), net_(net) {
    for (const json& rec : loose::list(steps)) {
        // Records that do not parse are left out, so positions count accepted steps and may differ
        // from positions in the document.
        if (auto s = GuideStep::fromJson(rec)) data_.push_back(std::move(*s));
    }
    group = engine::newGroup(parent);
    group->name = "gGuideLayer";
}

GGuide::~GGuide() {
    *alive_ = false;
    // The display tree also holds the layer, so dropping the pointer alone would leave its pages
    // on the screen.
    if (group) group->removeSelf();
}

json GGuide::loadDocument(Context& c) {
    const std::string path = c.engine.paths.resource + "/" + kDocument;
    // An unreadable document becomes an empty list, which setHadDoneGuideID treats as a finished
    // guide.
    return requireFix::require(c.hotMod.get(), kModule, [&] {
        return ClientData::readDocument(path).value_or(json::array());
    });
}

// Positions start at 1, and null marks both ends. Callers rely on that to notice that the guide is
// over, so 0 and size + 1 are ordinary arguments here.
const GuideStep* GGuide::stepAt(int index1) const {
    if (index1 < 1 || index1 > static_cast<int>(data_.size())) return nullptr;
    return &data_[static_cast<size_t>(index1 - 1)];
}

int GGuide::positionOf(int64_t id) const {
    for (size_t i = 0; i < data_.size(); ++i)
        if (data_[i].id == id) return static_cast<int>(i + 1);
    // 0 means not found, which cannot be confused with a real position.
    return 0;
}

const GuideStep* GGuide::serverNextData() const { return stepAt(serverNext_); }

double GGuide::officeLV() const { return c_.userModel ? static_cast<double>(c_.userModel->data.officeLV) : 0; }
double GGuide::adultChild() const {
    return c_.userModel ? loose::num(c_.userModel->data.isHadAdultChild, 0) : 0;
}

void GGuide::clear() {
    if (group && !group->isDead()) common::cleanGroups(group, 0);
}

void GGuide::setHadDoneGuideID(int64_t savedID) {
    // The finished state: -1 matches no step, and serverNext_ 0 makes serverNextData return null.
    auto done = [this] {
        guideID = -1;
        guideIndex = -1;
        serverNext_ = 0;
    };
    if (data_.empty()) return done();
    if (savedID <= 0) {
        serverNext_ = 1;
        guideIndex = 1;
        guideID = data_.front().id;
        return;
    }
    const int p = positionOf(savedID);
    const GuideStep* next = stepAt(p + 1);
    // The test of p is needed on its own: for an unknown id p + 1 is 1, which would look like a
    // valid next step.
    if (p == 0 || !next) return done();
    serverNext_ = p + 1;
    // Back to the first step of the saved group: the steps replayed lead the player to
    // the screen where the group began.
    int start = 1;
    // Steps without sp are passed over; the walk ends at the nearest one with a different sp. With
    // sp 1, none, 2, 2 and position 3 saved, next is 4 and the walk stops at 1, so play starts at
    // 2 and serverNext_ is 4.
    for (int i = p; i >= 1; --i) {
        const GuideStep& s = data_[static_cast<size_t>(i - 1)];
        if (s.sp && s.sp != next->sp) {
            start = i + 1;
            break;
        }
    }
    guideIndex = start;
    guideID = stepAt(start)->id;
}

void GGuide::checkTrigger(const std::vector<int64_t>& ids) {
    for (int64_t id : ids) {
        // The test above 0 keeps the finished guide, whose guideID is -1, from matching a listed
        // -1.
        if (id == guideID && guideID > 0) showGuide();
    }
}

bool GGuide::checkRun(const std::vector<int64_t>& ids, std::function<void(bool)> callback) {
    bool match = false;
    for (int64_t id : ids) match = match || (id == guideID && guideID > 0);
    if (!match) {
        if (callback) callback(false);
        return false;
    }
    // The pages go first, so nothing of the ended step stays on screen while its save is still
    // out.
    clear();
    goNext();
    // For a saved step the reply may still be pending here, so the callback can find guideID
    // unchanged.
    if (callback) callback(true);
    return true;
}

void GGuide::goNext() {
    const GuideStep* s = stepAt(guideIndex);
    if (!s) return;
    // Steps with sp of 1 or more are saved before moving on, and the advance waits for the reply.
    // The others advance at once.
    if (s->sp && *s->sp >= 1) {
        if (s->id == kEndReportStep && services.submitExtraData) services.submitExtraData(2);
        NetRequest r;
        r.data = {{"cmd", kSaveCmd},
                  {"guid", c_.userModel ? c_.userModel->data.guid : std::string()},
                  {"guideID", s->id}};
        // Remembered by value, so the reply can tell whether the guide still stands on the step
        // that was saved.
        const int from = guideIndex;
        std::weak_ptr<bool> alive = alive_;
        r.ackFunc = [this, alive, from](const json&) {
            // A second ending of the same step while its save was out advances once.
            if (alive.expired() || guideIndex != from) return;
            advance();
        };
        net_.call(std::move(r));
        return;
    }
    advance();
}

void GGuide::advance() {
    const int at = guideIndex + 1;
    const GuideStep* s = stepAt(at);
    if (!s) {
        guideID = -1;
        guideIndex = -1;
        return;
    }
    guideIndex = at;
    const GuideStep* resume = serverNextData();
    // Ends a replay by jumping over steps the server already has. In the example with sp 1, none,
    // 2, 2 and ids 1 to 4, leaving step 2 reaches step 3, which shares sp 2 with step 4 and has a
    // lower id, so play goes straight to 4.
    if (resume && s->sp == resume->sp && s->id < resume->id) guideIndex = serverNext_;
    guideID = stepAt(guideIndex)->id;
}

void GGuide::showGuide() {
    const GuideStep* s = stepAt(guideIndex);
    if (!s) return;
    // A step whose conditions are not met stays the current one, so a later trigger can show it
    // once they hold.
    if (s->officeLV && static_cast<double>(*s->officeLV) > officeLV()) return;
    // This condition asks for equality, not a minimum, so a step can also require the value 0.
    if (s->isHadAdultChild && *s->isHadAdultChild != adultChild()) return;
    playAction(guideIndex, 0);
}

void GGuide::playAction(int stepIndex, size_t action) {
    const GuideStep* s = stepAt(stepIndex);
    // A step that changed meanwhile (ended, or the login set it again) stops playing.
    if (!s || stepIndex != guideIndex || !group || group->isDead()) return;
    if (action >= s->actions.size()) {
        // Only a step ending in a dialogue finishes by itself. One that ends in another action
        // stays current until checkRun names it.
        if (!s->actions.empty() && s->actions.back().guidFunc == "dialogue") {
            clear();
            goNext();
        }
        return;
    }
    clear();
    const GuideAction& a = s->actions[action];
    std::weak_ptr<bool> alive = alive_;
    auto next = [this, alive, stepIndex, action] {
        if (!alive.expired()) playAction(stepIndex, action + 1);
    };
    if (a.guidFunc == "dialogue")
        dialogue(a, next, action == 0, s->sceneID);
    else if (a.guidFunc == "doAction")
        doAction(a);
}

void GGuide::dialogue(const GuideAction& a, std::function<void()> next, bool isFirst,
                      std::optional<int64_t> sceneID) {
    // Taps count only once the page has faded in. The flag is shared because both the tap listener
    // and the transition's callback outlive this call.
    auto armed = std::make_shared<bool>(false);
    auto page = engine::newGroup(group.get());
    page->name = "gGuideDialogue";
    pageMask(*page, 0.5, [armed, next] {
        if (*armed && next) next();
    });
    // A scene named by the action takes precedence over the scene of the whole step.
    if (a.sceneID) sceneID = a.sceneID;
    if (sceneID) {
        auto img = engine::newImage(page.get(), kScenePicture + std::to_string(*sceneID) + ".jpg",
                                    engine::BaseDir::Resource, ui::_W, ui::_H);
        img->name = "imgGuideScene";
        img->x = ui::_MW;
        img->y = ui::_MH;
    }
    if (a.doOther) {
        auto img = engine::newImage(page.get(), kOtherPicture);
        img->name = "imgGuideOther";
        img->x = ui::_MW;
        img->y = 600;
        img->alpha = 0;
        engine::TransitionParams p;
        p.time = kFadeMs;
        p.set("alpha", 1);
        c_.engine.transitions.to(img, std::move(p));
    }
    auto top = engine::newImage(page.get(), kBandPicture);
    top->name = "imgGuideBandTop";
    top->anchorY = 1;
    // Anchored at its bottom edge and flipped, the band at y 0 reaches downwards from the top of
    // the screen, mirroring the one below.
    top->yScale = -1;
    top->x = ui::_MW;
    top->y = 0;
    auto bottom = engine::newImage(page.get(), kBandPicture);
    bottom->name = "imgGuideBandBottom";
    bottom->anchorY = 1;
    bottom->x = ui::_MW;
    bottom->y = ui::_H;
    auto panel = engine::newImage(page.get(), kPanelPicture);
    panel->name = "imgGuidePanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH + 505;

    double textTop = kTextTop;
    engine::ObjectPtr figure;
    if (!a.roleName.empty()) {
        // A speaker with neither a picture nor a wife id is the player, shown with the player's
        // own body.
        if (a.roleImg.empty() && !a.wifeID) {
            if (c_.userModel) {
                auto body = c_.userModel->createBody();
                page->insert(body);
                body->x = ui::_MW - 120;
                body->y = ui::_MH + 320;
                body->xScale = body->yScale = 1.5;
                setMask(*body, 53);
                figure = body;
            }
        } else {
            engine::ObjectPtr img;
            if (a.wifeID && c_.userModel) {
                if (WifeModel* w = c_.userModel->wife(*a.wifeID)) img = w->createFullBody();
            }
            // The picture also serves as fallback when the wife id yields no body.
            if (!img && !a.roleImg.empty()) img = engine::newImage(nullptr, a.roleImg);
            if (img) {
                page->insert(img);
                img->x = ui::_MW + 100;
                img->y = ui::_MH + 140;
                img->xScale = img->yScale = 1.4;
                setMask(*img, 185);
                if (a.roleScale) {
                    img->xScale *= *a.roleScale;
                    img->yScale *= *a.roleScale;
                    img->y -= 10;
                    // The mask moves against the scale: 0.7 gives 320 and 0.8 gives 288. The
                    // picture's own scale is multiplied, so 0.8 makes 1.4 into 1.12.
                    img->mask.y = 320 * (1 - (*a.roleScale - 0.7));
                }
                figure = img;
            }
        }
        if (figure) figure->name = "imgGuideFigure";
        pageText(*page, a.roleName, 32, 0, "yellow", 0.5, kTextTop)->name = "txtGuideName";
        textTop += kNameDrop;
    }
    pageText(*page, a.plain.empty() ? std::string() : a.plain.front(), 26, 670, "lightWhite", 0, textTop)->name =
        "txtGuideLine";

    // The first page fades in the whole layer, later pages just the figure. Without a figure there
    // is nothing to wait for, and the page takes taps at once.
    engine::ObjectPtr fading = isFirst ? engine::ObjectPtr(group) : figure;
    if (!fading) {
        *armed = true;
        return;
    }
    fading->alpha = kStartAlpha;
    engine::TransitionParams p;
    p.time = kFadeMs;
    p.set("alpha", 1);
    p.onComplete = [armed](engine::DisplayObject&) { *armed = true; };
    c_.engine.transitions.to(fading, std::move(p));
}

// Receives no continuation, so the sequence pauses on this overlay until the step is ended from
// outside.
void GGuide::doAction(const GuideAction& a) {
    // A layer left faded by a page cut short shows the overlay fully.
    if (group->runningTransitions == 0) group->alpha = 1;
    guideOverlay::showTapHere(c_, *group, a, true);
}

}  // namespace client
