/*
 * Binds the hall's feature calls to this view's own methods and, on create, fills a new model from
 * the enter data before choosing the hall or the no-alliance screen. The refresh methods only
 * forward to the operations held in ops_. Those are cleared whenever the content is emptied, so a
 * refresh that arrives with none installed does nothing.
 */
#include "client/scene/map/alliance/allianceView.hpp"

#include "client/gamelib/gMusic.hpp"
#include "client/scene/screenParts.hpp"
#include "client/ui/module/group.hpp"
#include "client/util/loose.hpp"

namespace client {

AllianceView::AllianceView(Context& c) : c_(c) { bindCalls(); }

AllianceView::~AllianceView() = default;

void AllianceView::bindCalls() {
    calls_.showJoinGreeting = [this] { joinedView(); };
    calls_.showAllianceCelebration = [this](AllianceEffectOptions o) { allianceEffectView(std::move(o)); };
    calls_.showAllianceRanking = [this] { allianceRankView(); };
    calls_.showPasswordReset = [this] { resetPasswordView(); };
    calls_.openManageMenu = [this] { manageView(); };
    calls_.openBuildPanel = [this] { buildView(); };
    calls_.openMemberList = [this] { memberView(); };
    calls_.openExchange = [this] { exchangeView(); };
    calls_.openBossRaid = [this] { bossListView(); };
    calls_.openAllianceBattle = [this] { openAllianceBattle(); };
}

void AllianceView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // A fresh model every visit: the scene object outlives it.
    model_ = screenParts::modelFor<AllianceViewModel>(c_, kName);
    model_->mappingEnter(loose::get(screenParts::paramsOf(e), "enterData"));
    if (c_.gMusic) c_.gMusic->rePlayBGM("alliance");
    content_ = ui::newGroup(view.get());
    ops_ = {};
    // The model is new, so the id is still 0 when the enter data held no aBase; a missing record
    // therefore leads to the no-alliance screen too.
    if (model_->d.allianceInfo.allianceID == 0) {
        noAllianceView();
        return;
    }
    allianceView();
    // Comes after allianceView because that builder empties the content group first.
    if (model_->d.myMsgType == 5 && calls_.showJoinGreeting) calls_.showJoinGreeting();
}

void AllianceView::emptyContent() {
    ops_ = {};
    if (!content_) return;
    while (content_->numChildren() > 0) content_->children().back()->removeSelf();
}

void AllianceView::refresh() {
    if (ops_.refresh) ops_.refresh();
}

void AllianceView::refreshNotice() {
    if (ops_.refreshNotice) ops_.refreshNotice();
}

void AllianceView::refreshOperate() {
    if (ops_.refreshOperate) ops_.refreshOperate();
}

void AllianceView::onCloseListener() {
    if (ops_.onCloseListener) ops_.onCloseListener();
}

}  // namespace client
