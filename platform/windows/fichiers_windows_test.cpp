// The Win32 platform layer on real folders inside a temporary world.
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "platform/windows/utf16.hpp"
#include "platform/windows/win32.hpp"
#include "tests/monde.hpp"
#include "tests/windows/dossier_profond.hpp"

namespace kestravon::platform {
namespace {

namespace fs = std::filesystem;

class FichiersWindows : public testing::Test {
 protected:
  std::string c(std::string_view relatif) const { return monde_.drive_c() + "\\" + std::string(relatif); }

  // A folder whose path is longer than the plain form allows.
  std::string dossier_long() const { return test::creer_dossier_profond(c("Long"), 400); }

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

// NTFS lists by name, FAT32 and exFAT and Wine's folders in another order
// (the one names were written in, the Linux file system's): by name on all.
TEST_F(FichiersWindows, ListerDansL_OrdreDeNtfs) {
  const std::string dossier = c("Liste");
  for (const char* nom : {"z", "Ü.exe", "_CommonRedist\\a.txt", "b.exe", "A\\a.txt", "épopée.exe", "B0.exe"})
    test::Monde::ecrire(dossier + "\\" + nom, "");
  fs::create_directory(test::chemin_fs(dossier + "\\Vide"));

  const auto entrees = lister(dossier);
  ASSERT_TRUE(entrees);
  std::vector<std::string> noms;
  for (const auto& e : *entrees) {
    noms.push_back(e.nom);
    EXPECT_EQ(e.est_dossier, e.nom == "A" || e.nom == "Vide" || e.nom == "_CommonRedist") << e.nom;
    EXPECT_EQ(e.est_fichier, !e.est_dossier) << e.nom;
    EXPECT_FALSE(e.lien_vers_dossier) << e.nom;
  }
  EXPECT_EQ(noms,
            (std::vector<std::string>{"A", "b.exe", "B0.exe", "Vide", "z", "_CommonRedist", "épopée.exe", "Ü.exe"}));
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

// A working folder of about 240 characters: "jeux_perso.json" fits the
// plain form there, its temporary name beside it does not.
TEST_F(FichiersWindows, ListeDansUnDossierDeTravailProfond) {
  const std::string dossier = test::creer_dossier_profond(monde_.travail(), 240);
  test::DossierCourant travail(dossier);
  ecrire_fichier_atomique("jeux_perso.json", "[]");
  ecrire_fichier_atomique("jeux_perso.json", "[1]");
  EXPECT_EQ(lire_fichier("jeux_perso.json"), "[1]");
  EXPECT_TRUE(ecrire_fichier_nouveau("jeux_perso.json.illisible-1", "x"));
  EXPECT_EQ(test::ordre_du_systeme(dossier).size(), 2u);  // no temporary file left
}

// A NUL would cut the path where the system reads it: such a text names nothing.
TEST_F(FichiersWindows, UnNulNeNommeRien) {
  test::Monde::ecrire(c("a"), "MZ");
  const std::string avec_nul = c("a") + std::string("\0b", 2);
  EXPECT_EQ(chemin_win32(avec_nul), std::nullopt);
  EXPECT_FALSE(existe(avec_nul));
  EXPECT_EQ(lister(avec_nul), std::nullopt);
  EXPECT_THROW(lire_fichier(avec_nul), Erreur);
}

// A reparse point the system does not follow, as a Store app's alias in
// WindowsApps is: it exists, like any entry of its folder.
TEST_F(FichiersWindows, PointDAnalyseNonSuiviExiste) {
  const std::string alias = c("alias.exe");
  test::Monde::ecrire(alias, "");
  HANDLE fichier = CreateFileW(en_utf16(alias)->c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(fichier, INVALID_HANDLE_VALUE) << GetLastError();
  struct {
    DWORD etiquette;
    WORD longueur;
    WORD reserve;
    DWORD donnees[4];
  } point{IO_REPARSE_TAG_APPEXECLINK, sizeof point.donnees, 0, {3, 0, 0, 0}};
  DWORD rendu = 0;
  const BOOL pose =
      DeviceIoControl(fichier, FSCTL_SET_REPARSE_POINT, &point, sizeof point, nullptr, 0, &rendu, nullptr);
  const DWORD erreur = GetLastError();
  CloseHandle(fichier);
  if (!pose) GTEST_SKIP() << "no app alias can be made here: " << message_systeme(erreur);
  EXPECT_TRUE(existe(alias));
}

// Another process holding the list open makes a replace fail for a moment
// on NTFS (Wine renames regardless): those refusals are tried again, for
// about two seconds; any other failure ends at once.
TEST(ReessayerSiPassager, SeulementLesRefusPassagers) {
  struct Cas {
    std::vector<DWORD> reponses;  // what the call answers, one try after the other (the last one repeats)
    DWORD attendu;
    std::size_t essais;
  } const cas[] = {
      {{ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED, ERROR_SUCCESS}, ERROR_SUCCESS, 3},
      {{ERROR_LOCK_VIOLATION, ERROR_PATH_NOT_FOUND}, ERROR_PATH_NOT_FOUND, 2},
      {{ERROR_FILE_NOT_FOUND}, ERROR_FILE_NOT_FOUND, 1},
      {{ERROR_ACCESS_DENIED}, ERROR_ACCESS_DENIED, 10},
  };
  for (const auto& c : cas) {
    std::size_t essais = 0;
    const DWORD resultat = reessayer_si_passager([&] { return c.reponses[std::min(essais++, c.reponses.size() - 1)]; });
    EXPECT_EQ(resultat, c.attendu) << c.reponses[0];
    EXPECT_EQ(essais, c.essais) << c.reponses[0];
  }
}

// The add tells the user what to do from the failure's cause.
TEST(CauseDeCode, LesEchecsQueLUtilisateurPeutReparer) {
  const struct {
    DWORD code;
    Cause cause;
  } cas[] = {
      {ERROR_DISK_FULL, Cause::disque_plein},
      {ERROR_HANDLE_DISK_FULL, Cause::disque_plein},
      {kErreurQuotaDisque, Cause::quota_atteint},
      {ERROR_WRITE_PROTECT, Cause::disque_protege},
      {ERROR_ACCESS_DENIED, Cause::acces_refuse},
      {ERROR_SHARING_VIOLATION, Cause::fichier_occupe},
      {ERROR_LOCK_VIOLATION, Cause::fichier_occupe},
      {ERROR_NOT_READY, Cause::erreur_materielle},  // a removable medium taken out
      {ERROR_CRC, Cause::erreur_materielle},
      {ERROR_IO_DEVICE, Cause::erreur_materielle},
      {ERROR_FILE_NOT_FOUND, Cause::autre},
      {ERROR_INVALID_NAME, Cause::autre},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(cause_de_code(c.code), c.cause) << c.code;
    try {
      echouer("WriteFile", "jeux_perso.json", c.code);
    } catch (const Erreur& erreur) {
      EXPECT_EQ(erreur.cause(), c.cause) << erreur.what();
      EXPECT_EQ(erreur.what(), "WriteFile(jeux_perso.json): " + message_systeme(c.code));
    }
  }
}

TEST_F(FichiersWindows, RemplacementGardeLesAttributs) {
  const std::string fichier = monde_.travail() + "\\jeux_perso.json";
  ecrire_fichier_atomique(fichier, "[]");
  const std::wstring large = *en_utf16(fichier);
  ASSERT_TRUE(SetFileAttributesW(large.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  if (!(GetFileAttributesW(large.c_str()) & FILE_ATTRIBUTE_HIDDEN))
    GTEST_SKIP() << "this file system keeps no attributes";
  ecrire_fichier_atomique(fichier, "[1]");
  EXPECT_EQ(test::Monde::lire(fichier), "[1]");
  EXPECT_TRUE(GetFileAttributesW(large.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// Another reader holds the list open for a moment (shared for delete, as the
// launcher's own reads are): the replace succeeds, at once with POSIX
// semantics, else once the reader lets go (Wine, like NTFS without them,
// refuses to replace an open file).
TEST_F(FichiersWindows, RemplacementPendantUneLecture) {
  const std::string fichier = monde_.travail() + "\\jeux_perso.json";
  ecrire_fichier_atomique(fichier, "[1]");
  HANDLE lecteur =
      CreateFileW(en_utf16(fichier)->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lecteur, INVALID_HANDLE_VALUE);
  std::thread fin_de_lecture([lecteur] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    CloseHandle(lecteur);
  });
  EXPECT_NO_THROW(ecrire_fichier_atomique(fichier, "[2]"));
  fin_de_lecture.join();
  EXPECT_EQ(test::Monde::lire(fichier), "[2]");
  EXPECT_EQ(test::ordre_du_systeme(monde_.travail()).size(), 1u);  // no temporary file left
}

TEST_F(FichiersWindows, DossierCourant) {
  test::DossierCourant travail(monde_.travail());
  EXPECT_EQ(dossier_courant(), monde_.travail());
}

}  // namespace
}  // namespace kestravon::platform
