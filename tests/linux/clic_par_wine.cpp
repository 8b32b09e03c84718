// Plays a game from the real launcher window as a player would: a click on
// the Play button of its card, then waits (60 s at most) for the game, the
// Windows build's recording program under the real Wine, to write down how
// it started, and prints that line. Run in the world's working folder, with
// WINEPREFIX set and a display (tests/verification_croisee.sh).
//   kestravon_clic_par_wine NAME JOURNAL
#include <gtk/gtk.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/fenetre_pilotee.hpp"
#include "tests/monde.hpp"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using kestravon::test::attendre;
  if (argc != 3) {
    std::fprintf(stderr, "usage : %s NOM JOURNAL\n", argv[0]);
    return 2;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "aucun affichage graphique\n");
    return 1;
  }
  const std::string nom = argv[1], journal = argv[2];
  kestravon::test::FenetrePilotee fenetre(std::string(KESTRAVON_UI_SOURCE) + "/index.html");
  const std::string carte =
      "[...document.querySelectorAll('#jeux .carte')].find((c) => c.querySelector('.nom')"
      "?.textContent === " +
      nlohmann::json(nom).dump() + ")";
  if (!fenetre.attendre_vrai(carte + " !== undefined")) {
    std::fprintf(stderr, "pas de carte « %s » : %s\n", nom.c_str(),
                 fenetre.evaluer("[...document.querySelectorAll('#jeux .carte .nom')].map((e) => e.textContent)")
                     .dump()
                     .c_str());
    return 1;
  }
  fenetre.evaluer("(() => { " + carte + ".querySelector('.jouer').click(); return 0; })()");
  std::string ligne;
  const bool lance = attendre(
      [&] {
        std::error_code ignore;
        if (!fs::exists(journal, ignore)) return false;
        ligne = kestravon::test::Monde::lire(journal);
        return ligne.ends_with('\n');
      },
      60);
  if (!lance) {
    std::fprintf(stderr, "rien dans %s 60 s après le clic sur Jouer\n", journal.c_str());
    return 1;
  }
  std::fputs(ligne.c_str(), stdout);
  return 0;
}
