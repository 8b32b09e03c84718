// The Linux platform layer on real folders inside a temporary Wine prefix.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "launcher/scan.hpp"
#include "platform/platform.hpp"
#include "tests/monde.hpp"

namespace kestravon::platform {
namespace {

namespace fs = std::filesystem;

class FichiersLinux : public testing::Test {
 protected:
  test::Monde monde_;
  test::MondeActif actif_{monde_};
};

TEST_F(FichiersLinux, ExisteSuitLesLecteursEtLesLiens) {
  test::Monde::ecrire(monde_.drive_c() + "/Jeux/X/x.exe", "MZ");
  fs::create_directory_symlink(monde_.drive_c() + "/Jeux/X", monde_.drive_c() + "/Lien");
  EXPECT_TRUE(existe(R"(C:\Jeux\X\x.exe)"));
  EXPECT_TRUE(existe("c:/Jeux/X"));  // a folder exists too
  EXPECT_TRUE(existe(R"(C:\Lien\x.exe)"));
  EXPECT_FALSE(existe(R"(C:\Jeux\X\y.exe)"));
  EXPECT_FALSE(existe(R"(C:\Jeux\X\x.exe\plus)"));  // below a file
  EXPECT_FALSE(existe(R"(D:\Jeux)"));               // no such drive
  EXPECT_FALSE(existe(""));
  EXPECT_TRUE(existe(monde_.travail()));  // a Linux absolute path is a rooted Windows path
}

TEST_F(FichiersLinux, ListerDansL_OrdreDuSysteme) {
  const std::string dossier = monde_.drive_c() + "/Liste";
  test::Monde::ecrire(dossier + "/b.exe", "");
  test::Monde::ecrire(dossier + "/A/a.txt", "");
  test::Monde::ecrire(dossier + "/Ü.exe", "");
  test::Monde::ecrire(dossier + "/mauvais\xFFnom.exe", "");  // not UTF-8: passed over
  fs::create_directory_symlink(dossier + "/A", dossier + "/lienA");
  fs::create_symlink(dossier + "/b.exe", dossier + "/lienB");

  // The expected order is the file system's own.
  std::vector<std::string> ordre = test::ordre_du_systeme(dossier);
  std::erase_if(ordre, [](const std::string& nom) { return nom.find('\xFF') != std::string::npos; });

  const auto entrees = lister(R"(C:\Liste)");
  ASSERT_TRUE(entrees);
  std::vector<std::string> noms;
  for (const auto& e : *entrees) {
    noms.push_back(e.nom);
    EXPECT_EQ(e.est_dossier, e.nom == "A" || e.nom == "lienA") << e.nom;
    EXPECT_EQ(e.lien_vers_dossier, e.nom == "lienA") << e.nom;
  }
  EXPECT_EQ(noms, ordre);
  EXPECT_EQ(lister(R"(C:\Absent)"), std::nullopt);
  EXPECT_THROW(lister(R"(C:\Liste\b.exe)"), Erreur);  // a file cannot be listed
}

TEST_F(FichiersLinux, LireUnFichier) {
  test::Monde::ecrire(monde_.drive_c() + "/f.txt", std::string("a\0b\xFF", 4));
  EXPECT_EQ(lire_fichier(R"(C:\f.txt)"), std::string("a\0b\xFF", 4));
  try {
    lire_fichier(R"(C:\absent.txt)");
    FAIL();
  } catch (const Erreur& e) {
    EXPECT_STREQ(e.what(), R"(open(C:\absent.txt): No such file or directory)");
  }
}

TEST_F(FichiersLinux, EcritureAtomique) {
  const std::string fichier = monde_.travail() + "/jeux_perso.json";
  ecrire_fichier_atomique(fichier, "[]");
  EXPECT_EQ(test::Monde::lire(fichier), "[]");
  chmod(fichier.c_str(), 0640);
  ecrire_fichier_atomique(fichier, "[1]");
  EXPECT_EQ(test::Monde::lire(fichier), "[1]");
  struct stat info;
  ASSERT_EQ(stat(fichier.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // the user's mode is kept
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(monde_.travail()), fs::directory_iterator()), 1);
  // A folder that does not exist: the failure names the path.
  EXPECT_THROW(ecrire_fichier_atomique(monde_.travail() + "/absent/x.json", "[]"), Erreur);
}

TEST_F(FichiersLinux, RegistreDuPrefixe) {
  EXPECT_EQ(lire_registre_hklm(R"(SOFTWARE\WOW6432Node\Valve\Steam)", "InstallPath"), std::nullopt);  // no system.reg
  monde_.installer_steam(R"(C:\Program Files (x86)\Steam)");
  EXPECT_EQ(lire_registre_hklm(R"(SOFTWARE\WOW6432Node\Valve\Steam)", "InstallPath"),
            R"(C:\Program Files (x86)\Steam)");
}

// A system.reg that cannot be read is a failure of the registry read, and
// a value that is not text is none: either way the scan goes on without Steam.
TEST_F(FichiersLinux, RegistreIllisibleOuSansTexte) {
  test::Monde::ecrire(monde_.drive_c() + "/Steam/steamapps/appmanifest_1.acf",
                      R"("AppState" { "appid" "1" "name" "Jeu" "installdir" "Jeu" })");
  test::Monde::ecrire(monde_.drive_c() + "/Steam/steamapps/common/Jeu/jeu.exe", "MZ");
  monde_.installer_steam(R"(C:\Steam)");
  ASSERT_EQ(scanner_catalogue().size(), 1u);

  monde_.ecrire_registre(
      "WINE REGISTRY Version 2\n\n[Software\\\\Wow6432Node\\\\Valve\\\\Steam] 1\n"
      "\"InstallPath\"=dword:00000001\n");
  EXPECT_TRUE(scanner_catalogue().empty());

  fs::remove(monde_.prefixe() + "/system.reg");
  fs::create_directory(monde_.prefixe() + "/system.reg");
  EXPECT_THROW(lire_registre_hklm(R"(SOFTWARE\WOW6432Node\Valve\Steam)", "InstallPath"), Erreur);
  EXPECT_TRUE(scanner_catalogue().empty());
}

}  // namespace
}  // namespace kestravon::platform
