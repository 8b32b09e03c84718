// Launchers sharing the custom game list take turns on the folder where it
// really lives: an advisory lock on the folder itself, so no lock file is
// ever left behind.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/linux/casse_wine.hpp"
#include "platform/linux/fichiers_linux.hpp"
#include "platform/linux/prefixe_wine.hpp"
#include "platform/platform.hpp"

namespace kestravon::platform {

namespace {

// The folder of the file that `chemin` really names, links followed.
std::string dossier_de_la_liste(std::string_view chemin) {
  const auto natif = chemin_linux(chemin);
  if (!natif) throw Erreur("open(" + std::string(chemin) + "): " + std::strerror(ENOENT));
  const std::string cible = au_bout_des_liens(retrouver_casse(*natif, prefixe_wine()).value_or(*natif), chemin);
  const std::size_t barre = cible.rfind('/');
  return barre == std::string::npos ? "." : barre == 0 ? "/" : cible.substr(0, barre);
}

}  // namespace

VerrouListe::VerrouListe(std::string_view chemin) {
  const std::string dossier = dossier_de_la_liste(chemin);
  poignee_ = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (poignee_ < 0) throw Erreur("open(" + dossier + "): " + std::strerror(errno));
  while (flock(static_cast<int>(poignee_), LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // A file system without locks (some network shares): one launcher at a
    // time is then the user's own affair, as it was before locking.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
    const int erreur = errno;
    close(static_cast<int>(poignee_));
    throw Erreur("flock(" + dossier + "): " + std::strerror(erreur));
  }
}

VerrouListe::~VerrouListe() {
  close(static_cast<int>(poignee_));  // releases the lock
}

}  // namespace kestravon::platform
