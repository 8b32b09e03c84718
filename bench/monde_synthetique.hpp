// A synthetic Steam world in a Wine prefix, built from parameters, for the
// benchmarks: libraries, games with their trees, users' localconfig.vdf.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestravon::bench {

struct ParametresMonde {
  int jeux = 2000;
  int bibliotheques = 5;
  int fichiers_par_jeu = 50;
  int profondeur = 3;              // levels of folders below each install folder
  bool exe_en_profondeur = false;  // the game's executable in the deepest folder, else at the top
  int utilisateurs = 3;
  double mo_localconfig = 5.0;  // size of each user's localconfig.vdf
};

struct Monde {
  std::string racine;   // the temporary folder holding everything
  std::string prefixe;  // the Wine prefix (WINEPREFIX)
  std::string travail;  // the working folder
  std::size_t plus_gros_fichier = 0;
};

// Builds the world under a new folder in `parent`.
Monde generer_monde(const ParametresMonde& p, const std::string& parent);

// A localconfig.vdf-like text of about `octets` bytes with app blocks for `app_ids`.
std::string texte_localconfig_synthetique(const std::vector<int>& app_ids, std::size_t octets, unsigned graine);

}  // namespace kestravon::bench
