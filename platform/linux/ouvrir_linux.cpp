// The desktop's open action on Linux. No shell is involved on either road.
#include "platform/linux/ouvrir_linux.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/linux/casse_wine.hpp"
#include "platform/linux/prefixe_wine.hpp"
#include "platform/linux/programme_pe.hpp"
#include "platform/linux/wine.hpp"
#include "platform/platform.hpp"
#include "texte/ascii.hpp"

namespace kestravon::platform {

namespace {

// GIO's default application for the file: what the file manager's
// double-click does.
void ouvrir_par_le_bureau(const std::string& natif) {
  std::unique_ptr<GFile, decltype(&g_object_unref)> fichier(g_file_new_for_path(natif.c_str()), g_object_unref);
  std::unique_ptr<char, decltype(&g_free)> uri(g_file_get_uri(fichier.get()), g_free);
  GError* erreur = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.get(), nullptr, &erreur)) {
    std::string message = erreur ? erreur->message : "g_app_info_launch_default_for_uri(" + natif + ")";
    g_clear_error(&erreur);
    throw Erreur(message);
  }
}

// The first bytes of a file, as many as hold a program's headers; nullopt
// when it cannot be read (Wine will then say what it says).
std::optional<std::string> debut_du_fichier(const std::string& natif) {
  const int fd = open(natif.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string debut(4096, '\0');
  ssize_t lu;
  do {
    lu = read(fd, debut.data(), debut.size());
  } while (lu < 0 && errno == EINTR);
  close(fd);
  if (lu < 0) return std::nullopt;
  debut.resize(static_cast<std::size_t>(lu));
  return debut;
}

// What Wine would refuse at once, refused here with a text that says why
// and what to do: Wine itself only writes to its error output, and the
// launcher would report a start that never happens.
void verifier_programme(const std::string& natif, const Wine& wine) {
  if (!finit_sans_casse_ascii(natif, ".exe")) return;
  const auto debut = debut_du_fichier(natif);
  if (!debut) return;
  const std::string nom = natif.substr(natif.rfind('/') + 1);
  switch (lire_programme_pe(*debut)) {
    case ProgrammePe::pas_un_programme:
      throw Erreur(nom + " n'est pas un programme Windows valide : il ne peut pas être lancé.");
    case ProgrammePe::x86_32:
      if (!wine.lance_32_bits) {
        throw Erreur(nom +
                     " est un programme Windows 32 bits, et le Wine installé ne lance que les programmes 64 bits. "
                     "Installez sa partie 32 bits : sudo dpkg --add-architecture i386 && sudo apt update && "
                     "sudo apt install wine32:i386");
      }
      return;
    case ProgrammePe::autre:
      return;
  }
}

}  // namespace

void ouvrir_natif(const std::string& natif, const std::optional<Wine>& wine, const std::string& prefixe) {
  if (!est_programme_windows(natif)) return ouvrir_par_le_bureau(natif);
  if (wine) {
    // An absolute path names the same file whatever folder Wine starts in.
    std::unique_ptr<char, decltype(&g_free)> absolu(g_canonicalize_filename(natif.c_str(), nullptr), g_free);
    verifier_programme(absolu.get(), *wine);
    return lancer_par_wine(wine->programme, absolu.get(), prefixe);
  }
  // Without Wine, a desktop application registered for Windows programs
  // may still start it.
  try {
    ouvrir_par_le_bureau(natif);
  } catch (const Erreur& erreur) {
    throw Erreur(
        "Wine n'est pas installé et aucun programme du bureau ne lance les programmes Windows. "
        "Installez Wine (sudo apt install wine) pour lancer ce jeu. Message du système : " +
        std::string(erreur.what()));
  }
}

void ouvrir(std::string_view chemin) {
  const auto natif = chemin_linux(chemin);
  if (!natif) throw Erreur("open(" + std::string(chemin) + "): No such file or directory");
  const std::string prefixe = prefixe_wine();
  // The file as Wine finds it, letter case ignored where the exact name is not there.
  std::string trouve = *natif;
  if (access(trouve.c_str(), F_OK) != 0) trouve = retrouver_casse(trouve, prefixe).value_or(trouve);
  std::optional<Wine> wine;
  if (auto programme = trouver_wine()) wine = Wine{*programme, lance_32_bits(*programme)};
  ouvrir_natif(trouve, wine, prefixe);
}

}  // namespace kestravon::platform
