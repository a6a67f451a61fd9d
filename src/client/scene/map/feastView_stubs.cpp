// Stand-ins of the banquet dialogs still to come: each logs its call and shows nothing;
// the travel card calls back at once, so the hall it covers stays usable. Whoever builds
// one deletes its stand-in here and defines it in a file of its own.
#include "client/scene/map/feastView.hpp"

#include "client/util/loose.hpp"

namespace client {

ui::GroupPtr FeastView::showHostFeastDialog() {
    standIn("showHostFeastDialog");
    return nullptr;
}

ui::GroupPtr FeastView::showFeastMessages() {
    standIn("showFeastMessages");
    return nullptr;
}

ui::GroupPtr FeastView::showFeastShop() {
    standIn("showFeastShop");
    return nullptr;
}

void FeastView::showGoingToFeast(const std::string& hostName, std::function<void()> done) {
    standIn("showGoingToFeast(" + hostName + ")");
    if (done) done();
}

void FeastView::showHostThanks(const HostThanks& record, std::function<void()> done) {
    (void)done;
    standIn("showHostThanks(" + record.name + ")");
}

void FeastView::showSeatDialog(const SeatArgs& args, std::function<void()> done) {
    (void)done;
    standIn("showSeatDialog(" + std::to_string(args.deskIndex) + ")");
}

ui::GroupPtr FeastView::showOfflineVisitors(std::function<void()> poppedIn, double* iScore) {
    (void)poppedIn;
    (void)iScore;
    standIn("showOfflineVisitors");
    return nullptr;
}

ui::GroupPtr FeastView::showFeastReady(double feastType) {
    standIn("showFeastReady(" + numText(feastType) + ")");
    return nullptr;
}

ui::GroupPtr FeastView::showFeastSummary(double feastType, std::function<void()> done) {
    (void)done;
    standIn("showFeastSummary(" + numText(feastType) + ")");
    return nullptr;
}

void FeastView::shakeSeat(const engine::ObjectPtr& obj, std::function<void()> done) {
    (void)obj;
    standIn("shakeSeat");
    if (done) done();
}

}  // namespace client
