// Files, folders and the registry on Linux, through the Wine prefix.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

#include "platform/linux/casse_wine.hpp"
#include "platform/linux/fichiers_linux.hpp"
#include "platform/linux/lecture_dossier.hpp"
#include "platform/linux/noms_windows.hpp"
#include "platform/linux/prefixe_wine.hpp"
#include "platform/ordre_ntfs.hpp"
#include "platform/platform.hpp"
#include "platform/temporaires.hpp"

namespace kestravon::platform {

Cause cause_de_errno(int erreur) {
  switch (erreur) {
    case ENOSPC:
      return Cause::disque_plein;
    case EDQUOT:
      return Cause::quota_atteint;
    case EROFS:
      return Cause::disque_protege;
    case EACCES:
    case EPERM:
      return Cause::acces_refuse;
    case ETXTBSY:
    case EBUSY:
      return Cause::fichier_occupe;
    case EIO:
    case EUCLEAN:  // a file system found damaged
      return Cause::erreur_materielle;
    default:
      return Cause::autre;
  }
}

void echouer(std::string_view appel, std::string_view chemin, int erreur) {
  throw Erreur(std::string(appel) + "(" + std::string(chemin) + "): " + std::strerror(erreur), cause_de_errno(erreur));
}

namespace {

class Descripteur {
 public:
  explicit Descripteur(int fd) : fd_(fd) {}
  ~Descripteur() {
    if (fd_ >= 0) close(fd_);
  }
  Descripteur(const Descripteur&) = delete;
  Descripteur(Descripteur&& autre) noexcept : fd_(autre.liberer()) {}
  Descripteur& operator=(const Descripteur&) = delete;
  int get() const { return fd_; }
  int liberer() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

void ecrire_tout(int fd, std::string_view contenu, std::string_view chemin) {
  while (!contenu.empty()) {
    const ssize_t n = write(fd, contenu.data(), contenu.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      echouer("write", chemin, errno);
    }
    contenu.remove_prefix(static_cast<std::size_t>(n));
  }
}

// `appel(natif)` (a system call's result, -1 on failure with errno set);
// when it fails for want of the name, again on the path Wine finds ignoring
// letter case. errno is the last call's.
template <typename Appel>
int sans_casse(const std::string& natif, Appel appel) {
  const int resultat = appel(natif);
  if (resultat != -1 || (errno != ENOENT && errno != ENOTDIR)) return resultat;
  const int erreur = errno;
  if (const auto autre = retrouver_casse(natif, prefixe_wine())) return appel(*autre);
  errno = erreur;
  return resultat;
}

// Where a chain of links from `natif` ends: the file to replace, which may
// not exist yet. `natif` itself when it is no link.
std::string au_bout_des_liens(std::string natif, std::string_view chemin) {
  for (int saut = 0; saut < 40; ++saut) {  // Linux's own limit on links in a row
    char cible[PATH_MAX];
    const ssize_t n = readlink(natif.c_str(), cible, sizeof cible);
    if (n < 0) {
      if (errno == EINVAL || errno == ENOENT || errno == ENOTDIR) return natif;  // not a link, or nothing there
      echouer("readlink", chemin, errno);
    }
    if (static_cast<std::size_t>(n) == sizeof cible) echouer("readlink", chemin, ENAMETOOLONG);
    std::string suivant(cible, static_cast<std::size_t>(n));
    if (!suivant.starts_with('/')) {
      const std::size_t barre = natif.rfind('/');
      if (barre != std::string::npos) suivant.insert(0, natif, 0, barre + 1);
    }
    natif = std::move(suivant);
  }
  echouer("readlink", chemin, ELOOP);
}

}  // namespace

FichierReel fichier_reel(std::string_view chemin) {
  const auto natif = chemin_linux(chemin);
  if (!natif) echouer("open", chemin, ENOENT);
  const std::string cible = au_bout_des_liens(retrouver_casse(*natif, prefixe_wine()).value_or(*natif), chemin);
  const std::size_t barre = cible.rfind('/');
  if (barre == std::string::npos) return {".", cible};
  return {barre == 0 ? "/" : cible.substr(0, barre), cible.substr(barre + 1)};
}

std::string_view fin_de_ligne() { return "\n"; }

std::optional<std::string> chemin_natif(std::string_view chemin) { return chemin_linux(chemin); }

bool existe(std::string_view chemin) {
  const auto natif = chemin_linux(chemin);
  if (!natif) return false;
  struct stat info;
  if (sans_casse(*natif, [&](const std::string& p) { return stat(p.c_str(), &info); }) == 0) return true;
  if (errno == ENOENT || errno == ENOTDIR) return false;
  echouer("stat", chemin, errno);
}

std::optional<Empreinte> empreinte(std::string_view chemin) {
  const auto natif = chemin_linux(chemin);
  if (!natif) return std::nullopt;
  struct stat info;
  try {
    if (sans_casse(*natif, [&](const std::string& p) { return stat(p.c_str(), &info); }) != 0) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return Empreinte{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::uint64_t>(info.st_size),
                   static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::optional<std::string> chemin_final(std::string_view chemin) {
  const auto natif = chemin_linux(chemin);
  if (!natif) return std::nullopt;
  std::unique_ptr<char, decltype(&std::free)> reel(nullptr, std::free);
  try {
    sans_casse(*natif, [&](const std::string& p) {
      reel.reset(realpath(p.c_str(), nullptr));
      return reel ? 0 : -1;
    });
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!reel) return std::nullopt;
  return std::string(reel.get());
}

std::optional<std::vector<Entree>> lister(std::string_view dossier) {
  const auto natif = chemin_linux(dossier);
  if (!natif) return std::nullopt;
  Descripteur fd(sans_casse(
      *natif, [](const std::string& p) { return open(p.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC); }));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    echouer("open", dossier, errno);
  }
  std::vector<Entree> entrees;
  const int erreur = lire_entrees(fd.get(), [&](std::string_view nom, unsigned char type) {
    if (!nom_possible_sous_windows(nom)) return;  // cannot be Windows path text
    Entree entree{std::string(nom)};
    // The listing tells most types: only links (and file systems that tell nothing) cost a stat.
    struct stat info;
    if (type == DT_UNKNOWN && fstatat(fd.get(), entree.nom.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : S_ISREG(info.st_mode) ? DT_REG : DT_FIFO;
    }
    if (type == DT_DIR) {
      entree.est_dossier = true;
    } else if (type == DT_REG) {
      entree.est_fichier = true;
    } else if (type == DT_LNK && fstatat(fd.get(), entree.nom.c_str(), &info, 0) == 0) {
      entree.est_dossier = entree.lien_vers_dossier = S_ISDIR(info.st_mode);
      entree.est_fichier = S_ISREG(info.st_mode);
    }
    entrees.push_back(std::move(entree));
  });
  if (erreur != 0) echouer("getdents64", dossier, erreur);
  trier_comme_ntfs(entrees);  // ext4 lists in hash order
  return entrees;
}

namespace {

// The regular file at `chemin`, open for reading, and what fstat says of it.
Descripteur ouvrir_fichier_ordinaire(std::string_view chemin, struct stat& info) {
  const auto natif = chemin_linux(chemin);
  if (!natif) echouer("open", chemin, ENOENT);
  // Opening a FIFO would otherwise wait for a writer, for ever.
  Descripteur fd(sans_casse(
      *natif, [](const std::string& p) { return open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }));
  if (fd.get() < 0) echouer("open", chemin, errno);
  if (fstat(fd.get(), &info) != 0) echouer("fstat", chemin, errno);
  if (S_ISDIR(info.st_mode)) echouer("read", chemin, EISDIR);
  // A pipe, a socket or a device such as /dev/zero has no end to wait for.
  if (!S_ISREG(info.st_mode)) throw Erreur("open(" + std::string(chemin) + "): not a regular file");
  return fd;
}

}  // namespace

std::string_view lire_fichier(std::string_view chemin, Tampon& tampon, std::size_t taille_max) {
  struct stat info;
  const Descripteur fd = ouvrir_fichier_ordinaire(chemin, info);

  // Read by the size the file reports, one byte more to see that it ends
  // there. A file that grew meanwhile is read again at its new size, a few
  // times at most: a file that keeps growing cannot grow the buffer without
  // bound.
  std::size_t taille = static_cast<std::size_t>(info.st_size);
  const auto trop_grand = [&] {
    return TropGrand("read(" + std::string(chemin) + "): larger than " + std::to_string(taille_max) + " bytes");
  };
  if (taille > taille_max) throw trop_grand();
  for (int essai = 0;; ++essai) {
    char* octets = tampon.preparer(taille + 1);
    std::size_t lu = 0;
    while (lu <= taille) {
      const ssize_t n = read(fd.get(), octets + lu, taille + 1 - lu);
      if (n < 0) {
        if (errno == EINTR) continue;
        echouer("read", chemin, errno);
      }
      if (n == 0) break;
      lu += static_cast<std::size_t>(n);
    }
    if (lu <= taille) {
      tampon.fixer_taille(lu);
      return tampon.texte();
    }
    if (essai == 2) throw Erreur("read(" + std::string(chemin) + "): the file keeps growing while it is read");
    if (fstat(fd.get(), &info) != 0) echouer("fstat", chemin, errno);
    // Read again, still within what the caller accepts.
    if (taille >= taille_max || static_cast<std::size_t>(info.st_size) > taille_max) throw trop_grand();
    taille = std::min(std::max(static_cast<std::size_t>(info.st_size), 2 * taille + 1), taille_max);
    if (lseek(fd.get(), 0, SEEK_SET) != 0) echouer("lseek", chemin, errno);
  }
}

FichierOuvert::FichierOuvert(std::string_view chemin) : chemin_(chemin), poignee_(-1) {
  struct stat info;
  Descripteur fd = ouvrir_fichier_ordinaire(chemin, info);
  taille_ = static_cast<std::uint64_t>(info.st_size);
  poignee_ = fd.liberer();
}

FichierOuvert::~FichierOuvert() { close(static_cast<int>(poignee_)); }

std::size_t FichierOuvert::lire(std::uint64_t position, char* destination, std::size_t n) {
  std::size_t lu = 0;
  while (lu < n) {
    const ssize_t r = pread(static_cast<int>(poignee_), destination + lu, n - lu, static_cast<off_t>(position + lu));
    if (r < 0) {
      if (errno == EINTR) continue;
      echouer("pread", chemin_, errno);
    }
    if (r == 0) break;
    lu += static_cast<std::size_t>(r);
  }
  return lu;
}

namespace {

// A file written beside its final place, then given its name whole. Where
// the file system allows, it has no name while it is written (O_TMPFILE): a
// writer killed half-way leaves nothing behind.
class FichierTemporaire {
 public:
  FichierTemporaire(const std::string& natif, std::string_view chemin) : natif_(natif), chemin_(chemin) {
    const std::size_t barre = natif.rfind('/');
    dossier_ = barre == std::string::npos ? "." : barre == 0 ? "/" : natif.substr(0, barre);
    if (access("/proc/self/fd", F_OK) == 0) {
      fd_ = open(dossier_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) echouer("open", chemin, errno);
    }
    if (fd_ < 0)
      fd_ = creer_nom_temporaire(
          [&](const std::string& nom) { return open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
    anonyme_ = nom_temporaire_.empty();
  }
  ~FichierTemporaire() {
    if (fd_ >= 0) close(fd_);
    if (!nom_temporaire_.empty()) unlink(nom_temporaire_.c_str());
  }
  FichierTemporaire(const FichierTemporaire&) = delete;
  FichierTemporaire& operator=(const FichierTemporaire&) = delete;

  // Created with the umask's mode; `mode`, when given, replaces it.
  void ecrire(std::string_view contenu, std::optional<mode_t> mode = std::nullopt) {
    if (mode && fchmod(fd_, *mode) != 0) echouer("fchmod", chemin_, errno);
    ecrire_tout(fd_, contenu, chemin_);
    if (fsync(fd_) != 0) echouer("fsync", chemin_, errno);
  }

  // Puts the content at its place, replacing what is there.
  void remplacer() {
    if (anonyme_) {
      // A name for the rename, given at the last moment.
      creer_nom_temporaire([&](const std::string& nom) { return lier(nom) ? 0 : -1; });
    }
    if (rename(nom_temporaire_.c_str(), natif_.c_str()) != 0) echouer("rename", chemin_, errno);
    nom_temporaire_.clear();
    synchroniser_dossier();
  }

  // Puts the content at its place unless something is there: false then.
  bool creer() {
    // link() never replaces: a file already there stays as it is.
    const bool cree = anonyme_ ? lier(natif_) : link(nom_temporaire_.c_str(), natif_.c_str()) == 0;
    if (!cree) {
      if (errno == EEXIST) return false;
      echouer("link", chemin_, errno);
    }
    synchroniser_dossier();
    return true;
  }

 private:
  // Tries names "." + name + ".tmp-<pid>-<random>" beside the file until
  // `creer` makes one; returns what it returned.
  template <typename Creer>
  int creer_nom_temporaire(Creer creer) {
    const std::string nom = natif_.substr(natif_.rfind('/') + 1);  // npos + 1 is 0: the whole name
    std::random_device alea;
    for (int essai = 0; essai < 100; ++essai) {
      nom_temporaire_ = dossier_ + "/." + nom + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(alea());
      const int resultat = creer(nom_temporaire_);
      if (resultat >= 0) return resultat;
      if (errno != EEXIST) break;
    }
    const int erreur = errno;
    nom_temporaire_.clear();
    echouer("open", chemin_, erreur);
  }

  // Gives the nameless file the name `nom`.
  bool lier(const std::string& nom) {
    const std::string fd = "/proc/self/fd/" + std::to_string(fd_);
    return linkat(AT_FDCWD, fd.c_str(), AT_FDCWD, nom.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }

  // The folder's new entry reaches the disk too.
  void synchroniser_dossier() const {
    Descripteur dossier(open(dossier_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dossier.get() >= 0) fsync(dossier.get());
  }

  std::string natif_;
  std::string chemin_;
  std::string dossier_;
  std::string nom_temporaire_;  // the temporary name, while it has one
  bool anonyme_ = false;
  int fd_ = -1;
};

}  // namespace

void ecrire_fichier_atomique(std::string_view chemin, std::string_view contenu) {
  const std::string cible = fichier_reel(chemin).chemin();
  std::optional<mode_t> mode;
  struct stat ancien;
  if (stat(cible.c_str(), &ancien) == 0) {
    // Root may write anything: no write permission at all says "read-only" too.
    if ((ancien.st_mode & 0222) == 0 || (faccessat(AT_FDCWD, cible.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES))
      throw LectureSeule("open(" + std::string(chemin) + "): read-only file");
    mode = ancien.st_mode & 07777;  // keeps the mode the user gave the file
  }
  FichierTemporaire temporaire(cible, chemin);
  temporaire.ecrire(contenu, mode);
  temporaire.remplacer();
}

void nettoyer_temporaires(std::string_view chemin) {
  FichierReel fichier;
  try {
    fichier = fichier_reel(chemin);
  } catch (const Erreur&) {
    return;  // tidying up never fails the add: the write says what is wrong
  }
  Descripteur fd(open(fichier.dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return;
  std::vector<std::string> restes;
  lire_entrees(fd.get(), [&](std::string_view entree, unsigned char type) {
    if ((type == DT_REG || type == DT_UNKNOWN) && est_temporaire_de(entree, fichier.nom)) restes.emplace_back(entree);
  });
  for (const std::string& reste : restes) unlinkat(fd.get(), reste.c_str(), 0);  // a folder is refused
}

bool ecrire_fichier_nouveau(std::string_view chemin, std::string_view contenu) {
  const auto natif = chemin_linux(chemin);
  if (!natif) echouer("open", chemin, ENOENT);
  FichierTemporaire temporaire(retrouver_casse(*natif, prefixe_wine()).value_or(*natif), chemin);
  temporaire.ecrire(contenu);
  return temporaire.creer();
}

void supprimer(std::string_view chemin) {
  const std::string nom(chemin);
  if (unlink(nom.c_str()) != 0 && errno != ENOENT) echouer("unlink", chemin, errno);
}

bool renommer_sans_remplacer(std::string_view chemin, std::string_view nom) {
  const FichierReel fichier = fichier_reel(chemin);
  const std::string ancien = fichier.chemin(), nouveau = FichierReel{fichier.dossier, std::string(nom)}.chemin();
  if (renameat2(AT_FDCWD, ancien.c_str(), AT_FDCWD, nouveau.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) echouer("renameat2", chemin, errno);
  // A file system without the flag: a second name, then the first one gone.
  if (link(ancien.c_str(), nouveau.c_str()) != 0) {
    if (errno == EEXIST) return false;
    echouer("link", chemin, errno);
  }
  if (unlink(ancien.c_str()) != 0) echouer("unlink", chemin, errno);
  return true;
}

std::string dossier_courant() {
  std::string tampon(256, '\0');
  while (getcwd(tampon.data(), tampon.size()) == nullptr) {
    if (errno != ERANGE) echouer("getcwd", "", errno);
    tampon.resize(tampon.size() * 2);
  }
  tampon.resize(std::strlen(tampon.c_str()));
  return tampon;
}

std::optional<std::string> dossier_ressources_installees() {
  std::string exe(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= exe.size()) return std::nullopt;
  exe.resize(static_cast<std::size_t>(n));
  const std::string dossier = exe.substr(0, exe.rfind('/')) + "/" KESTRAVON_RESSOURCES_DEPUIS_BINAIRE;
  char absolu[PATH_MAX];
  if (!realpath(dossier.c_str(), absolu)) return std::nullopt;
  struct stat info;
  const std::string page = std::string(absolu) + "/ui/index.html";
  if (stat(page.c_str(), &info) != 0) return std::nullopt;
  return std::string(absolu);
}

}  // namespace kestravon::platform
