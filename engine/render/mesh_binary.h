#pragma once
// Meshes in binary, made from their JSON at build time so that a start does not parse half a
// megabyte of numbers (a terrain). A binary mesh ("<path>.mesh", in the generated content)
// names the JSON it was made from by that text's size and hash: when the JSON beside it is
// another (edited in a copied content folder), the binary no longer counts and the JSON is
// read as before.
//
// Layout, little-endian: "RHMESH1\n", the source's size and FNV-1a hash (u64 each), the counts
// of positions, normals, tangents, uvs, colours, bones, bone weights, bind poses and indices
// (u32 each), then those lists as they lie in memory.

#include <string>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine::render {

// The binary form of mesh, made from the JSON text source.
std::string EncodeMeshBinary(const Mesh& mesh, std::string_view source);
// Fills into's lists from bytes when they are a whole binary mesh made from source; false
// otherwise (truncated, another format, or made from other JSON), into then being unspecified.
// The lists are not validated here.
bool DecodeMeshBinary(std::string_view bytes, std::string_view source, Mesh& into);

}  // namespace engine::render
