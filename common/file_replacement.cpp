#include "common/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace zt {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// A temporary file beside `path` that no other writer has: "<name>.<random>.tmp", created with
// O_EXCL. `mode` is subject to the umask.
int createTemporary(const std::filesystem::path& path, mode_t mode, std::string& name) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path.string() + "." + std::to_string(random()) + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) fail("cannot create " + name);
  }
  fail("cannot find a free temporary name beside " + path.string());
}

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void replaceFileContent(const std::filesystem::path& path, std::string_view content) {
  struct stat original {};
  const bool exists = ::stat(path.c_str(), &original) == 0;
  // The old file's readers only: its mode is set below, never widened in between.
  std::string temporary;
  const int fd = createTemporary(path, exists ? S_IRUSR | S_IWUSR : 0666, temporary);
  const auto abandon = [&](const std::string& what) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    errno = error;
    fail(what);
  };
  if (exists) {
    // Owner first: changing it may clear set-id bits that the mode then restores. Only root may
    // give the file away; anyone else writes their own file, with the old group when they are in
    // it, and otherwise without the group's rights (they were meant for another group).
    mode_t mode = original.st_mode & 07777;
    if (::fchown(fd, original.st_uid, original.st_gid) != 0) {
      if (errno != EPERM) abandon("cannot give " + temporary + " the owner of " + path.string());
      if (::fchown(fd, static_cast<uid_t>(-1), original.st_gid) != 0) mode &= ~mode_t{070};
    }
    if (::fchmod(fd, mode) != 0) {
      abandon("cannot give " + temporary + " the mode of " + path.string());
    }
  }
  if (!writeAll(fd, content)) abandon("cannot write " + temporary);
  if (::fsync(fd) != 0) abandon("cannot sync " + temporary);
  if (::close(fd) != 0) {
    ::unlink(temporary.c_str());
    fail("cannot write " + temporary);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    fail("cannot replace " + path.string());
  }
  syncFolder(path.parent_path());
}

}  // namespace zt
