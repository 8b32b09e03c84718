/*
 * Sets the view's starting zoom from the settings file, then lets a key handler change it. Each
 * recognised key press takes the view's current level, derives the next through zoom_apres,
 * applies it and hands it to garder_zoom, so the view itself holds the only running state.
 * Leftover temporary files are removed once, at connection.
 */
#include "window/gtk/zoom_gtk.hpp"

#include <memory>
#include <string>

#include <glib/gstdio.h>

#include "window/reglages_fenetre.hpp"
#include "window/zoom.hpp"

namespace kestravon {

namespace {

// GLib's own replace, which earlier versions used, names its temporary file
// "fenetre.ini.XXXXXX": a launcher killed while it wrote left that behind.
void retirer_anciens_temporaires(const std::string& fichier) {
  std::unique_ptr<char, decltype(&g_free)> dossier(g_path_get_dirname(fichier.c_str()), g_free);
  std::unique_ptr<char, decltype(&g_free)> nom(g_path_get_basename(fichier.c_str()), g_free);
  GDir* liste = g_dir_open(dossier.get(), 0, nullptr);
  if (!liste) return;
  const std::string debut = std::string(nom.get()) + ".";
  for (const char* entree; (entree = g_dir_read_name(liste));) {
    const std::string_view e(entree);
    // For "fenetre.ini", debut has 12 characters, so only 18-character names such as
    // "fenetre.ini.A1B2C3" go on to the suffix test; "fenetre.ini" itself is too short to match.
    if (e.size() != debut.size() + 6 || !e.starts_with(debut)) continue;
    bool suffixe = true;
    for (const char c : e.substr(debut.size())) suffixe &= g_ascii_isalnum(c) != 0;
    if (suffixe) g_unlink((std::string(dossier.get()) + "/" + entree).c_str());
  }
  g_dir_close(liste);
}

gboolean touche(GtkWidget* widget, GdkEventKey* evenement, gpointer donnees) {
  const auto modificateurs = evenement->state & gtk_accelerator_get_default_mod_mask();
  // The mask drops Caps Lock and Num Lock, which would otherwise defeat the comparison. Shift is
  // ignored because many layouts need it for plus; Ctrl+Alt still goes to the page.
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
  // TRUE ends the key's handling here, so the page does not receive it as well.
  return TRUE;
}

}  // namespace

void brancher_zoom(WebKitWebView* vue, const std::string& fichier) {
  retirer_anciens_temporaires(fichier);
  webkit_web_view_set_zoom_level(vue, zoom_garde(fichier));
  g_signal_connect(vue, "key-press-event", G_CALLBACK(touche), const_cast<std::string*>(&fichier));
}

}  // namespace kestravon
