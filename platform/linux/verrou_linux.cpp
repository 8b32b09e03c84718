// Launchers sharing a working folder take turns on it: an advisory lock on
// the folder itself, so no lock file is ever left behind.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.hpp"

namespace kestravon::platform {

VerrouDossierCourant::VerrouDossierCourant() : poignee_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (poignee_ < 0) throw Erreur(std::string("open(.): ") + std::strerror(errno));
  while (flock(static_cast<int>(poignee_), LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // A file system without locks (some network shares): one launcher at a
    // time is then the user's own affair, as it was before locking.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
    const int erreur = errno;
    close(static_cast<int>(poignee_));
    throw Erreur(std::string("flock(.): ") + std::strerror(erreur));
  }
}

VerrouDossierCourant::~VerrouDossierCourant() {
  close(static_cast<int>(poignee_));  // releases the lock
}

}  // namespace kestravon::platform
