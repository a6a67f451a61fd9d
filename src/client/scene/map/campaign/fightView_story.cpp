// The stronghold story: one line at a time over the chapter picture, marked seen on the
// server before the first line shows.
#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/campaign/fightView.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

// The story lines of (chapter, stronghold): passText is keyed or listed from 1.
const json& storyLines(const json& passText, int64_t chapter, int64_t stronghold) {
    // Handles both table forms: chapter 12, stronghold 3 is read under the keys "12" and "3" in an
    // object, or as the 12th entry and its 3rd in a list. Numbers below 1 become position 0,
    // because a negative value would turn into a huge unsigned one.
    auto pick = [](const json& v, int64_t n) -> const json& {
        if (v.is_object()) return loose::get(v, std::to_string(n));
        return loose::at(v, static_cast<size_t>(n < 1 ? 0 : n));
    };
    return loose::list(pick(pick(passText, chapter), stronghold));
}

// Returns the first child of that name as a group. The result is null if there is none or if that
// child is no group, so callers have to check it.
engine::Group* childNamed(engine::Group& g, const std::string& name) {
    for (const auto& child : g.children())
        if (child->name == name) return dynamic_cast<engine::Group*>(child.get());
    return nullptr;
}

}  // namespace

// Runs onComplete in each case it handles here: at once when no story is due, after the reply when
// there are no lines, or after the tap on the last line. Callers must allow for it running before
// this call returns.
void FightView::showStory(int64_t bgID, std::function<void()> onComplete) {
    if (!model_->isStoryDue()) {
        if (onComplete) onComplete();
        return;
    }
    const json& script = c_.clientData->table("passStory");
    // Copied and not referenced, and picked before the request is sent: the callbacks run later
    // and keep the lines of the stronghold the player stood in at the call.
    const json lines = storyLines(loose::get(script, "passText"), model_->mapID(), model_->strongholdID());
    model_->reqPassDrama(scope.wrap([this, bgID, lines, onComplete] {
        // A stronghold without lines goes straight on once it is marked seen.
        if (lines.empty() || !view) {
            if (onComplete) onComplete();
            return;
        }
        auto dialog = std::make_shared<engine::Group>();
        dialog->name = "storyDialog";
        view->insert(dialog);
        // Number of the line on screen, counted from 1. It is shared so that it lasts from one tap
        // to the next.
        auto at = std::make_shared<size_t>(1);
        // The tap handler belongs to a child of the dialog; holding the dialog strongly there
        // would make it keep itself alive.
        std::weak_ptr<engine::Group> weak = dialog;
        inputMask(dialog.get(), 0.4, "storyMask", scope.wrap([this, weak, lines, at, onComplete] {
                      auto d = weak.lock();
                      if (!d || !common::isExist(d.get())) return;
                      playEffect("button");
                      // With three lines, the first two taps raise the count to 2 and 3 and draw
                      // those lines; the third tap finds no further line and closes the dialog.
                      if (*at < lines.size()) {
                          showStoryLine(*d, loose::at(lines, ++*at));
                          return;
                      }
                      // The dialog is taken down before the completion runs, so the next screen
                      // does not open beneath it.
                      d->removeSelf();
                      if (onComplete) onComplete();
                  }));
        auto bg = engine::newImage(dialog.get(), "assets/image/bg/bg27.jpg");
        bg->x = ui::_MW;
        bg->anchorY = 0.6;
        bg->y = ui::_H;
        auto band = engine::newRect(dialog.get(), ui::_MW, ui::_MH, ui::_W, ui::_H);
        band->setFillColor(0, 0, 0);
        band->alpha = 0.8;
        auto pic = engine::newImage(dialog.get(), "assets/image/map/map/" + std::to_string(bgID) + ".jpg");
        pic->x = ui::_MW;
        pic->y = 520;
        auto frame = engine::newImage(dialog.get(), "assets/image/box/box138.png");
        frame->setWidth(750);
        frame->setHeight(932);
        frame->x = ui::_MW;
        frame->y = 520;
        // The speaker group goes in before the text box and the text group after it, so the figure
        // stands behind the box and the words lie in front.
        auto speaker = std::make_shared<engine::Group>();
        speaker->name = "gSpeaker";
        dialog->insert(speaker);
        auto box = engine::newImage(dialog.get(), "assets/image/image9/image42.png");
        box->x = ui::_MW;
        box->anchorY = 1;
        box->y = ui::_H;
        auto texts = std::make_shared<engine::Group>();
        texts->name = "gText";
        dialog->insert(texts);
        auto go = guiparts::text(dialog.get(), "【点击继续】", 24, "blue2");
        go->name = "txtContinue";
        go->x = ui::_W - 110;
        go->y = ui::_H - 40;
        if (c_.animations) c_.animations->breathingScale(go);
        // The first line is drawn last because showStoryLine looks up both groups by name and
        // draws nothing if one of them is missing.
        showStoryLine(*dialog, loose::at(lines, 1));
    }));
}

// Redraws just the two groups that change from line to line; pictures, box and the continue hint
// stay for the whole story. The line names a role by index, and that role's type decides where the
// figure comes from.
void FightView::showStoryLine(engine::Group& dialog, const json& line) {
    auto* speaker = childNamed(dialog, "gSpeaker");
    auto* texts = childNamed(dialog, "gText");
    if (!speaker || !texts) return;
    clear(speaker);
    clear(texts);
    const json& roles = loose::get(c_.clientData->table("passStory"), "roleIndex");
    const int64_t index = loose::integer(loose::get(line, "roleIndex"));
    const json& role = roles.is_object() ? loose::get(roles, std::to_string(index))
                                         : loose::at(roles, static_cast<size_t>(index < 1 ? 0 : index));
    const int64_t type = loose::integer(loose::get(role, "roleType"));
    const int64_t roleID = loose::integer(loose::get(role, "roleID"));
    std::string name = loose::str(role, "name");
    engine::ObjectPtr figure;
    double scale = 1.2;
    auto picture = [speaker](const std::string& path) { return engine::newImage(speaker, path); };
    if (type == 1) {
        auto body = c_.userModel->createBody();
        body->mask.path = "assets/image/other/mask.jpg";
        body->mask.rotation = -90;
        speaker->insert(body);
        figure = body;
        scale = 1.5;
    } else if (type == 2) {
        // A servant brings its own name along. If the player does not have this servant, no figure
        // is drawn and the name from the table stays.
        if (ServantModel* s = c_.userModel->servant(roleID)) {
            figure = s->createFullBody();
            name = s->getName();
        }
    } else if (type == 3) {
        figure = picture("assets/image/map/npc_body/" + std::to_string(roleID) + ".png");
    } else if (type == 4) {
        // Here the table's name is kept, and a wife the user model does not find leaves the text
        // without a figure.
        if (WifeModel* w = c_.userModel->wife(roleID)) figure = w->createFullBody();
        scale = 0.65;
    } else if (type == 5) {
        figure = picture("assets/image/find/role/" + std::to_string(roleID) + ".png");
    } else if (type == 6) {
        figure = picture("assets/image/map/story_body/" + std::to_string(roleID) + ".png");
    }
    if (figure) {
        figure->name = "imgFigure";
        // Pictures were already created inside the speaker group and the player's body was
        // inserted above; servant and wife bodies may still lack a parent and are added here.
        if (!figure->parent()) speaker->insert(figure);
        figure->xScale = figure->yScale = scale;
        // Standing on the text box.
        figure->anchorY = 1;
        // The player stands on the left and the other roles on the right, both 200 from the edge.
        figure->x = type == 1 ? 200 : ui::_W - 200;
        figure->y = ui::_H - 240;
    }
    auto who = guiparts::text(texts, name, 28, "yellow1");
    who->name = "txtSpeaker";
    who->anchorX = 0;
    who->x = 40;
    who->y = ui::_H - 220;
    auto said = guiparts::text(texts, loose::str(line, "content"), 24, "yellow2", kStoryWrap);
    said->name = "txtLine";
    said->anchorX = 0;
    // Anchored at the top left, so a line that wraps grows downwards and its beginning stays in
    // place under the name.
    said->anchorY = 0;
    said->x = 40;
    said->y = ui::_H - 190;
}

}  // namespace client
