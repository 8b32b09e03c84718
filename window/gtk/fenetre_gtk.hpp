// The GTK 3 + WebKitGTK backend of the launcher window.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <string_view>

#include "window/fenetre.hpp"
#include "window/gtk/instance_unique_gtk.hpp"
#include "window/gtk/reprise_du_stockage_gtk.hpp"
#include "window/lecteur_de_couvertures.hpp"
#include "window/pont.hpp"

namespace kestravon {

struct Fenetre::Impl {
  const LauncherAPI* api = nullptr;
  GtkWidget* fenetre = nullptr;  // the top-level GtkWindow
  WebKitWebView* vue = nullptr;
  std::string page_uri;                      // the start page's address, under the launcher's scheme
  std::string dossier_uri;                   // its folder's address, ending in "/"
  std::string dossier_reel;                  // that folder on disk, links resolved
  std::string fichier_reglages;              // the window's own settings (its zoom)
  std::unique_ptr<InstanceUnique> instance;  // this user's one launcher
  std::unique_ptr<Pont> pont;
  std::unique_ptr<RepriseDuStockage> reprise;  // the storage of earlier versions, carried over
  LecteurDeCouvertures couvertures;            // Steam's covers on this PC, served to the page
};

// A new web view. The one call in which WebKit builds a view, and allocates
// what it keeps till exit: the test runs' LeakSanitizer suppressions name it.
WebKitWebView* construire_vue_webkit(WebKitWebContext* contexte, WebKitUserContentManager* contenu,
                                     WebKitSettings* reglages);

// The file that `uri` names in the resource folder of `impl`.
struct FichierDemande {
  bool dedans = false;  // inside the folder by its decoded path and once its links are resolved
  bool absent = false;  // inside by its path, and nothing there
  std::string chemin;   // the file on disk, links resolved (as asked for when absent)
};
FichierDemande fichier_demande(const Fenetre::Impl& impl, std::string_view uri);

// True when `uri` is a page of the launcher: inside the resource folder by
// its decoded path, and still inside once the links the engine would follow
// are resolved. A file that is not there passes when `absente_permise` (the
// engine shows its own page for it), and never calls the program.
bool est_page_du_lanceur(const Fenetre::Impl& impl, std::string_view uri, bool absente_permise);

// Connects the script bridge of `impl` to its web view's content manager;
// the last catalogue is kept in the data folder `donnees`.
void connecter_pont(Fenetre::Impl& impl, WebKitUserContentManager* contenu, const std::string& donnees);

}  // namespace kestravon
