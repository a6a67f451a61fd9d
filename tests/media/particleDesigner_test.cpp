// particleDesigner: parameter files, the texture rule, the cache and the empty-group
// fallback.
#include "client/tools/particleDesigner.hpp"

#include <gtest/gtest.h>

#include "engine/files.hpp"
#include "harness/harness.hpp"
#include "media_support.hpp"

using client::ParticleDesigner;
using media_test::MediaWorld;
using testing_harness::TestEngine;

namespace {

// The texture named here must never reach an emitter, because the file name decides the texture.
// The 20 particles serve as a mark by which the tests recognise this table.
const char* kParams = R"({"maxParticles": 20, "particleLifespan": 1, "speed": 50, "textureFileName": "other.png"})";

TEST(ParticleDesignerTexture, NamedByTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"assets/particle/21_19.json", "assets/particle/19.png"},
        {"assets/particle/20_19.json", "assets/particle/19.png"},
        {"assets/particle/18_1.json", "assets/particle/1.png"},
        {"assets/particle/5.json", "assets/particle/5.png"},
        {"assets/particle/a_b_c.json", "assets/particle/b.png"},  // between the first and second "_"
        {"fx/7_1.json", "fx/1.png"},
    };
    // The texture lies in the folder of the parameter file and takes the part of the file name
    // after the first "_", up to a second one if there is one. For "21_19" that is 19.png; a name
    // without "_" such as "5" is used whole.
    for (const auto& [path, texture] : cases) EXPECT_EQ(ParticleDesigner::texturePath(path), texture) << path;
}

TEST(ParticleDesigner, TheGameFilesAllMakeEmittersWithTheirTextures) {
    // An engine without the temporary folder, so the files are not written by this test but are
    // the game's own.
    TestEngine t;
    ParticleDesigner pd(t.e());
    const char* names[] = {"1", "3", "4", "5", "9", "10", "19", "7_1", "8_1", "11_1", "12_1", "16_1", "17_1",
                           "18_1", "20_19", "21_19"};
    for (const char* n : names) {
        const std::string path = std::string("assets/particle/") + n + ".json";
        auto obj = pd.newEmitter(path);
        // An ASSERT, because the fallback object is a plain group and the cast on the next line
        // would be invalid for it.
        ASSERT_EQ(obj->kind, engine::Kind::Emitter) << path;
        auto* em = static_cast<engine::Emitter*>(obj.get());
        EXPECT_GT(em->params().maxParticles, 0) << path;
        EXPECT_TRUE(engine::files::exists(t->paths, em->texturePath, engine::BaseDir::Resource)) << em->texturePath;
    }
    EXPECT_EQ(pd.loadParams("assets/particle/21_19.json")->textureFileName, "assets/particle/19.png");
    EXPECT_EQ(pd.loadParams("assets/particle/8_1.json")->textureFileName, "assets/particle/1.png");
    // One entry for each of the 16 names; the two loadParams calls above were answered without
    // adding any.
    EXPECT_EQ(pd.cacheSize(), 16u);
    t.advance(1000);
    // The pointers of the loop are gone by now, so the count shows that the engine itself keeps
    // the emitters alive.
    EXPECT_EQ(t->emitters.count(), 16u);
}

TEST(ParticleDesigner, TheRuleReplacesTheFilesTexture) {
    MediaWorld w;
    w.res.write("fx/3_9.json", kParams);
    ParticleDesigner pd(w.t.e());
    auto p = pd.loadParams("fx/3_9.json");
    ASSERT_TRUE(p);
    // "3_9" gives 9.png in place of the file's other.png. No such image was written, so loading
    // the parameters does not depend on the texture being there.
    EXPECT_EQ(p->textureFileName, "fx/9.png");
    EXPECT_EQ(p->maxParticles, 20);
}

TEST(ParticleDesigner, ASecondEmitterOfAFileReadsNothingFromDisk) {
    MediaWorld w;
    w.res.write("assets/particle/4.json", kParams);
    ParticleDesigner pd(w.t.e());
    auto first = pd.newEmitter("assets/particle/4.json");
    // From here on a second read would fail and give a group, so the kind checked below proves
    // that the cache was used.
    w.res.remove("assets/particle/4.json");
    auto second = pd.newEmitter("assets/particle/4.json");
    ASSERT_EQ(first->kind, engine::Kind::Emitter);
    ASSERT_EQ(second->kind, engine::Kind::Emitter);
    // The cache holds parameters, not display objects: each call makes a new emitter that can be
    // moved or removed on its own.
    EXPECT_NE(first, second);
    // Both share the one parameter table.
    EXPECT_EQ(static_cast<engine::Emitter&>(*first).sharedParams(), static_cast<engine::Emitter&>(*second).sharedParams());
}

TEST(ParticleDesigner, AMissingFileGivesAnEmptyGroupAndIsTriedAgain) {
    MediaWorld w;
    ParticleDesigner pd(w.t.e());
    // newEmitter answers a missing file with a group on the stage, so callers need no null check.
    // loadParams, further down, reports the same failure as null.
    auto obj = pd.newEmitter("assets/particle/4.json");
    ASSERT_TRUE(obj);
    ASSERT_EQ(obj->kind, engine::Kind::Group);
    EXPECT_EQ(static_cast<engine::Group&>(*obj).numChildren(), 0);
    EXPECT_EQ(obj->parent(), w.t->stage.get());
    // It can be placed, scaled, moved into a group and removed like an emitter.
    auto holder = engine::newGroup(nullptr);
    holder->insert(obj);
    obj->x = 100;
    obj->xScale = obj->yScale = 2;
    w.t.advance(100);
    obj->removeSelf();
    EXPECT_TRUE(obj->isDead());
    EXPECT_EQ(pd.cacheSize(), 0u);
    EXPECT_EQ(pd.loadParams("assets/particle/4.json"), nullptr);
    // Nothing was cached: the file is read once it is there.
    w.res.write("assets/particle/4.json", kParams);
    EXPECT_TRUE(pd.loadParams("assets/particle/4.json"));
}

TEST(ParticleDesigner, AFileThatDoesNotDecodeCachesNothing) {
    MediaWorld w;
    ParticleDesigner pd(w.t.e());
    // A JSON text cut short, valid JSON that is an array instead of an object, and an empty file.
    for (const char* bad : {"{\"maxParticles\": ", "[1, 2]", ""}) {
        w.res.write("p.json", bad);
        EXPECT_EQ(pd.loadParams("p.json"), nullptr) << bad;
        EXPECT_EQ(pd.newEmitter("p.json")->kind, engine::Kind::Group) << bad;
    }
    EXPECT_EQ(pd.cacheSize(), 0u);
    // The same path as the failed attempts: a failure is not remembered, so a corrected file loads
    // in the same ParticleDesigner.
    w.res.write("p.json", kParams);
    EXPECT_TRUE(pd.loadParams("p.json"));
}

TEST(ParticleDesigner, TheFolderIsPartOfTheCacheKey) {
    MediaWorld w;
    w.res.write("p.json", kParams);
    // Two files of the same name in different base folders; 20 or 7 particles tell which one was
    // read.
    engine::files::write(w.t->paths, "p.json", engine::BaseDir::Documents,
                         R"({"maxParticles": 7, "particleLifespan": 1})");
    ParticleDesigner pd(w.t.e());
    EXPECT_EQ(pd.loadParams("p.json")->maxParticles, 20);
    auto docs = pd.newEmitter("p.json", engine::BaseDir::Documents);
    ASSERT_EQ(docs->kind, engine::Kind::Emitter);
    auto& em = static_cast<engine::Emitter&>(*docs);
    EXPECT_EQ(em.params().maxParticles, 7);
    // The texture is looked for in the base folder that the parameter file came from.
    EXPECT_EQ(em.textureDir, engine::BaseDir::Documents);
    EXPECT_EQ(pd.cacheSize(), 2u);
}

}  // namespace
