/*
 * Each step runs only if the ones before it succeeded, and the rename comes last, so the target is
 * untouched until the new contents are complete on disk.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace ambrel {
namespace {

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) return false;
    // A write may take only part of the data; the loop goes on with the rest.
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
  std::error_code error;
  // For a folder that already exists this returns false without an error, so `error` is checked
  // instead of the result.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;

  // A unique temporary name, so two writers never share a half-written file.
  std::string temp = file.string() + ".tmp.XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
  // `close` stands before `&& ok` so that the descriptor is released even after a failed write.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace ambrel
