#include "platform/linux/wine.hpp"

#include <glib.h>
#include <limits.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "platform/linux/recherche_path.hpp"
#include "platform/platform.hpp"
#include "texte/ascii.hpp"

namespace kestravon::platform {

bool est_programme_windows(std::string_view chemin) {
  for (std::string_view extension : kExtensionsDeProgrammesWindows) {
    if (finit_sans_casse_ascii(chemin, extension)) return true;
  }
  return false;
}

std::optional<std::string> trouver_wine(std::string_view path) {
  for (std::string_view nom : {"wine", "wine64"}) {
    if (auto trouve = chercher_dans_le_path(path, nom)) return trouve;
  }
  const std::string wine64 = "/usr/lib/wine/wine64";
  if (est_executable(wine64)) return wine64;
  return std::nullopt;
}

std::optional<std::string> trouver_wine() {
  const char* path = std::getenv("PATH");
  return trouver_wine(path ? path : "");
}

bool lance_32_bits(const std::string& wine, const std::string& racine) {
  if (est_executable(racine + "/usr/lib/wine/wine")) return true;
  // /bin/wine on a merged /usr, or wine64's link to its loader, is Debian's too.
  std::unique_ptr<char, decltype(&std::free)> reel(realpath(wine.c_str(), nullptr), std::free);
  for (const char* debian : {"/usr/bin/wine", "/usr/bin/wine64", "/usr/lib/wine/wine64"}) {
    const std::string chemin = racine + debian;
    if (wine == chemin || (reel && chemin == reel.get())) return false;
  }
  return true;
}

namespace {

// "fr_FR.UTF-8", "C.utf8", "en_US.UTF-8@euro": the codeset, whatever its spelling.
bool est_locale_utf8(std::string_view locale) {
  const std::size_t point = locale.find('.');
  if (point == std::string_view::npos) return false;
  std::string_view jeu = locale.substr(point + 1);
  jeu = jeu.substr(0, jeu.find('@'));
  return egal_sans_casse_ascii(jeu, "UTF-8") || egal_sans_casse_ascii(jeu, "utf8");
}

bool locale_existe(const std::string& locale) {
  const locale_t l = newlocale(LC_CTYPE_MASK, locale.c_str(), static_cast<locale_t>(0));
  if (l == static_cast<locale_t>(0)) return false;
  freelocale(l);
  return true;
}

}  // namespace

std::optional<std::string> locale_pour_wine(const char* lc_all, const char* lc_ctype, const char* lang,
                                            bool (*existe)(const std::string& locale)) {
  std::string_view locale;
  for (const char* valeur : {lc_all, lc_ctype, lang}) {
    if (valeur && *valeur) {
      locale = valeur;
      break;
    }
  }
  if (est_locale_utf8(locale)) return std::nullopt;
  const std::size_t arobase = locale.find('@');
  const std::string_view langue = locale.substr(0, std::min(locale.find('.'), arobase));
  if (!langue.empty() && langue != "C" && langue != "POSIX") {
    const std::string utf8 = std::string(langue) + ".UTF-8";
    if (arobase != std::string_view::npos && existe(utf8 + std::string(locale.substr(arobase))))
      return utf8 + std::string(locale.substr(arobase));
    if (existe(utf8)) return utf8;
  }
  return "C.UTF-8";
}

std::optional<std::string> locale_pour_wine() {
  return locale_pour_wine(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"), locale_existe);
}

void lancer_par_wine(const std::string& wine, const std::string& programme, const std::string& prefixe) {
  // Wine starts in the program's folder, and "/d ." gives the program that
  // folder, as Explorer's double-click does: games load their data by
  // relative paths. Only the program's path, after "/unix", comes from
  // outside, and it is one argument of its own: no shell reads it.
  const std::string dossier = programme.substr(0, std::max<std::size_t>(programme.rfind('/'), 1));
  std::array<const char*, 7> arguments{wine.c_str(), "start", "/d", ".", "/unix", programme.c_str(), nullptr};
  std::unique_ptr<char*, decltype(&g_strfreev)> environnement(g_get_environ(), g_strfreev);
  environnement.reset(g_environ_setenv(environnement.release(), "WINEPREFIX", prefixe.c_str(), TRUE));
  // Under a locale that is not UTF-8, Wine would read the path's accents as
  // other characters and find no such file.
  if (const auto locale = locale_pour_wine())
    environnement.reset(g_environ_setenv(environnement.release(), "LC_ALL", locale->c_str(), TRUE));
  GError* erreur = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib starts Wine through an
  // intermediate child it reaps at once: nothing is left to wait for.
  // The game's output never mixes with the launcher's own (kestravon-cli
  // writes its result on stdout); Wine's messages still reach stderr.
  const bool lance = g_spawn_async(dossier.c_str(), const_cast<char**>(arguments.data()), environnement.get(),
                                   G_SPAWN_STDOUT_TO_DEV_NULL, nullptr, nullptr, nullptr, &erreur);
  if (!lance) {
    std::string message = erreur ? erreur->message : "g_spawn_async(" + wine + ")";
    g_clear_error(&erreur);
    throw Erreur(message);
  }
}

}  // namespace kestravon::platform
