// A synthetic Steam world in a Wine prefix, built from parameters, for the
// benchmarks: libraries, games with their trees, users' localconfig.vdf,
// Steam's appinfo.vdf.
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
  double mo_appinfo = 100.0;    // size of appcache/appinfo.vdf (every app the client has seen), 0 for none
};

struct Monde {
  std::string racine;   // the temporary folder holding everything
  std::string prefixe;  // the Wine prefix (WINEPREFIX)
  std::string travail;  // the working folder
  std::size_t plus_gros_fichier = 0;
};

// Builds the world under a new folder in `parent`.
Monde generer_monde(const ParametresMonde& p, const std::string& parent);

// An appinfo.vdf (version 0x29) of about `octets` bytes: entries for every
// app id up to a few million, `app_ids` among them, half of those with a
// launch entry naming "Jeu.exe".
std::string octets_appinfo_synthetique(const std::vector<int>& app_ids, std::size_t octets, unsigned graine);

// A localconfig.vdf-like text of about `octets` bytes with app blocks for `app_ids`.
std::string texte_localconfig_synthetique(const std::vector<int>& app_ids, std::size_t octets, unsigned graine);

}  // namespace kestravon::bench
