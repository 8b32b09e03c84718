// The launcher's one native window: the page, with LauncherAPI exposed to its
// script. Each platform supplies its backend in a folder of its own
// (window/gtk/, window/webview2/), which keeps only its engine's calls and
// must, with the portable parts of window/:
//  - hold the user's launcher alone: a second start brings this window
//    forward (or says kAutreLanceurMuet) and shows none;
//  - make the bridge (Pont) with the last catalogue's file in the window's
//    data folder, start its early scan before the engine, and tell it of
//    every page shown (page_changee), so that a page left is not answered;
//  - take calls from the launcher's own pages only, checking the caller's
//    address before the bridge sees a call, and answer on the UI thread;
//  - inject script_api's script into the top frame before the page's own;
//  - serve the page's files and the PC's covers (LecteurDeCouvertures, off
//    the UI thread) under the launcher's own address, with
//    kPolitiqueDeContenu;
//  - decide every navigation: a launcher page shows, a web address the
//    player clicked goes to the desktop's browser, anything else is refused,
//    and no new window opens;
//  - keep the zoom in the data folder's settings file (zoom_garde and
//    garder_zoom of reglages_fenetre.hpp), moved by Ctrl + plus, minus and 0
//    along zoom_apres's steps;
//  - give the page full screen when it asks (the couch view) and the
//    window back as it was after.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "launcher/launcher_api.hpp"

namespace kestravon {

struct OptionsFenetre {
  std::string titre;
  std::string page;  // the start page's native path (platform::chemin_natif)
  int largeur = 0;
  int hauteur = 0;
  std::string couleur_fond;  // "#rrggbb"
};

// The launcher's window as it opens on `page`: its title, client size and
// background colour, for the program, its tests and its benchmarks alike.
inline OptionsFenetre options_du_lanceur(std::string page) {
  return {.titre = "KESTRAVON", .page = std::move(page), .largeur = 1280, .hauteur = 720, .couleur_fond = "#0f1015"};
}

class Fenetre {
 public:
  // Shows the page in a new top-level window; `api` must outlive the window.
  // Throws std::runtime_error when the window cannot be created (no display).
  // One launcher per user: when another one runs for this user's data, its
  // window comes forward and this one shows none (demarrer returns at once);
  // when that launcher does not answer, the user is told and this throws.
  Fenetre(const OptionsFenetre& options, const LauncherAPI& api);
  ~Fenetre();
  Fenetre(const Fenetre&) = delete;
  Fenetre& operator=(const Fenetre&) = delete;

  // Runs the toolkit's event loop until the window is closed.
  void demarrer();

  struct Impl;  // the backend's; its tests reach the native objects through it
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// What a launcher started while another runs for the same user says when
// that one does not bring its window forward.
inline constexpr const char* kAutreLanceurMuet =
    "KESTRAVON est déjà ouvert, mais sa fenêtre ne répond pas. Attendez qu'elle réponde, ou fermez KESTRAVON, puis "
    "relancez-le.";

// Tells the user why the launcher could not start: on the error output, and
// where a program started from the desktop has none (Windows), in a dialog.
void signaler_echec_du_demarrage(const std::string& message);

}  // namespace kestravon
