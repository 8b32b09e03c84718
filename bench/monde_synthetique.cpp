/*
 * Lays out on disk a Wine prefix holding a fake Steam installation: registry, library list, game
 * manifests with their folders, and one localconfig.vdf per user. generer_monde creates the root
 * folder first, then the games, whose ids it gathers as it goes because the users' files written
 * last refer to them. Contents depend only on the parameters and fixed seeds, so two worlds built
 * alike differ only in the root's random name. Nothing here deletes the world; the returned paths
 * let the caller do it.
 */
#include "bench/monde_synthetique.hpp"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace kestravon::bench {

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders itself, so callers can write deep paths in whatever order suits
// them.
void ecrire(const fs::path& chemin, const std::string& contenu) {
  fs::create_directories(chemin.parent_path());
  std::ofstream(chemin, std::ios::binary) << contenu;
}

// Both strings go in unescaped, so they must hold no quote or backslash. The single depot is
// numbered one above the game: 10000 lists depot 10001.
std::string manifeste(int app_id, const std::string& nom, const std::string& dossier) {
  return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + std::to_string(app_id) +
         "\"\n\t\"Universe\"\t\t\"1\"\n\t\"name\"\t\t\"" + nom +
         "\"\n\t\"StateFlags\"\t\t\"4\"\n\t\"installdir\"\t\t\"" + dossier +
         "\"\n\t\"LastUpdated\"\t\t\"1700000000\"\n\t\"SizeOnDisk\"\t\t\"123456789\"\n\t\"InstalledDepots\"\n\t{"
         "\n\t\t\"" +
         std::to_string(app_id + 1) +
         "\"\n\t\t{\n\t\t\t\"manifest\"\t\t\"7364518273645\"\n\t\t\t\"size\"\t\t\"1234\"\n\t\t}\n\t}\n}\n";
}

}  // namespace

// Fills the first third with friends and the rest with app blocks. Each loop tests the size before
// adding a whole block, so the result runs slightly past octets, then gains the closing braces.
std::string texte_localconfig_synthetique(const std::vector<int>& app_ids, std::size_t octets, unsigned graine) {
  std::mt19937 alea(graine);
  std::string t = "\"UserLocalConfigStore\"\n{\n\t\"friends\"\n\t{\n";
  // What surrounds the apps in a real file: many quoted keys and values.
  while (t.size() < octets / 3) {
    t += "\t\t\"" + std::to_string(76561190000000000ull + alea() % 100000000) + "\"\n\t\t{\n\t\t\t\"name\"\t\t\"Ami " +
         std::to_string(alea() % 100000) + "\"\n\t\t\t\"tag\"\t\t\"\"\n\t\t}\n";
  }
  t += "\t}\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n\t\t\t\t\"apps\"\n\t\t\t\t{\n";
  std::size_t i = 0;
  // Size alone ends this loop: a small octets leaves some of app_ids out, a large one goes on
  // after they run out.
  while (t.size() < octets) {
    // Filler ids start far above the generated games: with 2,000 real ids (10000 to 11999), the
    // first filler is 2002000.
    const int id = i < app_ids.size() ? app_ids[i] : static_cast<int>(2000000 + i);
    ++i;
    t += "\t\t\t\t\t\"" + std::to_string(id) + "\"\n\t\t\t\t\t{\n\t\t\t\t\t\t\"LastPlayed\"\t\t\"" +
         std::to_string(1600000000 + alea() % 100000000) + "\"\n\t\t\t\t\t\t\"Playtime\"\t\t\"" +
         std::to_string(alea() % 100000) + "\"\n\t\t\t\t\t\t\"Playtime2wks\"\t\t\"" + std::to_string(alea() % 1000) +
         "\"\n\t\t\t\t\t\t\"cloud\"\n\t\t\t\t\t\t{\n\t\t\t\t\t\t\t\"last_sync_state\"\t\t\"synchronized\"\n"
         "\t\t\t\t\t\t}\n\t\t\t\t\t}\n";
  }
  return t + "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

Monde generer_monde(const ParametresMonde& p, const std::string& parent) {
  std::string modele = parent + "/kestravon-monde-XXXXXX";
  // mkdtemp replaces the X's in place, so modele holds the real folder name only from here on; the
  // paths in Monde are built after it.
  if (!mkdtemp(modele.data())) throw std::runtime_error("mkdtemp " + modele);
  Monde monde{modele, modele + "/prefixe", modele + "/travail"};
  const fs::path drive_c = monde.prefixe + "/drive_c";
  fs::create_directories(drive_c);
  fs::create_directories(monde.prefixe + "/dosdevices");
  // The target is resolved from dosdevices, so c: leads to this prefix's own drive_c wherever the
  // world is created.
  fs::create_directory_symlink("../drive_c", monde.prefixe + "/dosdevices/c:");
  fs::create_directories(monde.travail);
  ecrire(monde.prefixe + "/system.reg",
         "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
         "[Software\\\\Wow6432Node\\\\Valve\\\\Steam] 1797312223\n#time=1dc0a2b3c4d5e6f\n"
         "\"InstallPath\"=\"C:\\\\Steam\"\n\"Language\"=\"french\"\n");

  // Steam's own folder is library 0 and is present even when p.bibliotheques is 0, which keeps the
  // modulo below from dividing by zero.
  std::vector<std::string> bibliotheques{"Steam"};
  for (int b = 1; b < p.bibliotheques; ++b) bibliotheques.push_back("Bibliotheque" + std::to_string(b));
  std::string vdf = "\"libraryfolders\"\n{\n";
  for (std::size_t b = 0; b < bibliotheques.size(); ++b) {
    vdf += "\t\"" + std::to_string(b) + "\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\" + bibliotheques[b] + "\"\n\t}\n";
  }
  ecrire(drive_c / "Steam/steamapps/libraryfolders.vdf", vdf + "}\n");

  std::vector<int> app_ids;
  for (int j = 0; j < p.jeux; ++j) {
    const int app_id = 10000 + j;
    app_ids.push_back(app_id);
    // Games are dealt out in turn: with 5 libraries, game 7 goes to index 2, Bibliotheque2.
    const fs::path steamapps = drive_c / bibliotheques[j % bibliotheques.size()] / "steamapps";
    const std::string dossier = "Jeu " + std::to_string(j);
    ecrire(steamapps / ("appmanifest_" + std::to_string(app_id) + ".acf"),
           manifeste(app_id, "Jeu numéro " + std::to_string(j), dossier));
    // Files spread over the levels; a launcher beside the game, as often.
    fs::path niveau = steamapps / "common" / dossier;
    for (int f = 0; f < p.fichiers_par_jeu; ++f) {
      // Integer division spreads the files evenly, shallowest first. With 50 files and depth 3,
      // files 0 to 12 stay at the top, 13 gives 52 / 50 = 1, and 49 gives 196 / 50 = 3. File 0,
      // the launcher, is therefore at the top in every case.
      const int etage = p.profondeur > 0 ? f * (p.profondeur + 1) / p.fichiers_par_jeu : 0;
      fs::path ici = steamapps / "common" / dossier;
      for (int e = 0; e < etage; ++e) ici /= "niveau" + std::to_string(e);
      ecrire(ici / (f == 0 ? "Launcher.exe" : "donnees" + std::to_string(f) + ".pak"), "x");
      niveau = ici;
    }
    // The level never decreases, so niveau ends as the deepest folder used, which may be short of
    // profondeur: 2 files at depth 3 reach only level 2. Without files it is still the install
    // folder.
    ecrire((p.exe_en_profondeur ? niveau : steamapps / "common" / dossier) / "Jeu.exe", "MZ");
  }

  for (int u = 0; u < p.utilisateurs; ++u) {
    // The user's index is the seed, so users get different contents that repeat from run to run. A
    // size of 5.0 asks for 5,242,880 bytes.
    const std::string texte = texte_localconfig_synthetique(
        app_ids, static_cast<std::size_t>(p.mo_localconfig * 1024 * 1024), static_cast<unsigned>(u));
    // Only the localconfig texts are compared; without users the value stays 0.
    monde.plus_gros_fichier = std::max(monde.plus_gros_fichier, texte.size());
    ecrire(drive_c / "Steam/userdata" / std::to_string(100000 + u) / "config/localconfig.vdf", texte);
  }
  return monde;
}

}  // namespace kestravon::bench
