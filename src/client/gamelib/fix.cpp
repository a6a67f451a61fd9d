#include "client/gamelib/fix.hpp"

#include "client/gamelib/gColor.hpp"
#include "client/util/langRandom.hpp"

namespace client::fix {

void apply(engine::Engine& e, LangRandom& random, Pasteboard& pasteboard, const Options& o) {
    random.seedAtStartup(o.nowSeconds);

    e.onTextCreated = [](engine::Text& t) {
        if (const engine::Color* c = GColor::getColor("lightWhite")) t.setFillColor(*c);
    };

    engine::Engine* ep = &e;
    if (e.system.isSimulator()) {
        auto toast = o.toast;
        pasteboard.copy = [toast](const std::string&) {
            if (toast) toast("用模拟器时无法复制");
        };
        pasteboard.clear = [] {};
    } else {
        pasteboard.copy = [ep](const std::string& text) { ep->system.copy(text); };
        pasteboard.clear = [ep] { ep->system.copy(""); };
    }
    pasteboard.paste = [ep] { return ep->system.paste(); };
}

}  // namespace client::fix
