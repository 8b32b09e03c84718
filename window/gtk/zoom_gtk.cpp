#include "window/gtk/zoom_gtk.hpp"

#include <memory>

#include "window/zoom.hpp"

namespace kestravon {

namespace {

constexpr const char* kGroupe = "fenetre";
constexpr const char* kCle = "zoom";

using FichierCles = std::unique_ptr<GKeyFile, decltype(&g_key_file_unref)>;

// Missing, unreadable or hand-broken: the default zoom.
double zoom_garde(const std::string& fichier) {
  FichierCles cles(g_key_file_new(), g_key_file_unref);
  if (!g_key_file_load_from_file(cles.get(), fichier.c_str(), G_KEY_FILE_NONE, nullptr)) return kZoomParDefaut;
  GError* erreur = nullptr;
  const double zoom = g_key_file_get_double(cles.get(), kGroupe, kCle, &erreur);
  if (erreur) {
    g_error_free(erreur);
    return kZoomParDefaut;
  }
  return zoom_valide(zoom);
}

// Other settings a later version keeps in the file stay as they are. A
// failed write loses only the zoom for the next start.
void garder_zoom(const std::string& fichier, double zoom) {
  FichierCles cles(g_key_file_new(), g_key_file_unref);
  g_key_file_load_from_file(cles.get(), fichier.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
  g_key_file_set_double(cles.get(), kGroupe, kCle, zoom);
  std::unique_ptr<char, decltype(&g_free)> dossier(g_path_get_dirname(fichier.c_str()), g_free);
  g_mkdir_with_parents(dossier.get(), 0700);
  g_key_file_save_to_file(cles.get(), fichier.c_str(), nullptr);
}

gboolean touche(GtkWidget* widget, GdkEventKey* evenement, gpointer donnees) {
  const auto modificateurs = evenement->state & gtk_accelerator_get_default_mod_mask();
  if ((modificateurs & ~GDK_SHIFT_MASK) != GDK_CONTROL_MASK) return FALSE;
  GesteZoom geste;
  switch (evenement->keyval) {
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add:
      geste = GesteZoom::agrandir;
      break;
    case GDK_KEY_minus:
    case GDK_KEY_KP_Subtract:
      geste = GesteZoom::reduire;
      break;
    case GDK_KEY_0:
    case GDK_KEY_KP_0:
    case GDK_KEY_agrave:  // the 0 key of French keyboards, unshifted
      geste = GesteZoom::retablir;
      break;
    default:
      return FALSE;
  }
  auto* vue = WEBKIT_WEB_VIEW(widget);
  const double zoom = zoom_apres(webkit_web_view_get_zoom_level(vue), geste);
  webkit_web_view_set_zoom_level(vue, zoom);
  garder_zoom(*static_cast<const std::string*>(donnees), zoom);
  return TRUE;
}

}  // namespace

void brancher_zoom(WebKitWebView* vue, const std::string& fichier) {
  webkit_web_view_set_zoom_level(vue, zoom_garde(fichier));
  g_signal_connect(vue, "key-press-event", G_CALLBACK(touche), const_cast<std::string*>(&fichier));
}

}  // namespace kestravon
