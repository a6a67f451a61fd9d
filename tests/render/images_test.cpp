// Natural sizes of images: decoded from the file, or taken from the manifest of sizes when
// the art is absent, with every absent file reported once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/placeholder_art.hpp"
#include "render/render_support.hpp"

namespace {

using engine::BaseDir;
using engine::ImageStore;

class Images : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(render_test::writePng(dir.file("art/real.png"), 37, 21, {{{0, 0, 37, 21}, {255, 0, 0, 255}}}));
        std::ofstream(dir.file("assets/manifest.json"))
            << R"({"art/absent.png": [120, 80], "art/real.png": [1, 1], "art/bad.png": "wide", "art/neg.png": [-1, 5]})";
        std::ofstream(dir.file("art/garbage.png")) << "this is not a picture";
        engine::EngineOptions o;
        o.resourceDir = dir.path();
        o.temporaryDir = dir.file("tmp");
        e = std::make_unique<engine::Engine>(o);
        e->log.setSink([this](const std::string& l) { lines.push_back(l); });
    }
    int linesWith(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    render_test::TempDir dir;
    std::unique_ptr<engine::Engine> e;
    std::vector<std::string> lines;
};

struct SizeCase {
    const char* path;
    BaseDir dir;
    bool found;
    double w, h;
};

TEST_F(Images, SizesComeFromTheFileOrTheManifest) {
    const SizeCase cases[] = {
        {"art/real.png", BaseDir::Resource, true, 37, 21},       // the file wins over the manifest
        {"art/absent.png", BaseDir::Resource, false, 120, 80},   // manifest size
        {"art/unknown.png", BaseDir::Resource, false, ImageStore::kPlaceholderSize, ImageStore::kPlaceholderSize},
        {"art/bad.png", BaseDir::Resource, false, ImageStore::kPlaceholderSize, ImageStore::kPlaceholderSize},
        {"art/neg.png", BaseDir::Resource, false, ImageStore::kPlaceholderSize, ImageStore::kPlaceholderSize},
        {"art/absent.png", BaseDir::Documents, false, ImageStore::kPlaceholderSize, ImageStore::kPlaceholderSize},
        {"art/garbage.png", BaseDir::Resource, false, ImageStore::kPlaceholderSize, ImageStore::kPlaceholderSize},
        {"art", BaseDir::Resource, false, ImageStore::kPlaceholderSize, ImageStore::kPlaceholderSize},  // a folder
        {"", BaseDir::Resource, false, ImageStore::kPlaceholderSize, ImageStore::kPlaceholderSize},
    };
    for (const auto& c : cases) {
        auto info = e->images.info(c.path, c.dir);
        EXPECT_EQ(info.found, c.found) << c.path;
        EXPECT_EQ(info.width, c.w) << c.path;
        EXPECT_EQ(info.height, c.h) << c.path;
    }
}

TEST_F(Images, NewImageTakesTheNaturalSize) {
    auto real = engine::newImage(nullptr, "art/real.png");
    EXPECT_FALSE(real->missing);
    EXPECT_EQ(real->naturalWidth, 37);
    EXPECT_EQ(real->width(), 37);
    EXPECT_EQ(real->height(), 21);
    auto absent = engine::newImage(nullptr, "art/absent.png");
    EXPECT_TRUE(absent->missing);
    EXPECT_EQ(absent->width(), 120);
    EXPECT_EQ(absent->height(), 80);
}

TEST_F(Images, AbsentFilesAreCountedOnceEachAndOnlyAnUndecodableOneIsReported) {
    for (int i = 0; i < 3; ++i) {
        e->images.info("art/absent.png", BaseDir::Resource);
        e->images.info("art/unknown.png", BaseDir::Resource);
        engine::newImage(nullptr, "art/absent.png");
    }
    e->images.info("art/garbage.png", BaseDir::Resource);
    e->images.info("art/garbage.png", BaseDir::Resource);
    e->images.info("art/real.png", BaseDir::Resource);
    // No line per absent picture: the program says once how many there are.
    EXPECT_EQ(linesWith("art/absent.png"), 0);
    EXPECT_EQ(linesWith("art/unknown.png"), 0);
    EXPECT_EQ(linesWith("art/garbage.png"), 1) << "a file that is there and does not decode is a fault";
    EXPECT_EQ(linesWith("art/real.png"), 0);
    EXPECT_EQ(lines.size(), 1u);
    std::vector<std::string> counted;
    for (const auto& p : engine::placeholderPictures(*e)) counted.push_back(p.substr(p.find("art/")));
    EXPECT_EQ(counted, (std::vector<std::string>{"art/absent.png", "art/unknown.png"}));
}

TEST_F(Images, SizesAreCachedUntilForgotten) {
    EXPECT_TRUE(e->images.info("art/real.png", BaseDir::Resource).found);
    std::filesystem::remove(dir.file("art/real.png"));
    EXPECT_TRUE(e->images.info("art/real.png", BaseDir::Resource).found);
    e->images.forget("art/real.png", BaseDir::Resource);
    auto after = e->images.info("art/real.png", BaseDir::Resource);
    EXPECT_FALSE(after.found);
    EXPECT_EQ(after.width, 1);  // now the manifest speaks
}

TEST_F(Images, ALaterManifestSizeReplacesAPlaceholder) {
    EXPECT_EQ(e->images.info("art/late.png", BaseDir::Resource).width, ImageStore::kPlaceholderSize);
    e->images.setManifestSize("art/late.png", 300, 200);
    auto info = e->images.info("art/late.png", BaseDir::Resource);
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(info.height, 200);
}

TEST(ImagesManifest, ABrokenManifestIsReportedAndIgnored) {
    render_test::TempDir dir;
    std::ofstream(dir.file("assets/manifest.json")) << "{not json";
    engine::Paths paths;
    paths.resource = dir.path();
    engine::Log log;
    std::vector<std::string> lines;
    log.setSink([&](const std::string& l) { lines.push_back(l); });
    ImageStore store(paths, log);
    store.loadManifest();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("manifest"), std::string::npos);
    EXPECT_EQ(store.info("x.png", BaseDir::Resource).width, ImageStore::kPlaceholderSize);
}

}  // namespace
