// A folder's raw entries on Linux, straight from getdents64: no stat per
// folder (opendir makes one) and the entry types the file system gives.
#pragma once

#include <dirent.h>

#include <cerrno>
#include <memory>
#include <string_view>

namespace kestravon::platform {

// Calls `chaque(nom, type)` for every entry of the folder open as `fd`
// ("." and ".." left out), `type` being the entry's d_type (DT_UNKNOWN
// where the file system does not tell). Returns 0, or the errno of a
// failed read. The names come in the file system's own order.
template <typename Chaque>
int lire_entrees(int fd, Chaque&& chaque) {
  constexpr std::size_t kTaille = 32 * 1024;  // as glibc's own readdir buffer
  const auto tampon = std::make_unique_for_overwrite<char[]>(kTaille);
  for (;;) {
    const ssize_t lu = getdents64(fd, tampon.get(), kTaille);
    if (lu < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (lu == 0) return 0;
    for (ssize_t position = 0; position < lu;) {
      const auto* entree = reinterpret_cast<const dirent64*>(tampon.get() + position);
      position += entree->d_reclen;
      const std::string_view nom = entree->d_name;
      if (nom == "." || nom == "..") continue;
      chaque(nom, entree->d_type);
    }
  }
}

}  // namespace kestravon::platform
