// The native Linux Steam client, as Linux players have it: found in the
// user's home folder where the Wine prefix holds no Steam, its Proton and
// Linux games listed by the real kestravon-cli.
#include <sys/stat.h>

#include <filesystem>

#include "catalogue/banniere.hpp"
#include "tests/cli.hpp"
#include "tests/fichiers_steam.hpp"
#include "tests/linux/application_enregistreuse.hpp"

namespace kestravon::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kElf = "\177ELF\2\1\1";

class SteamNatifTest : public CliTest {
 protected:
  // A program file: `contenu`, with the execute bits when `executable`.
  static void programme(const std::string& chemin, std::string_view contenu, bool executable = true) {
    Monde::ecrire(chemin, contenu);
    chmod(chemin.c_str(), executable ? 0755 : 0644);
  }

  // One game in the library `bibliotheque` (a Linux folder): its manifest,
  // and its folder under common/, whose path is returned.
  static std::string jeu(const std::string& bibliotheque, const std::string& app_id, const std::string& nom,
                         const std::string& dossier) {
    Monde::ecrire(bibliotheque + "/steamapps/appmanifest_" + app_id + ".acf", texte_manifeste(app_id, nom, dossier));
    const std::string common = bibliotheque + "/steamapps/common/" + dossier;
    fs::create_directories(common);
    return common;
  }

  // A Linux path as the scan writes it, with Windows' separators.
  static std::string en_texte(std::string chemin) {
    std::replace(chemin.begin(), chemin.end(), '/', '\\');
    return chemin;
  }

  std::vector<std::string> executables() {
    std::vector<std::string> liste;
    for (const auto& j : valeur(cli({"scan"}))) liste.push_back(j["executable"]);
    return liste;
  }
};

// Each place a native client lives in, alone; a folder without "steamapps"
// is not Steam's. The found folder has its links resolved.
TEST_F(SteamNatifTest, ChaqueLieuDInstallation) {
  for (const char* lieu :
       {".steam/root", ".steam/steam", ".local/share/Steam", ".var/app/com.valvesoftware.Steam/.local/share/Steam",
        "snap/steam/common/.local/share/Steam"}) {
    fs::remove_all(monde_.maison());
    fs::create_directories(monde_.maison() + "/.steam");  // the client's folder, even where it keeps no games
    const std::string steam = monde_.maison() + "/" + lieu;
    programme(jeu(steam, "10", "Jeu", "Jeu") + "/Jeu.exe", "MZ", false);
    EXPECT_EQ(executables(),
              std::vector<std::string>{en_texte(fs::canonical(steam).string()) + R"(\steamapps\common\Jeu\Jeu.exe)"})
        << lieu;
  }
  fs::remove_all(monde_.maison());
  fs::create_directories(monde_.maison() + "/.local/share/Steam/config");  // no steamapps: not an install
  EXPECT_EQ(valeur(cli({"scan"})), json::array());
}

// ~/.steam/root is the client's link to its folder, which libraryfolders.vdf
// names by its real path: its games are listed once, from both libraries,
// Proton's and Linux's alike, with their play time.
TEST_F(SteamNatifTest, BibliothequesJeuxProtonEtLinuxAvecTempsDeJeu) {
  const std::string steam = monde_.maison() + "/.local/share/Steam";
  const std::string autre = monde_.maison() + "/Jeux Steam";
  fs::create_directories(monde_.maison() + "/.steam");
  fs::create_directory_symlink(steam, monde_.maison() + "/.steam/root");
  Monde::ecrire(steam + "/steamapps/libraryfolders.vdf", texte_libraryfolders({steam, autre}));
  const std::string proton = jeu(steam, "200", "Jeu Proton", "JeuProton");
  programme(proton + "/JeuProton.exe", "MZ", false);
  const std::string natif = jeu(autre, "300", "Jeu Linux", "JeuLinux");
  programme(natif + "/JeuLinux.x86_64", kElf);
  Monde::ecrire(steam + "/userdata/4242/config/localconfig.vdf",
                texte_localconfig(
                    {{"200", "\"Playtime\" \"150\" \"LastPlayed\" \"1700000000\""}, {"300", "\"Playtime\" \"30\""}}));

  const json jeux = valeur(cli({"scan"}));
  ASSERT_EQ(jeux.size(), 2u) << jeux.dump(2);
  EXPECT_EQ(jeux[0]["nom"], "Jeu Proton");
  EXPECT_EQ(jeux[0]["executable"], en_texte(steam) + R"(\steamapps\common\JeuProton\JeuProton.exe)");
  EXPECT_EQ(jeux[0]["banniere"], url_banniere_steam("200"));
  EXPECT_EQ(jeux[0]["temps_de_jeu"], "2.5h");
  EXPECT_EQ(jeux[0]["dernier_lancement"], 1700000000);
  EXPECT_EQ(jeux[1]["nom"], "Jeu Linux");
  EXPECT_EQ(jeux[1]["executable"], en_texte(autre) + R"(\steamapps\common\JeuLinux\JeuLinux.x86_64)");
  EXPECT_EQ(jeux[1]["temps_de_jeu"], "0.5h");
}

// The Linux program of a game without a Windows one: by the walk's order,
// with the same rejections, and never a library, a data file or a runtime's
// program. A Windows program, where there is one, is still the game.
TEST_F(SteamNatifTest, ProgrammeLinuxDUnJeu) {
  const std::string steam = monde_.maison() + "/.local/share/Steam";
  const std::string elf(kElf);
  struct Fichier {
    const char* chemin;
    std::string contenu;
    bool executable;
  };
  struct Cas {
    const char* dossier;
    std::vector<Fichier> fichiers;
    const char* attendu;  // relative path, or "" for no record
  } const cas[] = {
      {"Script", {{"aaa.txt", "texte", true}, {"start.sh", "#!/bin/sh\nexec ./bin/jeu\n", true}}, "start.sh"},
      {"Elf", {{"libsteam_api.so", elf, true}, {"libfmod.so.13", elf, true}, {"MonJeu", elf, true}}, "MonJeu"},
      {"Assistants",
       {{"UnityCrashHandler64", elf, true}, {"launcher.sh", "#!/bin/sh\n", true}, {"z/jeu.bin", elf, true}},
       "z/jeu.bin"},
      {"Runtimes",
       {{"lib/ld", elf, true},
        {"jre/bin/java", elf, true},
        {"steam-runtime/run.sh", "#!/bin/sh\n", true},
        {"zz/Jeu", elf, true}},
       "zz/Jeu"},
      {"PasUnProgramme", {{"donnees.pak", elf, false}, {"lisez-moi", "#!/bin/sh\n", false}}, ""},
      {"Windows", {{"a/jeu", elf, true}, {"b/Jeu.exe", "MZ", false}}, "b/Jeu.exe"},
  };
  std::vector<std::string> attendu;
  int id = 1;
  for (const auto& c : cas) {
    const std::string common = jeu(steam, std::to_string(id++), c.dossier, c.dossier);
    for (const auto& f : c.fichiers) programme(common + "/" + f.chemin, f.contenu, f.executable);
    if (*c.attendu) attendu.push_back(en_texte(steam + "/steamapps/common/" + c.dossier + "/" + c.attendu));
  }
  EXPECT_EQ(executables(), attendu);
}

// The Wine prefix's Steam comes first, and Linux programs are never games
// of its libraries.
TEST_F(SteamNatifTest, LeSteamDuPrefixePasseAvant) {
  const std::string natif = monde_.maison() + "/.local/share/Steam";
  programme(jeu(natif, "1", "Natif", "Natif") + "/Natif.exe", "MZ", false);
  const std::string steam = R"(C:\Program Files (x86)\Steam)";
  monde_.installer_steam(steam);
  const std::string dans_le_prefixe = monde_.natif(steam);
  programme(jeu(dans_le_prefixe, "2", "Windows", "Windows") + "/Windows.exe", "MZ", false);
  programme(jeu(dans_le_prefixe, "3", "Linux", "Linux") + "/Linux", kElf);
  EXPECT_EQ(executables(), std::vector<std::string>{steam + R"(\steamapps\common\Windows\Windows.exe)"});
}

// A game of a native library starts through the Steam client, by its app
// id, as one argument and no shell; Wine or the desktop start everything
// else, as before: a file outside the libraries, one in no game's folder,
// a game whose manifest gives no number.
TEST_F(SteamNatifTest, UnJeuDUneBibliothequeNativePartParSteam) {
  const ApplicationEnregistreuse application(monde_.racine() + "/bureau", {"text/plain"});
  const std::string steam = monde_.maison() + "/.local/share/Steam";
  const std::string autre = monde_.maison() + "/Jeux Steam";
  Monde::ecrire(steam + "/steamapps/libraryfolders.vdf", texte_libraryfolders({steam, autre}));
  programme(jeu(steam, "200", "Jeu Proton", "JeuProton") + "/JeuProton.exe", "MZ", false);
  programme(jeu(autre, "300", "Jeu Linux", "JeuLinux") + "/JeuLinux.x86_64", kElf);
  programme(jeu(steam, "4x", "Bizarre", "Bizarre") + "/Bizarre.exe", "MZ", false);
  programme(steam + "/steamapps/common/Orphelin/orphelin.exe", "MZ", false);
  programme(monde_.drive_c() + "/Jeux/dehors.exe", "MZ", false);
  const std::vector<std::string> scannes = executables();
  ASSERT_EQ(scannes.size(), 3u);

  std::vector<std::string> lances = scannes;
  lances.push_back(en_texte(steam + "/steamapps/common/Orphelin/orphelin.exe"));
  lances.push_back(R"(C:\Jeux\dehors.exe)");
  for (const auto& chemin : lances) {
    EXPECT_EQ(valeur(cli({"launch", chemin}, application.environnement())), json("OK")) << chemin;
  }
  const std::string journal = application.attendre(lances.size());
  EXPECT_EQ(Monde::lire(application.journal_steam()), "1|steam://rungameid/200\n1|steam://rungameid/300\n");
  const std::string wine = Monde::lire(application.journal_wine());
  for (const char* programme : {"/Bizarre/Bizarre.exe\n", "/Orphelin/orphelin.exe\n", "/Jeux/dehors.exe\n"}) {
    EXPECT_NE(wine.find(programme), std::string::npos) << programme << " in:\n" << wine;
  }
}

// Steam is asked for the game whose card was played: the manifest the scan
// gave that program to, never another manifest naming its folder, never for
// a program added by hand in a game's folder, never an id beyond 32 bits.
TEST_F(SteamNatifTest, SteamLanceLeJeuDeLaCarte) {
  const ApplicationEnregistreuse application(monde_.racine() + "/bureau", {"text/plain"});
  const std::string steam = monde_.maison() + "/.local/share/Steam";
  const std::string partage = jeu(steam, "30", "Le Jeu", "Partage");
  programme(partage + "/jeu.exe", "MZ", false);
  programme(partage + "/editeur/editeur.exe", "MZ", false);  // added by hand below
  Monde::ecrire(steam + "/steamapps/appmanifest_20.acf",
                "\"AppState\" { \"appid\" \"20\" \"installdir\" \"Partage\" }");  // no name: no card
  programme(jeu(steam, "4294967296", "Trop grand", "TropGrand") + "/grand.exe", "MZ", false);
  const std::vector<std::string> scannes = executables();
  ASSERT_EQ(scannes.size(), 2u);
  const std::string editeur = en_texte(partage + "/editeur/editeur.exe");
  ASSERT_EQ(valeur(cli({"add", "Éditeur", editeur}))["succes"], true);

  for (const auto& chemin : {scannes[0], scannes[1], editeur}) {
    EXPECT_EQ(valeur(cli({"launch", chemin}, application.environnement())), json("OK")) << chemin;
  }
  application.attendre(3);
  EXPECT_EQ(Monde::lire(application.journal_steam()), "1|steam://rungameid/30\n");
  const std::string wine = Monde::lire(application.journal_wine());
  for (const char* programme : {"/TropGrand/grand.exe\n", "/editeur/editeur.exe\n"}) {
    EXPECT_NE(wine.find(programme), std::string::npos) << programme << " in:\n" << wine;
  }
}

// Without a `steam` on the PATH, the Flatpak's client takes the address;
// without either, the game cannot start as Steam would start it, and is not
// started another way (in a Wine prefix of its own, away from its saves).
TEST_F(SteamNatifTest, SansSteamSurLePath) {
  const ApplicationEnregistreuse application(monde_.racine() + "/bureau", {"text/plain"});
  const std::string steam = monde_.maison() + "/.local/share/Steam";
  programme(jeu(steam, "200", "Jeu Proton", "JeuProton") + "/JeuProton.exe", "MZ", false);
  const std::string exe = executables().at(0);
  fs::rename(application.programmes() + "/steam", application.programmes() + "/flatpak");
  fs::create_directories(monde_.maison() + "/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps");
  EXPECT_EQ(valeur(cli({"launch", exe}, application.environnement())), json("OK"));
  application.attendre(1);
  EXPECT_EQ(Monde::lire(application.journal_steam()), "3|run|com.valvesoftware.Steam|steam://rungameid/200\n");

  fs::remove(application.programmes() + "/flatpak");
  EXPECT_EQ(valeur(cli({"launch", exe}, application.environnement())),
            json("Erreur : ce jeu se lance par Steam, et le programme de Steam est introuvable sur ce PC (ni la "
                 "commande steam, ni Steam en Flatpak). Installez Steam ou remettez-le dans le PATH, puis relancez "
                 "le jeu."));
  EXPECT_FALSE(fs::exists(application.journal_wine()));
}

}  // namespace
}  // namespace kestravon::test
