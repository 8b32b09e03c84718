// The desktop's open action on Linux: GIO's default application for the file,
// which is what a double-click in the file manager does. No shell is involved.
#include <gio/gio.h>

#include <memory>

#include "platform/linux/prefixe_wine.hpp"
#include "platform/platform.hpp"

namespace kestravon::platform {

void ouvrir(std::string_view chemin) {
  const auto natif = chemin_linux(chemin);
  if (!natif) throw Erreur("open(" + std::string(chemin) + "): No such file or directory");
  std::unique_ptr<GFile, decltype(&g_object_unref)> fichier(g_file_new_for_path(natif->c_str()), g_object_unref);
  std::unique_ptr<char, decltype(&g_free)> uri(g_file_get_uri(fichier.get()), g_free);
  GError* erreur = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.get(), nullptr, &erreur)) {
    std::string message = erreur ? erreur->message : "g_app_info_launch_default_for_uri(" + std::string(chemin) + ")";
    g_clear_error(&erreur);
    throw Erreur(message);
  }
}

}  // namespace kestravon::platform
