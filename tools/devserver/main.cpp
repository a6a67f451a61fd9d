// devserver: the development stand-in for the route-list, user-centre, game, chat and
// log-upload servers.
//   devserver [--port N] [--fixtures DIR] [--state FILE] [--resources DIR] [--quiet]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "devServer.hpp"

int main(int argc, char** argv) {
    devserver::Options o;
    o.fixturesDir = DEVSERVER_FIXTURES_DIR;
    o.resourcesDir = DEVSERVER_RESOURCES_DIR;
    o.statePath = "devserver-state.json";
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--port" && hasValue) {
            o.port = std::atoi(argv[++i]);
        } else if (a == "--fixtures" && hasValue) {
            o.fixturesDir = argv[++i];
        } else if (a == "--state" && hasValue) {
            o.statePath = argv[++i];
        } else if (a == "--resources" && hasValue) {
            o.resourcesDir = argv[++i];
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--fixtures DIR] [--state FILE] [--resources DIR] [--quiet]\n",
                         argv[0]);
            return 2;
        }
    }
    // One line a request, unless asked to be quiet.
    if (!quiet)
        o.log = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
    devserver::DevServer server(o);
    std::printf("devserver on 127.0.0.1:%d, fixtures %s, state %s\n", o.port, o.fixturesDir.c_str(),
                o.statePath.c_str());
    std::fflush(stdout);
    if (!server.run()) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", o.port);
        return 1;
    }
    return 0;
}
