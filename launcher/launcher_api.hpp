// The whole boundary between the page and the program: the page calls these
// operations by name and gets JSON back. No failure ever leaves an operation;
// each turns it into its own result form.
#pragma once

#include <stop_token>
#include <string>

#include <nlohmann/json.hpp>

namespace kestravon {

// An argument as the page passed it: null when it was left out.
using Argument = nlohmann::ordered_json;

class LauncherAPI {
 public:
  // Opens the path with the desktop's default action: "OK", or a text
  // beginning "Erreur : ".
  std::string lancer_jeu(const Argument& chemin_executable) const;

  // Stores a game added by hand: {"succes": true, "jeu": ...} or
  // {"succes": false, "message": ...}.
  nlohmann::ordered_json ajouter_jeu_manuel(const Argument& nom, const Argument& chemin_executable) const;

  // Every game of this PC as an array of records, read afresh.
  nlohmann::ordered_json scanner_jeux_pc() const { return scanner_jeux_pc({}); }
  // The same, stopped early with what it gathered once `arret` is requested
  // (nobody waits for it any more).
  nlohmann::ordered_json scanner_jeux_pc(std::stop_token arret) const;
};

}  // namespace kestravon
