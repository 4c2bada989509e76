#pragma once
// Navigation meshes kept between runs, so that a scene's mesh is built once, not at every start.
//
// A mesh is filed under its scene's name and a key of everything it was built from (geometry
// and build settings): "<scene>-<key as 16 hex digits>.bin". Loading looks first among the
// content's baked meshes (the resources "NavMeshes/<file>", made by the build for the scenes
// the game ships), then in the user's cache, paths::CacheDir()/NavMeshes. A mesh built at run
// time is kept in the user's cache only: the content is never written, so an installed game
// runs from a folder it may not write to.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/nav/nav_mesh.h"

namespace engine::nav_cache {

// "<scene>-<key>.bin".
std::string FileName(std::string_view scene, uint64_t key);
// The user's cache folder of meshes.
std::filesystem::path UserFolder();

// The kept mesh of scene for key; null when there is none. An unreadable file is logged and
// passed over.
std::unique_ptr<NavMesh> Load(std::string_view scene, uint64_t key);
// Keeps mesh in the user's cache, written whole or not at all, and removes the scene's meshes
// of other keys there, so a changed scene leaves no dead files behind. A failure is logged; the
// caller goes on with the mesh it has.
void Store(std::string_view scene, uint64_t key, const NavMesh& mesh);

}  // namespace engine::nav_cache
