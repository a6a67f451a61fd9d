// End to end over the real curl back end against a loopback server that speaks the
// payload cipher: a plain and a cipher exchange, a transport error, a non-JSON answer.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/curl_http.hpp"
#include "net/netWorld.hpp"

using namespace net_test;

namespace {

// The game server's side of the body form: "light=" JSON or "shade=" cipher text.
class LoopbackGameServer {
public:
    // Sets up the routes, binds the port, and then runs the blocking listen call on a thread of
    // its own. Binding comes before the thread starts, so port already holds its value when a test
    // calls url().
    LoopbackGameServer() {
        srv.Post("/game", [this](const httplib::Request& req, httplib::Response& res) {
            // Both prefixes are six characters long, so substr(6) strips either one. The prefix
            // also decides whether the text is deciphered and in which form the reply goes back. A
            // body of six characters or fewer counts as empty text.
            const bool light = req.body.rfind("light=", 0) == 0;
            std::string text = req.body.size() > 6 ? req.body.substr(6) : std::string();
            if (!light) text = bridge.unaes(text).value_or("");
            // With exceptions switched off, unreadable text parses to a discarded value, which is
            // no object; the echo then becomes "?" and the handler still answers.
            json cmd = json::parse(text, nullptr, false);
            {
                // Handlers run on the server's threads while the test reads from its own. Both
                // pushes share one lock so that seen and seenText stay in step, entry for entry.
                std::lock_guard<std::mutex> lock(m);
                seen.push_back(cmd);
                seenText.push_back(text);
            }
            json reply = {{"stat", 1}, {"hmVer", 21}, {"echo", cmd.is_object() ? cmd.value("cmd", "") : "?"}};
            res.set_content(light ? reply.dump() : bridge.aes(reply.dump()), "text/plain");
        });
        srv.Post("/html", [](const httplib::Request&, httplib::Response& res) {
            res.status = 502;
            res.set_content("<html>bad gateway</html>", "text/html");
        });
        // The system picks a free port, so a fixed number cannot clash with another process.
        port = srv.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { srv.listen_after_bind(); });
        for (int i = 0; i < 2000 && !srv.is_running(); ++i) std::this_thread::yield();
    }
    // stop() makes the listen call return, and only then can join() finish. Without the join,
    // destroying a running std::thread would terminate the program.
    ~LoopbackGameServer() {
        srv.stop();
        thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Hands out a copy made under the lock, so the caller can go on reading while a handler
    // appends.
    std::vector<json> received() {
        std::lock_guard<std::mutex> lock(m);
        return seen;
    }
    // The command texts as they came over the wire, after the cipher.
    std::vector<std::string> receivedText() {
        std::lock_guard<std::mutex> lock(m);
        return seenText;
    }

    client::Liblua bridge;  // the same build setting as the client's
    httplib::Server srv;
    int port = 0;

private:
    std::thread thread;
    std::mutex m;
    std::vector<json> seen;
    std::vector<std::string> seenText;
};

// Finds a port with no listener. sin_port stays 0, so bind lets the system choose one, getsockname
// reads the choice back, and closing the socket gives it up again. A connection there is refused,
// which makes a real transport error.
int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // Goes in as the size of the buffer and comes back as the size of the address written.
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

class EndToEnd : public ::testing::Test {
protected:
    // Replaces the fake back end of NetWorld with the real curl one before a test makes a request.
    EndToEnd() {
        engine::CurlHttpOptions o;
        // Loopback traffic has to bypass a proxy set in the environment, or it would not reach the
        // server in this process.
        o.noProxy = "127.0.0.1";
        auto c = std::make_unique<engine::CurlHttp>(o);
        // Taken before the move, because afterwards c is empty. The engine owns the object; curl
        // merely borrows it for wait().
        curl = c.get();
        w.e().http = std::move(c);
        // The fake has just been replaced, so tests of this fixture must not script answers
        // through w.http.
        w.http = nullptr;
    }
    // Starts from a fresh routeData() on each call and changes the address of its first entry, so
    // a test may call it repeatedly, as the loop over both body forms does.
    void pointAt(const std::string& url) {
        json route = routeData();
        route["url"][0]["ser_Url"] = url;
        w.runtime->data.routeData = route;
        w.runtime->setAreaType(3);
    }
    // Runs the loop until done() or a generous deadline; waits on curl's sockets.
    bool pump(const std::function<bool()>& done) {
        // The steady clock keeps the deadline free of system clock changes. The 20 seconds are
        // spent in full only when done() stays false.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            // The loop advances before it asks done(), so callbacks that are ready have run by the
            // time the condition is checked.
            w.te->advance(1);
            if (done()) return true;
            curl->wait(10);
        }
        return false;
    }

    // Declared before w and therefore destroyed after it: the client and its curl back end are
    // gone before the server stops.
    LoopbackGameServer server;
    NetWorld w;
    engine::CurlHttp* curl = nullptr;
};

TEST_F(EndToEnd, CipherExchange) {
    pointAt(server.url("/game"));
    // The optional tells an acknowledgement that never came from one that came with some reply.
    std::optional<json> got;
    auto r = w.request("180100");
    // Text outside ASCII has to come out of the cipher unchanged on the server's side.
    r.data["pwd"] = "秘密";
    r.ackFunc = [&](const json& reply) { got = reply; };
    w.net->call(r);
    ASSERT_TRUE(pump([&] { return got.has_value(); }));
    EXPECT_EQ((*got)["echo"], "180100");
    EXPECT_EQ(w.record.hmVer, 21);
    auto seen = server.received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["session"], "sess-1");
    EXPECT_EQ(seen[0]["guid"], "guid-1");
    EXPECT_EQ(seen[0]["pwd"], "秘密");
    EXPECT_FALSE(w.loadingShown());
}

TEST_F(EndToEnd, PlainExchange) {
    // This switches the client alone; the server needs no setting because it goes by the prefix of
    // each body.
    w.bridge.isLight = true;
    pointAt(server.url("/game"));
    std::optional<json> got;
    auto r = w.request("180101");
    r.ackFunc = [&](const json& reply) { got = reply; };
    w.net->call(r);
    ASSERT_TRUE(pump([&] { return got.has_value(); }));
    EXPECT_EQ((*got)["echo"], "180101");
    // The handler records the command before it replies, so once the acknowledgement has run the
    // entry is sure to be there.
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0]["cmd"], "180101");
}

TEST_F(EndToEnd, WholeNumbersArriveAsIntegers) {
    for (bool light : {false, true}) {
        w.bridge.isLight = light;
        pointAt(server.url("/game"));
        bool acked = false;
        auto r = w.request("180102");
        // These are doubles on purpose. Written as they stand they would read 0.0 and 12.0; the
        // wire must show 0 and 12, while 1.5 keeps its fraction.
        r.data["gameID"] = 0.0;
        r.data["servantID"] = 12.0;
        r.data["rate"] = 1.5;
        r.ackFunc = [&](const json&) { acked = true; };
        w.net->call(r);
        ASSERT_TRUE(pump([&] { return acked; })) << light;
        // The check works on the text because parsed JSON numbers 0 and 0.0 compare equal. back()
        // picks the current round, as the server keeps the first round's entry during the second.
        const std::string text = server.receivedText().back();
        EXPECT_NE(text.find(R"("gameID":0,)"), std::string::npos) << text;
        // This search alone would accept 12.0 as well; the last check, that ".0," occurs nowhere,
        // is there to catch that.
        EXPECT_NE(text.find(R"("servantID":12)"), std::string::npos) << text;
        EXPECT_NE(text.find(R"("rate":1.5,)"), std::string::npos) << text;
        EXPECT_EQ(text.find(".0,"), std::string::npos) << text;
    }
}

TEST_F(EndToEnd, TransportError) {
    pointAt("http://127.0.0.1:" + std::to_string(closedPort()) + "/game");
    w.net->call(w.request("180100"));
    ASSERT_TRUE(pump([&] { return w.box() != nullptr; }));
    EXPECT_EQ(w.boxLines(), std::vector<std::string>{"网络连接失败!"});
    EXPECT_EQ(w.runtime->data.callNetError, 1);
    EXPECT_FALSE(w.loadingShown());
}

TEST_F(EndToEnd, AnswerThatIsNotJson) {
    pointAt(server.url("/html"));
    w.net->call(w.request("180100"));
    ASSERT_TRUE(pump([&] { return w.box() != nullptr; }));
    EXPECT_EQ(w.boxLines(), std::vector<std::string>{"数据异常!"});
    // The server did answer, though with status 502 and HTML, so the failure counts as bad data
    // and not as a transport error.
    EXPECT_EQ(w.runtime->data.callNetError, 0);
    ASSERT_TRUE(w.pressOk());
    EXPECT_EQ(w.currentScene(), "scene.default.routeView");
}

}  // namespace
