// portrait_gen <output folder> [stamp file] [--gallery DIR]: photographs every animal kind of
// Datas/EnemyData and every weapon of Datas/WeaponData from its model into
// <output folder>/Sprites/Portraits/<name>.png (256 x 256, transparent), then touches the stamp.
//
// Names: an animal's icon is named after its table image (the `img` column, up to its first
// "."), or after the kind's name when it has none; a weapon's after its template name. A kind
// whose model is missing gets no icon (the HUD keeps its own picture), with a line saying so.
// Without an offscreen GL context (no EGL here) nothing is drawn and the tool says so and
// succeeds: the game then shows the placeholder pictures.
//
// --gallery DIR also writes a 512 x 512 close view of each ground animal on a sky backdrop.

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
  const std::filesystem::path out = std::filesystem::path(args[0]) / "Sprites" / "Portraits";
  std::filesystem::create_directories(out);
  int written = 0;
  {
    portrait::Studio studio(256);
    if (!studio.Ready()) std::printf("portrait_gen: no offscreen GL context, no portraits drawn\n");
    for (const portrait::Subject& subject : portrait::Subjects()) {
      if (!studio.Ready()) break;
      auto picture = studio.Shoot(subject.model, subject.shot);
      if (!picture) {
        std::printf("portrait_gen: no model for %s (%s)\n", subject.icon.c_str(), subject.model.c_str());
        continue;
      }
      if (engine::render::WritePng(*picture, out / (subject.icon + ".png"))) ++written;
    }
  }
  if (!gallery.empty()) {
    std::filesystem::create_directories(gallery);
    portrait::Studio studio(512);
    portrait::Shot close;
    close.transparent = false;
    close.fill = 0.8f;
    for (const portrait::Subject& subject : portrait::Subjects())
      if (subject.animal)
        if (auto picture = studio.Shoot(subject.model, close))
          engine::render::WritePng(*picture, gallery / ("animal_" + subject.icon + ".png"));
  }
  if (args.size() > 1) std::ofstream(args[1], std::ios::trunc) << written << " portraits\n";
  std::printf("portrait_gen: wrote %d portraits (%s)\n", written, out.string().c_str());
  return 0;
}
