#pragma once
// Small ZIP archives written with libzip at test time, including entries that a real archiver
// would never make (names with "..", absolute names, links).

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::zip::testing {

struct TestEntry {
  enum class Kind { File, Directory, Symlink };
  std::string name;
  std::string content;  // a file's bytes, or a link's target
  Kind kind = Kind::File;
};

inline TestEntry File(std::string name, std::string content) { return {std::move(name), std::move(content)}; }
inline TestEntry Directory(std::string name) { return {std::move(name), "", TestEntry::Kind::Directory}; }
inline TestEntry Symlink(std::string name, std::string target) {
  return {std::move(name), std::move(target), TestEntry::Kind::Symlink};
}

// Writes the entries in order; stored uncompressed when `store` so that tests can find and
// damage a file's bytes. Returns false when libzip refused.
inline bool WriteArchive(const std::filesystem::path& path, const std::vector<TestEntry>& entries,
                         bool store = false) {
  int code = 0;
  ::zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return false;
  for (const TestEntry& e : entries) {
    zip_int64_t index = -1;
    if (e.kind == TestEntry::Kind::Directory) {
      index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* source = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
      index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
      if (index < 0) zip_source_free(source);
    }
    if (index < 0) {
      zip_discard(archive);
      return false;
    }
    if (store) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    if (e.kind == TestEntry::Kind::Symlink) {
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
  }
  return zip_close(archive) == 0;
}

}  // namespace engine::zip::testing
