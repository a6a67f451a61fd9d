#include "client/startup.hpp"

#include "client/main.hpp"
#include "client/modules.hpp"
#include "engine/curl_http.hpp"

namespace client {

void startClient(engine::Engine& e, Context& ctx, const AppArgs& args) {
    // The program's network back end unless one is installed (tests install a fake).
    if (!e.http) e.http = std::make_unique<engine::CurlHttp>();
    ctx.main = std::make_unique<Main>(e, ctx);
    ctx.main->start(args);
}

}  // namespace client
