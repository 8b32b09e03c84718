// A Linux program: what the kernel would run, an ELF file or a script.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/linux/prefixe_wine.hpp"
#include "platform/platform.hpp"

namespace kestravon::platform {

bool est_programme_natif(std::string_view chemin) {
  const auto natif = chemin_linux(chemin);
  if (!natif) return false;
  // Never waits: a pipe opens at once without a writer, and is no file.
  const int fd = open(natif->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info {};
  char tete[4] = {};
  const bool programme = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0 && [&] {
    const ssize_t lu = pread(fd, tete, sizeof tete, 0);
    const std::string_view debut(tete, lu > 0 ? static_cast<std::size_t>(lu) : 0);
    return debut == "\177ELF" || debut.starts_with("#!");
  }();
  close(fd);
  return programme;
}

}  // namespace kestravon::platform
