// Windows programs on Linux: which files go to Wine, which Wine, and how it
// is started.
#include "platform/linux/wine.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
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

// Debian's wine64 runs 64-bit programs only; wine32:i386 brings the 32-bit loader.
TEST_F(WineTrouve, TrenteDeuxBitsSelonLesPaquets) {
  const std::string r = monde_.racine();
  programme(r + "/usr/bin/wine");
  programme(r + "/usr/lib/wine/wine64");
  for (const char* wine : {"/usr/bin/wine", "/usr/bin/wine64", "/usr/lib/wine/wine64"})
    EXPECT_FALSE(lance_32_bits(r + wine, r)) << wine;
  fs::create_directories(r + "/bin");
  fs::create_symlink(r + "/usr/bin/wine", r + "/bin/wine");  // found first on a merged /usr
  EXPECT_FALSE(lance_32_bits(r + "/bin/wine", r));
  EXPECT_TRUE(lance_32_bits(r + "/opt/wine-stable/bin/wine", r));  // another build: both halves
  programme(r + "/usr/lib/wine/wine");                             // wine32:i386
  EXPECT_TRUE(lance_32_bits(r + "/usr/bin/wine", r));
}

TEST(Wine, LocaleUtf8PourWineSeulementQuandIlLeFaut) {
  const auto existe = [](const std::string& locale) {
    return locale == "fr_FR.UTF-8" || locale == "ca_ES.UTF-8@valencia";
  };
  const struct {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    std::optional<std::string> attendu;
  } cas[] = {
      {nullptr, nullptr, "fr_FR.UTF-8", std::nullopt},  // the user's own UTF-8 locale is kept
      {nullptr, nullptr, "de_DE.utf8", std::nullopt},
      {"", "", "C.UTF-8", std::nullopt},
      {nullptr, nullptr, nullptr, "C.UTF-8"},  // a POSIX login
      {"", "", "", "C.UTF-8"},
      {"C", nullptr, "fr_FR.UTF-8", "C.UTF-8"},  // LC_ALL wins over LANG
      {nullptr, "POSIX", nullptr, "C.UTF-8"},
      {nullptr, nullptr, "fr_FR", "fr_FR.UTF-8"},  // the user's language, in UTF-8
      {nullptr, nullptr, "fr_FR.ISO-8859-1", "fr_FR.UTF-8"},
      {nullptr, nullptr, "fr_FR.ISO-8859-15@euro", "fr_FR.UTF-8"},
      {nullptr, nullptr, "ca_ES@valencia", "ca_ES.UTF-8@valencia"},
      {nullptr, nullptr, "xx_YY.ISO-8859-1", "C.UTF-8"},  // no such locale here
  };
  for (const auto& c : cas) {
    EXPECT_EQ(locale_pour_wine(c.lc_all, c.lc_ctype, c.lang, existe), c.attendu)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " " << (c.lang ? c.lang : "-");
  }
}

// A stand-in for Wine that writes down how it was started.
class LancerParWine : public testing::Test {
 protected:
  void SetUp() override {
    test::Monde::ecrire(
        wine_, "#!/bin/sh\nprintf '%s|%s|%s|%s|%s\\n' \"$(pwd -P)\" \"$WINEPREFIX\" \"$LC_ALL\" \"$#\" \"$*\" > '" +
                   journal_ + ".tmp'\nmv '" + journal_ + ".tmp' '" + journal_ + "'\n");
    fs::permissions(wine_, fs::perms::owner_all);
    fs::create_directories(monde_.travail());
    ici_ = fs::current_path();
    fs::current_path(monde_.travail());
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      if (const char* valeur = std::getenv(variable)) locale_[variable] = valeur;
    }
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
  }
  void TearDown() override {
    fs::current_path(ici_);
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      if (const auto garde = locale_.find(variable); garde != locale_.end()) {
        setenv(variable, garde->second.c_str(), 1);
      } else {
        unsetenv(variable);
      }
    }
  }

  std::string attendre_journal() const {
    for (int i = 0; i < 500 && !fs::exists(journal_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return fs::exists(journal_) ? test::Monde::lire(journal_) : "";
  }
  // A file whose first bytes are those of a PE image for `machine`.
  static std::string programme_pe(const std::string& chemin, std::uint16_t machine) {
    std::string octets(0x100, '\0');
    octets[0] = 'M', octets[1] = 'Z', octets[0x3C] = '\x80';
    octets.replace(0x80, 4, std::string("PE\0\0", 4));
    octets[0x84] = static_cast<char>(machine & 0xFF), octets[0x85] = static_cast<char>(machine >> 8);
    test::Monde::ecrire(chemin, octets);
    return chemin;
  }

  test::Monde monde_;
  const std::string wine_ = monde_.racine() + "/wine";
  const std::string journal_ = monde_.racine() + "/wine.txt";
  fs::path ici_;
  std::map<std::string, std::string> locale_;
};

TEST_F(LancerParWine, UnArgumentParMotDansLePrefixeEtLeDossierDuJeu) {
  // Quotes, spaces, a semicolon and "$(…)" stay one argument: no shell reads the path.
  const std::string dossier = monde_.drive_c() + "/Jeux/L'épopée; $(touch pris) & co";
  const std::string jeu = programme_pe(dossier + "/jeu.exe", 0x8664);
  ouvrir_natif(jeu, Wine{wine_, false}, monde_.prefixe());
  // The game starts in its own folder, as a double-click starts it.
  EXPECT_EQ(attendre_journal(), dossier + "|" + monde_.prefixe() + "||5|start /d . /unix " + jeu + "\n");
  EXPECT_FALSE(fs::exists(monde_.travail() + "/pris"));
  EXPECT_FALSE(fs::exists(dossier + "/pris"));
  // Wine was not waited for, and nothing of it is left to reap.
  int etat = 0;
  EXPECT_EQ(::waitpid(-1, &etat, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(LancerParWine, UnCheminRelatifDevientAbsolu) {
  programme_pe(monde_.travail() + "/jeu.exe", 0x14C);
  ouvrir_natif("Jeux/../jeu.exe", Wine{wine_, true}, monde_.prefixe());
  EXPECT_EQ(attendre_journal(),
            monde_.travail() + "|" + monde_.prefixe() + "||5|start /d . /unix " + monde_.travail() + "/jeu.exe\n");
}

TEST_F(LancerParWine, SousUneLocaleQuiN_EstPasUtf8WineEnRecoitUne) {
  unsetenv("LANG");  // a POSIX login
  const std::string jeu = programme_pe(monde_.drive_c() + "/Jeux/L'Épopée d'été/jeu.exe", 0x8664);
  ouvrir_natif(jeu, Wine{wine_, true}, monde_.prefixe());
  EXPECT_EQ(attendre_journal(), fs::path(jeu).parent_path().string() + "|" + monde_.prefixe() +
                                    "|C.UTF-8|5|start /d . /unix " + jeu + "\n");
}

// What Wine refuses at once is refused here, with what to do, and Wine is not started.
TEST_F(LancerParWine, CeQueWineRefuseEstUnEchecQuiDitPourquoi) {
  const std::string texte = monde_.drive_c() + "/Faux/jeu.exe";
  test::Monde::ecrire(texte, "ceci est un texte");
  const std::string jeu32 = programme_pe(monde_.drive_c() + "/Vieux/Jeu32.EXE", 0x14C);
  const struct {
    std::string chemin;
    std::string message;
  } cas[] = {
      {texte, "jeu.exe n'est pas un programme Windows valide : il ne peut pas être lancé."},
      {jeu32,
       "Jeu32.EXE est un programme Windows 32 bits, et le Wine installé ne lance que les programmes 64 bits. "
       "Installez sa partie 32 bits : sudo dpkg --add-architecture i386 && sudo apt update && sudo apt install "
       "wine32:i386"},
  };
  for (const auto& c : cas) {
    try {
      ouvrir_natif(c.chemin, Wine{wine_, false}, monde_.prefixe());
      ADD_FAILURE() << c.chemin << " opened";
    } catch (const Erreur& erreur) {
      EXPECT_EQ(erreur.what(), c.message);
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(journal_));
  // A Wine with its 32-bit half starts the same program.
  ouvrir_natif(jeu32, Wine{wine_, true}, monde_.prefixe());
  EXPECT_NE(attendre_journal(), "");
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
  EXPECT_THROW(
      ouvrir_natif(programme_pe(monde_.racine() + "/jeu.exe", 0x8664), Wine{wine_ + ".absent"}, monde_.prefixe()),
      Erreur);
}

}  // namespace
}  // namespace kestravon::platform
