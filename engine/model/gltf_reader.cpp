// Model::Parse: tinygltf's document into the engine's meshes, materials and clips, mirrored
// from glTF's right-handed space into the engine's left-handed one (see model.h).

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <map>

#include "engine/model/detail/gltf_values.h"
#include "engine/model/model.h"

namespace engine::model {

namespace {

using detail::Floats;
using detail::Integers;

// Positions and normals are mirrored by negating x alone: (1, 2, 3) becomes (-1, 2, 3). v must
// point at three readable floats.
Vector3 MirrorX(const float* v) { return {-v[0], v[1], v[2]}; }
// A mirror across X keeps the sense of turns about X and reverses those about Y and Z, so y and z
// change sign: a quarter turn about Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Quaternion MirrorX(Quaternion q) { return {q.x, -q.y, -q.z, q.w}; }

// S * m * S with S the mirror across X: flips the entries that mix X with another axis.
Matrix4 MirrorX(const Matrix4& m) {
  Matrix4 out = m;
  // Storage is column-major, m[c * 4 + r], so entries 1, 2, 3, 4, 8 and 12 change sign, 12 being
  // the x translation. Entry 0 is flipped by both mirrors and so stays as it is.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if ((r == 0) != (c == 0)) out.m[c * 4 + r] = -m.m[c * 4 + r];
  return out;
}

// Carries one document through to a Model. It keeps doc and source by reference, so both must
// outlive it, and its caches and its first problem text belong to a single Read.
class Reader {
 public:
  Reader(const tinygltf::Model& doc, const std::string& source) : doc_(doc), source_(source) {}

  std::shared_ptr<Model> Read(std::string& problem) {
    auto model = std::make_shared<Model>();
    model->source = source_;
    // Nodes go first, so the model handed to ReadClip already holds them. If either step fails,
    // the half-built model is dropped and only the problem text gets out.
    if (!ReadNodes(*model) || !ReadClips(*model)) {
      problem = problem_;
      return nullptr;
    }
    return model;
  }

 private:
  bool Fail(std::string what) {
    // The first message wins, so a precise text that Floats or Integers left in problem_ is not
    // replaced by a vaguer one further up. The false result lets callers write return Fail(...).
    if (problem_.empty()) problem_ = std::move(what);
    return false;
  }

  bool ReadNodes(Model& model) {
    // Sized in full before the loop, because a node writes the parent of children that may come
    // later in the list, and the references taken below must not be moved by growth.
    model.nodes.resize(doc_.nodes.size());
    for (size_t i = 0; i < doc_.nodes.size(); ++i) {
      const tinygltf::Node& n = doc_.nodes[i];
      ModelNode& node = model.nodes[i];
      node.name = n.name.empty() ? "node" + std::to_string(i) : n.name;
      ReadPlacement(n, node);
      for (int child : n.children) {
        // A child that already has a parent is refused, which covers both two nodes claiming it
        // and one node listing it twice.
        if (child < 0 || child >= static_cast<int>(doc_.nodes.size()) || model.nodes[child].parent >= 0)
          return Fail("node " + std::to_string(i) + " has a bad child (" + std::to_string(child) + ")");
        node.children.push_back(child);
        model.nodes[child].parent = static_cast<int>(i);
      }
    }
    for (size_t i = 0; i < doc_.nodes.size(); ++i) {
      const tinygltf::Node& n = doc_.nodes[i];
      if (n.mesh < 0) continue;
      if (n.mesh >= static_cast<int>(doc_.meshes.size())) return Fail("node " + n.name + " has no mesh " + std::to_string(n.mesh));
      // ReadSkin must run before ReadParts for the same node: it fills node.joints, whose size
      // bounds the joint numbers, and bindPoses_, which ReadParts copies into each mesh. A skin on
      // a node without a mesh is ignored.
      if (n.skin >= 0 && !ReadSkin(n.skin, model.nodes[i])) return false;
      if (!ReadParts(n.mesh, n.skin, model.nodes[i])) return false;
    }
    // With no default scene named, scene 0 is used. If the chosen scene does not exist, the nodes
    // without a parent become the roots. Root numbers outside the node list are skipped without
    // failing the model.
    int scene = doc_.defaultScene >= 0 ? doc_.defaultScene : 0;
    if (scene < static_cast<int>(doc_.scenes.size())) {
      for (int root : doc_.scenes[scene].nodes)
        if (root >= 0 && root < static_cast<int>(model.nodes.size())) model.roots.push_back(root);
    } else {
      for (size_t i = 0; i < model.nodes.size(); ++i)
        if (model.nodes[i].parent < 0) model.roots.push_back(static_cast<int>(i));
    }
    return true;
  }

  static void ReadPlacement(const tinygltf::Node& n, ModelNode& node) {
    // A full matrix takes precedence over separate translation, rotation and scale. Whatever the
    // node leaves out keeps the ModelNode default, such as a scale of 1, 1, 1.
    if (n.matrix.size() == 16) {
      Matrix4 m;
      for (int e = 0; e < 16; ++e) m.m[e] = static_cast<float>(n.matrix[e]);
      // Mirroring on both sides leaves the sign of the determinant alone, so it adds no negative
      // scale of its own for Decompose to find.
      detail::Decompose(MirrorX(m), node.position, node.rotation, node.scale);
      return;
    }
    if (n.translation.size() == 3) {
      const float t[3] = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
      node.position = MirrorX(t);
    }
    if (n.rotation.size() == 4)
      node.rotation = MirrorX(Quaternion{float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]),
                                         float(n.rotation[3])}.Normalized());
    // Scale needs no mirroring: it sits on the matrix diagonal, where the two mirrors cancel.
    if (n.scale.size() == 3) node.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
  }

  bool ReadSkin(int index, ModelNode& node) {
    if (index >= static_cast<int>(doc_.skins.size())) return Fail("no skin " + std::to_string(index));
    const tinygltf::Skin& skin = doc_.skins[index];
    for (int joint : skin.joints) {
      if (joint < 0 || joint >= static_cast<int>(doc_.nodes.size()))
        return Fail("skin " + std::to_string(index) + " names a joint that is no node (" + std::to_string(joint) + ")");
      node.joints.push_back(joint);
    }
    // Replaces whatever an earlier node's skin left here. A skin without inverse bind matrices
    // keeps these default matrices, one for each joint.
    bindPoses_.assign(skin.joints.size(), Matrix4{});
    if (skin.inverseBindMatrices < 0) return true;
    std::vector<float> m;
    if (!Floats(doc_, skin.inverseBindMatrices, 16, m, problem_)) return false;
    // Each joint needs exactly 16 floats, so 3 joints need 48. The copy below relies on that, and
    // on Matrix4 storing its floats in the file's column-major order.
    if (m.size() != skin.joints.size() * 16) return Fail("skin " + std::to_string(index) + ": bind matrices do not match its joints");
    for (size_t j = 0; j < skin.joints.size(); ++j) {
      Matrix4 bind;
      std::memcpy(bind.m, &m[j * 16], sizeof bind.m);
      bindPoses_[j] = MirrorX(bind);
    }
    return true;
  }

  bool ReadParts(int meshIndex, int skin, ModelNode& node) {
    const tinygltf::Mesh& mesh = doc_.meshes[meshIndex];
    // Each triangle primitive becomes a mesh of its own, since each can have its own material. The
    // parts of one glTF mesh share a name, and a mesh used by two nodes is read once for each.
    for (size_t p = 0; p < mesh.primitives.size(); ++p) {
      const tinygltf::Primitive& prim = mesh.primitives[p];
      if (prim.mode != TINYGLTF_MODE_TRIANGLES) continue;  // points and lines draw nothing here
      auto part = std::make_shared<render::Mesh>();
      part->name = source_ + "#" + (mesh.name.empty() ? std::to_string(meshIndex) : mesh.name);
      // Vertices are read before indices and weights, because both of those are checked against
      // the number of positions.
      if (!ReadVertices(prim, *part) || !ReadIndices(prim, *part)) return false;
      if (skin >= 0) {
        if (!ReadWeights(prim, *part, node.joints.size())) return false;
        part->bindPoses = bindPoses_;
      }
      // This waits until the indices are in and their winding is turned, so the normals are
      // computed from the finished, mirrored triangles.
      if (part->normals.empty()) part->RecalculateNormals();
      node.parts.push_back({part, MaterialFor(prim.material)});
    }
    return true;
  }

  const int* Attribute(const tinygltf::Primitive& prim, const char* name) {
    auto it = prim.attributes.find(name);
    // The pointer leads into the document's own attribute map; null means that the primitive lacks
    // the attribute.
    return it == prim.attributes.end() ? nullptr : &it->second;
  }

  bool ReadVertices(const tinygltf::Primitive& prim, render::Mesh& mesh) {
    const int* position = Attribute(prim, "POSITION");
    if (!position) return Fail("a primitive has no POSITION");
    std::vector<float> v;
    if (!Floats(doc_, *position, 3, v, problem_)) return false;
    const size_t n = v.size() / 3;
    for (size_t i = 0; i < n; ++i) mesh.positions.push_back(MirrorX(&v[i * 3]));
    // An absent attribute counts as success and leaves its list empty. One that is present must
    // cover each vertex: with 4 positions, TEXCOORD_0 must yield 8 floats.
    auto optional = [&](const char* name, int components, auto&& take) {
      const int* a = Attribute(prim, name);
      if (!a) return true;
      std::vector<float> values;
      if (!Floats(doc_, *a, components, values, problem_)) return false;
      if (values.size() != n * components) return Fail(std::string(name) + " does not match POSITION");
      for (size_t i = 0; i < n; ++i) take(&values[i * components]);
      return true;
    };
    // The mirror reverses the cross product of normal and tangent, so the tangent's w changes sign
    // to keep the bitangent on the mirrored side. A texture v of 0.25 becomes 0.75. The chain
    // stops at the first attribute that fails.
    return optional("NORMAL", 3, [&](const float* f) { mesh.normals.push_back(MirrorX(f)); }) &&
           optional("TANGENT", 4, [&](const float* f) { mesh.tangents.push_back({-f[0], f[1], f[2], -f[3]}); }) &&
           optional("TEXCOORD_0", 2, [&](const float* f) { mesh.uvs.push_back({f[0], 1 - f[1]}); }) &&
           ReadColors(prim, n, mesh);
  }

  bool ReadColors(const tinygltf::Primitive& prim, size_t n, render::Mesh& mesh) {
    const int* a = Attribute(prim, "COLOR_0");
    if (!a) return true;
    // Colours may have three or four components, and three get an alpha of 1. Other accessor types
    // are asked for as four and are then turned down by the component check in Walk.
    const int components = doc_.accessors[*a].type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
    std::vector<float> values;
    if (!Floats(doc_, *a, components, values, problem_)) return false;
    if (values.size() != n * components) return Fail("COLOR_0 does not match POSITION");
    for (size_t i = 0; i < n; ++i) {
      const float* f = &values[i * components];
      mesh.colors.push_back({f[0], f[1], f[2], components == 4 ? f[3] : 1.0f});
    }
    return true;
  }

  bool ReadIndices(const tinygltf::Primitive& prim, render::Mesh& mesh) {
    const uint32_t n = static_cast<uint32_t>(mesh.positions.size());
    if (prim.indices < 0) {
      // Without indices, the vertices are taken three at a time: 7 vertices give 0, 1, 2 and 3, 4,
      // 5, and the last one is left out.
      for (uint32_t i = 0; i + 2 < n; i += 3) mesh.indices.insert(mesh.indices.end(), {i, i + 1, i + 2});
    } else if (!Integers(doc_, prim.indices, 1, mesh.indices, problem_)) {
      return false;
    }
    // Cuts an incomplete last triangle, so 8 indices become 6. It has to come before the corner
    // swap, which reaches t + 2.
    mesh.indices.resize(mesh.indices.size() / 3 * 3);
    for (uint32_t i : mesh.indices)
      if (i >= n) return Fail("an index points past the vertices (" + std::to_string(i) + " of " + std::to_string(n) + ")");
    // Mirroring turns the winding around: swap two corners to keep the outside out.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    return true;
  }

  bool ReadWeights(const tinygltf::Primitive& prim, render::Mesh& mesh, size_t jointCount) {
    const int* joints = Attribute(prim, "JOINTS_0");
    const int* weights = Attribute(prim, "WEIGHTS_0");
    const size_t n = mesh.positions.size();
    if (!joints || !weights) return true;  // a skinned node whose mesh has no weights stays put
    std::vector<uint32_t> j;
    std::vector<float> w;
    if (!Integers(doc_, *joints, 4, j, problem_) || !Floats(doc_, *weights, 4, w, problem_)) return false;
    if (j.size() != n * 4 || w.size() != n * 4) return Fail("JOINTS_0 or WEIGHTS_0 does not match POSITION");
    mesh.boneWeights.resize(n);
    for (size_t i = 0; i < n; ++i) {
      render::BoneWeights& bw = mesh.boneWeights[i];
      float total = 0;
      for (int k = 0; k < 4; ++k) {
        // An out-of-range joint is an error only if it has a positive weight. Unused slots may
        // hold any number and are pointed at bone 0 below.
        if (j[i * 4 + k] >= jointCount && w[i * 4 + k] > 0)
          return Fail("a vertex names joint " + std::to_string(j[i * 4 + k]) + " of a skin of " +
                      std::to_string(jointCount));
        bw.bone[k] = static_cast<uint16_t>(j[i * 4 + k] < jointCount ? j[i * 4 + k] : 0);
        bw.weight[k] = std::max(0.0f, w[i * 4 + k]);
        total += bw.weight[k];
      }
      // Scales the weights to add up to 1: 2, 1, 1, 0 becomes 0.5, 0.25, 0.25, 0. If none is
      // positive, all four stay 0 rather than being divided by zero.
      for (float& weight : bw.weight) weight = total > 0 ? weight / total : 0;
    }
    return true;
  }

  std::shared_ptr<render::Material> MaterialFor(int index) {
    // Parts with the same material index share one Material object. Primitives without a material
    // arrive as -1 and so share one default.
    if (auto it = materials_.find(index); it != materials_.end()) return it->second;
    std::shared_ptr<render::Material> material;
    if (index >= 0 && index < static_cast<int>(doc_.materials.size()))
      material = detail::ReadMaterial(doc_, doc_.materials[index], source_, textures_);
    else
      material = std::make_shared<render::Material>(render::Shader::Find("Standard"), source_ + "#default");
    return materials_[index] = material;
  }

  bool ReadClips(Model& model) {
    for (size_t a = 0; a < doc_.animations.size(); ++a) {
      auto clip = detail::ReadClip(doc_, doc_.animations[a], model, problem_);
      // ReadClip may have written its reason into problem_ already, in which case Fail leaves it
      // alone. One malformed animation fails the whole model.
      if (!clip) return Fail(problem_.empty() ? "animation " + std::to_string(a) + " is malformed" : problem_);
      model.clips.push_back(std::move(clip));
    }
    return true;
  }

  const tinygltf::Model& doc_;
  const std::string& source_;
  std::string problem_;
  // Holds the matrices of the skin read last, and is valid only between ReadSkin and the ReadParts
  // call that follows it.
  std::vector<Matrix4> bindPoses_;
  std::map<int, std::shared_ptr<render::Material>> materials_;
  std::map<int, std::shared_ptr<render::Texture>> textures_;
};

// Only what the file holds: a glTF that points at other files is refused, so a model never
// reads outside itself.
bool RefuseFile(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err += "external file not supported (" + path + ")";
  return false;
}
bool NoFileExists(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

}  // namespace

std::shared_ptr<Model> Model::Parse(const std::string& bytes, bool binary, const std::string& source,
                                    std::string& problem) {
  tinygltf::TinyGLTF loader;
  // Must be set before loading, because the loader resolves file references during the load calls.
  loader.SetFsCallbacks({NoFileExists, SamePath, RefuseFile, RefuseWrite, nullptr});
  tinygltf::Model doc;
  std::string error, warning;
  const bool ok = binary ? loader.LoadBinaryFromMemory(&doc, &error, &warning,
                                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                                       static_cast<unsigned>(bytes.size()), "")
                         : loader.LoadASCIIFromString(&doc, &error, &warning, bytes.data(),
                                                      static_cast<unsigned>(bytes.size()), "");
  if (!ok) {
    // Trailing line breaks and spaces are trimmed because LoadFile puts the text into a single log
    // line.
    problem = error.empty() ? "not a glTF file" : error;
    while (!problem.empty() && (problem.back() == '\n' || problem.back() == ' ')) problem.pop_back();
    return nullptr;
  }
  // The Reader lives only for this expression, so its references to doc and source hold throughout
  // Read.
  return Reader(doc, source).Read(problem);
}

}  // namespace engine::model
