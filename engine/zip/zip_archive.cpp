/*
 * Opens an archive through libzip, copies its directory into plain ZipEntry records and unpacks it
 * by way of a staging folder. Open reads the entries once; the checks in ExtractTo work on that
 * copy, and WriteAll then passes the libzip handle to WriteEntry for the content. entries_ keeps
 * libzip's order, so one index names the same entry in both. Failures travel as ZipExtractResult;
 * Open and ExtractTo log their own, so a caller need not log them again.
 */
#include "engine/zip/zip_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <system_error>

#include "engine/core/log.h"
#include "engine/zip/detail/entry_check.h"
#include "engine/zip/detail/entry_writer.h"
#include "engine/zip/detail/staging_folder.h"

namespace engine::zip {

namespace {

// The message belongs to the zip_error_t, so it is copied into a string before zip_error_fini
// releases it.
std::string OpenErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Whatever libzip cannot supply keeps its default: an entry whose stat fails comes out with an
// empty name and size 0. It is still listed, which keeps the indexes aligned with the archive.
ZipEntry DescribeEntry(::zip* archive, zip_uint64_t index) {
  ZipEntry entry;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) == 0) {
    if (stat.valid & ZIP_STAT_NAME) entry.name = stat.name;
    if (stat.valid & ZIP_STAT_SIZE) entry.size = stat.size;
    if (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) entry.isEncrypted = stat.encryption_method != ZIP_EM_NONE;
  }
  entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
      system == ZIP_OPSYS_UNIX) {
    // The upper 16 bits hold the Unix mode: attributes 0xA1FF0000 give 0xA1FF, octal 120777, which
    // S_ISLNK accepts.
    mode_t mode = attributes >> 16;
    entry.isSymlink = S_ISLNK(mode);
    entry.isDirectory = entry.isDirectory || S_ISDIR(mode);
    entry.isSpecial = S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode);
  }
  return entry;
}

void LogFailure(const ZipExtractResult& result, const std::filesystem::path& archive) {
  const char* what = "extraction failed";
  switch (result.error) {
    case ZipError::TooManyEntries:
    case ZipError::TooLarge:
    case ZipError::UnsafePath:
    case ZipError::Symlink:
    case ZipError::UnsupportedEntry:
      what = "refused archive";
      break;
    case ZipError::TargetExists:
      what = "target exists";
      break;
    default:
      break;
  }
  std::string subject = result.entry.empty() ? archive.string() : result.entry;
  log::Error(std::string("zip: ") + what + " (" + subject + ": " + result.reason + ")");
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::filesystem::path& path, std::string* error) {
  int code = 0;
  ::zip* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    std::string why = OpenErrorText(code);
    log::Error("zip: cannot open archive (" + path.string() + ": " + why + ")");
    if (error) *error = why;
    return nullptr;
  }
  std::vector<ZipEntry> entries;
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i)
    entries.push_back(DescribeEntry(archive, static_cast<zip_uint64_t>(i)));
  return std::unique_ptr<ZipArchive>(new ZipArchive(archive, path, std::move(entries)));
}

ZipArchive::ZipArchive(::zip* archive, std::filesystem::path path, std::vector<ZipEntry> entries)
    : archive_(archive), path_(std::move(path)), entries_(std::move(entries)) {}

// zip_discard closes the handle without writing anything back to the archive file.
ZipArchive::~ZipArchive() { zip_discard(archive_); }

ZipExtractResult ZipArchive::ExtractTo(const std::filesystem::path& target, const ZipLimits& limits) {
  std::error_code ec;
  const std::uintmax_t archiveBytes = std::filesystem::file_size(path_, ec);
  ZipExtractResult result = detail::CheckEntries(entries_, limits, ec ? 0 : archiveBytes);
  // symlink_status does not follow links, so even a dangling link at the target counts as being
  // there.
  if (result.Ok() &&
      std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found) {
    result = {ZipError::TargetExists, "", target.string() + " is already there"};
  }
  if (!result.Ok()) {
    LogFailure(result, path_);
    return result;
  }
  // Runs after the checks, so a refused archive changes nothing beside the target, and before the
  // new staging folder exists, so the cleanup cannot take that one away.
  detail::RemoveStaleStaging(target);
  std::string error;
  std::optional<std::filesystem::path> staging = detail::MakeStagingFolder(target, error);
  if (!staging) {
    result = {ZipError::WriteFailed, "", error};
  } else {
    result = WriteAll(*staging, limits);
    if (result.Ok()) {
      std::filesystem::rename(*staging, target, ec);
      if (ec)
        result = {ZipError::WriteFailed, "", "cannot move into " + target.string() + ": " + ec.message()};
    }
    // The rename's message is already in result, so ec can be reused; a cleanup that fails neither
    // throws nor hides the first error.
    if (!result.Ok()) std::filesystem::remove_all(*staging, ec);
  }
  if (!result.Ok()) LogFailure(result, path_);
  return result;
}

// Stops at the first entry that fails and leaves the partial folder for ExtractTo to remove. One
// budget variable, starting at maxTotalBytes, is passed to each WriteEntry call.
ZipExtractResult ZipArchive::WriteAll(const std::filesystem::path& staging, const ZipLimits& limits) {
  std::uint64_t budget = limits.maxTotalBytes;
  for (size_t i = 0; i < entries_.size(); ++i) {
    ZipExtractResult result = detail::WriteEntry(archive_, i, entries_[i], staging, budget);
    if (!result.Ok()) return result;
  }
  return {};
}

ZipExtractResult ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& target,
                                const ZipLimits& limits) {
  std::string error;
  std::unique_ptr<ZipArchive> opened = ZipArchive::Open(archive, &error);
  // Open has already logged this failure, so it is only turned into a result.
  if (!opened) return {ZipError::OpenFailed, "", error};
  return opened->ExtractTo(target, limits);
}

}  // namespace engine::zip
