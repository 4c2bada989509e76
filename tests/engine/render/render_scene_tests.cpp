// Offscreen pictures of small scenes, checked for properties that tell right from wrong
// rather than exact pixels (those differ between llvmpipe builds).
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/image.h"
#include "engine/render/lines.h"
#include "engine/render/post_effect.h"
#include "engine/render/primitives.h"
#include "engine/render/render_fixture.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/window/screen.h"

namespace engine::render::testing {
namespace {

using RenderScene = RenderTest;

// The plain mean of the channels, without weights for the eye: pure green counts as 1/3.
float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

TEST_F(RenderScene, AnUnlitCubeInFrontOfTheCameraCoversTheCentreInItsColour) {
  AddCamera({0, 0, -5}, {0, 0, 0});
  AddShape("Cube", {0, 0, 0}, Colored("Unlit", Color::Red()));
  const Image& image = Frame();
  ASSERT_EQ(image.width, kWidth);
  EXPECT_LT(ColorDistance(At(image, 0.5f, 0.5f), Color::Red()), 0.05f);
  // The corner lies outside the cube and shows AddCamera's default blue background.
  EXPECT_LT(ColorDistance(At(image, 0.05f, 0.05f), Color::Blue()), 0.05f);
}

TEST_F(RenderScene, ObjectsLeftAndAboveInTheWorldShowLeftAndAboveInThePicture) {
  // Black, so any red or green measured below comes from the cubes.
  AddCamera({0, 0, -10}, {0, 0, 0}, Color::Black());
  AddShape("Cube", {-3, 0, 0}, Colored("Unlit", Color::Red()));
  AddShape("Cube", {0, 2.5f, 0}, Colored("Unlit", Color::Green()));
  const Image& image = Frame();
  Camera& camera = *Camera::AllCameras().front();
  // Screen points count y upward from the bottom, as the picture's rows do, so they can index it
  // directly.
  Vector3 red = camera.WorldToScreenPoint({-3, 0, 0}), green = camera.WorldToScreenPoint({0, 2.5f, 0});
  EXPECT_LT(red.x, kWidth / 2);
  EXPECT_GT(green.y, kHeight / 2);
  EXPECT_GT(image.Average(red.x - 2, red.y - 2, red.x + 3, red.y + 3).r, 0.9f);
  EXPECT_GT(image.Average(green.x - 2, green.y - 2, green.x + 3, green.y + 3).g, 0.9f);
}

TEST_F(RenderScene, FogTurnsDistantObjectsTowardTheFogColour) {
  AddCamera({0, 1, -3}, {0, 1, 0}, Color::Black());
  SceneObject* sun = world.CreateObject("Sun");
  sun->GetTransform().SetEulerAngles({30, 20, 0});
  sun->AddComponent<Light>()->intensity = 1.2f;
  // Two equal red boxes, one near, one far, filling similar parts of the picture.
  AddShape("Cube", {-1.2f, 1, 2}, Colored("Lit", Color::Red()), {1, 1, 1});
  // Seen from z = -3, the near box is 1 wide at a depth of 5 and the far one 8 wide at 43, ratios
  // of 0.2 and about 0.19.
  AddShape("Cube", {12, 1, 40}, Colored("Lit", Color::Red()), {8, 8, 8});
  Camera& camera = *Camera::AllCameras().front();
  // Reads whatever frame was drawn last, so the same call gives clear or fogged colours depending
  // on the Frame before it.
  auto colourOf = [&](Vector3 p) {
    Vector3 s = camera.WorldToScreenPoint(p);
    return system->LastFrame().Average(s.x - 1, s.y - 1, s.x + 2, s.y + 2);
  };
  Frame();
  const Color nearClear = colourOf({-1.2f, 1, 2}), farClear = colourOf({12, 1, 40});
  // A reference to the environment being drawn with, so changes to it take effect at the next
  // Frame.
  Environment& env = GetEnvironment();
  // Fog runs from 5 to 60. The near box's front face is about 4.6 from the camera, before the fog
  // begins, while the far one's is about 41, well inside it.
  env.fog = {true, {0.6f, 0.6f, 0.6f, 1}, 5, 60};
  Frame();
  const Color nearFog = colourOf({-1.2f, 1, 2}), farFog = colourOf({12, 1, 40});
  const Color fog = env.fog.color;
  // Without fog both read as red; with fog the far one is much closer to the fog grey.
  EXPECT_GT(farClear.r, farClear.g + 0.3f);
  EXPECT_LT(ColorDistance(nearFog, nearClear), 0.1f);
  // Fog must take away more than 40 percent of the far box's distance from the grey.
  EXPECT_LT(ColorDistance(farFog, fog), ColorDistance(farClear, fog) * 0.6f);
  EXPECT_LT(ColorDistance(farFog, fog), ColorDistance(nearFog, fog));
  // Fog changed at run time: ending it sooner hides the far box entirely.
  env.fog.end = 20;
  Frame();
  EXPECT_LT(ColorDistance(colourOf({12, 1, 40}), fog), 0.05f);
}

TEST_F(RenderScene, TheSceneEnvironmentBlockSetsTheFog) {
  Json block =
      Json::parse(R"({"fog": {"enabled": true, "color": [0.2, 0.3, 0.4, 1], "start": 7.8, "end": 14.43}})");
  Environment env = Environment::FromJson(block, "test");
  EXPECT_TRUE(env.fog.enabled);
  EXPECT_FLOAT_EQ(env.fog.start, 7.8f);
  EXPECT_FLOAT_EQ(env.fog.end, 14.43f);
  EXPECT_FLOAT_EQ(env.fog.color.b, 0.4f);
  // A block that says nothing of fog leaves it off.
  EXPECT_FALSE(Environment::FromJson(Json::object(), "test").fog.enabled);
}

TEST_F(RenderScene, ACullingMaskOfZeroDrawsNothingButTheClearColour) {
  Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
  AddShape("Cube", {0, 0, 0}, Colored("Unlit", Color::Red()), {3, 3, 3});
  // A line has no scene object or layer of its own, so it is tested beside the cube: a mask of
  // zero must stop it too.
  DrawLine({-2, 0, 0}, {2, 0, 0}, Color::White());
  camera.cullingMask = 0;
  const Image& image = Frame();
  Color expected{0.2f, 0.4f, 0.6f, 1};
  // A step of 7 gives 23 x 18 = 414 samples spread over the picture, enough to catch a stray shape
  // without reading all the pixels.
  for (int y = 0; y < image.height; y += 7)
    for (int x = 0; x < image.width; x += 7)
      ASSERT_LT(ColorDistance(image.Pixel(x, y), expected), 0.02f) << x << "," << y;
}

TEST_F(RenderScene, ACameraDrawsOnlyTheLayersOfItsMask) {
  Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
  AddShape("Cube", {-1.5f, 0, 0}, Colored("Unlit", Color::Red())).SetLayer(9);
  AddShape("Cube", {1.5f, 0, 0}, Colored("Unlit", Color::Green()));
  // All bits but bit 9, so the red cube is left out and the green one, still on its default layer,
  // is drawn.
  camera.cullingMask = ~(1 << 9);
  const Image& image = Frame();
  // The hidden cube's place is sampled as well; the black background there shows that nothing was
  // drawn.
  Vector3 hidden = camera.WorldToScreenPoint({-1.5f, 0, 0}), shown = camera.WorldToScreenPoint({1.5f, 0, 0});
  EXPECT_LT(image.Average(hidden.x - 2, hidden.y - 2, hidden.x + 3, hidden.y + 3).r, 0.05f);
  EXPECT_GT(image.Average(shown.x - 2, shown.y - 2, shown.x + 3, shown.y + 3).g, 0.9f);
}

TEST_F(RenderScene, ALaterCameraWithDepthClearDrawsOverTheEarlierOne) {
  Camera& back = AddCamera({0, 0, -5}, {0, 0, 0}, Color::Blue());
  // Layer 0 alone. The cube goes on layer 8, so it can reach the picture through the front camera
  // and no other.
  back.cullingMask = 1 << 0;
  Camera& front = AddCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
  front.depth = 1;
  // Clears depth but keeps colour, which lets the back camera's blue stay visible around the cube.
  front.clearFlags = ClearFlags::Depth;
  front.cullingMask = 1 << 8;
  // The right half of the picture, whose centre is at 0.75 of the full width.
  front.rect = {0.5f, 0, 0.5f, 1};
  AddShape("Cube", {0, 0, 0}, Colored("Unlit", Color::Green()), {0.5f, 0.5f, 0.5f}).SetLayer(8);
  const Image& image = Frame();
  // The right half is the front camera's viewport: its cube at its centre, the back camera's sky around it.
  EXPECT_GT(At(image, 0.75f, 0.5f).g, 0.9f);
  EXPECT_GT(At(image, 0.95f, 0.9f).b, 0.9f);
  // The middle of the whole picture is where the back camera would show the cube, and also the
  // left edge of the front viewport, away from the front camera's cube.
  EXPECT_LT(At(image, 0.5f, 0.5f).g, 0.1f) << "layer 8 is not the back camera's";
}

TEST_F(RenderScene, ACameraWhosePictureALaterOneClearsAwayIsNotDrawnAndTheFrameIsTheSame) {
  Camera& under = AddCamera({0, 0, -5}, {0, 0, 0}, Color::Blue());
  Camera& over = AddCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
  // The higher depth draws later. With a solid clear over the full picture, it leaves nothing of
  // the camera below.
  over.depth = 1;
  AddShape("Cube", {0, 0, 0}, Colored("Unlit", Color::Green()), {0.5f, 0.5f, 0.5f});
  const Image& covered = Frame();
  EXPECT_EQ(system->Stats().cameras, 1);
  EXPECT_EQ(system->Stats().drawCalls, 1) << "the cube once, by the camera on top";
  EXPECT_GT(At(covered, 0.5f, 0.5f).g, 0.9f);
  EXPECT_LT(At(covered, 0.05f, 0.05f).b, 0.05f) << "the top camera's clear colour";
  // Whatever leaves part of the picture below in sight draws both.
  struct Case {
    ClearFlags clear;
    Rect rect;
  };
  // The first two keep the colours already drawn, and the third clears just the right half, so the
  // lower camera's picture shows in part.
  for (const Case& c : {Case{ClearFlags::Depth, {0, 0, 1, 1}}, Case{ClearFlags::Nothing, {0, 0, 1, 1}},
                        Case{ClearFlags::SolidColor, {0.5f, 0, 0.5f, 1}}}) {
    over.clearFlags = c.clear;
    over.rect = c.rect;
    Frame();
    EXPECT_EQ(system->Stats().cameras, 2) << static_cast<int>(c.clear) << " " << c.rect.x;
  }
  under.depth = 2;  // now on top: the other one is the covered one
  // The last case left this at the right half. The corner now shows blue because the other camera,
  // at depth 2 against 1, clears over this one.
  over.rect = {0, 0, 1, 1};
  EXPECT_GT(At(Frame(), 0.05f, 0.05f).b, 0.9f);
  EXPECT_EQ(system->Stats().cameras, 1);
}

TEST_F(RenderScene, ARenderTextureDrawnByOneCameraShowsOnAQuadSeenByAnother) {
  auto target = std::make_shared<RenderTexture>(64, 64, "tank view");
  // Placed 100 units to the side, so the tank camera and its cube stay out of the main view and
  // the quad stays out of the tank's.
  Camera& tank = AddCamera({100, 0, -5}, {100, 0, 0}, Color::Red());
  tank.targetTexture = target;
  tank.depth = 5;  // drawn first all the same: it has a target texture
  AddShape("Cube", {100, 0, 0}, Colored("Unlit", Color::Green()), {2, 2, 2});
  Camera& main = AddCamera({0, 0, -3}, {0, 0, 0}, Color::Blue());
  main.cullingMask = 1 << 0;
  // White, so that the texture's own colours show on the quad.
  auto screenMaterial = Colored("Unlit", Color::White());
  screenMaterial->SetMainTexture(target);
  SceneObject& quad = AddShape("Quad", {0, 0, 0}, screenMaterial, {3, 3, 1});
  quad.SetLayer(0);
  const Image& image = Frame();
  // The quad's middle shows the tank camera's cube, its edge the tank camera's red sky.
  EXPECT_GT(At(image, 0.5f, 0.5f).g, 0.8f);
  // The quad reaches 1.5 from its centre, so (1.3, 1.3) is still on it but near the corner,
  // outside the cube in the tank's picture.
  Vector3 edge = main.WorldToScreenPoint({1.3f, 1.3f, 0});
  Color corner = image.Average(edge.x - 1, edge.y - 1, edge.x + 2, edge.y + 2);
  EXPECT_GT(corner.r, 0.8f);
  EXPECT_LT(corner.b, 0.2f);
  // The main camera measures itself by the window and the tank camera by its 64-pixel texture.
  EXPECT_EQ(main.TargetWidth(), kWidth);
  EXPECT_EQ(tank.PixelWidth(), 64);
}

TEST_F(RenderScene, AMissingTextureDrawsTheMagentaCheckerAndIsReportedOnce) {
  log::Capture capture;
  auto material = Colored("Unlit", Color::White());
  material->SetMainTexture(Texture::Load("Textures/NoSuchPicture"));
  // A second load of the same missing path must give a placeholder again without a second log
  // line.
  auto again = Texture::Load("Textures/NoSuchPicture");
  EXPECT_TRUE(again->IsPlaceholder());
  EXPECT_EQ(capture.Count("Textures/NoSuchPicture"), 1);
  AddCamera({0, 0, -3}, {0, 0, 0}, Color::Black());
  AddShape("Quad", {0, 0, 0}, material, {4, 4, 1});
  const Image& image = Frame();
  int magenta = 0, black = 0;
  // An 80 x 80 block in the middle, 6400 pixels. Asking for 1000 of either colour does not depend
  // on where the squares of the checker fall.
  for (int y = 20; y < 100; ++y)
    for (int x = 40; x < 120; ++x) {
      Color c = image.Pixel(x, y);
      if (c.r > 0.9f && c.b > 0.9f && c.g < 0.1f) ++magenta;
      if (Brightness(c) < 0.05f) ++black;
    }
  EXPECT_GT(magenta, 1000);
  EXPECT_GT(black, 1000);
}

TEST_F(RenderScene, AShaderThatFailsToCompileIsReportedAndDrawsUnlit) {
  log::Capture capture;
  // The first source is valid GLSL, so the failure comes from the second.
  auto broken = Shader::Register("Broken", "void main() { gl_Position = vec4(0); }", "this is not glsl");
  auto material = std::make_shared<Material>(broken);
  material->SetColor(Color::Green());
  AddCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
  AddShape("Cube", {0, 0, 0}, material);
  const Image& image = Frame();
  EXPECT_TRUE(capture.Contains(log::Level::Error, "shader \"Broken\" failed to compile"));
  EXPECT_TRUE(broken->Failed());
  // The material's green must survive the change to the unlit fallback.
  EXPECT_GT(At(image, 0.5f, 0.5f).g, 0.9f);
  // Draws with the broken shader once more: the failure must not be logged again each frame.
  Frame();
  EXPECT_EQ(capture.Count("\"Broken\""), 1);
}

TEST_F(RenderScene, SwappingTheSkinnedMaterialRecoloursTheWholeAnimal) {
  // A two-bone animal: body on the root bone, head on the neck bone.
  SceneObject* animal = world.CreateObject("Deer");
  SceneObject* neck = world.CreateObject("Neck");
  neck->SetParent(animal);
  neck->GetTransform().SetLocalPosition({1.2f, 0.6f, 0});
  auto mesh = std::make_shared<Mesh>();
  // The last argument is an index into skin->bones, set below as animal then neck. The order of
  // the two must agree, or body and head would follow the wrong bones.
  mesh->Append(primitives::Cube({2, 1, 1}), {}, 0);
  // The head is moved by the same offset as the neck object, so mesh and skeleton line up before
  // Rebind.
  mesh->Append(primitives::Sphere(0.4f, 12, 8), Matrix4::TRS({1.2f, 0.6f, 0}, {}, {1, 1, 1}), 1);
  auto* skin = animal->AddComponent<SkinnedMeshRenderer>();
  skin->sharedMesh = mesh;
  skin->bones = {animal, neck};
  // Comes after the mesh, the bones and the neck's position are set, since it works from them.
  skin->Rebind();
  auto brown = Colored("Lit", {0.45f, 0.3f, 0.15f, 1});
  skin->SetSharedMaterial(brown);
  SceneObject* sun = world.CreateObject("Sun");
  sun->GetTransform().SetEulerAngles({40, 30, 0});
  sun->AddComponent<Light>();
  Camera& camera = AddCamera({0.3f, 0.3f, -5}, {0.3f, 0.3f, 0}, Color::Black());
  auto colourAt = [&](Vector3 p) {
    Vector3 s = camera.WorldToScreenPoint(p);
    return system->LastFrame().Average(s.x - 1, s.y - 1, s.x + 2, s.y + 2);
  };
  Frame();
  // Both points lie on the side facing the camera: the body's front face is at z = -0.5 and the
  // head, of radius 0.4, reaches z = -0.4. The colours are copied because later frames replace the
  // picture.
  Color bodyBefore = colourAt({-0.5f, 0, -0.5f}), headBefore = colourAt({1.2f, 0.6f, -0.4f});
  EXPECT_GT(bodyBefore.r, bodyBefore.g);
  EXPECT_GT(headBefore.r, headBefore.g);
  // Night vision: one swap on the first skinned renderer.
  std::shared_ptr<Material> normal = skin->GetMaterial();
  // A copy, so the change of shader does not reach the material that is put back later.
  auto night = std::make_shared<Material>(*normal);
  night->SetShader(Shader::Find("NightVision"));
  // The search includes the object itself and finds skin. Body and head are one mesh under one
  // renderer, so a single swap recolours both.
  animal->GetComponentInChildren<SkinnedMeshRenderer>()->SetMaterial(night);
  Frame();
  Color body = colourAt({-0.5f, 0, -0.5f}), head = colourAt({1.2f, 0.6f, -0.4f});
  EXPECT_GT(body.g, body.r + 0.3f);
  EXPECT_GT(head.g, head.r + 0.3f);
  // And back.
  skin->SetMaterial(normal);
  Frame();
  EXPECT_LT(ColorDistance(colourAt({-0.5f, 0, -0.5f}), bodyBefore), 0.05f);
  // SetMaterial must act on this renderer alone and leave the shared material's shader as it was.
  EXPECT_EQ(brown->GetShader()->Name(), "Lit") << "the shared material is untouched";
}

TEST_F(RenderScene, PostEffectsChangeOnlyTheirOwnCamerasPicture) {
  Camera& left = AddCamera({0, 0, -5}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
  left.rect = {0, 0, 0.5f, 1};
  Camera& right = AddCamera({0, 0, -5}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
  // The two cameras split the picture into halves with the same grey, so any difference between
  // them comes from the effect.
  right.rect = {0.5f, 0, 0.5f, 1};
  auto* balance = right.GetObject().AddComponent<WhiteBalanceEffect>();
  const Image& image = Frame();
  Color plain = At(image, 0.25f, 0.5f), balanced = At(image, 0.75f, 0.5f);
  EXPECT_LT(ColorDistance(plain, {0.5f, 0.5f, 0.5f, 1}), 0.03f);
  // The white point (0.98, 0.47, 0.88) divides: green rises most, red least.
  EXPECT_GT(balanced.g, balanced.b);
  EXPECT_GT(balanced.b, balanced.r);
  // Turning the effect off must bring the right half back to the plain grey of the left.
  balance->SetEnabled(false);
  Frame();
  EXPECT_LT(ColorDistance(At(system->LastFrame(), 0.75f, 0.5f), plain), 0.03f);
}

TEST_F(RenderScene, TheScanLineEffectStripesAndBendsThePicture) {
  Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
  auto* tv = camera.GetObject().AddComponent<ScanLineEffect>();
  tv->scanLines = 40;
  // Without noise, the difference between rows measured below comes from the scan lines.
  tv->noiseIntensity = 0;
  tv->distortion = 0.5f;  // bulging: the corners fall outside the picture
  tv->cubicDistortion = 0.5f;
  const Image& image = Frame();
  // Start at the opposite ends of the range so the first sample replaces both. Reading one column
  // near the middle keeps clear of the dark corners.
  float lo = 1, hi = 0;
  for (int y = 50; y < 70; ++y) {
    float b = Brightness(image.Pixel(80, y));
    lo = std::min(lo, b), hi = std::max(hi, b);
  }
  EXPECT_GT(hi - lo, 0.3f) << "scan lines darken alternate rows";
  EXPECT_LT(Brightness(image.Pixel(0, 0)), 0.05f) << "barrel distortion leaves black corners";
}

TEST_F(RenderScene, LinesDrawOverTheSceneForOneFrame) {
  AddCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
  std::vector<Vector3> points;
  for (float y = -2; y <= 2; y += 0.02f) points.insert(points.end(), {{-3, y, 0}, {3, y, 0}});
  DrawLines(points, Color{1, 1, 0, 1});
  EXPECT_GT(At(Frame(), 0.5f, 0.5f).r, 0.8f);
  // Nothing is queued between the two frames, so the black background must be back.
  EXPECT_LT(Brightness(At(Frame(), 0.5f, 0.5f)), 0.05f) << "gone in the next frame";
}

TEST_F(RenderScene, ATinyOrResizedWindowNeverBreaksDrawing) {
  AddCamera({0, 0, -5}, {0, 0, 0});
  AddShape("Cube", {0, 0, 0}, Colored("Lit", Color::Red()));
  // Covers one pixel, very thin shapes and zero, where the picture must still be at least 1 x 1.
  // Ending on 64 x 48 checks that drawing recovers after a size of zero.
  for (auto [w, h] : {std::pair{1, 1}, {3, 200}, {200, 2}, {0, 0}, {64, 48}}) {
    system->GetWindow()->SetSize(w, h);
    const Image& image = Frame();
    EXPECT_GE(image.width, 1);
    EXPECT_GE(image.height, 1);
    // The screen size that other code reads must follow the picture within the same frame.
    EXPECT_EQ(screen::Width(), image.width);
  }
}

TEST_F(RenderScene, AScreenshotOfTheRequestedFrameIsWrittenAsPng) {
  AddCamera({0, 0, -5}, {0, 0, 0});
  auto file = std::filesystem::temp_directory_path() / "render_tests_shot.png";
  // The name is fixed, so a file left by an earlier run would make the checks on its existence
  // meaningless.
  std::filesystem::remove(file);
  // Frames count from 1: the first Frame must write nothing and the second must write the file.
  system->RequestScreenshot(file, 2);
  Frame();
  EXPECT_FALSE(std::filesystem::exists(file));
  Frame();
  ASSERT_TRUE(std::filesystem::exists(file));
  // A PNG's signature, header and end chunk take 8 + 25 + 12 = 45 bytes, so a file above 50 holds
  // more than an empty shell.
  EXPECT_GT(std::filesystem::file_size(file), 50u);
  std::filesystem::remove(file);
}

// A run ended by a verdict, a time limit or a quit: the picture is its last frame.
TEST_F(RenderScene, AScreenshotWithNoFrameOrOneNotReachedIsTheLastFrameWrittenAtTheQuit) {
  Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0}, Color::Red());
  auto file = std::filesystem::temp_directory_path() / "render_tests_last_shot.png";
  // 0 asks for no particular frame, and 500 is out of reach because the two rounds draw four
  // frames in all.
  for (long frame : {0L, 500L}) {
    std::filesystem::remove(file);
    system->RequestScreenshot(file, frame);
    // The first frame is red, so a picture taken too early would fail the colour checks.
    camera.backgroundColor = Color::Red();
    Frame();
    camera.backgroundColor = {0, 1, 0, 1};  // the last frame is green
    Frame();
    EXPECT_FALSE(std::filesystem::exists(file)) << frame;
    // The quit is what writes the file; the check just before shows that it was not there yet.
    world.SendApplicationQuit();
    ASSERT_TRUE(std::filesystem::exists(file)) << frame;
    EXPECT_GT(std::filesystem::file_size(file), 50u);
    // The file is not decoded; its colours are judged by the last frame the system still holds.
    const Color middle = system->LastFrame().Pixel(kWidth / 2, kHeight / 2);  // the picture written
    EXPECT_GT(middle.g, 0.9f) << frame;
    EXPECT_LT(middle.r, 0.1f) << frame;
  }
  std::filesystem::remove(file);
}

TEST_F(RenderScene, AScreenshotWrittenAtItsFrameIsNotWrittenAgainAtTheQuit) {
  AddCamera({0, 0, -5}, {0, 0, 0});
  auto file = std::filesystem::temp_directory_path() / "render_tests_once_shot.png";
  system->RequestScreenshot(file, 1);
  Frame();
  ASSERT_TRUE(std::filesystem::exists(file));
  // Deleting the finished picture makes a second write visible: if the quit wrote it again, the
  // file would be back.
  std::filesystem::remove(file);
  world.SendApplicationQuit();
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace engine::render::testing
