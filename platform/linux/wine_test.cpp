// Windows programs on Linux: which files go to Wine, which Wine, and how it
// is started.
#include "platform/linux/wine.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/linux/ouvrir_linux.hpp"
#include "platform/platform.hpp"
#include "tests/monde.hpp"

namespace kestravon::platform {
namespace {

namespace fs = std::filesystem;

TEST(Wine, ProgrammesWindowsParLeurExtension) {
  const struct {
    const char* chemin;
    bool programme;
  } cas[] = {
      {"/j/jeu.exe", true},        {"/j/JEU.EXE", true},       {"/j/a.Bat", true},          {"/j/a.cmd", true},
      {"/j/a.com", true},          {"/j/raccourci.lnk", true}, {"/j/installeur.msi", true}, {"/j/jeu.exe.txt", false},
      {"/j/jeu", false},           {"/j/jeu.exe/", false},     {"/j/exe", false},           {"/j/.exe.bak", false},
      {"/j/Lisez moi.txt", false},
  };
  for (const auto& c : cas) EXPECT_EQ(est_programme_windows(c.chemin), c.programme) << c.chemin;
}

class WineTrouve : public testing::Test {
 protected:
  std::string programme(const std::string& chemin, fs::perms droits = fs::perms::owner_all) {
    test::Monde::ecrire(chemin, "#!/bin/sh\n");
    fs::permissions(chemin, droits);
    return chemin;
  }
  test::Monde monde_;
  const std::string a_ = monde_.racine() + "/a";
  const std::string b_ = monde_.racine() + "/b";
};

TEST_F(WineTrouve, WineAvantWine64DansLeChemin) {
  programme(a_ + "/wine64");
  const std::string wine = programme(b_ + "/wine");
  EXPECT_EQ(trouver_wine(a_ + ":" + b_), wine);  // the package "wine" wins over a bare wine64
  fs::remove(wine);
  EXPECT_EQ(trouver_wine(a_ + ":" + b_ + "/"), a_ + "/wine64");
}

TEST_F(WineTrouve, IgnoreCeQuiNeSeLancePasEtLesDossiersRelatifs) {
  programme(a_ + "/wine", fs::perms::owner_read | fs::perms::owner_write);  // not executable
  fs::create_directories(b_ + "/wine");                                     // a folder
  fs::create_directories(monde_.travail());
  programme(monde_.travail() + "/wine");  // found only by a relative entry
  const fs::path ici = fs::current_path();
  fs::current_path(monde_.travail());
  const auto trouve = trouver_wine(a_ + "::.:travail:" + b_);
  fs::current_path(ici);
  // Whatever remains is the wine64 package's own loader, when the machine has it.
  const bool paquet_wine64 = ::access("/usr/lib/wine/wine64", X_OK) == 0;
  EXPECT_EQ(trouve, paquet_wine64 ? std::optional<std::string>("/usr/lib/wine/wine64") : std::nullopt);
}

// A stand-in for Wine that writes down how it was started.
class LancerParWine : public testing::Test {
 protected:
  void SetUp() override {
    test::Monde::ecrire(wine_, "#!/bin/sh\nprintf '%s|%s|%s|%s\\n' \"$PWD\" \"$WINEPREFIX\" \"$#\" \"$*\" > '" +
                                   journal_ + ".tmp'\nmv '" + journal_ + ".tmp' '" + journal_ + "'\n");
    fs::permissions(wine_, fs::perms::owner_all);
    fs::create_directories(monde_.travail());
    ici_ = fs::current_path();
    fs::current_path(monde_.travail());
  }
  void TearDown() override { fs::current_path(ici_); }

  std::string attendre_journal() const {
    for (int i = 0; i < 500 && !fs::exists(journal_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return fs::exists(journal_) ? test::Monde::lire(journal_) : "";
  }

  test::Monde monde_;
  const std::string wine_ = monde_.racine() + "/wine";
  const std::string journal_ = monde_.racine() + "/wine.txt";
  fs::path ici_;
};

TEST_F(LancerParWine, UnArgumentParMotDansLePrefixeEtLeDossierDuLanceur) {
  // Quotes, spaces, a semicolon and "$(…)" stay one argument: no shell reads the path.
  const std::string jeu = monde_.drive_c() + "/Jeux/L'épopée; $(touch pris) & co/jeu.exe";
  ouvrir_natif(jeu, wine_, monde_.prefixe());
  EXPECT_EQ(attendre_journal(), monde_.travail() + "|" + monde_.prefixe() + "|5|start /d . /unix " + jeu + "\n");
  EXPECT_FALSE(fs::exists(monde_.travail() + "/pris"));
  // Wine was not waited for, and nothing of it is left to reap.
  int etat = 0;
  EXPECT_EQ(::waitpid(-1, &etat, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(LancerParWine, UnCheminRelatifDevientAbsolu) {
  ouvrir_natif("Jeux/../jeu.exe", wine_, monde_.prefixe());
  EXPECT_EQ(attendre_journal(),
            monde_.travail() + "|" + monde_.prefixe() + "|5|start /d . /unix " + monde_.travail() + "/jeu.exe\n");
}

TEST_F(LancerParWine, SansWineNiProgrammeDuBureauLeMessageDitQuoiInstaller) {
  // A desktop with no application for anything.
  setenv("XDG_DATA_HOME", (monde_.racine() + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (monde_.racine() + "/config").c_str(), 1);
  setenv("XDG_DATA_DIRS", (monde_.racine() + "/vide").c_str(), 1);
  test::Monde::ecrire(monde_.drive_c() + "/jeu.exe", "MZ");
  try {
    ouvrir_natif(monde_.drive_c() + "/jeu.exe", std::nullopt, monde_.prefixe());
    FAIL() << "opened";
  } catch (const Erreur& erreur) {
    const std::string message = erreur.what();
    EXPECT_TRUE(
        message.starts_with("Wine n'est pas installé et aucun programme du bureau ne lance les programmes "
                            "Windows. Installez Wine (sudo apt install wine) pour lancer ce jeu. Message "
                            "du système : "))
        << message;
    EXPECT_GT(message.size(), message.find("Message du système : ") + 21) << "the OS's own text follows";
  }
  EXPECT_THROW(ouvrir_natif(monde_.racine() + "/introuvable.exe", wine_ + ".absent", monde_.prefixe()), Erreur);
}

}  // namespace
}  // namespace kestravon::platform
