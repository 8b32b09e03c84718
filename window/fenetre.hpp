// The launcher's one native window: the page, with LauncherAPI exposed to its
// script. Each platform supplies its backend in a folder of its own.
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
