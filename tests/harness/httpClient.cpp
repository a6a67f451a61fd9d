/*
 * Wraps one cpp-httplib client, kept for the object's life, so a timeout set once holds for later
 * posts.
 */
#include "harness/httpClient.hpp"

#include <httplib.h>

namespace testing_harness {

struct HttpClient::Impl {
    Impl(const std::string& host, int port) : client(host, port) {}
    httplib::Client client;
};

HttpClient::HttpClient(const std::string& host, int port) : impl_(std::make_unique<Impl>(host, port)) {}

// Defaulted here, where Impl is complete: unique_ptr cannot delete the type the header only
// declares.
HttpClient::~HttpClient() = default;

void HttpClient::setReadTimeout(int seconds) { impl_->client.set_read_timeout(seconds, 0); }
void HttpClient::setConnectionTimeout(int seconds) { impl_->client.set_connection_timeout(seconds, 0); }

std::optional<HttpReply> HttpClient::post(const std::string& path, const std::string& body, const std::string& type,
                                          const std::vector<std::pair<std::string, std::string>>& headers) {
    // A multimap, so a name given twice keeps both values.
    httplib::Headers h;
    for (const auto& [name, value] : headers) h.emplace(name, value);
    auto res = impl_->client.Post(path, h, body, type);
    // False when the exchange itself failed; a 404 or 500 still returns a reply.
    if (!res) return std::nullopt;
    return HttpReply{res->status, res->body};
}

}  // namespace testing_harness
