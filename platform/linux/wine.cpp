#include "platform/linux/wine.hpp"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "platform/platform.hpp"
#include "texte/ascii.hpp"

namespace kestravon::platform {

namespace {

bool est_executable(const std::string& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode) && ::access(chemin.c_str(), X_OK) == 0;
}

std::optional<std::string> chercher_dans(std::string_view path, std::string_view nom) {
  std::size_t debut = 0;
  while (debut <= path.size()) {
    std::size_t fin = path.find(':', debut);
    if (fin == std::string_view::npos) fin = path.size();
    const std::string_view dossier = path.substr(debut, fin - debut);
    debut = fin + 1;
    if (!dossier.starts_with('/')) continue;
    std::string candidat(dossier);
    if (!candidat.ends_with('/')) candidat += '/';
    candidat += nom;
    if (est_executable(candidat)) return candidat;
  }
  return std::nullopt;
}

}  // namespace

bool est_programme_windows(std::string_view chemin) {
  for (std::string_view extension : {".exe", ".bat", ".cmd", ".com", ".lnk", ".msi"}) {
    if (finit_sans_casse_ascii(chemin, extension)) return true;
  }
  return false;
}

std::optional<std::string> trouver_wine(std::string_view path) {
  for (std::string_view nom : {"wine", "wine64"}) {
    if (auto trouve = chercher_dans(path, nom)) return trouve;
  }
  const std::string wine64 = "/usr/lib/wine/wine64";
  if (est_executable(wine64)) return wine64;
  return std::nullopt;
}

std::optional<std::string> trouver_wine() {
  const char* path = std::getenv("PATH");
  return trouver_wine(path ? path : "");
}

void lancer_par_wine(const std::string& wine, const std::string& programme, const std::string& prefixe) {
  // "/d ." keeps the launcher's working folder: start /unix alone would move
  // to the program's folder. Only the program's path, after "/unix", comes
  // from outside, and it is one argument of its own: no shell reads it.
  std::array<const char*, 7> arguments{wine.c_str(), "start", "/d", ".", "/unix", programme.c_str(), nullptr};
  std::unique_ptr<char*, decltype(&g_strfreev)> environnement(g_get_environ(), g_strfreev);
  environnement.reset(g_environ_setenv(environnement.release(), "WINEPREFIX", prefixe.c_str(), TRUE));
  GError* erreur = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib starts Wine through an
  // intermediate child it reaps at once: nothing is left to wait for.
  // The game's output never mixes with the launcher's own (kestravon-cli
  // writes its result on stdout); Wine's messages still reach stderr.
  const bool lance = g_spawn_async(nullptr, const_cast<char**>(arguments.data()), environnement.get(),
                                   G_SPAWN_STDOUT_TO_DEV_NULL, nullptr, nullptr, nullptr, &erreur);
  if (!lance) {
    std::string message = erreur ? erreur->message : "g_spawn_async(" + wine + ")";
    g_clear_error(&erreur);
    throw Erreur(message);
  }
}

}  // namespace kestravon::platform
