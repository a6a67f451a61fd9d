// The display tree dump: a caller's first line, then one JSON object per object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dump.hpp"
#include "engine/engine.hpp"

namespace {

std::vector<nlohmann::json> dumpLines(engine::Engine& e, const std::string& head, std::string* first) {
    std::ostringstream out;
    engine::dumpTree(e, out, head);
    std::istringstream in(out.str());
    std::string line;
    std::vector<nlohmann::json> docs;
    bool isFirst = true;
    while (std::getline(in, line)) {
        if (isFirst) {
            *first = line;
            isFirst = false;
            continue;
        }
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        docs.push_back(j);
    }
    return docs;
}

const nlohmann::json* byName(const std::vector<nlohmann::json>& docs, const std::string& name) {
    for (const auto& d : docs)
        if (d.value("name", "") == name) return &d;
    return nullptr;
}

TEST(Dump, OneLinePerObjectWithItsFields) {
    engine::Engine e;
    auto g = engine::newGroup(e.stage.get());
    g->name = "panel";
    g->x = 10;
    g->y = 20;
    auto r = engine::newRect(g.get(), 5, 5, 30, 40);
    r->name = "bg";
    r->className = "Button";
    r->alpha = 0.5;
    auto box = engine::newContainer(e.stage.get(), 50, 60);
    box->name = "clip";
    box->x = 100;
    box->y = 100;
    auto inBox = engine::newRect(box.get(), 0, 0, 10, 10);
    inBox->name = "inClip";
    engine::TextOptions o;
    o.parent = g.get();
    o.text = "hi";
    auto t = engine::newText(o);
    t->name = "label";
    t->isVisible = false;
    auto img = engine::newImage(g.get(), "ui/icon.png");
    img->name = "icon";
    auto empty = engine::newGroup(e.stage.get());
    empty->name = "empty";

    std::string first;
    auto docs = dumpLines(e, R"({"scene":"home","overlays":["mail"]})", &first);
    EXPECT_EQ(first, R"({"scene":"home","overlays":["mail"]})");
    size_t objects = 0;
    engine::walk(*e.stage, [&](engine::DisplayObject&, int) { ++objects; });
    ASSERT_EQ(docs.size(), objects);
    EXPECT_EQ(docs[0]["name"], "stage");
    EXPECT_EQ(docs[0]["depth"], 0);

    for (const auto& d : docs)
        for (const char* key : {"kind", "name", "x", "y", "alpha", "isVisible", "depth"}) EXPECT_TRUE(d.contains(key)) << key << " in " << d;

    const auto* bg = byName(docs, "bg");
    ASSERT_TRUE(bg);
    EXPECT_EQ((*bg)["kind"], "rect");
    EXPECT_EQ((*bg)["x"], 15);  // the parent's offset applied
    EXPECT_EQ((*bg)["y"], 25);
    EXPECT_EQ((*bg)["width"], 30);
    EXPECT_EQ((*bg)["height"], 40);
    EXPECT_EQ((*bg)["alpha"], 0.5);
    EXPECT_EQ((*bg)["depth"], 2);
    EXPECT_EQ((*bg)["className"], "Button");

    const auto* in = byName(docs, "inClip");
    ASSERT_TRUE(in);
    EXPECT_EQ((*in)["x"], 100);  // a container's children count from its centre
    EXPECT_EQ((*in)["y"], 100);

    const auto* label = byName(docs, "label");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["kind"], "text");
    EXPECT_EQ((*label)["text"], "hi");
    EXPECT_EQ((*label)["isVisible"], false);
    EXPECT_FALSE(label->contains("className"));

    const auto* icon = byName(docs, "icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ((*icon)["kind"], "image");
    EXPECT_EQ((*icon)["image"], "ui/icon.png");
    EXPECT_TRUE((*icon)["text"].is_null());

    const auto* none = byName(docs, "empty");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->contains("width"));
    EXPECT_FALSE(none->contains("height"));
    EXPECT_TRUE((*none)["image"].is_null());
    EXPECT_TRUE((*none)["text"].is_null());
}

TEST(Dump, BadBytesInTextsStillMakeJson) {
    engine::Engine e;
    engine::TextOptions o;
    o.text = "ok\xFF\xC0 text";
    auto t = engine::newText(o);
    t->name = "bad\xFE";
    std::string first;
    auto docs = dumpLines(e, "{}", &first);
    ASSERT_EQ(docs.size(), 3u);  // stage, scene layer, text
    EXPECT_EQ(docs.back()["kind"], "text");
    EXPECT_NE(docs.back()["text"].get<std::string>().find("text"), std::string::npos);
}

TEST(Dump, AFirstLineWithNewlinesStaysOneLine) {
    engine::Engine e;
    std::string first;
    auto docs = dumpLines(e, "{\"scene\":\n\"x\"}", &first);
    EXPECT_EQ(nlohmann::json::parse(first)["scene"], "x");
    EXPECT_FALSE(docs.empty());
}

}  // namespace
