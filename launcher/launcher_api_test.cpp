/*
 * Calls the page-facing operations on a fixture's test world and checks what the page would get
 * back: exact texts, text prefixes or JSON. Most tests lay out files through monde_, or leave them
 * absent, then pass their Windows-style paths to api_. The failure cases run from null, empty and
 * ill-typed arguments to files that exist but cannot be opened or checked. refus_de_cmd is also
 * called directly, for paths it must let through.
 */
#include "launcher/launcher_api.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "launcher/fichier_de_commandes.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

class LauncherApiTest : public testing::Test {
 protected:
  test::Monde monde_;
  // Built from monde_, so it must stay declared after it; it is also destroyed first.
  test::MondeActif actif_{monde_};
  LauncherAPI api_;
};

TEST_F(LauncherApiTest, LancerJeuIntrouvable) {
  const Argument cas[] = {Argument(), Argument(""), Argument(monde_.situer(R"(C:\Jeux\absent.exe)")),
                          Argument(monde_.situer("D:/x.exe"))};
  for (const auto& chemin : cas) EXPECT_EQ(api_.lancer_jeu(chemin), "Erreur : Exécutable introuvable") << chemin;
}

TEST_F(LauncherApiTest, LancerJeuArgumentDeMauvaisType) {
  const Argument cas[] = {Argument(42), Argument(true), Argument::array({"C:\\x.exe"}), Argument::object()};
  for (const auto& chemin : cas) {
    const std::string resultat = api_.lancer_jeu(chemin);
    EXPECT_TRUE(resultat.starts_with("Erreur : chemin_executable doit être un texte")) << resultat;
  }
}

TEST_F(LauncherApiTest, LancerJeuSansApplicationAssociee) {
  // A type no desktop application handles: the OS's own text follows "Erreur : ".
  test::Monde::ecrire(monde_.drive_c() + "/Jeux/jeu.kestravon-inconnu", "?");
  // The file exists, so the lookup succeeds and the error has to come from the opening itself.
  const std::string resultat = api_.lancer_jeu(Argument(monde_.situer(R"(C:\Jeux\jeu.kestravon-inconnu)")));
  EXPECT_TRUE(resultat.starts_with("Erreur : ")) << resultat;
  EXPECT_NE(resultat, "Erreur : Exécutable introuvable");
}

// cmd reads a batch file's path as a command line: such a path would run
// another file, so it is refused; other programs keep any name.
TEST_F(LauncherApiTest, FichierDeCommandesDontCmdLiraitLeChemin) {
  // The extension counts in any letter case (.CMD, .Bat), and the character may sit in a folder
  // name, as in R&D\lance.bat.
  const struct {
    const char* chemin;  // under C:\Jeux
    const char* caractere;
  } refuses[] = {
      {R"(p%OS%.bat)", "%"},
      {R"(a^b.CMD)", "^"},
      {R"(R&D\lance.bat)", "&"},
      {R"(Vite!\jeu.Bat)", "!"},
  };
  for (const auto& c : refuses) {
    const std::string chemin = monde_.situer(std::string(R"(C:\Jeux\)") + c.chemin);
    test::Monde::ecrire(monde_.natif(chemin), "@echo off\r\n");
    const std::string resultat = api_.lancer_jeu(Argument(chemin));
    EXPECT_TRUE(resultat.starts_with("Erreur : ")) << resultat;
    EXPECT_NE(resultat.find(std::string("« ") + c.caractere + " »"), std::string::npos) << resultat;
    EXPECT_NE(resultat.find("que cmd lirait comme une commande"), std::string::npos) << resultat;
  }
  EXPECT_EQ(refus_de_cmd(R"(C:\Jeux\R&D\jeu.exe)"), std::nullopt);  // not run through cmd
  EXPECT_EQ(refus_de_cmd(R"(C:\Jeux\Mon jeu (2024)\lance.bat)"), std::nullopt);
  // rfind(..., 0) returning 0 means "starts with"; a missing refusal becomes "" and gives npos, so
  // it fails too. The message opens with the file name, not the full path.
  EXPECT_EQ(refus_de_cmd(R"(C:\Jeux\p%OS%.bat)").value_or("").rfind("p%OS%.bat est un fichier de commandes", 0), 0u);
}

TEST_F(LauncherApiTest, AjouterJeuManuelEchoueSansRienEcrire) {
  for (const auto& chemin : {Argument(), Argument(""), Argument(monde_.situer(R"(C:\absent.exe)"))}) {
    EXPECT_EQ(api_.ajouter_jeu_manuel(Argument("Jeu"), chemin),
              (nlohmann::ordered_json{{"succes", false}, {"message", "Exécutable introuvable"}}));
  }
  const auto resultat = api_.ajouter_jeu_manuel(Argument("Jeu"), Argument(7));
  EXPECT_EQ(resultat["succes"], false);
  // ordered_json keeps insertion order, so this pins "succes" as the first key.
  EXPECT_EQ(resultat.begin().key(), "succes");
  EXPECT_TRUE(resultat["message"].is_string());
}

#ifndef _WIN32
// A path the OS cannot even look at is not "missing": the add says why.
TEST_F(LauncherApiTest, AjouterJeuManuelExecutableNonVerifiable) {
  std::filesystem::create_directories(monde_.drive_c() + "/Jeux");
  // The link's target is its own name, read relative to its folder, so following it never ends:
  // stat fails with ELOOP, which existe() throws instead of returning false.
  std::filesystem::create_symlink("boucle", monde_.drive_c() + "/Jeux/boucle");
  const auto resultat = api_.ajouter_jeu_manuel(Argument("Jeu"), Argument(R"(C:\Jeux\boucle\jeu.exe)"));
  EXPECT_EQ(resultat["succes"], false);
  EXPECT_EQ(resultat["message"],
            "KESTRAVON n'a pas pu vérifier que l'exécutable est à ce chemin : le jeu n'a pas été ajouté. Vérifiez le "
            "chemin et vos droits sur ses dossiers, puis ajoutez le jeu de nouveau. Message du système : "
            R"(stat(C:\Jeux\boucle\jeu.exe): Too many levels of symbolic links)");
  EXPECT_FALSE(std::filesystem::exists(monde_.travail() + "/jeux_perso.json"));
}
#endif

TEST_F(LauncherApiTest, ScannerJeuxPcRendToujoursUnTableau) {
  // A default-constructed ordered_json is null, not [], so a scan that finds nothing must still
  // build an array.
  EXPECT_EQ(api_.scanner_jeux_pc(), nlohmann::ordered_json::array());
}

}  // namespace
}  // namespace kestravon
