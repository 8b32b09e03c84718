// The Linux platform layer on real folders inside a temporary Wine prefix.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "launcher/scan.hpp"
#include "platform/linux/fichiers_linux.hpp"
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
  // ".." is resolved on the text, as Windows does: never out of the drive,
  // although the drive is a link the file system could climb out of.
  test::Monde::ecrire(monde_.prefixe() + "/hors_du_lecteur.exe", "MZ");
  EXPECT_FALSE(existe(R"(C:\..\hors_du_lecteur.exe)"));
  EXPECT_TRUE(existe(R"(C:\Jeux\..\..\Jeux\X\x.exe)"));
}

// NTFS lists a folder by upper-cased name, ext4 in hash order: the Linux
// layer lists as Windows does, whatever order the files were made in.
TEST_F(FichiersLinux, ListerDansL_OrdreDeWindows) {
  const std::string dossier = monde_.drive_c() + "/Liste";
  for (const char* nom :
       {"zz.exe", "Ü.exe", "b.exe", "_Redist/x", "A/a.txt", "mauvais\xFFnom.exe", "a:b.exe", "fin.", "jeu.exe"})
    test::Monde::ecrire(dossier + "/" + nom, "");
  fs::create_directory_symlink(dossier + "/A", dossier + "/lienA");
  fs::create_symlink(dossier + "/b.exe", dossier + "/lienB");
  fs::create_symlink(dossier + "/nulle-part", dossier + "/mort.exe");
  ASSERT_EQ(mkfifo((dossier + "/tube.exe").c_str(), 0600), 0);

  const auto entrees = lister(R"(C:\Liste)");
  ASSERT_TRUE(entrees);
  struct Attendu {
    std::string nom;
    bool dossier, fichier, lien_vers_dossier;
  };
  // Not UTF-8, or a name Windows cannot hold ("a:b.exe", "fin."): passed over.
  const std::vector<Attendu> attendu = {
      {"A", true, false, false},         {"b.exe", false, true, false},  {"jeu.exe", false, true, false},
      {"lienA", true, false, true},      {"lienB", false, true, false},  {"mort.exe", false, false, false},
      {"tube.exe", false, false, false}, {"zz.exe", false, true, false}, {"_Redist", true, false, false},
      {"Ü.exe", false, true, false},
  };
  ASSERT_EQ(entrees->size(), attendu.size());
  for (std::size_t i = 0; i < attendu.size(); ++i) {
    const auto& e = (*entrees)[i];
    EXPECT_EQ(e.nom, attendu[i].nom);
    EXPECT_EQ(e.est_dossier, attendu[i].dossier) << e.nom;
    EXPECT_EQ(e.est_fichier, attendu[i].fichier) << e.nom;
    EXPECT_EQ(e.lien_vers_dossier, attendu[i].lien_vers_dossier) << e.nom;
  }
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

// Only regular files are read: a pipe would block the read for ever, a
// device such as /dev/zero would fill memory. Either is a file that cannot
// be read, at once.
TEST_F(FichiersLinux, LireSeulementUnFichierOrdinaire) {
  const std::string pipe = monde_.drive_c() + "/pipe.vdf";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", monde_.drive_c() + "/zero.vdf");
  fs::create_directory(monde_.drive_c() + "/dossier.vdf");
  struct Cas {
    const char* chemin;
    const char* message;
  } const cas[] = {
      {R"(C:\pipe.vdf)", R"(open(C:\pipe.vdf): not a regular file)"},
      {R"(C:\zero.vdf)", R"(open(C:\zero.vdf): not a regular file)"},
      {R"(C:\dossier.vdf)", R"(read(C:\dossier.vdf): Is a directory)"},
  };
  Tampon tampon;
  for (const auto& c : cas) {
    try {
      lire_fichier(c.chemin, tampon);
      ADD_FAILURE() << c.chemin;
    } catch (const Erreur& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // The buffer serves a large file, then a small one.
  const std::string grand(100'000, 'g');
  test::Monde::ecrire(monde_.drive_c() + "/grand.txt", grand);
  test::Monde::ecrire(monde_.drive_c() + "/petit.txt", "p");
  EXPECT_EQ(lire_fichier(R"(C:\grand.txt)", tampon), grand);
  EXPECT_EQ(lire_fichier(R"(C:\petit.txt)", tampon), "p");
  test::Monde::ecrire(monde_.drive_c() + "/vide.txt", "");
  EXPECT_EQ(lire_fichier(R"(C:\vide.txt)", tampon), "");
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

TEST_F(FichiersLinux, EcritureAtomiqueAuBoutDesLiens) {
  // A chain of links, the last one relative, to a file in another folder.
  const std::string cible = monde_.racine() + "/Synchro/liste.json";
  test::Monde::ecrire(cible, "[]");
  chmod(cible.c_str(), 0600);
  fs::create_directory(monde_.racine() + "/Relais");
  fs::create_symlink("../Synchro/liste.json", monde_.racine() + "/Relais/lien.json");
  fs::create_symlink(monde_.racine() + "/Relais/lien.json", monde_.travail() + "/jeux_perso.json");
  ecrire_fichier_atomique(monde_.travail() + "/jeux_perso.json", "[1]");
  EXPECT_EQ(test::Monde::lire(cible), "[1]");
  EXPECT_TRUE(fs::is_symlink(monde_.travail() + "/jeux_perso.json"));
  EXPECT_TRUE(fs::is_symlink(monde_.racine() + "/Relais/lien.json"));
  struct stat info;
  ASSERT_EQ(stat(cible.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(test::ordre_du_systeme(monde_.racine() + "/Synchro"), std::vector<std::string>{"liste.json"});
  // A link to nothing yet: the file is created where it leads.
  fs::create_symlink("nouvelle.json", monde_.travail() + "/pendant.json");
  ecrire_fichier_atomique(monde_.travail() + "/pendant.json", "[2]");
  EXPECT_EQ(test::Monde::lire(monde_.travail() + "/nouvelle.json"), "[2]");
  EXPECT_TRUE(fs::is_symlink(monde_.travail() + "/pendant.json"));
}

TEST_F(FichiersLinux, FichierEnLectureSeuleIntact) {
  const std::string fichier = monde_.travail() + "/jeux_perso.json";
  test::Monde::ecrire(fichier, "[]");
  chmod(fichier.c_str(), 0444);  // read-only even for root, who could write it anyway
  EXPECT_THROW(ecrire_fichier_atomique(fichier, "[1]"), LectureSeule);
  EXPECT_EQ(test::Monde::lire(fichier), "[]");
  struct stat info;
  ASSERT_EQ(stat(fichier.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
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

// The add tells the user what to do from the failure's cause.
TEST(CauseDErrno, LesEchecsQueLUtilisateurPeutReparer) {
  const struct {
    int erreur;
    Cause cause;
  } cas[] = {
      {ENOSPC, Cause::disque_plein},  // no space, or no file entries left
      {EDQUOT, Cause::quota_atteint},
      {EROFS, Cause::disque_protege},
      {EACCES, Cause::acces_refuse},
      {EPERM, Cause::acces_refuse},
      {ETXTBSY, Cause::fichier_occupe},
      {EBUSY, Cause::fichier_occupe},
      {EIO, Cause::erreur_materielle},
      {EUCLEAN, Cause::erreur_materielle},
      {ENOENT, Cause::autre},
      {ELOOP, Cause::autre},
      {0, Cause::autre},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(cause_de_errno(c.erreur), c.cause) << c.erreur;
    try {
      echouer("write", "jeux_perso.json", c.erreur);
    } catch (const Erreur& erreur) {
      EXPECT_EQ(erreur.cause(), c.cause) << erreur.what();
      EXPECT_EQ(erreur.what(), "write(jeux_perso.json): " + std::string(std::strerror(c.erreur)));
    }
  }
}

}  // namespace
}  // namespace kestravon::platform
