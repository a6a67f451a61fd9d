#pragma once
// A plain HTTP client for tests that talk to a loopback server: the requests a client of
// the server sends, without cpp-httplib in the units that use it.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_harness {

struct HttpReply {
    int status = 0;
    std::string body;
};

class HttpClient {
public:
    HttpClient(const std::string& host, int port);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // How long a request waits for its answer.
    void setReadTimeout(int seconds);
    // How long connecting may take (300 ms unless set).
    void setConnectionTimeout(int seconds);
    // A POST of the body with that content type and the extra headers; nothing when no
    // answer came.
    std::optional<HttpReply> post(const std::string& path, const std::string& body, const std::string& type,
                                  const std::vector<std::pair<std::string, std::string>>& headers = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testing_harness
