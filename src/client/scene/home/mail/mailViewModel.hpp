#pragma once
// The mail box's view model: the mails of "080100", their order in the box, the unread
// count (kept in `readState` of the player record) and "080101", which marks a mail read
// and credits the client's copy of its attachments. An overlay: `isPop` is set.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

struct NetCaller;
class UserModel;
class Context;

// One mail row [id, title, content, attachments, type, read, time]; missing slots read as
// empty texts, no attachments, type 0, unread and time 0.
struct Mail {
    nlohmann::json mailID;  // as the server gave it
    std::string title, content;
    nlohmann::json attachments = nlohmann::json::array();
    int64_t type = 0;
    int64_t read = 0;
    double time = 0;

    static Mail fromRow(const nlohmann::json& row);
    bool hasAttachments() const { return !attachments.empty(); }
    bool isRead() const { return read == 1; }
};

class MailViewModel : public ViewModel, public std::enable_shared_from_this<MailViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kEnterCmd = "080100";
    static constexpr const char* kReadCmd = "080101";

    MailViewModel(NetCaller& net, UserModel& user) : net_(net), user_(user) { isPop = true; }
    explicit MailViewModel(Context& c);

    struct Data {
        std::vector<Mail> mail;  // in the server's order
    } d;

    bool hasReqEnter() const override { return true; }
    // Sends "080100"; maps the reply and calls back with it.
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    // Not yet read first, then read ones; each newest first.
    std::vector<Mail> getMail() const;
    // The mails with read flag 0; also written to `readState`.
    int64_t getNoReadNum();
    // "080101": on the reply the first mail of that id is marked read and its attachments
    // credited, then done runs with the reply.
    void reqReadMail(const json& mailID, std::function<void(const json&)> done);

    const Mail* find(const json& mailID) const;

private:
    NetCaller& net_;
    UserModel& user_;
};

// The content as shown: with the channel closed (0) everything from the first "{" to the
// last "}" is taken out; a content without such a pair stays as it is.
std::string mailContent(const std::string& content, int channelOpen);
// The text cut to its first `columns` display columns and "..." when it is wider.
std::string shortTitle(const std::string& title, double columns);

}  // namespace client
