// Where the shadow map lies for a camera: covering what it sees out to the shadow distance,
// finer for a narrow scope than for the wide view, and holding still as the view turns a little.

#include "engine/render/shadow_fit.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

// A camera at eye height, pitched by 5 degrees, with the given field of view and yaw. Its far
// plane of 1000 lies well beyond the shadow distance of 120 used in these tests, so the fit has to
// stop at the distance and not at the far plane.
CameraView Looking(float fov, float yaw) {
  CameraView view;
  view.position = {0, 1.6f, 0};
  view.rotation = Quaternion::Euler(5, yaw, 0);
  view.fieldOfView = fov;
  view.nearClip = 0.1f;
  view.farClip = 1000;
  return view;
}

// Takes a world point into the map's own space, where x, y and depth each run from 0 to 1 for a
// point the map covers.
Vector3 MapPoint(const ShadowFit& fit, Vector3 world) { return ProjectPoint(fit.lookup, world); }

TEST(ShadowFit, WhatTheCameraSeesWithinTheDistanceLandsOnTheMap) {
  const CameraView view = Looking(40, 0);
  const ShadowFit fit = FitShadow(view, {0.3f, -1, 0.4f}, 120, 2048);
  // The depths run from close to the camera to 119, just inside the distance of 120. With u and v
  // at 0 and 1 the points lie on the edges of the view, where a fit that is too tight would fail
  // first.
  for (float z : {1.0f, 30.0f, 119.0f})
    for (float u : {0.0f, 0.5f, 1.0f})
      for (float v : {0.0f, 1.0f}) {
        const Vector3 p = MapPoint(fit, view.ViewportToWorldPoint({u, v, z}));
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, 1);
        EXPECT_GT(p.y, 0);
        EXPECT_LT(p.y, 1);
        EXPECT_GT(p.z, 0) << "in front of the map's near side";
        EXPECT_LT(p.z, 1);
      }
}

TEST(ShadowFit, CastersBetweenTheLightAndTheViewAreCoveredToo) {
  const CameraView view = Looking(40, 0);
  const Vector3 light{0, -1, 0.2f};
  const ShadowFit fit = FitShadow(view, light, 120, 2048);
  const Vector3 ground = view.ViewportToWorldPoint({0.5f, 0.5f, 60});
  // The light vector is the way the light travels, so going against it leads toward the light. It
  // is not of unit length, hence the Normalized() before the 40 m are applied.
  const Vector3 treeTop = ground - light.Normalized() * 40;  // 40 m toward the light
  EXPECT_LT(MapPoint(fit, treeTop).z, MapPoint(fit, ground).z) << "nearer the light, less deep";
  // A depth of 0 or less would put the caster before the map's near side, and its shadow would be
  // missing from ground that is in view.
  EXPECT_GT(MapPoint(fit, treeTop).z, 0);
}

TEST(ShadowFit, ANarrowScopeGetsFinerTexelsThanTheWideView) {
  const Vector3 light{0.3f, -1, 0.4f};
  const ShadowFit wide = FitShadow(Looking(60, 0), light, 120, 2048);
  const ShadowFit scope = FitShadow(Looking(8, 0), light, 120, 2048);
  EXPECT_LT(scope.texel, wide.texel * 0.8f);
}

TEST(ShadowFit, ASmallTurnMovesTheMapByWholeTexelsOnly) {
  const Vector3 light{0.3f, -1, 0.4f};
  const ShadowFit a = FitShadow(Looking(40, 0), light, 120, 2048);
  const ShadowFit b = FitShadow(Looking(40, 0.2f), light, 120, 2048);
  // This has to hold before the shift below means anything: with two texel sizes there would be no
  // common grid to count in.
  ASSERT_FLOAT_EQ(a.texel, b.texel) << "the map's size changes in steps, not with every turn";
  const Vector3 fixedPoint{10, 0, 50};
  // Map coordinates run from 0 to 1, so a difference times 2048 is a number of texels: 3/2048
  // gives 3. A fractional shift would make shadow edges crawl as the view turns.
  const float shift = (MapPoint(a, fixedPoint).x - MapPoint(b, fixedPoint).x) * 2048;
  EXPECT_NEAR(shift, std::round(shift), 1e-2) << "a point of the world stays on its texel grid";
}

}  // namespace
}  // namespace engine::render
