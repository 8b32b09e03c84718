// Writes the cross-check's world (tests/verification_croisee.sh) with the
// C++ tests' own Steam files: a Steam install in three libraries on C: and
// D:, two users' statistics, and a working folder with custom games.
// Every rule that depends on listing order or letter case is met here, and
// files are made in another order than their names', so that a layer that
// lists in the file system's own order, or compares names as Linux does,
// gives another catalogue than Windows: several manifests a library, two
// of them for one install folder, games with several acceptable executables
// and a Unity game's crash handler before its program, users who both
// played one game, and paths written in another letter case than the
// folders', one of them by a letter only Linux's case table folds. Steam's appinfo.vdf names some games' programs (in another
// letter case than the disk's), a 32-bit program with its 64-bit twin, and
// Steam's own tools, with and without an entry.
//
//   kestravon_monde_croise C_DRIVE D_DRIVE  (the folders the two drives are)
#include <cstdio>
#include <string>

#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"

int main(int argc, char** argv) {
  using namespace kestravon::test;
  if (argc != 3) {
    std::fprintf(stderr, "usage : %s DISQUE_C DISQUE_D\n", argv[0]);
    return 2;
  }
  const std::string c = argv[1], d = argv[2];
  const std::string steam = c + "/Program Files (x86)/Steam";
  // The third library is written in another letter case than its folder.
  Monde::ecrire(
      steam + "/steamapps/libraryfolders.vdf",
      texte_libraryfolders({R"(C:\Program Files (x86)\Steam)", R"(D:\Bibliothèque Steam)", R"(c:\jeux [ssd]\steam)"}));

  const std::string steamapps = steam + "/steamapps";
  const auto jeu = [](const std::string& bibliotheque, const std::string& app_id, const std::string& nom,
                      const std::string& dossier, std::initializer_list<const char*> fichiers) {
    Monde::ecrire(bibliotheque + "/appmanifest_" + app_id + ".acf", texte_manifeste(app_id, nom, dossier));
    for (const char* f : fichiers) Monde::ecrire(bibliotheque + "/common/" + dossier + "/" + f, "MZ");
  };
  // A Unity game: its crash handler sorts before its program. The launch
  // test plays it from the window (the recording program stands in for both).
  jeu(steamapps, "892970", "Vaillance", "Vaillance",
      {"UnityCrashHandler64.exe", "Vaillance_Data/Plugins/x86_64/steam_api64.dll", "Vaillance.exe"});
  // Acceptable executables made in reverse order, in mixed letter case.
  jeu(steamapps, "300", "Outils", "Outils", {"zeta.exe", "Beta.EXE", "alpha.exe"});
  // Two manifests for one install folder: the first listed takes the first executable.
  jeu(steamapps, "30", "Partage A", "Partage", {"un.exe"});
  jeu(steamapps, "20", "Partage B", "Partage", {"deux.exe"});
  jeu(steamapps, "440", "Team Fortress 2", "Team Fortress 2",
      {"Launcher.exe", "unins000.exe", "readme.txt", "_CommonRedist/vcredist_x64.exe", ".cache/jeu.exe",
       "bin/win64/hl2.exe"});
  jeu(d + "/Bibliothèque Steam/steamapps", "570", "Dota – édition é", "dota 2 beta",
      {"game/bin/win64/dota2.exe", "game/tools/redist/setup.exe"});
  // Named in capitals where the folder has a final sigma: Windows' file
  // names keep ς and Σ apart, so neither build finds its folder.
  jeu(steamapps, "1850", "Odyssée", "ΟΔΥΣΣΕΥΣ", {});
  Monde::ecrire(steamapps + "/common/Οδυσσευς/odyssee.exe", "MZ");
  const std::string ssd = c + "/Jeux [SSD]/Steam/steamapps";
  Monde::ecrire(ssd + "/appmanifest_x.acf", texte_manifeste("", "Sans identifiant", "SansId"));
  Monde::ecrire(ssd + "/common/SansId/SansId.EXE", "MZ");

  // Both users played 440: their times add up, whichever is listed first.
  Monde::ecrire(steam + "/userdata/22222/config/localconfig.vdf",
                texte_localconfig(
                    {{"570", "\t\t\t\t\t\t\"Playtime\"\t\t\"720\""}, {"440", "\t\t\t\t\t\t\"Playtime\"\t\t\"45\""}}));
  Monde::ecrire(steam + "/userdata/11111/config/localconfig.vdf",
                texte_localconfig(
                    {{"440", "\t\t\t\t\t\t\"Playtime\"\t\t\"135\"\n\t\t\t\t\t\t\"LastPlayed\"\t\t\"1700000000\""}}));

  // Steam's own records: the program it starts, a tool, and games it has no entry for.
  jeu(steamapps, "219990", "Grim Dawn", "Grim Dawn", {"Grim Dawn.exe", "Repair.exe", "x64/Grim Dawn.exe"});
  jeu(steamapps, "271590", "GTA V", "Grand Theft Auto V", {"GTA5.exe", "PlayGTAV.exe"});
  jeu(steamapps, "211", "Source SDK", "sourcesdk", {"bin/hammer.exe"});
  jeu(steamapps, "1493710", "Proton Experimental", "Proton - Experimental", {"files/lib/wine/x86_64-windows/arp.exe"});
  Monde::ecrire(steam + "/appcache/appinfo.vdf",
                octets_appinfo(0x07564429, {
                                               {271590,
                                                {{"common/type", std::string("Game")},
                                                 {"config/launch/0/executable", std::string("playgtav.exe")},
                                                 {"config/launch/0/config/oslist", std::string("windows")}}},
                                               {211, {{"common/type", std::string("Tool")}}},
                                               {999999, {{"common/type", std::string("Game")}}},
                                           }));

  Monde::ecrire(c + "/Jeux/Perso é/perso.exe", "MZ");
  Monde::ecrire(c + "/travail/jeux_perso.json", R"([
    {"nom": "Perso é", "executable": "C:/JEUX/PERSO É/PERSO.EXE", "note": 4.5},
    {"nom": "Disparu", "executable": "C:\\Jeux\\Disparu\\x.exe"},
    {"nom": "Doublon", "executable": "C:\\Program Files (x86)\\Steam\\steamapps\\common\\Team Fortress 2\\bin\\win64\\hl2.exe"}
])");
  return 0;
}
