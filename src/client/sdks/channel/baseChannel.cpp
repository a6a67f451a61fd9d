#include "client/sdks/channel/baseChannel.hpp"

namespace client {

std::vector<nlohmann::json> BaseChannel::makeProductList() {
    struct Row {
        const char* name;
        const char* productId;
        int gold;
        int price;
    };
    static constexpr Row kRows[] = {
        {"60元宝", "60yb", 60, 600},         {"300元宝", "300yb", 300, 3000},     {"680元宝", "680yb", 680, 6800},
        {"1980元宝", "1980yb", 1980, 19800}, {"3280元宝", "3280yb", 3280, 32800}, {"6480元宝", "6480yb", 6480, 64800},
        {"月卡", "yk", 280, 2800},           {"年卡", "nk", 2880, 28800},
    };
    std::vector<nlohmann::json> list;
    int id = 1;
    for (const Row& r : kRows) {
        list.push_back(
            {{"productName", r.name}, {"productId", r.productId}, {"id", id++}, {"gold", r.gold}, {"price", r.price}});
    }
    return list;
}

}  // namespace client
