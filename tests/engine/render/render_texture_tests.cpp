// Render textures written as content: a file per texture, named by path from templates.
#include <filesystem>

#include "engine/core/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/render_fixture.h"
#include "engine/ui/raw_image.h"
#include "engine/window/screen.h"
#include "support/temp_dir.h"

namespace engine::render::testing {
namespace {

// A template of a weapon display: a camera drawing into a render texture and a raw image
// showing it, both naming the texture by path.
const char* kDisplayTemplate = R"({
  "name": "Display",
  "components": [{"type": "Camera", "targetTexture": "RenderTextures/Display", "depth": -1,
                  "clearFlags": 2, "backgroundColor": [0, 1, 0, 1]}],
  "children": [{"name": "Screen", "components": [{"type": "RawImage", "texture": "RenderTextures/Display"}]}]
})";

// Puts two texture descriptions into a temporary folder and makes that folder the sole resource
// root for as long as the struct lives. oldRoots is initialised before the constructor body runs,
// so it holds the roots from before SetRoots and the destructor can put them back. Without that,
// later tests in the same process would look for their resources in this folder.
struct RenderTextureContent {
  testing_support::TempDir dir;
  std::vector<std::filesystem::path> oldRoots = resources::Roots();
  RenderTextureContent() {
    std::filesystem::create_directories(dir / "RenderTextures");
    dir.Write("RenderTextures/Display.json", R"({"width": 96, "height": 48, "depth": 16, "format": "ARGB32"})");
    dir.Write("RenderTextures/Screen.json", R"({"size": "screen"})");
    resources::SetRoots({dir.Path()});
  }
  ~RenderTextureContent() { resources::SetRoots(oldRoots); }
};

// content is declared before world, so the world is destroyed first, while the folder and its
// roots are still in place.
struct RenderTextureFiles : ::testing::Test {
  RenderTextureContent content;
  World world;
};

TEST_F(RenderTextureFiles, ACameraInATemplateDrawsIntoTheNamedTextureAndACopyKeepsIt) {
  auto proto = ObjectBuilder::BuildTemplate(world, Json::parse(kDisplayTemplate), "display");
  ASSERT_TRUE(proto);
  Camera* camera = proto->GetComponent<Camera>();
  ASSERT_NE(camera->targetTexture, nullptr);
  EXPECT_EQ(camera->targetTexture->Width(), 96);
  EXPECT_EQ(camera->targetTexture->Height(), 48);
  EXPECT_EQ(camera->targetTexture->Desc().depth, 16);
  EXPECT_EQ(camera->PixelWidth(), 96) << "the camera's viewport is the texture's";

  SceneObject* copy = world.Instantiate(*proto);
  // These are pointer comparisons: the copy must hold the very texture object of the template,
  // since an equal but separate texture would leave the image showing something the camera never
  // draws into.
  EXPECT_EQ(copy->GetComponent<Camera>()->targetTexture, camera->targetTexture);
  auto* image = copy->Find("Screen")->GetComponent<ui::RawImage>();
  EXPECT_EQ(image->texture, camera->targetTexture) << "one texture per path, shared by camera and image";
  // Loading through Texture rather than RenderTexture must give the same shared object for the
  // path.
  EXPECT_EQ(Texture::Load("RenderTextures/Display"), camera->targetTexture);
}

TEST_F(RenderTextureFiles, AScreenSizedTextureHasTheScreensSize) {
  auto screenSized = RenderTexture::Load("RenderTextures/Screen");
  ASSERT_NE(screenSized, nullptr);
  EXPECT_TRUE(screenSized->FollowsScreen());
  EXPECT_EQ(screenSized->Width(), screen::Width());
  EXPECT_EQ(screenSized->Height(), screen::Height());
}

TEST_F(RenderTextureFiles, AMalformedOrMissingDescriptionIsNoneAndSaysWhy) {
  // Each file has one bad value, so each message can be tied to its cause: 100000 is above the
  // limit of 8192 while the height of 8 is fine, and 12 is not one of the depths 0, 16 and 24. The
  // format file gives no size at all, yet the complaint expected is about its format.
  content.dir.Write("RenderTextures/Huge.json", R"({"width": 100000, "height": 8})");
  content.dir.Write("RenderTextures/Depth.json", R"({"width": 8, "height": 8, "depth": 12})");
  content.dir.Write("RenderTextures/Format.json", R"({"format": "RGBA64"})");
  // The capture has to exist before the loads, whose messages are looked for below.
  log::Capture capture;
  EXPECT_EQ(RenderTexture::Load("RenderTextures/Huge"), nullptr);
  EXPECT_EQ(RenderTexture::Load("RenderTextures/Depth"), nullptr);
  EXPECT_EQ(RenderTexture::Load("RenderTextures/Format"), nullptr);
  EXPECT_EQ(RenderTexture::Load("RenderTextures/Absent"), nullptr);
  EXPECT_TRUE(capture.Contains("width must be a whole number of pixels from 1 to 8192 (RenderTextures/Huge)"));
  EXPECT_TRUE(capture.Contains("depth must be 0, 16 or 24 (RenderTextures/Depth)"));
  EXPECT_TRUE(capture.Contains("format must be"));
  EXPECT_TRUE(capture.Contains("render texture not found (RenderTextures/Absent)"));
}

struct AuthoredRenderTexture : RenderTest {
  RenderTextureContent content;
};

TEST_F(AuthoredRenderTexture, TheCopiedCamerasPictureShowsWhereTheTextureIsNamed) {
  auto proto = ObjectBuilder::BuildTemplate(world, Json::parse(kDisplayTemplate), "display");
  ASSERT_TRUE(proto);
  SceneObject* display = world.Instantiate(*proto);
  // The display stands 100 units to the side, so its cube is far out of the main camera's view.
  // Its camera at z = -5 looks along +z at the cube at z = 0.
  display->GetTransform().SetPosition({100, 0, -5});
  // The template's own raw image names the same texture. With it off, the quad is what brings the
  // texture into the main picture.
  display->Find("Screen")->SetActive(false);
  AddShape("Cube", {100, 0, 0}, Colored("Unlit", Color::Red()), {1, 1, 1});
  Camera& main = AddCamera({0, 0, -3}, {0, 0, 0}, Color::Blue());
  auto screenMaterial = Colored("Unlit", Color::White());
  screenMaterial->SetMainTexture(Texture::Load("RenderTextures/Display"));
  AddShape("Quad", {0, 0, 0}, screenMaterial, {3, 3, 1});
  // One frame has to be enough: the display camera must have filled the texture before the main
  // camera draws the quad that shows it.
  const Image& image = Frame();
  EXPECT_GT(At(image, 0.5f, 0.5f).r, 0.8f) << "the display camera's cube in the quad's middle";
  // The quad is 3 units wide around the origin and reaches to 1.5, so 1.3 lies just inside its
  // corner. Green there can't come from the main camera, whose own background is blue.
  Vector3 edge = main.WorldToScreenPoint({1.3f, 1.3f, 0});
  Color corner = image.Average(edge.x - 1, edge.y - 1, edge.x + 2, edge.y + 2);
  EXPECT_GT(corner.g, 0.8f) << "its green background at the quad's edge";
}

}  // namespace
}  // namespace engine::render::testing
