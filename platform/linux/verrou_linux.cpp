// Launchers sharing the custom game list take turns on the folder where it
// really lives: an advisory lock on the folder itself, so no lock file is
// ever left behind.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/fichiers_linux.hpp"
#include "platform/platform.hpp"

namespace kestravon::platform {

VerrouListe::VerrouListe(std::string_view chemin) {
  const std::string dossier = fichier_reel(chemin).dossier;
  poignee_ = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (poignee_ < 0) echouer("open", dossier, errno);
  while (flock(static_cast<int>(poignee_), LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // A file system without locks (some network shares): one launcher at a
    // time is then the user's own affair, as it was before locking.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
    const int erreur = errno;
    close(static_cast<int>(poignee_));
    echouer("flock", dossier, erreur);
  }
}

VerrouListe::~VerrouListe() {
  close(static_cast<int>(poignee_));  // releases the lock
}

}  // namespace kestravon::platform
