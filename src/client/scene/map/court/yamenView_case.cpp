// The case dialog: the summons to arrest the matched rival's servants, or the report of a
// case just over.
#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "client/scene/map/court/yamenView_parts.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/multiText.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

// Used twice in a row: for the dialog's drop and then for its contents fading in, about one second
// in total.
constexpr int64_t kFadeInMs = 500;
constexpr double kDropFrom = 200;

}  // namespace

// Without an outcome this is the summons with a choice of two answers; with one it is a report
// with a single button. Only the presence of outcome counts here, as the wording of the report is
// chosen from the fight's own figures. An open case dialog is replaced.
engine::Group* YamenView::createCaseView(int64_t servantID, std::optional<bool> outcome) {
    if (!view) return nullptr;
    if (auto* old = caseView()) old->removeSelf();
    const auto& d = model_->d;
    auto root = ui::newGroup(view.get());
    root->name = "yamenCase";
    case_ = root;
    ui::newMaskLayer(root.get(), 0.7)->name = "caseDim";
    auto dialog = ui::newGroup(root.get());
    dialog->name = "caseDialog";
    dialog->x = ui::_MW;
    // Starts 200 above its resting place and fully transparent; the transition at the end brings
    // it down to ui::_MH.
    dialog->y = ui::_MH - kDropFrom;
    dialog->alpha = 0;
    draw::picture(dialog.get(), "assets/image/bg/bg102.jpg", 0, 0, "imgCaseBg");

    // The parts that fade in once the dialog stands.
    std::vector<engine::ObjectPtr> late;
    ServantModel maker(&c_.userModel->env);
    if (auto body = maker.createFullBody(servantID)) {
        dialog->insert(body);
        body->name = "imgCaseServant";
        body->x = -160;
        body->y = 60;
        late.push_back(body);
    }
    // Kept apart from the late parts because it fades to 0.8 instead of full opacity.
    auto plate = draw::frame(dialog.get(), "assets/image/image9/image41.png", 360, 220, -120);
    if (plate) {
        plate->name = "imgCasePlate";
        plate->x = 150;
        plate->alpha = 0;
    }
    std::vector<ui::MultiTextRun> texts;
    // Falls back to plain green when the colour table has no such entry.
    const engine::Color green = GColor::getColor("green") ? *GColor::getColor("green") : engine::Color{0, 1, 0, 1};
    std::vector<std::string> labels;
    if (!outcome) {
        texts = {"启禀大人，是否要将", ui::MultiTextRun(d.enemyName, green), "所属门客缉拿!"};
        labels = {"1.准奏", "2.再议"};
    } else {
        const auto& f = d.fightInfo;
        const std::string name = f.enemyInfo.name;
        // The order of the tests matters. Blood left means victory, whatever else happened; with
        // none left, at least one beaten rival servant gives the partial result, and zero gives
        // the defeat. So curHP 0 with deadServantNum 2 reads as partial.
        if (f.myInfo.curHP > 0) {
            texts = {"属下凭借三寸不烂之舌将 ", ui::MultiTextRun(name, green), " 其下门客说的哑口无言！"};
            labels = {"1.先生大才，实在大快人心！"};
        } else if (f.enemyInfo.deadServantNum > 0) {
            texts = {"属下虽无法全歼 ", ui::MultiTextRun(name, green), " 所有门客，但也挫败其一二门客！"};
            labels = {"1.辛苦了！"};
        } else {
            texts = {"万万没想到 ", ui::MultiTextRun(name, green), " 其下门客如此强悍，小人实在愧对大人，请大人恕罪！"};
            labels = {"1.要你何用！"};
        }
    }
    if (auto t = yamenParts::paragraph(c_, dialog.get(), texts, 26, 320, "txtCase", -10, -210)) late.push_back(t);
    for (size_t i = 0; i < labels.size(); ++i) {
        // Only the first button of the summons accepts. The second, and the single button of a
        // report, just close the dialog.
        const bool accept = !outcome && i == 0;
        CommonButtonOptions bo;
        bo.text = labels[i];
        bo.path = "assets/image/button/btn16.png";
        bo.pathOver = "assets/image/button/btn16.png";
        bo.parent = dialog.get();
        bo.onRelease = scope.wrap([this, accept](engine::TouchEvent&) {
            playEffect("button");
            if (!accept) {
                closeCase();
                return;
            }
            // Read at the press, not when the dialog was built, so the request carries the rival
            // and servant the model holds at that moment.
            const auto& dd = model_->d;
            // The dialog stays up until the reply arrives, and only then gives way to the view
            // before the fight.
            model_->reqReady({1, dd.enemyUserID, dd.myServantID}, scope.wrap([this] {
                closeCase();
                preFightView();
            }));
        });
        if (auto btn = c_.gUI->createCommonButton(bo)) {
            // Buttons stack downwards 100 apart, at y 80 and 180.
            draw::placeButton(btn, i == 0 ? "btnCase1" : "btnCase2", 150, 80 + static_cast<double>(i) * 100);
            late.push_back(btn);
        }
    }
    // Hidden only now, after all of them have been created and placed, so that none shows during
    // the drop.
    for (auto& o : late) o->alpha = 0;

    std::weak_ptr<engine::DisplayObject> weakPlate = plate;
    // Weak copies for the callback: the dialog may be closed during the drop, and each part is
    // tested again before it is faded.
    std::vector<std::weak_ptr<engine::DisplayObject>> weakLate(late.begin(), late.end());
    engine::TransitionParams in;
    in.time = kFadeInMs;
    in.set("y", ui::_MH);
    in.set("alpha", 1);
    // The fades start when the drop has finished, not alongside it.
    in.onComplete = [this, weakLate, weakPlate](engine::DisplayObject&) {
        auto fade = [this](const std::weak_ptr<engine::DisplayObject>& w, double to) {
            auto o = w.lock();
            if (!o || !common::isExist(o.get())) return;
            engine::TransitionParams p;
            p.time = kFadeInMs;
            p.set("alpha", to);
            c_.engine.transitions.to(o, std::move(p));
        };
        for (const auto& w : weakLate) fade(w, 1);
        fade(weakPlate, 0.8);
    };
    c_.engine.transitions.to(dialog, std::move(in));
    return root.get();
}

// Does nothing when no case dialog is open, so both the buttons and a late reply can call it.
void YamenView::closeCase() {
    if (auto* g = caseView()) g->removeSelf();
}

}  // namespace client
