// gNet.upload: a file of the documents folder to the log-upload server.
#include "build_settings.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/util/loose.hpp"
#include "engine/curl_http.hpp"

namespace client {

// Success, failure and the case without a request all end in the one done callback, which takes
// down the loading layer put up first here; a new exit has to reach it too, or the layer stays.
void GNet::upload(UploadOptions o) {
    showLoading();
    const std::string& file = o.filename;
    // The name stops at the first dot: "output.txt" gives "output", "a.b.txt" gives "a", and a
    // name without a dot is kept whole because find then returns npos.
    const std::string name = file.substr(0, file.find('.'));
    const UserModel::Data* rec = record();
    const std::string info = name + ";" + numText(loose::num(runtime_.data.areaType, 0)) + ";" +
                             numText(static_cast<double>(rec ? rec->userID : 0));
    const std::string url =
        std::string(runtime_.data.testNet == 1 ? build_settings::kTestUploadUrl : build_settings::kUploadUrl) +
        kUploadPath;
    const std::map<std::string, std::string> headers = {{"info", info}};
    print("upload " + url + " info=" + info + " file=" + file);

    std::optional<engine::HttpRequest> req;
    if (auto body = hooks.uploadBody ? hooks.uploadBody(file) : std::nullopt) {
        req = engine::HttpRequest{};
        req->url = url;
        req->body = std::move(*body);
        req->headers = headers;
    } else {
        req = engine::uploadRequest(url, e_.paths.resolve(file, engine::BaseDir::Documents), headers);
    }
    auto toast = [this](const std::string& text) {
        if (hooks.toast) {
            hooks.toast(text);
        } else {
            print(text);
        }
    };
    // onComplete is copied in because o ends with this method; it runs only for status 200 without
    // an error.
    auto done = [this, toast, onComplete = o.onComplete](const engine::HttpResponse& resp) {
        if (!resp.isError && resp.status == 200) {
            toast("上传成功！");
            hideLoading();
            if (onComplete) onComplete();
            return;
        }
        toast("上传失败！");
        hideLoading();
    };
    if (!req || !e_.http) {
        later(0, [done] { done(engine::HttpResponse{true, 0, "no file or no network back end"}); });
        return;
    }
    // The callback needs the request id to take it out of live_, but the id exists only once
    // request has returned, so both share it through this box.
    auto idBox = std::make_shared<int>(0);
    int id = e_.http->request(*req, scope_.wrap([this, idBox, done](const engine::HttpResponse& resp) {
        live_.erase(*idBox);
        done(resp);
    }));
    *idBox = id;
    live_.insert(id);
}

}  // namespace client
