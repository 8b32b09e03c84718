#include "window/gtk/zoom_gtk.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include <glib/gstdio.h>

#include "platform/platform.hpp"
#include "window/zoom.hpp"

namespace kestravon {

namespace {

constexpr const char* kGroupe = "fenetre";
constexpr const char* kCle = "zoom";

using FichierCles = std::unique_ptr<GKeyFile, decltype(&g_key_file_unref)>;

// A settings file is a few lines: anything larger is none.
constexpr std::size_t kTailleMaximale = 64 * 1024;

// The settings file's text, or nullopt when it is missing, cannot be read,
// is no regular file (a pipe would block the start for ever) or is too large.
std::optional<std::string> lire_reglages(const std::string& fichier) {
  const int fd = open(fichier.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> texte;
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= kTailleMaximale) {
    std::string octets(kTailleMaximale + 1, '\0');  // one byte more tells a file that grew meanwhile
    std::size_t lu = 0;
    bool erreur = false;
    while (lu < octets.size()) {
      const ssize_t n = read(fd, octets.data() + lu, octets.size() - lu);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        erreur = n < 0;
        break;
      }
      lu += static_cast<std::size_t>(n);
    }
    if (!erreur && lu <= kTailleMaximale) {
      octets.resize(lu);
      texte = std::move(octets);
    }
  }
  close(fd);
  return texte;
}

bool charger(GKeyFile* cles, const std::string& fichier, GKeyFileFlags options) {
  const auto texte = lire_reglages(fichier);
  return texte && g_key_file_load_from_data(cles, texte->data(), texte->size(), options, nullptr);
}

// Missing, unreadable or hand-broken: the default zoom.
double zoom_garde(const std::string& fichier) {
  FichierCles cles(g_key_file_new(), g_key_file_unref);
  if (!charger(cles.get(), fichier, G_KEY_FILE_NONE)) return kZoomParDefaut;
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
  charger(cles.get(), fichier, G_KEY_FILE_KEEP_COMMENTS);
  g_key_file_set_double(cles.get(), kGroupe, kCle, zoom);
  std::unique_ptr<char, decltype(&g_free)> dossier(g_path_get_dirname(fichier.c_str()), g_free);
  g_mkdir_with_parents(dossier.get(), 0700);
  gsize taille = 0;
  std::unique_ptr<char, decltype(&g_free)> texte(g_key_file_to_data(cles.get(), &taille, nullptr), g_free);
  // As the custom list is written: a temporary file with no name while it
  // is written, so a launcher killed half-way leaves nothing beside it. (A
  // Linux path is rooted Windows path text, which names itself.)
  try {
    platform::ecrire_fichier_atomique(fichier, std::string_view(texte.get(), taille));
  } catch (const std::exception&) {
    // The zoom is lost for the next start only.
  }
}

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
    if (e.size() != debut.size() + 6 || !e.starts_with(debut)) continue;
    bool suffixe = true;
    for (const char c : e.substr(debut.size())) suffixe &= g_ascii_isalnum(c) != 0;
    if (suffixe) g_unlink((std::string(dossier.get()) + "/" + entree).c_str());
  }
  g_dir_close(liste);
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
  retirer_anciens_temporaires(fichier);
  webkit_web_view_set_zoom_level(vue, zoom_garde(fichier));
  g_signal_connect(vue, "key-press-event", G_CALLBACK(touche), const_cast<std::string*>(&fichier));
}

}  // namespace kestravon
