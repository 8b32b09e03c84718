// Writes the cross-check's world (tests/verification_croisee.sh) with the
// C++ tests' own Steam files: a Steam install in three libraries on C: and
// D:, two users' statistics, and a working folder with custom games.
// Wine lists folders sorted and Linux does not, so every rule that depends
// on listing order has one answer here: one manifest per library, one
// acceptable executable per game, users who played different games.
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
  Monde::ecrire(
      steam + "/steamapps/libraryfolders.vdf",
      texte_libraryfolders({R"(C:\Program Files (x86)\Steam)", R"(D:\Bibliothèque Steam)", R"(C:\Jeux [SSD]\Steam)"}));

  Monde::ecrire(steam + "/steamapps/appmanifest_440.acf", texte_manifeste("440", "Team Fortress 2", "Team Fortress 2"));
  for (const char* f : {"Launcher.exe", "unins000.exe", "readme.txt", "_CommonRedist/vcredist_x64.exe",
                        ".cache/jeu.exe", "bin/win64/hl2.exe"}) {
    Monde::ecrire(steam + "/steamapps/common/Team Fortress 2/" + f, "MZ");
  }
  const std::string bibliotheque_d = d + "/Bibliothèque Steam/steamapps";
  Monde::ecrire(bibliotheque_d + "/appmanifest_570.acf", texte_manifeste("570", "Dota – édition é", "dota 2 beta"));
  for (const char* f : {"game/bin/win64/dota2.exe", "game/tools/redist/setup.exe"}) {
    Monde::ecrire(bibliotheque_d + "/common/dota 2 beta/" + f, "MZ");
  }
  const std::string ssd = c + "/Jeux [SSD]/Steam/steamapps";
  Monde::ecrire(ssd + "/appmanifest_x.acf", texte_manifeste("", "Sans identifiant", "SansId"));
  Monde::ecrire(ssd + "/common/SansId/SansId.EXE", "MZ");

  Monde::ecrire(steam + "/userdata/11111/config/localconfig.vdf",
                texte_localconfig(
                    {{"440", "\t\t\t\t\t\t\"Playtime\"\t\t\"135\"\n\t\t\t\t\t\t\"LastPlayed\"\t\t\"1700000000\""}}));
  Monde::ecrire(steam + "/userdata/22222/config/localconfig.vdf",
                texte_localconfig({{"570", "\t\t\t\t\t\t\"Playtime\"\t\t\"720\""}}));

  Monde::ecrire(c + "/Jeux/Perso é/perso.exe", "MZ");
  Monde::ecrire(c + "/travail/jeux_perso.json", R"([
    {"nom": "Perso é", "executable": "C:/Jeux/Perso é/perso.exe", "note": 4.5},
    {"nom": "Disparu", "executable": "C:\\Jeux\\Disparu\\x.exe"},
    {"nom": "Doublon", "executable": "C:\\Program Files (x86)\\Steam\\steamapps\\common\\Team Fortress 2\\bin\\win64\\hl2.exe"}
])");
  return 0;
}
