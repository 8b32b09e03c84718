// kestravon-cli: the launcher's three operations for scripts and tests,
// through the same LauncherAPI as the window. Prints one JSON value.
#include <string>
#include <vector>

#include "launcher/launcher_api.hpp"
#include "platform/platform.hpp"

namespace {

constexpr const char* kAide =
    "usage : kestravon-cli scan\n"
    "        kestravon-cli add NOM CHEMIN\n"
    "        kestravon-cli launch CHEMIN\n"
    "\n"
    "  scan    affiche le catalogue des jeux de ce PC (tableau JSON)\n"
    "  add     ajoute un jeu à jeux_perso.json, dans le dossier courant\n"
    "  launch  ouvre CHEMIN avec l'action par défaut du bureau\n";

int usage() {
  kestravon::platform::ecrire_flux_standard(kestravon::platform::FluxStandard::erreurs, kAide);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using kestravon::Argument;
  const kestravon::LauncherAPI api;
  const std::vector<std::string> args = kestravon::platform::arguments_du_programme(argc, argv);
  const std::string commande = args.size() > 1 ? args[1] : "";
  nlohmann::ordered_json resultat;
  if (commande == "scan" && args.size() == 2) {
    resultat = api.scanner_jeux_pc();
  } else if (commande == "add" && args.size() == 4) {
    resultat = api.ajouter_jeu_manuel(Argument(args[2]), Argument(args[3]));
  } else if (commande == "launch" && args.size() == 3) {
    resultat = api.lancer_jeu(Argument(args[2]));
  } else {
    return usage();
  }
  // Arguments that are not UTF-8 come back as replacement characters, never as a crash.
  const std::string texte = resultat.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return kestravon::platform::ecrire_flux_standard(kestravon::platform::FluxStandard::sortie, texte + "\n") ? 0 : 1;
}
