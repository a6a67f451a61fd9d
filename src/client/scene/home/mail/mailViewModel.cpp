/*
 * Keeps the mails of the last "080100" reply in the server's order and answers from that list.
 * `mappingEnter` replaces it whole, `getMail` hands out sorted copies, and `reqReadMail` changes
 * the stored mail when its reply arrives, so copies taken earlier keep their old read flag. The
 * player record is shared with the rest of the client: it gives the guid for requests and receives
 * the unread count and the credited attachments.
 */
#include "client/scene/home/mail/mailViewModel.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/enterRequest.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

Mail Mail::fromRow(const json& row) {
    Mail m;
    // Slots count from 1: the id is slot 1, the time slot 7.
    m.mailID = loose::at(row, 1);
    m.title = loose::textAt(row, 2);
    m.content = loose::textAt(row, 3);
    m.attachments = loose::list(loose::at(row, 4));
    m.type = loose::intAt(row, 5);
    m.read = loose::intAt(row, 6);
    m.time = loose::numAt(row, 7);
    return m;
}

MailViewModel::MailViewModel(Context& c) : MailViewModel(*c.gNet, *c.userModel) {}

void MailViewModel::reqEnter(std::function<void(const json&)> done) {
    // `weak_from_this().lock()` yields null, not an exception, when no shared_ptr owns the model.
    sendEnter(net_, *this, weak_from_this().lock(), kEnterCmd, user_.data.guid, std::move(done));
}

void MailViewModel::mappingEnter(const json& reply) {
    d.mail.clear();
    for (const json& row : loose::list(loose::get(reply, "mail"))) d.mail.push_back(Mail::fromRow(row));
}

std::vector<Mail> MailViewModel::getMail() const {
    std::vector<Mail> out;
    for (bool read : {false, true}) {
        std::vector<Mail> part;
        for (const Mail& m : d.mail)
            if (m.isRead() == read) part.push_back(m);
        // The stable sort keeps the server's order for equal times: 5, 9, 5 becomes 9, then the
        // two 5s as they came.
        std::stable_sort(part.begin(), part.end(), [](const Mail& a, const Mail& b) { return a.time > b.time; });
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

int64_t MailViewModel::getNoReadNum() {
    const auto n = std::count_if(d.mail.begin(), d.mail.end(), [](const Mail& m) { return m.read == 0; });
    user_.data.readState = static_cast<double>(n);
    return n;
}

const Mail* MailViewModel::find(const json& mailID) const {
    for (const Mail& m : d.mail)
        if (loose::sameText(m.mailID, mailID)) return &m;
    return nullptr;
}

void MailViewModel::reqReadMail(const json& mailID, std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kReadCmd}, {"guid", user_.data.guid}, {"mailID", mailID}};
    // A box closed meanwhile still marks the mail and credits it: the reply keeps the model.
    r.ackFunc = [this, self = weak_from_this().lock(), mailID, done = std::move(done)](const json& reply) {
        for (Mail& m : d.mail) {
            if (!loose::sameText(m.mailID, mailID)) continue;
            m.read = 1;
            user_.award(m.attachments);
            // Stopping at the first match credits the attachments once even if an id occurs twice.
            break;
        }
        if (done) done(reply);
    };
    net_.call(std::move(r));
}

std::string mailContent(const std::string& content, int channelOpen) {
    if (channelOpen != 0) return content;
    const size_t open = content.find('{');
    const size_t close = content.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return content;
    // "Hi{a}b{c}!" becomes "Hi!": the text between two pairs goes too.
    return content.substr(0, open) + content.substr(close + 1);
}

std::string shortTitle(const std::string& title, double columns) {
    if (static_cast<double>(common::wlen(title)) <= columns) return title;
    const auto pieces = common::cut(title, columns);
    // The dots come on top of `columns`, so a cut title is wider than the limit.
    return (pieces.empty() ? std::string() : pieces.front()) + "...";
}

}  // namespace client
