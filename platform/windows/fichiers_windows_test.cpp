// The Win32 platform layer on real folders inside a temporary world.
#include <windows.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "platform/windows/utf16.hpp"
#include "platform/windows/win32.hpp"
#include "tests/monde.hpp"

namespace kestravon::platform {
namespace {

namespace fs = std::filesystem;

class FichiersWindows : public testing::Test {
 protected:
  std::string c(std::string_view relatif) const { return monde_.drive_c() + "\\" + std::string(relatif); }

  // A folder whose path is longer than the plain form allows, made by hand
  // with the "\\?\" form; returned in the plain form.
  std::string dossier_long() const {
    std::string chemin = c("Long");
    std::wstring large = L"\\\\?\\" + *en_utf16(chemin);
    CreateDirectoryW(large.c_str(), nullptr);
    for (int i = 0; chemin.size() < 400; ++i) {
      const std::string nom = "\\dossier-au-nom-plutot-long-" + std::to_string(i);
      chemin += nom;
      large += *en_utf16(nom);
      EXPECT_TRUE(CreateDirectoryW(large.c_str(), nullptr)) << GetLastError();
    }
    return chemin;
  }

  test::Monde monde_;
};

TEST_F(FichiersWindows, Existe) {
  test::Monde::ecrire(c(R"(Jeux\X\x.exe)"), "MZ");
  EXPECT_TRUE(existe(c(R"(Jeux\X\x.exe)")));
  EXPECT_TRUE(existe(c("Jeux/X/x.exe")));
  EXPECT_TRUE(existe(c("jeux\\x")));  // a folder, letter case as the file system compares it
  EXPECT_FALSE(existe(c(R"(Jeux\X\y.exe)")));
  EXPECT_FALSE(existe(c(R"(Jeux\X\x.exe\plus)")));  // below a file
  EXPECT_FALSE(existe(c(R"(Absent\x.exe)")));
  EXPECT_FALSE(existe(""));
  EXPECT_FALSE(existe(c("\xFF.exe")));  // not UTF-8: names nothing
}

TEST_F(FichiersWindows, ListerDansL_OrdreDuSysteme) {
  const std::string dossier = c("Liste");
  for (const char* nom : {"b.exe", "A\\a.txt", "Ü.exe", "z"}) test::Monde::ecrire(dossier + "\\" + nom, "");
  fs::create_directory(test::chemin_fs(dossier + "\\Vide"));

  const auto entrees = lister(dossier);
  ASSERT_TRUE(entrees);
  std::vector<std::string> noms;
  for (const auto& e : *entrees) {
    noms.push_back(e.nom);
    EXPECT_EQ(e.est_dossier, e.nom == "A" || e.nom == "Vide") << e.nom;
    EXPECT_FALSE(e.lien_vers_dossier) << e.nom;
  }
  EXPECT_EQ(noms, test::ordre_du_systeme(dossier));
  const auto vide = lister(dossier + "/Vide");
  ASSERT_TRUE(vide);
  EXPECT_TRUE(vide->empty());
  EXPECT_EQ(lister(c("Absent")), std::nullopt);
  EXPECT_THROW(lister(dossier + "\\b.exe"), Erreur);  // a file cannot be listed
}

TEST_F(FichiersWindows, LireUnFichier) {
  test::Monde::ecrire(c("f.txt"), std::string("a\0b\xFF\r\n", 6));
  EXPECT_EQ(lire_fichier(c("f.txt")), std::string("a\0b\xFF\r\n", 6));
  // A buffer that served a large file serves a small one.
  Tampon tampon;
  test::Monde::ecrire(c("grand.txt"), std::string(100'000, 'g'));
  EXPECT_EQ(lire_fichier(c("grand.txt"), tampon), std::string(100'000, 'g'));
  EXPECT_EQ(lire_fichier(c("f.txt"), tampon), std::string("a\0b\xFF\r\n", 6));
  // A device has no end to wait for: not a file to read.
  try {
    lire_fichier("NUL", tampon);
    ADD_FAILURE();
  } catch (const Erreur& e) {
    EXPECT_STREQ(e.what(), "CreateFileW(NUL): not a regular file");
  }
  try {
    lire_fichier(c("absent.txt"));
    FAIL();
  } catch (const Erreur& e) {
    EXPECT_EQ(e.what(), "CreateFileW(" + c("absent.txt") + "): " + message_systeme(ERROR_FILE_NOT_FOUND));
  }
}

TEST_F(FichiersWindows, EcritureAtomiqueEtCreation) {
  const std::string fichier = monde_.travail() + "\\jeux_perso.json";
  ecrire_fichier_atomique(fichier, "[]");
  EXPECT_EQ(test::Monde::lire(fichier), "[]");
  ecrire_fichier_atomique(fichier, "[1]\r\n");
  EXPECT_EQ(test::Monde::lire(fichier), "[1]\r\n");
  EXPECT_FALSE(ecrire_fichier_nouveau(fichier, "autre"));  // something is there: untouched
  EXPECT_EQ(test::Monde::lire(fichier), "[1]\r\n");
  EXPECT_TRUE(ecrire_fichier_nouveau(fichier + ".illisible-1", "x"));
  EXPECT_EQ(test::Monde::lire(fichier + ".illisible-1"), "x");
  // No temporary file is left behind.
  EXPECT_EQ(test::ordre_du_systeme(monde_.travail()).size(), 2u);
  EXPECT_THROW(ecrire_fichier_atomique(monde_.travail() + "\\absent\\x.json", "[]"), Erreur);
  EXPECT_EQ(fin_de_ligne(), "\r\n");
}

TEST_F(FichiersWindows, CheminsPlusLongsQueMaxPath) {
  const std::string dossier = dossier_long();
  ASSERT_GT(dossier.size(), static_cast<std::size_t>(MAX_PATH));
  const std::string fichier = dossier + "\\jeu.exe";
  ecrire_fichier_atomique(fichier, "MZ");
  EXPECT_TRUE(existe(fichier));
  EXPECT_TRUE(existe(dossier + "/./jeu.exe"));  // "/" and "." are read before the long form is made
  EXPECT_EQ(lire_fichier(fichier), "MZ");
  const auto entrees = lister(dossier);
  ASSERT_TRUE(entrees);
  ASSERT_EQ(entrees->size(), 1u);
  EXPECT_EQ((*entrees)[0].nom, "jeu.exe");
  EXPECT_TRUE(ecrire_fichier_nouveau(dossier + "\\autre.txt", "x"));
}

TEST_F(FichiersWindows, DossierCourant) {
  test::DossierCourant travail(monde_.travail());
  EXPECT_EQ(dossier_courant(), monde_.travail());
}

}  // namespace
}  // namespace kestravon::platform
