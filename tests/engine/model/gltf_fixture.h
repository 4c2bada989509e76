#pragma once
// Hand-made glTF files for the model tests, written as text glTF with the buffer embedded.
//
// The rig: "Armature" > "Bone001" (1 m up) > "head" (1 m along glTF +X, the model's left), and
// "body", a quad of four vertices skinned to the two bones: vertex 0 all Bone001, 1 all head,
// 2 half and half, 3 a quarter Bone001 and three quarters head. Two animations: "walk" turns
// head (loop, an event "Pause" at 0.5 s), "die" lowers Bone001 by 0.8 m over 0.5 s (an event
// "end" at 0.4 s). The material is red with a 1x2 texture (top row white, bottom row black).

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/crypto.h"

namespace model_test {

class GltfBuilder {
 public:
  // Appends raw floats (or any POD) to the buffer as one view and one accessor; returns its index.
  template <class T>
  int Accessor(const std::vector<T>& values, int componentType, const char* type, size_t count,
               bool minMax = false) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    const size_t offset = bytes_.size();
    bytes_.resize(offset + values.size() * sizeof(T));
    std::memcpy(bytes_.data() + offset, values.data(), values.size() * sizeof(T));
    doc_["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
    nlohmann::json accessor = {{"bufferView", doc_["bufferViews"].size() - 1},
                               {"componentType", componentType}, {"count", count}, {"type", type}};
    if (minMax) {  // POSITION must carry its bounds
      accessor["min"] = {-1, -1, -1};
      accessor["max"] = {1, 1, 1};
    }
    doc_["accessors"].push_back(accessor);
    return static_cast<int>(doc_["accessors"].size()) - 1;
  }
  nlohmann::json& Doc() { return doc_; }
  std::string Text() {
    nlohmann::json out = doc_;
    out["asset"] = {{"version", "2.0"}};
    std::string data(bytes_.begin(), bytes_.end());
    out["buffers"] = {{{"byteLength", bytes_.size()},
                       {"uri", "data:application/octet-stream;base64," +
                                   engine::platform::crypto::Base64Encode(data)}}};
    return out.dump();
  }

 private:
  nlohmann::json doc_ = nlohmann::json::object();
  std::vector<unsigned char> bytes_;
};

constexpr int kFloat = 5126, kUnsignedByte = 5121, kUnsignedShort = 5123;

// A 1x2 PNG: top row white, bottom row black (made by hand: stored, unfiltered rows).
inline std::string TwoRowPng() {
  auto crc = [](const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : bytes) {
      c ^= ch;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc(type + data));
  };
  const std::string raw{0, char(255), char(255), char(255), char(255), 0, 0, 0, 0, char(255)};
  uint32_t a = 1, b = 0;
  for (unsigned char ch : raw) a = (a + ch) % 65521, b = (b + a) % 65521;
  const std::string zlib = std::string{0x78, 0x01, 0x01, char(raw.size()), 0, char(~raw.size()), char(0xFF)} +
                           raw + be32((b << 16) | a);
  const std::string header = be32(1) + be32(2) + std::string{8, 6, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", "");
}

inline std::string RigGltf() {
  GltfBuilder b;
  const int positions = b.Accessor<float>({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, kFloat, "VEC3", 4, true);
  const int uvs = b.Accessor<float>({0, 0, 1, 0, 1, 1, 0, 1}, kFloat, "VEC2", 4);
  const int joints = b.Accessor<uint8_t>({0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}, kUnsignedByte, "VEC4", 4);
  const int weights = b.Accessor<float>({1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0.25f, 0.75f, 0, 0}, kFloat,
                                        "VEC4", 4);
  const int indices = b.Accessor<uint16_t>({0, 1, 2, 0, 2, 3}, kUnsignedShort, "SCALAR", 6);
  const int binds = b.Accessor<float>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1,
                                       1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1},
                                      kFloat, "MAT4", 2);
  const int walkTimes = b.Accessor<float>({0, 1}, kFloat, "SCALAR", 2);
  // 0 and 90 degrees about glTF's Z.
  const int walkTurns = b.Accessor<float>({0, 0, 0, 1, 0, 0, 0.70710678f, 0.70710678f}, kFloat, "VEC4", 2);
  const int dieTimes = b.Accessor<float>({0, 0.5f}, kFloat, "SCALAR", 2);
  const int dieMoves = b.Accessor<float>({0, 1, 0, 0, 0.2f, 0}, kFloat, "VEC3", 2);
  nlohmann::json& d = b.Doc();
  d["scene"] = 0;
  d["scenes"] = {{{"nodes", {0, 3}}}};
  d["nodes"] = {{{"name", "Armature"}, {"children", {1}}},
                {{"name", "Bone001"}, {"translation", {0, 1, 0}}, {"children", {2}}},
                {{"name", "head"}, {"translation", {1, 0, 0}}},
                {{"name", "body"}, {"mesh", 0}, {"skin", 0}}};
  d["skins"] = {{{"joints", {1, 2}}, {"inverseBindMatrices", binds}}};
  d["meshes"] = {{{"name", "body"},
                  {"primitives", {{{"attributes", {{"POSITION", positions}, {"TEXCOORD_0", uvs},
                                                   {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}},
                                   {"indices", indices}, {"material", 0}}}}}};
  d["materials"] = {{{"name", "fur"},
                     {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}, {"baseColorTexture", {{"index", 0}}},
                                               {"metallicFactor", 0}, {"roughnessFactor", 0.8}}}}};
  d["textures"] = {{{"source", 0}}};
  d["images"] = {{{"uri", "data:image/png;base64," + engine::platform::crypto::Base64Encode(TwoRowPng())}}};
  d["animations"] = {
      {{"name", "walk"},
       {"samplers", {{{"input", walkTimes}, {"output", walkTurns}}}},
       {"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}}}},
       {"extras", {{"loop", true}, {"events", {{{"time", 0.5}, {"method", "Pause"}}}}}}},
      {{"name", "die"},
       {"samplers", {{{"input", dieTimes}, {"output", dieMoves}}}},
       {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}},
       {"extras", {{"events", {{{"time", 0.4}, {"method", "end"}}}}}}}};
  return b.Text();
}

}  // namespace model_test
