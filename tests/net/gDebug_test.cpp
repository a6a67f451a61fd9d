// Debug output, masking, error capture and the log upload.
#include <gtest/gtest.h>

#include <cctype>

#include "client/context.hpp"
#include "client/gamelib/failureBox.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/loader.hpp"
#include "engine/files.hpp"
#include "net/netWorld.hpp"

using namespace net_test;

namespace {

std::string documentsFile(NetWorld& w, const std::string& name) {
    return engine::files::read(w.e().paths, name, engine::BaseDir::Documents).value_or("<none>");
}

TEST(GDebug, WithCanPrintZeroNothingIsPrintedAndOutputStaysEmpty) {
    NetWorld w(0);
    w.te->logLines.clear();
    w.debug->print("hello");
    w.debug->printArgs({std::string("a"), std::string("b")});
    w.net->call(w.request("180100"));
    // The " >>>  " mark is part of each line GDebug prints. Lines the engine logs by itself are
    // allowed, so only the mark is looked for.
    for (const auto& l : w.te->logLines) EXPECT_EQ(l.find(" >>>  "), std::string::npos) << l;
    EXPECT_EQ(documentsFile(w, "output.txt"), "");
}

TEST(GDebug, OutputIsEmptiedAtEveryStart) {
    TempDir dir;
    // The old text has to be there before NetWorld is built on the folder, because emptying
    // happens during its start.
    engine::files::writeFile(dir.path() + "/output.txt", "old run\n");
    NetWorld w(0, dir.path());
    EXPECT_EQ(documentsFile(w, "output.txt"), "");
}

TEST(GDebug, LinesCarryTheSourceAndLineAndGoToConsoleAndFile) {
    NetWorld w(1);
    w.te->logLines.clear();
    const std::string before = documentsFile(w, "output.txt");  // what the start printed
    // The call must stay on the very next line: the expected prefix is worked out from __LINE__ +
    // 1, so even a comment between the two breaks the test.
    const int line = __LINE__ + 1;
    w.debug->printArgs({std::string("a"), std::string("b"), std::nullopt, std::string("c")});
    const std::string prefix = client::GDebug::shortSource(__FILE__) + "   " + std::to_string(line) + " >>>  ";
    ASSERT_EQ(w.te->logLines.size(), 1u);
    // The console gets all four arguments joined by tabs, with the absent one shown as nil, while
    // the file stops at the absent one.
    EXPECT_EQ(w.te->logLines[0], prefix + "a\tb\tnil\tc");
    // In the file each part is followed by a tab; nothing after the first absent argument.
    EXPECT_EQ(documentsFile(w, "output.txt"), before + prefix + "\ta\tb\t\n");
    // The path is shortened to what follows "src/"; a name without that part is kept as it is.
    EXPECT_EQ(client::GDebug::shortSource("/home/x/main/src/client/gamelib/gNet.cpp"), "client/gamelib/gNet.cpp");
    EXPECT_EQ(client::GDebug::shortSource("plain.cpp"), "plain.cpp");
}

TEST(GDebug, SecretValuesAreMasked) {
    // Besides plain masking, the pairs fix the limits. A key must match whole, so sessionTime and
    // pwdHint stay; "session" as a value is no key; an empty value stays empty. An escaped quote
    // does not end a value, an unquoted number becomes bare asterisks, and an unterminated text is
    // masked to its end.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"cmd":"LoginVerify","passWord":"abc123","name":"u"})",
         R"({"cmd":"LoginVerify","passWord":"******","name":"u"})"},
        {R"({"pwd": "x\"y", "session":"s-1"})", R"({"pwd": "******", "session":"******"})"},
        {R"({"session":12345,"hmVer":0})", R"({"session":******,"hmVer":0})"},
        {"pwd=abc&user=me", "pwd=******&user=me"},
        {"session\tsess-9", "session\t******"},
        {"passWord: hunter2", "passWord: ******"},
        {R"({"sessionTime":5,"pwdHint":"a"})", R"({"sessionTime":5,"pwdHint":"a"})"},
        {R"({"cmd":"session"})", R"({"cmd":"session"})"},
        {R"({"session":""})", R"({"session":""})"},
        {"pwd", "pwd"},
        {R"({"pwd":"unterminated)", R"({"pwd":"******)"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(client::GDebug::mask(in), out) << in;
}

// Every secret key, in several letter cases, in every form a line may carry it.
TEST(GDebug, EverySecretIsMaskedInJsonEscapedJsonAndUrlEncodedBodies) {
    const char* keys[] = {"passWord", "password", "PASSWORD", "pwd", "PWD", "firstPwd", "FirstPwd",
                          "secondPwd", "SECONDPWD", "session", "Session", "sessionId", "SessionID", "token", "Token"};
    // A way of writing one key and value into a line. The same function builds the input and the
    // expected output, so anything mask() changes besides the value shows up as a difference.
    struct Form {
        const char* name;
        std::string (*line)(const std::string& key, const std::string& value);
    };
    const Form forms[] = {
        {"json", [](const std::string& k, const std::string& v) { return R"({"cmd":"x",")" + k + R"(":")" + v + R"(","n":1})"; }},
        {"jsonNumber", [](const std::string& k, const std::string& v) { return R"({")" + k + R"(":)" + v + R"(,"n":1})"; }},
        {"jsonInAString",
         [](const std::string& k, const std::string& v) { return R"({"msg":"{\")" + k + R"(\":\")" + v + R"(\",\"n\":1}"})"; }},
        {"jsonTwiceInAString",
         [](const std::string& k, const std::string& v) { return R"({"a":"{\"b\":\"{\\\")" + k + R"(\\\":\\\")" + v + R"(\\\"}\"}"})"; }},
        {"urlEncodedForm", [](const std::string& k, const std::string& v) { return "a=1&" + k + "=" + v + "&b=2"; }},
        {"urlEncodedJson",
         [](const std::string& k, const std::string& v) { return "light=%7B%22" + k + "%22%3A%22" + v + "%22%2C%22n%22%3A1%7D"; }},
        {"urlEncodedJsonNumber",
         [](const std::string& k, const std::string& v) { return "light=%7B%22" + k + "%22%3A" + v + "%2C%22n%22%3A1%7D"; }},
    };
    for (const char* key : keys) {
        for (const Form& f : forms) {
            // Forms with "Number" in their name put the value in without quotes, so they need
            // digits. A new unquoted form has to follow that naming to get a fitting value.
            const std::string value = std::string(f.name).find("Number") != std::string::npos ? "987654321" : "s3cr3tV4lue";
            const std::string masked = client::GDebug::mask(f.line(key, value));
            EXPECT_EQ(masked, f.line(key, "******")) << key << " in " << f.name;
            // Looks for the value on its own as well, so a copy left anywhere in the line is
            // reported.
            EXPECT_EQ(masked.find(value), std::string::npos) << key << " in " << f.name;
        }
    }
    // Other keys and values are left alone.
    for (const char* plain : {R"({"tokens":"a","mytoken":"b","pwds":1})", "tokenish=1&a_pwd=2", R"({"msg":"session"})"})
        EXPECT_EQ(client::GDebug::mask(plain), plain);
}

// A secret whose value is an object or a list goes whole, and the line keeps its form: JSON
// stays JSON (the value becomes a text), also inside a JSON text and URL-encoded.
std::string escaped(const std::string& text) {
    // dump() escapes the text and puts quotes around it; the substr drops those two quotes. So
    // {"a":1} becomes {\"a\":1}, ready to be placed inside another JSON text.
    const std::string quoted = json(text).dump();
    return quoted.substr(1, quoted.size() - 2);
}

std::string urlEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: with a signed char, the bytes of non-ASCII text would be negative
    // and c >> 4 would index before the start of hex.
    for (unsigned char c : text) {
        // Asterisks pass through unescaped, so the expected mask reads the same in an encoded
        // line. Other bytes become two hex digits: '{' is 0x7B, which gives 7 and 11, hence %7B.
        if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

struct TableValueForm {
    const char* name;
    std::string (*line)(const std::string& key, const std::string& value);
    // The JSON levels the line must still parse through (0: not JSON).
    int jsonLevels;
    // What the value becomes.
    const char* masked;
};

// The mask carries quotes wherever the value sits in JSON, because a bare ****** would not parse.
// The form and printed lines have no such syntax to keep, so there it stands without quotes.
const TableValueForm kTableValueForms[] = {
    {"json", [](const std::string& k, const std::string& v) { return R"({"cmd":"x",")" + k + R"(":)" + v + R"(,"n":1})"; },
     1, R"("******")"},
    {"jsonSpaced", [](const std::string& k, const std::string& v) { return R"({")" + k + R"(" : )" + v + R"(, "n":1})"; },
     1, R"("******")"},
    {"jsonLast", [](const std::string& k, const std::string& v) { return R"({"n":1,")" + k + R"(":)" + v + "}"; }, 1,
     R"("******")"},
    {"jsonInAString",
     [](const std::string& k, const std::string& v) {
         // The inner object is built first and then escaped as a whole, so the quotes inside the
         // value get their backslashes too. The next form does this twice.
         return R"({"msg":")" + escaped(R"({")" + k + R"(":)" + v + R"(,"n":1})") + R"("})";
     },
     2, R"("******")"},
    {"jsonTwiceInAString",
     [](const std::string& k, const std::string& v) {
         return R"({"a":")" + escaped(R"({"b":")" + escaped(R"({")" + k + R"(":)" + v + R"(,"n":1})") + R"("})") + R"("})";
     },
     3, R"("******")"},
    {"urlEncodedJson",
     [](const std::string& k, const std::string& v) { return "light=" + urlEncoded(R"({")" + k + R"(":)" + v + R"(,"n":1})"); },
     0, R"("******")"},
    {"form", [](const std::string& k, const std::string& v) { return "a=1&" + k + "=" + v + "&b=2"; }, 0, "******"},
    {"printed", [](const std::string& k, const std::string& v) { return k + "\t" + v + "\tn 1"; }, 0, "******"},
};

class MaskTableValue : public ::testing::TestWithParam<TableValueForm> {};

TEST_P(MaskTableValue, GoesWholeAndTheLineKeepsItsForm) {
    const TableValueForm& f = GetParam();
    // The marker S3cr3t sits at several depths and next to brackets, quotes and backslashes, so a
    // search for the end that ignores text boundaries stops early and leaves some of it behind.
    // The empty list is replaced as well, unlike the empty text in SecretValuesAreMasked.
    const std::string values[] = {
        R"({"a":"S3cr3t"})",
        R"(["S3cr3t",{"b":["S3cr3t",2]}])",
        R"({"a":"}]\"S3cr3t{[","b":"S3cr3t"})",  // brackets and a quote inside a text
        R"({"a":"x\\","b":["S3cr3t"]})",          // a backslash that ends a text
        R"([])",
    };
    for (const char* key : {"session", "Token", "pwd"}) {
        for (const std::string& v : values) {
            const std::string out = client::GDebug::mask(f.line(key, v));
            // Building the expected line with the mask in place of the value shows that the
            // replacement ended exactly where the value did, with nothing after it lost.
            EXPECT_EQ(out, f.line(key, f.masked)) << key << " = " << v;
            EXPECT_EQ(out.find("S3cr3t"), std::string::npos) << out;
            // Still JSON at every level it was JSON.
            std::string text = out;
            // Parses from the outside in: each pass takes the text held by the first member and
            // parses that next. For jsonInAString, pass 0 parses the whole line and pass 1 the
            // text under "msg". Forms with 0 levels skip the loop.
            for (int level = 0; level < f.jsonLevels; ++level) {
                // With exceptions turned off, a failed parse gives a discarded value, which the
                // assertion can report together with its level and text.
                json parsed = json::parse(text, nullptr, false);
                ASSERT_FALSE(parsed.is_discarded()) << "level " << level << ": " << text;
                // The innermost object need not start with a text member, so there is nothing
                // further to unwrap and get<std::string>() must not be reached.
                if (level + 1 == f.jsonLevels) break;
                text = parsed.begin()->get<std::string>();
            }
        }
    }
}

// The name becomes part of the test name, so it has to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Forms, MaskTableValue, ::testing::ValuesIn(kTableValueForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GDebug, ATableValueCutOffIsMaskedToWhereItsTextEnds) {
    // With no closing bracket, the end of the value has to come from what surrounds it. In the
    // third case that is the closing quote of the "msg" text, which keeps the "n" member after it
    // intact.
    const std::pair<const char*, const char*> cases[] = {
        // To the end of the line.
        {R"({"session":{"a":"S3cr3t")", R"({"session":"******")"},
        {R"(session={"a":["S3cr3t")", "session=******"},
        // To the end of the JSON text it sits in: the rest of the line is left as it is.
        {R"({"msg":"{\"session\":{\"a\":\"S3cr3t","n":1})", R"({"msg":"{\"session\":\"******\"","n":1})"},
        // The next secret on the line is masked as well.
        {R"({"session":{"a":1},"token":["t"],"pwd":"p"})", R"({"session":"******","token":"******","pwd":"******"})"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(client::GDebug::mask(in), out) << in;
}

TEST(GDebug, BodiesWithAPasswordAreNeverPrintedAndOtherSecretsOnlyMasked) {
    struct Case {
        const char* key;
        bool printed;
    };
    // A key that holds a password, in whatever letter case, keeps the whole body out of the
    // output; token and sessionId let it through with the value masked.
    for (Case c : {Case{"pwd", false}, Case{"passWord", false}, Case{"PASSWORD", false}, Case{"firstPwd", false},
                   Case{"secondPwd", false}, Case{"token", true}, Case{"sessionId", true}}) {
        NetWorld w(1);
        w.te->logLines.clear();
        auto r = w.request("100200");
        r.data[c.key] = "v4lue-of-secret";
        // Tells the two outcomes apart: the secret is absent either way, but this harmless value
        // appears only when the body was printed.
        r.data["mark"] = "visible-mark";
        w.net->call(r);
        std::string all;
        for (const auto& l : w.te->logLines) all += l + "\n";
        // Console and file are searched together, since a secret in either one would be a failure.
        all += documentsFile(w, "output.txt");
        EXPECT_EQ(all.find("v4lue-of-secret"), std::string::npos) << c.key;
        EXPECT_EQ(all.find("visible-mark") != std::string::npos, c.printed) << c.key;
        if (c.printed) {
            // The key keeps the letter case it was sent with; only its value is replaced.
            EXPECT_NE(all.find("\"" + std::string(c.key) + "\":\"******\""), std::string::npos) << all;
        }
    }
}

TEST(GDebug, ErrorLogMasksSecretsToo) {
    NetWorld w;
    w.debug->hooks.nowText = [] { return std::string("2017-03-14 15:28:00"); };
    // Secrets are put in both arguments, because both end up in error.txt.
    w.e().log.handlerError(R"(reply {"token":"t-1"})", R"(bad "pwd":"p-1" and sessionId=s-1)");
    const std::string text = documentsFile(w, "error.txt");
    for (const char* secret : {"t-1", "p-1", "s-1"}) EXPECT_EQ(text.find(secret), std::string::npos) << text;
    EXPECT_NE(text.find("******"), std::string::npos);
}

TEST(GDebug, PrintedRequestsShowAsterisksAndBodiesWithAPasswordAreNotPrinted) {
    NetWorld w(1);
    w.te->logLines.clear();
    w.net->call(w.request("180100"));
    auto r = w.request("LoginVerify");
    r.data["pwd"] = "topsecret";
    w.net->call(r);  // waits; printed when sent
    // Answering the first request lets the waiting LoginVerify go out, and only then is its REQ
    // line printed. Without this the check for that line would fail.
    w.http->respond(w.http->requests()[0].id, engine::FakeHttp::ok(w.encode({{"stat", 1}})));
    w.te->advance(1);
    std::string all;
    for (const auto& l : w.te->logLines) all += l + "\n";
    all += documentsFile(w, "output.txt");
    EXPECT_EQ(all.find("sess-1"), std::string::npos);
    EXPECT_EQ(all.find("topsecret"), std::string::npos);
    EXPECT_NE(all.find(R"("session":"******")"), std::string::npos);
    // The request with a password still gets its heading line further down; it is only the body
    // that is left out.
    EXPECT_NE(all.find(" REQ: 180100 "), std::string::npos);
    EXPECT_NE(all.find(" RES: 180100 "), std::string::npos);
    EXPECT_NE(all.find(" REQ: LoginVerify "), std::string::npos);
    EXPECT_NE(all.find(kSerUrl), std::string::npos);
}

TEST(GDebug, UnhandledErrorsAreAppendedAndOfferTheUploadOnlyToTestAndOperatorAccounts) {
    struct Case {
        int isTestAccount, isOperation;
        bool prompt;
    };
    // Only the value 1 counts in the test account field: an account with 2 gets no prompt,
    // although its errors are still written.
    for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}, Case{2, 0, false}}) {
        NetWorld w;
        w.runtime->data.isTestAccount = c.isTestAccount;
        w.runtime->data.isOperation = c.isOperation;
        std::vector<std::string> asked, uploads;
        w.debug->hooks.nowText = [] { return std::string("2017-03-14 15:28:00"); };
        // Records the question and drops the callback, so this test never gets as far as an
        // upload.
        w.debug->hooks.confirm = [&](const std::string& text, std::function<void()>) { asked.push_back(text); };
        // Two errors in one run show that the second is added after the first and that each asks
        // its own question.
        w.e().log.handlerError("tap", "bad index");
        w.e().log.handlerError("timer", "nil value");
        // Each entry is an empty line, the time in brackets, two tabs and the message, then the
        // source on a line of its own. The handler takes source and message in the opposite order.
        EXPECT_EQ(documentsFile(w, "error.txt"),
                  "\n[2017-03-14 15:28:00]\t\tbad index\ntap\n\n[2017-03-14 15:28:00]\t\tnil value\ntimer\n");
        EXPECT_EQ(asked.size(), c.prompt ? 2u : 0u);
        if (c.prompt) {
            EXPECT_EQ(asked[0], "异常出现，是否提交错误信息？");
        }
    }
}

TEST(GDebug, PromptInGuiDialogTakesOkOnceItHasPoppedIn) {
    NetWorld w;  // the wired confirm: the failure box in gUI's dialog
    w.runtime->data.isTestAccount = 1;
    int uploads = 0;
    // Only the upload is replaced here, by a counter that never calls back. The confirm hook stays
    // as NetWorld wired it, since the dialog is what is being tested.
    w.debug->hooks.upload = [&](const std::string&, std::function<void()>) { ++uploads; };
    w.e().log.handlerError("tap", "boom");
    auto* box = w.te->findByName("failureBox");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(w.te->findText("异常出现，是否提交错误信息？", box), nullptr);
    auto* cancel = w.te->findByName("gCancel", box);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isVisible);
    // The button is tapped only after the opening animation has had its time, so that the tap
    // lands on a dialog that takes input.
    w.te->advance(300);  // the dialog pops in
    w.te->tap(w.te->findByName("btn", w.te->findByName("gOk", box)));
    w.te->advance(5);
    EXPECT_EQ(w.te->findByName("failureBox"), nullptr);
    EXPECT_EQ(uploads, 2);  // the output and the error log
}

TEST(GDebug, PromptOkUploadsBothLogsAndEmptiesTheErrorLogAfterItsUpload) {
    NetWorld w;
    w.runtime->data.isTestAccount = 1;
    // done has to be handed on as onComplete: the emptying of the error log hangs on it, and
    // upload() calls it only on success.
    w.debug->hooks.upload = [&](const std::string& file, std::function<void()> done) {
        client::GNet::UploadOptions o;
        o.filename = file;
        o.onComplete = std::move(done);
        w.net->upload(o);
    };
    w.debug->hooks.confirm = [&](const std::string& text, std::function<void()> onOk) {
        client::failureBox::Options o;
        o.texts = {text};
        // With this type the box also has a gCancel button, which is checked for below.
        o.showType = 1;
        o.okListener = std::move(onOk);
        client::failureBox::show(w.e(), *w.e().stage, o);
    };
    w.http->setResponder([](const engine::FakeRequest&) { return engine::FakeHttp::ok("ok"); });
    w.e().log.handlerError("tap", "boom");
    ASSERT_NE(documentsFile(w, "error.txt"), "");
    ASSERT_NE(w.te->findText("异常出现，是否提交错误信息？"), nullptr);
    EXPECT_NE(w.te->findByName("gCancel"), nullptr);
    w.te->tap(w.te->findByName("btn", w.te->findByName("gOk")));
    w.te->advance(5);
    ASSERT_EQ(w.http->requests().size(), 2u);
    // The info header starts with the file name without its extension, followed by the area type.
    // The output log goes first and the error log second.
    EXPECT_EQ(w.http->requests()[0].headers.at("info"), "output;3;517");
    EXPECT_EQ(w.http->requests()[1].headers.at("info"), "error;3;517");
    // The error log must be sent with its text still in it, which shows that it is not emptied
    // before it has been read.
    EXPECT_NE(w.http->requests()[1].body.find("boom"), std::string::npos);
    // The replies are handled in this step; after it the error log has been emptied and both
    // toasts have been shown.
    w.te->advance(1);
    EXPECT_EQ(documentsFile(w, "error.txt"), "");
    EXPECT_EQ(w.toasts, (std::vector<std::string>{"上传成功！", "上传成功！"}));
    EXPECT_FALSE(w.loadingShown());
}

TEST(Upload, HeaderEndpointAndOutcomes) {
    // One upload with its settings, the reply it gets, and what must follow. With error set, the
    // request fails without an answer and status is not used.
    struct Case {
        const char* file;
        int testNet;
        json areaType;
        long status;
        bool error;
        const char* info;
        const char* toast;
    };
    // An area type of null is sent as 0 in the header. An answered 500 and a request that gets no
    // answer must look the same to the user.
    const Case cases[] = {
        {"output.txt", 0, 3, 200, false, "output;3;517", "上传成功！"},
        {"error.txt", 1, 3, 200, false, "error;3;517", "上传成功！"},
        {"output.txt", 0, nullptr, 200, false, "output;0;517", "上传成功！"},
        {"output.txt", 0, 3, 500, false, "output;3;517", "上传失败！"},
        {"output.txt", 0, 3, 0, true, "output;3;517", "上传失败！"},
    };
    for (const Case& c : cases) {
        NetWorld w;
        engine::files::write(w.e().paths, c.file, engine::BaseDir::Documents, "log text");
        w.runtime->data.testNet = c.testNet;
        w.runtime->data.areaType = c.areaType;
        w.http->setResponder([&](const engine::FakeRequest&) -> std::optional<engine::HttpResponse> {
            if (c.error) return engine::FakeHttp::error();
            return engine::FakeHttp::ok("", c.status);
        });
        int completed = 0;
        client::GNet::UploadOptions o;
        o.filename = c.file;
        o.onComplete = [&] { ++completed; };
        w.net->upload(o);
        // The loading sign must be up as soon as upload() returns, before any time has passed for
        // a reply.
        EXPECT_TRUE(w.loadingShown());
        w.te->advance(1);
        ASSERT_EQ(w.http->requests().size(), 1u);
        const auto& r = *w.http->last();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.headers.at("info"), c.info);
        EXPECT_EQ(r.body, "log text");
        // testNet selects the server; the path after it is the same for both.
        EXPECT_EQ(r.url, std::string(c.testNet ? "http://127.0.0.1:8701" : "http://127.0.0.1:8700") + "/FileUpload.aspx");
        EXPECT_EQ(w.toasts, std::vector<std::string>{c.toast});
        // onComplete runs only on success. A caller that clears a log in it, as the error prompt
        // does, therefore keeps the log when the upload fails.
        EXPECT_EQ(completed, std::string(c.toast) == "上传成功！" ? 1 : 0);
        EXPECT_FALSE(w.loadingShown());
    }
}

TEST(Upload, AMissingFileFails) {
    NetWorld w;
    client::GNet::UploadOptions o;
    o.filename = "nothing.txt";
    w.net->upload(o);
    w.te->advance(1);
    // The failure is found before anything is sent, yet it ends like a failed request: the same
    // toast, and no loading sign left behind.
    EXPECT_TRUE(w.http->requests().empty());
    EXPECT_EQ(w.toasts, std::vector<std::string>{"上传失败！"});
    EXPECT_FALSE(w.loadingShown());
}

TEST(GDebug, SystemInfoShowsMemoryTexturesAndFrames) {
    NetWorld w;
    // Fixed readings replace the measured ones, so the texts can be compared exactly.
    w.debug->hooks.memoryKB = [] { return 2048.0; };
    w.debug->hooks.textureBytes = [] { return 5000000.0; };
    auto g = w.debug->createSystemInfo();
    EXPECT_DOUBLE_EQ(g->alpha, 0.7);
    EXPECT_EQ(w.te->shownTexts(g.get()), (std::vector<std::string>{"内存:", "纹理:", "帧数:"}));
    auto* first = static_cast<engine::Text*>(g->child(1));
    auto* second = static_cast<engine::Text*>(g->child(2));
    EXPECT_DOUBLE_EQ(first->x, 10);
    EXPECT_DOUBLE_EQ(first->y, 10);
    // The lines are stacked by the height of the text above, so the expected place is worked out
    // from that height and not written as a number.
    EXPECT_DOUBLE_EQ(second->y, 10 + first->height());
    EXPECT_EQ(first->fontSize, 24);
    // One short step fills in memory and textures, while the frame line still shows its label. The
    // labels end in an ASCII colon and the filled lines in a full-width one, so the comparison
    // tells the two apart.
    w.te->advance(17);
    auto texts = w.te->shownTexts(g.get());
    EXPECT_EQ(texts[0], "内存：2048");
    EXPECT_EQ(texts[1], "纹理：5   mb");
    EXPECT_EQ(texts[2], "帧数:");
    w.te->advance(1000);
    // rfind with position 0 tests for a prefix. The count itself is not fixed, only that it is
    // there and not zero.
    EXPECT_EQ(w.te->shownTexts(g.get())[2].rfind("帧数：", 0), 0u);
    EXPECT_NE(w.te->shownTexts(g.get())[2], "帧数：0");
    // g still owns the group after it leaves the stage, so the step below would bring out an
    // update that goes on touching it.
    g->removeSelf();
    w.te->advance(100);  // a removed overlay is no longer updated
}

TEST(GDebug, TheTweenRecordPrintsWhatRunsEverySecondUntilItEnds) {
    NetWorld w(1);
    auto a = engine::newRect(&w.te->stage(), 0, 0, 10, 10);
    auto b = engine::newRect(&w.te->stage(), 0, 0, 10, 10);
    engine::TransitionParams before;
    before.time = 5000;
    before.set("x", 100);
    w.e().transitions.to(a, before);  // started before the call: not recorded
    w.debug->debugTransitionTo();
    w.debug->debugTransitionTo();  // a second call changes nothing
    // The scene name is part of each recorded entry, so a known scene has to be current before the
    // tweens start.
    ASSERT_TRUE(w.e().scenes->gotoScene("scene.home.homeView"));
    engine::TransitionParams longer, shorter;
    longer.time = 2500;
    longer.set("x", 50);
    shorter.time = 1500;
    shorter.set("y", 50);
    // Both to() calls must follow directly, one per line, since the entries are expected at line
    // and line + 1. A comment or blank line among them breaks the test.
    const int line = __LINE__ + 1;
    w.e().transitions.to(b, longer);
    auto cancelled = w.e().transitions.to(b, shorter);
    const std::string rule(41, '=');
    const std::string entry = client::GDebug::shortSource(__FILE__) + "   " + std::to_string(line) + "   scene.home.homeView";
    const std::string entry2 = client::GDebug::shortSource(__FILE__) + "   " + std::to_string(line + 1) + "   scene.home.homeView";
    // Gives the text after the " >>>  " mark, which is 6 characters long, and then empties the
    // log. Each call thus returns only what was printed since the one before, and lines without
    // the mark are dropped.
    auto report = [&] {
        std::vector<std::string> out;
        for (const auto& l : w.te->logLines) {
            const auto at = l.find(" >>>  ");
            if (at != std::string::npos) out.push_back(l.substr(at + 6));
        }
        w.te->logLines.clear();
        return out;
    };
    w.te->logLines.clear();
    // Stops 1 ms short of the first second, so that the next step of 1 ms lands exactly on the
    // report.
    w.te->advance(999);
    EXPECT_TRUE(report().empty()) << "the first report comes after a second";
    w.te->advance(1);
    // A report opens with the rule and then lists the running tweens in the order they were
    // started.
    EXPECT_EQ(report(), (std::vector<std::string>{rule, entry, entry2}));
    w.e().transitions.cancel(cancelled);
    w.te->advance(1000);
    EXPECT_EQ(report(), (std::vector<std::string>{rule, entry}));
    w.te->advance(1000);  // the longer one completed at 2500 ms
    // The rule is printed even with nothing to list. The tween on a lasts 5000 ms and is still
    // running here, so its absence shows that tweens started before debugTransitionTo() stay
    // unrecorded.
    EXPECT_EQ(report(), (std::vector<std::string>{rule}));
}

}  // namespace
