// Writes out a layout file from its compact form (see client/ui/layoutExpand.hpp):
//     expand_layout compact.json assets/json/home/mailView.json
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "client/ui/layoutExpand.hpp"
#include "engine/json_text.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s COMPACT.json OUT.json\n", argc > 0 ? argv[0] : "expand_layout");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json compact = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || compact.is_discarded()) {
        std::fprintf(stderr, "expand_layout: %s is not readable JSON\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << engine::jsonText(ui::expandLayout(compact), 2) << "\n";
    if (!out) {
        std::fprintf(stderr, "expand_layout: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
