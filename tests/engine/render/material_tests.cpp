// Materials and their loading, renderer material instances, particles: no GPU needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine::render {
namespace {

TEST(Material, CopiesAreIndependentButShareTextures) {
  Material original(Shader::Find("toutie"));
  original.SetFloat("_jinshudu", -0.2f);
  original.SetTexture("_Albedo", Texture::White());
  // Copying duplicates the property values but only the pointers to textures, so a change to the
  // copy's float stays there while both use one texture.
  Material copy(original);
  copy.SetFloat("_jinshudu", 0.7f);
  EXPECT_FLOAT_EQ(original.GetFloat("_jinshudu"), -0.2f);
  EXPECT_EQ(copy.GetTexture("_Albedo"), original.GetTexture("_Albedo"));
  EXPECT_EQ(copy.GetShader()->Name(), "toutie");
}

TEST(Material, AnAbsentTexturePropertyReadsAsNone) {
  Material toutie(Shader::Find("toutie"));
  toutie.SetTexture("_Albedo", Texture::White());
  // MainTexture looks for "_MainTex" and does not fall back to "_Albedo", so callers must expect
  // null from it.
  EXPECT_EQ(toutie.MainTexture(), nullptr);
  EXPECT_FALSE(toutie.HasProperty("_MainTex"));
  // Setting a texture to null removes the property, so HasProperty turns false again.
  toutie.SetTexture("_Albedo", nullptr);
  EXPECT_FALSE(toutie.HasProperty("_Albedo"));
}

TEST(Material, AMissingShaderIsReportedAndTheMaterialDrawsUnlit) {
  log::Capture capture;
  EXPECT_EQ(Shader::Find("NoSuchShader"), nullptr);
  EXPECT_TRUE(capture.Contains("NoSuchShader"));
  // A material made without a shader takes Unlit, so code that reads its shader gets a usable one
  // even after a failed Find.
  EXPECT_EQ(Material(nullptr).GetShader()->Name(), "Unlit");
}

TEST(Material, TheBuiltInShadersAreFoundByName) {
  for (const char* name : {"Unlit", "Lit", "Standard", "toutie", "NightVision", "Transparent", "Particles"})
    EXPECT_NE(Shader::Find(name), nullptr) << name;
  EXPECT_TRUE(Shader::Find("Transparent")->State().blend);
  // A see-through surface that wrote depth would hide things behind it that are drawn later.
  EXPECT_FALSE(Shader::Find("Transparent")->State().depthWrite);
}

TEST(Material, KeywordsSwitchGlobally) {
  // Keywords belong to no material or test, so the test has to end with this one switched off.
  Shader::EnableKeyword("INSTANCING_ON");
  EXPECT_TRUE(Shader::IsKeywordEnabled("INSTANCING_ON"));
  Shader::DisableKeyword("INSTANCING_ON");
  EXPECT_FALSE(Shader::IsKeywordEnabled("INSTANCING_ON"));
}

// Points the resource lookup at a folder of its own for each test. The roots are shared by the
// whole process, so SetUp saves them before replacing them and TearDown puts them back. The folder
// has a fixed name and is removed each time, so no file carries over to the next test.
class MaterialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / "render_material_tests";
    std::filesystem::create_directories(dir / "Materials");
    old = resources::Roots();
    resources::SetRoots({dir});
  }
  void TearDown() override {
    resources::SetRoots(old);
    std::filesystem::remove_all(dir);
  }
  // Adds the folder and the .json ending, both of which follow from the name: Write("Deer") is
  // loaded as "Materials/Deer".
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / "Materials" / (name + ".json")) << text;
  }
  std::filesystem::path dir;
  std::vector<std::filesystem::path> old;
};

TEST_F(MaterialFiles, AMaterialFileGivesItsShaderAndProperties) {
  Write("Deer", R"({"shader": "toutie", "properties": {"_gaoguangdu": 1.1, "_Color": [1, 0.5, 0.25],
                    "_Albedo": "Textures/Missing"}})");
  auto m = Material::Load("Materials/Deer");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetShader()->Name(), "toutie");
  EXPECT_FLOAT_EQ(m->GetFloat("_gaoguangdu"), 1.1f);
  // The second number of "_Color" is green. The file gives three numbers, so alpha may be left
  // out.
  EXPECT_FLOAT_EQ(m->GetColor().g, 0.5f);
  ASSERT_NE(m->GetTexture("_Albedo"), nullptr);
  // A texture that can't be found becomes a placeholder, not null, so the material still has
  // something to draw.
  EXPECT_TRUE(m->GetTexture("_Albedo")->IsPlaceholder());
  EXPECT_EQ(Material::Load("Materials/Deer"), m) << "loaded once and shared";
}

TEST_F(MaterialFiles, AMissingOrMalformedMaterialFileIsReportedAsNone) {
  log::Capture capture;
  // The text stops after the key, so parsing fails; the result is null, the same as for a file
  // that isn't there.
  Write("Broken", "{\"shader\": ");
  EXPECT_EQ(Material::Load("Materials/Broken"), nullptr);
  EXPECT_EQ(Material::Load("Materials/Absent"), nullptr);
  EXPECT_TRUE(capture.Contains("Materials/Absent"));
}

TEST(RendererMaterial, TheRenderersOwnMaterialLeavesTheSharedOneAlone) {
  World world;
  SceneObject* a = world.CreateObject("A");
  SceneObject* b = world.CreateObject("B");
  auto shared = std::make_shared<Material>(Shader::Find("Lit"));
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);
  // The first GetMaterial gives this renderer a copy of its own and the colour goes into that
  // copy. Writing to the shared material would recolour every object that uses it.
  ra->GetMaterial()->SetColor(Color::Red());
  EXPECT_EQ(shared->GetColor(), Color::White());
  EXPECT_EQ(rb->GetSharedMaterial(), shared);
  EXPECT_EQ(ra->GetMaterial(), ra->GetMaterial()) << "one instance per renderer";
  auto night = std::make_shared<Material>(Shader::Find("NightVision"));
  ra->SetMaterial(night);
  // A material set this way is used as it is, not copied again, so the caller's pointer still
  // reaches it.
  EXPECT_EQ(ra->GetMaterial(), night);
}

TEST(RendererMaterial, AMeshFilterBuildsItsPrimitiveOnceAndSharesIt) {
  World world;
  auto* f1 = world.CreateObject("A")->AddComponent<MeshFilter>();
  auto* f2 = world.CreateObject("B")->AddComponent<MeshFilter>();
  f1->primitive = f2->primitive = "Cylinder";
  ASSERT_NE(f1->GetMesh(), nullptr);
  // Filters naming the same primitive get the same mesh, even from different objects.
  EXPECT_EQ(f1->GetMesh(), f2->GetMesh());
  log::Capture capture;
  auto* bad = world.CreateObject("C")->AddComponent<MeshFilter>();
  bad->primitive = "Teapot";
  EXPECT_EQ(bad->GetMesh(), nullptr);
  // A second request for the unknown name must not log again, or a filter asked in each frame
  // would flood the log.
  bad->GetMesh();
  EXPECT_EQ(capture.Count("Teapot"), 1);
}

// Makes a system whose particle count can be known exactly: no steady emission, no looping, and
// one burst of 20 at time 0. Each particle lives 0.3 s and the system runs for 0.5 s. The world is
// a member, so the reference from Make stays valid throughout the test.
class Particles : public ::testing::Test {
 protected:
  ParticleSystem& Make() {
    auto* p = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    p->loop = false;
    p->rateOverTime = 0;
    p->duration = 0.5f;
    p->startLifetime = 0.3f;
    p->bursts = {{0, 20}};
    // The component may already be playing with its defaults, so it is restarted to run from time
    // 0 with these settings.
    p->Restart();
    return *p;
  }
  World world;
};

TEST_F(Particles, ABurstLivesItsLifetimeAndThenTheSystemIsStopped) {
  ParticleSystem& p = Make();
  world.Step(0.02f);
  EXPECT_EQ(p.ParticleCount(), 20);
  EXPECT_FALSE(p.IsStopped());
  // 40 steps of 0.02 s make 0.8 s, which covers both the 0.5 s duration and the 0.3 s lifetime.
  for (int i = 0; i < 40; ++i) world.Step(0.02f);
  EXPECT_EQ(p.ParticleCount(), 0);
  EXPECT_TRUE(p.IsStopped());
}

TEST_F(Particles, RestartFiresTheBurstAgainAndStopWithClearEndsAtOnce) {
  ParticleSystem& p = Make();
  for (int i = 0; i < 40; ++i) world.Step(0.02f);
  p.Restart();
  world.Step(0.02f);
  EXPECT_EQ(p.ParticleCount(), 20);
  // Stopping with clear removes the living particles too, so the system counts as stopped without
  // waiting for them to die.
  p.Stop(true);
  EXPECT_TRUE(p.IsStopped());
}

TEST_F(Particles, ALoopingSystemKeepsEmittingAtItsRate) {
  ParticleSystem& p = Make();
  p.loop = true;
  p.bursts.clear();
  p.rateOverTime = 50;
  // One second is twice the duration, so the system must have looped to be still playing.
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  EXPECT_TRUE(p.IsPlaying());
  // At 50 a second and 0.3 s of life, about 15 particles are alive at once. The margin of 3 allows
  // for births and deaths falling on whole steps.
  EXPECT_NEAR(p.ParticleCount(), 50 * 0.3f, 3);
}

TEST_F(Particles, StartSizeAndRotationStayWithinTheirRanges) {
  ParticleSystem& p = Make();
  p.startSize = {900, 2499};
  p.startRotation = {1, 269};
  // Make has already started the system with the old ranges, so it is restarted to fire its burst
  // with the new ones.
  p.Restart();
  world.Step(0.02f);
  for (const auto& particle : p.Particles()) {
    EXPECT_GE(particle.size, 900);
    EXPECT_LE(particle.size, 2499);
    EXPECT_GE(particle.rotation, 1);
    EXPECT_LE(particle.rotation, 269);
  }
}

// A system whose object hangs below another system's object is part of that effect: Restart and
// Stop on the parent reach it too.
TEST_F(Particles, AnEffectOfSeveralSystemsPlaysAndStopsAsOne) {
  ParticleSystem& flash = Make();
  // Make leaves the flash playing, and it has to be quiet before the smoke is attached.
  flash.Stop(true);
  auto* smoke = world.CreateObject("Smoke")->AddComponent<ParticleSystem>();
  smoke->GetObject().SetParent(&flash.GetObject(), false);
  smoke->loop = false, smoke->rateOverTime = 0, smoke->bursts = {{0, 5}};
  smoke->Stop(true);  // it woke playing, as playOnAwake defaults
  world.Step(0.02f);
  EXPECT_EQ(smoke->ParticleCount(), 0) << "a child system waits for its effect";
  // Only the parent is restarted, so the smoke's 5 particles can come only from the call being
  // passed down.
  flash.Restart();
  world.Step(0.02f);
  EXPECT_EQ(flash.ParticleCount(), 20);
  EXPECT_EQ(smoke->ParticleCount(), 5) << "the smoke comes with the flash";
  flash.Stop(true);
  EXPECT_TRUE(smoke->IsStopped()) << "stopping the effect stops its smoke";
}

}  // namespace
}  // namespace engine::render
