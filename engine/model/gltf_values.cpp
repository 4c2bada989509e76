// Accessor data and matrix decomposition for the glTF reader.

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>

#include "engine/model/detail/gltf_values.h"

namespace engine::model::detail {

namespace {

// A result of 0 marks a type that is not handled, such as a 2x2 or 3x3 matrix. Readers ask for at
// least one component, so Walk's comparison turns such accessors down.
int ComponentsOf(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 0;
  }
}

// Bytes in one component; 0 means an unknown type, which Walk must reject before it computes
// strides.
int SizeOf(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

// One component as a number; normalised integers are scaled as glTF defines.
double Component(const unsigned char* p, int componentType, bool normalized) {
  switch (componentType) {
    // The bytes are copied out instead of read through a float pointer, as p need not be aligned
    // for a float.
    case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); return f; }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0 : p[0];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto v = static_cast<int8_t>(p[0]);
      // Signed bytes reach one step further below zero than above: -128 / 127 is about -1.008, so
      // the result is held at -1. The 16-bit case does the same for -32768.
      return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t v; std::memcpy(&v, p, 2); return normalized ? v / 65535.0 : v; }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    // A double holds each 32-bit integer exactly, so large vertex indices come through Walk
    // unchanged. A float would start to round above 16777216.
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t v; std::memcpy(&v, p, 4); return v; }
    default: return 0;
  }
}

// Calls take(element, component, value) for every component of the accessor.
template <class Take>
bool Walk(const tinygltf::Model& doc, int index, int components, std::string& problem, Take&& take) {
  const std::string name = "accessor " + std::to_string(index);
  // The comma form stores the message and then returns false. These checks all come before the
  // first call of take, so a failed Walk has delivered no values.
  if (index < 0 || index >= static_cast<int>(doc.accessors.size())) return problem = "no " + name, false;
  const tinygltf::Accessor& a = doc.accessors[index];
  if (ComponentsOf(a.type) != components)
    return problem = name + " has " + std::to_string(ComponentsOf(a.type)) + " components, not " +
                     std::to_string(components), false;
  const int size = SizeOf(a.componentType);
  if (size == 0) return problem = name + " has an unknown component type", false;
  // A sparse accessor replaces some of its base values with others stored elsewhere, so reading
  // the base alone would give wrong data.
  if (a.sparse.isSparse) return problem = name + " is sparse, which models here may not be", false;
  if (a.bufferView < 0) {  // no data: all zeros
    for (size_t e = 0; e < a.count; ++e)
      for (int c = 0; c < components; ++c) take(e, c, 0.0);
    return true;
  }
  if (a.bufferView >= static_cast<int>(doc.bufferViews.size())) return problem = name + " has no buffer view", false;
  const tinygltf::BufferView& view = doc.bufferViews[a.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(doc.buffers.size()))
    return problem = name + " has no buffer", false;
  const std::vector<unsigned char>& data = doc.buffers[view.buffer].data;
  const size_t element = static_cast<size_t>(size) * components;
  const size_t stride = view.byteStride ? view.byteStride : element;
  // The last element needs only its own bytes, not a whole stride. Three float VEC3 values take 12
  // * 2 + 12 = 36 bytes when packed, and 32 * 2 + 12 = 76 when interleaved at a stride of 32.
  const size_t span = a.count == 0 ? 0 : stride * (a.count - 1) + element;
  if (view.byteOffset + view.byteLength > data.size() || a.byteOffset + span > view.byteLength)
    return problem = name + " reaches past its buffer", false;
  const unsigned char* base = data.data() + view.byteOffset + a.byteOffset;
  for (size_t e = 0; e < a.count; ++e)
    for (int c = 0; c < components; ++c)
      take(e, c, Component(base + e * stride + static_cast<size_t>(c) * size, a.componentType, a.normalized));
  return true;
}

}  // namespace

bool Floats(const tinygltf::Model& doc, int accessor, int components, std::vector<float>& out,
            std::string& problem) {
  out.clear();
  // Sized up front because the callback writes by position. For a bad accessor number the list
  // stays empty, and Walk reports the problem.
  if (accessor >= 0 && accessor < static_cast<int>(doc.accessors.size()))
    out.resize(doc.accessors[accessor].count * components);
  bool ok = Walk(doc, accessor, components, problem,
                 [&](size_t e, int c, double v) { out[e * components + c] = static_cast<float>(v); });
  // NaN and infinity are refused here, so they don't reach positions or matrices. After a failed
  // Walk the list holds only zeros, so this loop passes and Walk's message stands.
  for (float v : out)
    if (!std::isfinite(v)) return problem = "accessor " + std::to_string(accessor) + " holds a value that is not a number", false;
  return ok;
}

bool Integers(const tinygltf::Model& doc, int accessor, int components, std::vector<uint32_t>& out,
              std::string& problem) {
  out.clear();
  if (accessor < 0 || accessor >= static_cast<int>(doc.accessors.size()))
    return problem = "no accessor " + std::to_string(accessor), false;
  // Floats are refused rather than cut down, since a value such as 1.5 is no index or joint
  // number.
  if (doc.accessors[accessor].componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
    return problem = "accessor " + std::to_string(accessor) + " holds floats where integers belong", false;
  out.resize(doc.accessors[accessor].count * components);
  // Negative values from signed types become 0, so -3 reads as 0. The clamp must precede the cast,
  // because converting a negative double to an unsigned type is undefined.
  return Walk(doc, accessor, components, problem,
              [&](size_t e, int c, double v) { out[e * components + c] = static_cast<uint32_t>(std::max(v, 0.0)); });
}

void Decompose(const Matrix4& m, Vector3& position, Quaternion& rotation, Vector3& scale) {
  // The matrix is column-major: the first three columns are the scaled axes and entries 12 to 14
  // the translation.
  position = {m.m[12], m.m[13], m.m[14]};
  Vector3 axis[3];
  for (int c = 0; c < 3; ++c) axis[c] = {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
  scale = {axis[0].Magnitude(), axis[1].Magnitude(), axis[2].Magnitude()};
  // A quaternion cannot express a reflection, so a left-handed set of axes is put down to a
  // negative x scale. A diagonal of 1, 1, -2 gives scale (-1, 1, 2) and a half turn about Y, which
  // multiply back to the same matrix.
  if (Vector3::Dot(Vector3::Cross(axis[0], axis[1]), axis[2]) < 0) scale.x = -scale.x;
  for (int c = 0; c < 3; ++c) {
    const float s = c == 0 ? scale.x : c == 1 ? scale.y : scale.z;
    // An axis of nearly no length becomes a zero vector instead of being divided by almost zero.
    axis[c] = std::abs(s) > 1e-8f ? axis[c] / s : Vector3{};
  }
  // r(row, column) of the rotation whose columns are the axes.
  auto r = [&](int row, int col) { return row == 0 ? axis[col].x : row == 1 ? axis[col].y : axis[col].z; };
  const float trace = r(0, 0) + r(1, 1) + r(2, 2);
  Quaternion q;
  // Each branch works out one sizeable component first and divides the others by it. The identity
  // has trace 3, so s is 0.25 and w is 1. A half turn has trace -1, where the first formula would
  // divide by zero, so the branch of the largest diagonal entry is taken.
  if (trace > 0) {
    const float s = 0.5f / std::sqrt(trace + 1);
    q = {(r(2, 1) - r(1, 2)) * s, (r(0, 2) - r(2, 0)) * s, (r(1, 0) - r(0, 1)) * s, 0.25f / s};
  } else if (r(0, 0) > r(1, 1) && r(0, 0) > r(2, 2)) {
    const float s = 2 * std::sqrt(1 + r(0, 0) - r(1, 1) - r(2, 2));
    q = {0.25f * s, (r(0, 1) + r(1, 0)) / s, (r(0, 2) + r(2, 0)) / s, (r(2, 1) - r(1, 2)) / s};
  } else if (r(1, 1) > r(2, 2)) {
    const float s = 2 * std::sqrt(1 + r(1, 1) - r(0, 0) - r(2, 2));
    q = {(r(0, 1) + r(1, 0)) / s, 0.25f * s, (r(1, 2) + r(2, 1)) / s, (r(0, 2) - r(2, 0)) / s};
  } else {
    const float s = 2 * std::sqrt(1 + r(2, 2) - r(0, 0) - r(1, 1));
    q = {(r(0, 2) + r(2, 0)) / s, (r(1, 2) + r(2, 1)) / s, 0.25f * s, (r(1, 0) - r(0, 1)) / s};
  }
  // Evens out rounding, and the error left by sheared axes that are not quite at right angles.
  rotation = q.Normalized();
}

}  // namespace engine::model::detail
