// The GTK 3 + WebKitGTK backend of the launcher window.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "window/fenetre.hpp"
#include "window/pont.hpp"

namespace kestravon {

struct Fenetre::Impl {
  const LauncherAPI* api = nullptr;
  GtkWidget* fenetre = nullptr;  // the top-level GtkWindow
  WebKitWebView* vue = nullptr;
  std::string page_uri;          // file:// address of the start page
  std::string dossier_uri;       // its folder's address, ending in "/"
  std::string fichier_reglages;  // the window's own settings (its zoom)
  std::unique_ptr<Pont> pont;
};

// Connects the script bridge of `impl` to its web view's content manager.
void connecter_pont(Fenetre::Impl& impl, WebKitUserContentManager* contenu);

}  // namespace kestravon
