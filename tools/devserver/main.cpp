// devserver: the development stand-in for the route-list and user-centre servers.
//   devserver [--port N] [--fixtures DIR] [--state FILE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "devServer.hpp"

int main(int argc, char** argv) {
    devserver::Options o;
    o.fixturesDir = DEVSERVER_FIXTURES_DIR;
    o.statePath = "devserver-state.json";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--port" && hasValue) {
            o.port = std::atoi(argv[++i]);
        } else if (a == "--fixtures" && hasValue) {
            o.fixturesDir = argv[++i];
        } else if (a == "--state" && hasValue) {
            o.statePath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--fixtures DIR] [--state FILE]\n", argv[0]);
            return 2;
        }
    }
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
