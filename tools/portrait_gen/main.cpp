// portrait_gen <output folder> [stamp file] [--gallery DIR]: photographs every animal kind of
// Datas/EnemyData from its model into <output folder>/<icon path>.png, the icon the HUD's name
// plate shows (Sprites/Kinds/<img up to its first ".">, 256 x 256, transparent), then touches
// the stamp.
//
// The texture generator draws a silhouette for every kind first; a photograph replaces it for
// each kind whose model exists (ground animals, birds and fish), with a line naming the kinds
// left as silhouettes. Without an offscreen GL context (no EGL
// here) nothing is photographed, the tool says so and succeeds: the silhouettes stay.
//
// --gallery DIR also writes a 512 x 512 close view of each animal, bird and fish on a sky backdrop.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "engine/core/log.h"
#include "studio.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path gallery;
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--gallery") {
      gallery = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  if (args.empty()) {
    std::fprintf(stderr, "portrait_gen: missing output folder (usage: portrait_gen <out> [stamp] [--gallery DIR])\n");
    return 2;
  }
  engine::log::SetEchoToStderr(false);
  const std::filesystem::path out = args[0];
  int written = 0;
  std::string silhouettes;
  {
    portrait::Studio studio(256);
    if (!studio.Ready()) std::printf("portrait_gen: no offscreen GL context, the kinds keep their silhouettes\n");
    for (const portrait::Subject& subject : portrait::Subjects()) {
      if (!studio.Ready()) break;
      auto picture = studio.Shoot(subject.model, subject.shot);
      if (!picture) {
        silhouettes += " " + subject.kind;
        continue;
      }
      const std::filesystem::path file = out / (subject.icon + ".png");
      std::filesystem::create_directories(file.parent_path());
      if (engine::render::WritePng(*picture, file)) ++written;
    }
  }
  if (!silhouettes.empty()) std::printf("portrait_gen: no model yet, silhouettes kept:%s\n", silhouettes.c_str());
  if (!gallery.empty()) {
    std::filesystem::create_directories(gallery);
    portrait::Studio studio(512);
    for (const portrait::Subject& subject : portrait::Subjects()) {
      portrait::Shot close = subject.shot;
      close.transparent = false;
      close.fill = 0.8f;
      if (auto picture = studio.Shoot(subject.model, close))
        engine::render::WritePng(*picture, gallery / ("animal_" + subject.kind + ".png"));
    }
  }
  if (args.size() > 1) std::ofstream(args[1], std::ios::trunc) << written << " portraits\n";
  std::printf("portrait_gen: wrote %d portraits (%s)\n", written, out.string().c_str());
  return 0;
}
