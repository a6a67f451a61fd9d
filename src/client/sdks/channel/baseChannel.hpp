#pragma once
// The base of the channel modules: the product list and a no-op version of every hook
// the SDK facade drives. Each channel module overrides the hooks it has.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/sdks/payRequest.hpp"

namespace client {

class Sdk;

class BaseChannel {
public:
    explicit BaseChannel(Sdk& sdk) : sdk_(sdk) {}
    virtual ~BaseChannel() = default;
    BaseChannel(const BaseChannel&) = delete;
    BaseChannel& operator=(const BaseChannel&) = delete;

    // The channel account uid; "" until a login stores one.
    std::string uid;
    // 8 rows {productName, productId, id, gold, price (fen)}; index = row number.
    std::vector<nlohmann::json> productList = makeProductList();
    static std::vector<nlohmann::json> makeProductList();

    virtual void init(double isReview) { (void)isReview; }
    virtual void login(bool isAutoLogin) { (void)isAutoLogin; }
    virtual void checkAccount() {}
    virtual void setSdkLogout() {}
    virtual void logout() {}
    // Completes at once.
    virtual void pay(PayRequest request) {
        if (request.onComplete) request.onComplete(nullptr);
    }
    virtual void appExit() {}
    // The channel's floating button; nothing here.
    virtual void appSuspend() { hideBuoy(); }
    virtual void appResume() { showBuoy(); }
    virtual void hideBuoy() {}
    virtual void showBuoy() {}

protected:
    Sdk& sdk_;
};

}  // namespace client
