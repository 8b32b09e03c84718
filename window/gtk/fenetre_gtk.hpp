// The GTK 3 + WebKitGTK backend of the launcher window.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <string_view>

#include "window/fenetre.hpp"
#include "window/pont.hpp"

namespace kestravon {

struct Fenetre::Impl {
  const LauncherAPI* api = nullptr;
  GtkWidget* fenetre = nullptr;  // the top-level GtkWindow
  WebKitWebView* vue = nullptr;
  std::string page_uri;          // file:// address of the start page
  std::string dossier_uri;       // its folder's address, ending in "/"
  std::string dossier_reel;      // that folder on disk, links resolved
  std::string fichier_reglages;  // the window's own settings (its zoom)
  std::unique_ptr<Pont> pont;
};

// True when `uri` is a page of the launcher: inside the resource folder by
// its decoded path, and still inside once the links the engine would follow
// are resolved. A file that is not there passes when `absente_permise` (the
// engine shows its own page for it), and never calls the program.
bool est_page_du_lanceur(const Fenetre::Impl& impl, std::string_view uri, bool absente_permise);

// Connects the script bridge of `impl` to its web view's content manager.
void connecter_pont(Fenetre::Impl& impl, WebKitUserContentManager* contenu);

}  // namespace kestravon
