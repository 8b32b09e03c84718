// From a click on Play in the real window to a Windows game running under
// the real Wine: the page's Play button on a custom game whose executable is
// the Windows build's recording program, which writes a line when it starts.
// Needs a display (scripts/bench.sh gives it Xvfb).
// Usage: bench_lancement_wine RECORDER_EXE BOOTED_WINE_PREFIX
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "launcher/launcher_api.hpp"
#include "tests/boucle.hpp"
#include "tests/script_dans_la_page.hpp"
#include "window/fenetre.hpp"
#include "window/gtk/fenetre_gtk.hpp"

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

using kestravon::test::tourner;

std::string evaluer(WebKitWebView* vue, const std::string& script) {
  return kestravon::test::texte_dans_la_page(vue, script);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage : bench_lancement_wine ENREGISTREUR.exe PREFIXE_WINE\n");
    return 2;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "bench_lancement_wine : aucun affichage graphique (lancer sous Xvfb : scripts/bench.sh)\n");
    return 1;
  }
  const fs::path prefixe = fs::absolute(argv[2]);
  const fs::path racine = prefixe / "drive_c/kestravon-bench";
  fs::remove_all(racine);
  fs::create_directories(racine / "Jeu");
  fs::create_directories(racine / "travail");
  fs::copy_file(argv[1], racine / "Jeu/jeu.exe");
  const fs::path journal = racine / "Jeu/lancements.txt";
  nlohmann::ordered_json liste = nlohmann::ordered_json::array();
  liste.push_back({{"nom", "Jeu d'essai"},
                   {"plateforme", "Personnalisé"},
                   {"executable", R"(C:\kestravon-bench\Jeu\jeu.exe)"},
                   {"banniere", ""}});
  std::ofstream(racine / "travail/jeux_perso.json") << liste.dump(4);
  setenv("WINEPREFIX", prefixe.c_str(), 1);
  setenv("WINEDEBUG", "-all", 1);
  setenv("XDG_DATA_HOME", (racine / "donnees").c_str(), 1);  // the page's storage, not the user's
  if (chdir((racine / "travail").c_str()) != 0) return 1;

  const kestravon::LauncherAPI api;
  kestravon::Fenetre fenetre(kestravon::options_du_lanceur(std::string(KESTRAVON_UI_SOURCE) + "/index.html"), api);
  WebKitWebView* vue = fenetre.impl().vue;
  while (evaluer(vue, "document.querySelectorAll('.carte .jouer').length") != "1") tourner(20);

  const std::string wineserver = "WINEPREFIX='" + prefixe.string() + "' /usr/lib/wine/wineserver";
  std::printf("du clic sur Jouer au jeu démarré sous Wine (ligne écrite par le programme d'essai)\n");
  // Cold: no wineserver, as for the first Windows program of a session (Wine
  // ends its server 3 s after the last program). Warm: a server already up,
  // as while Steam itself runs under Wine.
  for (int essai = 0; essai < 6; ++essai) {
    const bool froid = essai < 2;
    if (froid && std::system((wineserver + " -k 2>/dev/null; " + wineserver + " -w").c_str()) < 0) return 1;
    if (essai == 2 && std::system((wineserver + " -p").c_str()) < 0) return 1;
    fs::remove(journal);
    const auto debut = Horloge::now();
    evaluer(vue, "document.querySelector('.carte .jouer').click(), 0");
    while (!fs::exists(journal) || fs::file_size(journal) == 0) {
      tourner(2);
      if (Horloge::now() - debut > std::chrono::seconds(60)) {
        std::fprintf(stderr, "rien après 60 s\n");
        return 1;
      }
    }
    const double ms = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
    const char* cas = froid ? "sans wineserver" : essai == 2 ? "wineserver tout juste lancé" : "wineserver déjà lancé";
    std::printf("  %5.0f ms  %s\n", ms, cas);
    tourner(3500);  // the page takes no second launch of a game within three seconds
  }
  if (std::system((wineserver + " -k").c_str()) < 0) return 1;
  fs::remove_all(racine);
  return 0;
}
