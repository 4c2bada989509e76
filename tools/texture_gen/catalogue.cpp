/*
 * Collects the asset list and renders it to disk on several threads. Each worker claims the next
 * asset from a shared counter, renders and writes it, then records the outcome under a lock. Once
 * the workers have been joined, one index per folder is written from the full list, including
 * assets whose files failed.
 */
#include "catalogue.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "sprites/sprites.h"
#include "synth/png_writer.h"
#include "textures/textures.h"

namespace texgen {
namespace {

std::filesystem::path FileOf(const std::filesystem::path& outDir, const Asset& asset, const char* ext) {
  return outDir / FolderName(asset.folder) / (asset.name + ext);
}

std::optional<std::string> WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  if (!out) return "texture_gen: cannot write file (" + path.string() + ")";
  return std::nullopt;
}

std::optional<std::string> WriteAsset(const std::filesystem::path& outDir, const Asset& asset) {
  // The image is rendered here, on whichever thread claimed the asset, so make functions run side
  // by side and must not share changing state.
  WriteStatus status = WritePng(FileOf(outDir, asset, ".png"), asset.make());
  if (!status.ok) return status.message;
  if (asset.border) return WriteText(FileOf(outDir, asset, ".json"), SidecarJson(*asset.border));
  return std::nullopt;
}

std::optional<std::string> WriteIndex(const std::filesystem::path& outDir, const std::vector<Asset>& assets,
                                      Folder folder) {
  std::string text;
  for (const Asset& asset : assets) {
    if (asset.folder == folder) text += asset.name + ".png\n";
  }
  std::filesystem::create_directories(outDir / FolderName(folder));
  return WriteText(outDir / FolderName(folder) / "index.txt", text);
}

}  // namespace

std::vector<Asset> Catalogue() {
  std::vector<Asset> assets;
  // The calls append to one list, so their order here decides the order of the index lines.
  for (auto add : {AddTerrainTextures, AddVegetationTextures, AddWaterTextures, AddSkyTextures,
                   AddFurTextures, AddSkinTextures, AddGearTextures, AddParticleTextures, AddOpticsTextures,
                   AddWidgetSprites, AddItemIcons, AddGlyphIcons, AddWheelSprites, AddFlagSprites,
                   AddSilhouetteSprites, AddMenuArt, AddTankIcons, AddKindIcons}) {
    add(assets);
  }
  return assets;
}

const char* FolderName(Folder folder) { return folder == Folder::Textures ? "Textures" : "Sprites"; }

std::string SidecarJson(const SliceBorder& b) {
  return "{\"border\": [" + std::to_string(b.left) + ", " + std::to_string(b.bottom) + ", " +
         std::to_string(b.right) + ", " + std::to_string(b.top) + "]}\n";
}

GenerateReport GenerateAll(const std::filesystem::path& outDir, unsigned threads) {
  std::vector<Asset> assets = Catalogue();
  GenerateReport report;
  std::mutex reportLock;
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic increment hands out each index once; a worker stops when it draws one past the
    // end.
    for (size_t i = next++; i < assets.size(); i = next++) {
      std::optional<std::string> error = WriteAsset(outDir, assets[i]);
      // Locked only after the rendering, so that threads wait on each other just for the report.
      std::lock_guard<std::mutex> lock(reportLock);
      if (error)
        report.errors.push_back(*error);
      else
        ++report.written;
    }
  };
  std::vector<std::thread> workers;
  // The calling thread works too, so 4 threads means 3 started here; 0 or 1 starts none.
  for (unsigned t = 1; t < std::max(threads, 1u); ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  for (Folder folder : {Folder::Textures, Folder::Sprites}) {
    if (auto error = WriteIndex(outDir, assets, folder)) report.errors.push_back(*error);
  }
  // Threads finish in varying order; sorting gives the errors a stable one.
  std::sort(report.errors.begin(), report.errors.end());
  return report;
}

}  // namespace texgen
