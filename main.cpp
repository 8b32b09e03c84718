// KESTRAVON: one window showing the launcher's page, LauncherAPI exposed to
// its script, until the user closes it. Nothing is saved at exit: every
// change was written when it was made.
#include <exception>

#include "launcher/launcher_api.hpp"
#include "launcher/resource_path.hpp"
#include "platform/platform.hpp"
#include "window/fenetre.hpp"

int main() {
  using namespace kestravon;
  try {
    const std::string chemin_html = resource_path("ui/index.html");
    // Not checked: a missing page shows what the engine shows for a missing file.
    const std::string page = platform::chemin_natif(chemin_html).value_or(chemin_html);
    const LauncherAPI api;
    Fenetre fenetre(options_du_lanceur(page), api);
    fenetre.demarrer();
  } catch (const std::exception& e) {  // no display, or no working directory
    signaler_echec_du_demarrage(e.what());
    return 1;
  }
  return 0;
}
