// The custom game list, jeux_perso.json in the working folder: games the user
// added by hand, the program's only persistent state.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "catalogue/jeu.hpp"

namespace kestravon {

inline constexpr std::string_view kConfigPath = "jeux_perso.json";

// Arrays and objects nested deeper than this, which no list of games
// reaches, make content that cannot be read: reading, copying and writing
// such a value would exhaust the stack or the disk.
inline constexpr int kProfondeurMaxJeuxPerso = 256;

// A list of games is far smaller: 64 MiB holds some 200,000 of them. A
// larger file (a sparse one may claim terabytes) is not read as a list.
inline constexpr std::size_t kTailleMaxJeuxPerso = std::size_t{64} << 20;

// The JSON value held by the file's bytes (a leading byte-order mark is
// accepted); nullopt when they are not UTF-8 JSON, hold a NUL byte, or nest
// deeper than kProfondeurMaxJeuxPerso.
std::optional<nlohmann::ordered_json> lire_jeux_perso(std::string_view contenu);

// The list as the file holds it: indented by 4, non-ASCII written as
// itself, `fin_de_ligne` between lines and none after the last.
std::string forme_ecrite(const nlohmann::ordered_json& jeux_perso, std::string_view fin_de_ligne);

// Stored content that the add could not read, kept beside the file under
// `nom` before a new list replaced it.
struct ListeMiseDeCote {
  std::string nom;
  bool trop_grande = false;  // beyond kTailleMaxJeuxPerso: renamed, not copied
};

struct JeuAjoute {
  Jeu jeu;
  std::optional<ListeMiseDeCote> mise_de_cote;
};

// Stores a game added by hand, unless a stored record has the same
// executable (as stored, compared exactly). Returns the newly built record
// either way. Unreadable content is first kept aside beside the file. Throws
// when the list cannot take the game (a stored list the add cannot work
// with or the listing would not show past, a read-only file, a failure of
// the OS), the file then unchanged. Launchers sharing the working folder
// add one at a time.
JeuAjoute ajouter_jeu_perso(const std::string& nom, const std::string& chemin_executable);

// The custom stage of the scan: appends the stored games whose executable
// exists and is not taken yet, in file order; stops at the first malformed
// entry; a list too large is not read, like unreadable content. Never
// writes the file.
void charger_jeux_perso(CheminsTraites& chemins_traites, JeuxBruts& jeux_bruts);

}  // namespace kestravon
