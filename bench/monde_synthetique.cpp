/*
 * Builds on disk a made-up Steam installation inside a Wine prefix, with sizes set by parameters.
 * generer_monde lays down the prefix, its registry file, the libraries and the games, collecting
 * the app ids as it goes. Those ids then feed the two text builders, which return whole files as
 * strings padded to a requested size, so the games have to be generated before the appinfo and
 * localconfig files. Random filler comes from seeds passed in, and the world remembers the larger
 * of those big files. Nothing here deletes the folder: that falls to the caller, through racine.
 */
#include "bench/monde_synthetique.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace kestravon::bench {

namespace fs = std::filesystem;

namespace {

void ecrire(const fs::path& chemin, const std::string& contenu) {
  fs::create_directories(chemin.parent_path());
  std::ofstream(chemin, std::ios::binary) << contenu;
}

// The name and folder go between the quotes unescaped, so neither may contain a quote or a
// backslash.
std::string manifeste(int app_id, const std::string& nom, const std::string& dossier) {
  return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + std::to_string(app_id) +
         "\"\n\t\"Universe\"\t\t\"1\"\n\t\"name\"\t\t\"" + nom +
         "\"\n\t\"StateFlags\"\t\t\"4\"\n\t\"installdir\"\t\t\"" + dossier +
         "\"\n\t\"LastUpdated\"\t\t\"1700000000\"\n\t\"SizeOnDisk\"\t\t\"123456789\"\n\t\"InstalledDepots\"\n\t{"
         "\n\t\t\"" +
         std::to_string(app_id + 1) +
         "\"\n\t\t{\n\t\t\t\"manifest\"\t\t\"7364518273645\"\n\t\t\t\"size\"\t\t\"1234\"\n\t\t}\n\t}\n}\n";
}

// Appends the low byte first whatever the host's byte order: 0x07564429 becomes 29 44 56 07.
void u32(std::string& o, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) o += static_cast<char>((n >> (8 * i)) & 0xFF);
}

}  // namespace

std::string octets_appinfo_synthetique(const std::vector<int>& app_ids, std::size_t octets, unsigned graine) {
  std::mt19937 alea(graine);
  // Key names, by their index in the table at the file's end (version 0x29).
  const std::vector<std::string> cles = {"appinfo",  "appid",  "common",     "name",        "type",
                                         "config",   "launch", "executable", "oslist",      "osarch",
                                         "extended", "depots", "maxsize",    "description", "installdir"};
  // A node is a type byte, then its key's index in the table. Type 0x00 opens a nested block, 0x01
  // is a text, 0x02 a 32-bit integer, and a lone 0x08 closes the block.
  auto cle = [&](std::string& o, unsigned char type, std::uint32_t index) {
    o += static_cast<char>(type);
    u32(o, index);
  };
  auto texte = [&](std::string& o, std::uint32_t index, const std::string& valeur) {
    cle(o, 0x01, index);
    o += valeur;
    o += '\0';
  };
  std::string o;
  u32(o, 0x07564429);
  u32(o, 1);
  o.append(8, '\0');  // the table's offset, known at the end
  // Every app the client has seen, by app id, the installed games among
  // them; half of these with a launch entry naming their program.
  std::vector<int> ids = app_ids;
  constexpr std::size_t kTailleDUneEntree = 700;  // about a real entry's
  // Filler ids run 1, 8, 15 and so on, starting at 1 because id 0 ends the list. They can meet an
  // installed id (10004 is 1 + 7 * 1429), hence the sort and unique below.
  for (std::size_t i = 0; i < octets / kTailleDUneEntree; ++i) ids.push_back(static_cast<int>(1 + 7 * i));
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  // Recomputed after the merge: installed games add entries, so each must shrink for the total to
  // stay near octets.
  const std::size_t taille_moyenne = ids.empty() ? 0 : octets / ids.size();
  std::vector<int> installes = app_ids;
  std::sort(installes.begin(), installes.end());
  for (const int id : ids) {
    std::string arbre;
    cle(arbre, 0x00, 0);
    cle(arbre, 0x02, 1);
    u32(arbre, static_cast<std::uint32_t>(id));
    cle(arbre, 0x00, 2);
    texte(arbre, 3, "App " + std::to_string(id));
    texte(arbre, 4, "Game");
    arbre += '\x08';
    const bool installe = std::binary_search(installes.begin(), installes.end(), id);
    if (installe && id % 2 == 0) {
      cle(arbre, 0x00, 5);
      texte(arbre, 14, "Jeu");
      cle(arbre, 0x00, 6);
      cle(arbre, 0x00, 16);  // "0": an index past the named keys, added below
      texte(arbre, 7, "Jeu.exe");
      // Closes "0", launch and config, in that order.
      arbre += "\x08\x08\x08";
    }
    cle(arbre, 0x00, 10);
    // The 80 covers what is still to come: 8 bytes of id and size, the 60-byte header, the
    // description's key and terminator, and the three closing bytes. With an average of 700, app 1
    // has 46 bytes so far and gets 574 letters. Testing with an addition keeps the unsigned
    // subtraction from wrapping; small averages get 16 letters.
    const std::size_t reste = taille_moyenne > arbre.size() + 80 ? taille_moyenne - arbre.size() - 80 : 16;
    std::string description(reste, 'a');
    for (char& c : description) c = static_cast<char>('a' + alea() % 26);
    texte(arbre, 13, description);
    arbre += "\x08\x08\x08";
    std::string entete(60, '\x11');
    u32(o, static_cast<std::uint32_t>(id));
    // The size counts only what follows this field, header included, so a reader can jump to the
    // next entry.
    u32(o, static_cast<std::uint32_t>(entete.size() + arbre.size()));
    o += entete + arbre;
  }
  u32(o, 0);
  const std::uint64_t table = o.size();
  // Fills in the 8 bytes reserved after the two leading integers, now that the table's position is
  // known.
  for (int i = 0; i < 8; ++i) o[8 + i] = static_cast<char>((table >> (8 * i)) & 0xFF);
  // The 2 stands for the names appended after cles; their order matters, since "0" must land on
  // index 16.
  u32(o, static_cast<std::uint32_t>(cles.size() + 2));
  for (const auto& c : cles) o += c + '\0';
  o += std::string("launch2") + '\0';  // 15, unused
  o += std::string("0") + '\0';        // 16
  return o;
}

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
  while (t.size() < octets) {
    // Once app_ids runs out, filler ids go on from 2000000 + i: after 2,000 games the first is
    // 2002000. The size alone ends the loop, so a small octets leaves the last ids without a
    // block.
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
  // mkdtemp replaces the X's in place, so modele holds the real path from here on.
  if (!mkdtemp(modele.data())) throw std::runtime_error("mkdtemp " + modele);
  Monde monde{modele, modele + "/prefixe", modele + "/travail"};
  const fs::path drive_c = monde.prefixe + "/drive_c";
  fs::create_directories(drive_c);
  fs::create_directories(monde.prefixe + "/dosdevices");
  fs::create_directory_symlink("../drive_c", monde.prefixe + "/dosdevices/c:");
  fs::create_directories(monde.travail);
  // Registry text doubles its backslashes and the C++ literal doubles them again. InstallPath must
  // keep matching the Steam folder under drive_c that is filled below.
  ecrire(monde.prefixe + "/system.reg",
         "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
         "[Software\\\\Wow6432Node\\\\Valve\\\\Steam] 1797312223\n#time=1dc0a2b3c4d5e6f\n"
         "\"InstallPath\"=\"C:\\\\Steam\"\n\"Language\"=\"french\"\n");

  // Steam's own folder is the first library, so there is one even when p.bibliotheques is 0.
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
      // Spreads the files evenly, top first: 50 files and a depth of 3 put files 0-12 at the top,
      // 13-24 one level down, 25-37 two, 38-49 three. The level never decreases, so niveau ends on
      // the deepest folder reached, which is short of profondeur when files are few (2 files reach
      // level 2).
      const int etage = p.profondeur > 0 ? f * (p.profondeur + 1) / p.fichiers_par_jeu : 0;
      fs::path ici = steamapps / "common" / dossier;
      for (int e = 0; e < etage; ++e) ici /= "niveau" + std::to_string(e);
      ecrire(ici / (f == 0 ? "Launcher.exe" : "donnees" + std::to_string(f) + ".pak"), "x");
      niveau = ici;
    }
    ecrire((p.exe_en_profondeur ? niveau : steamapps / "common" / dossier) / "Jeu.exe", "MZ");
  }

  if (p.mo_appinfo > 0) {
    const std::string appinfo =
        octets_appinfo_synthetique(app_ids, static_cast<std::size_t>(p.mo_appinfo * 1024 * 1024), 11);
    monde.plus_gros_fichier = std::max(monde.plus_gros_fichier, appinfo.size());
    ecrire(drive_c / "Steam/appcache/appinfo.vdf", appinfo);
  }

  for (int u = 0; u < p.utilisateurs; ++u) {
    // The user's number is the seed, so users share the same games but differ in their random
    // values.
    const std::string texte = texte_localconfig_synthetique(
        app_ids, static_cast<std::size_t>(p.mo_localconfig * 1024 * 1024), static_cast<unsigned>(u));
    monde.plus_gros_fichier = std::max(monde.plus_gros_fichier, texte.size());
    ecrire(drive_c / "Steam/userdata" / std::to_string(100000 + u) / "config/localconfig.vdf", texte);
  }
  return monde;
}

}  // namespace kestravon::bench
