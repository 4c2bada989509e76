// The glTF loader, binary (.glb) or text (.gltf) as the first byte says.
#include "engine/model/model.h"
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(data, size) {
  if (size == 0) return;
  std::string problem;
  (void)engine::model::Model::Parse(fuzz::Text(data + 1, size - 1), data[0] & 1, "fuzz.glb", problem);
}
