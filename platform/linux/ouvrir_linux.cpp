// The desktop's open action on Linux. No shell is involved on either road.
#include "platform/linux/ouvrir_linux.hpp"

#include <gio/gio.h>

#include <memory>

#include "platform/linux/prefixe_wine.hpp"
#include "platform/linux/wine.hpp"
#include "platform/platform.hpp"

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

}  // namespace

void ouvrir_natif(const std::string& natif, const std::optional<std::string>& wine, const std::string& prefixe) {
  if (!est_programme_windows(natif)) return ouvrir_par_le_bureau(natif);
  if (wine) {
    // An absolute path names the same file whatever folder Wine starts in.
    std::unique_ptr<char, decltype(&g_free)> absolu(g_canonicalize_filename(natif.c_str(), nullptr), g_free);
    return lancer_par_wine(*wine, absolu.get(), prefixe);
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
  ouvrir_natif(*natif, trouver_wine(), prefixe_wine());
}

}  // namespace kestravon::platform
