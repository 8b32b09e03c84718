#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "tests/monde.hpp"

namespace kestravon::platform {
namespace {

namespace fs = std::filesystem;

// A world whose home folder is HOME, and whose `bin` alone is the PATH.
class SteamNatif : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* path = std::getenv("PATH")) path_ = path;
    setenv("PATH", bin_.c_str(), 1);
    fs::create_directories(bin_);
  }
  void TearDown() override { setenv("PATH", path_.c_str(), 1); }

  // The journal once the stand-in has written its whole line: the file is
  // there before its content.
  std::string attendre_journal() const {
    std::string journal;
    for (int i = 0; i < 500; ++i) {
      std::error_code absent;
      journal = fs::exists(journal_, absent) ? test::Monde::lire(journal_) : "";
      if (journal.ends_with('\n')) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return journal;
  }

  test::Monde monde_;
  test::MondeActif actif_{monde_};
  const std::string bin_ = monde_.racine() + "/bin";
  const std::string journal_ = monde_.racine() + "/steam.txt";
  std::string path_ = "/usr/bin:/bin";
};

TEST_F(SteamNatif, LePremierLieuQuiTientSteamapps) {
  EXPECT_EQ(dossier_steam_natif(), std::nullopt);
  fs::create_directories(monde_.maison() + "/.local/share/Steam/steamapps");
  fs::create_directories(monde_.maison() + "/snap/steam/common/.local/share/Steam/steamapps");
  EXPECT_EQ(dossier_steam_natif(), fs::canonical(monde_.maison() + "/.local/share/Steam").string());
  fs::create_directories(monde_.maison() + "/.steam");
  fs::create_directory_symlink(monde_.maison() + "/snap/steam/common/.local/share/Steam",
                               monde_.maison() + "/.steam/steam");
  EXPECT_EQ(dossier_steam_natif(), fs::canonical(monde_.maison() + "/snap/steam/common/.local/share/Steam").string());
}

// What the player is told is where the client is looked for: each place
// the list names, in the order it gives, is one dossier_steam_natif finds.
TEST_F(SteamNatif, LesLieuxDitsSontCeuxQuiSontEssayes) {
  const LieuxDeSteam lieux = lieux_de_steam();
  ASSERT_FALSE(lieux.steam_natif.empty());
  EXPECT_EQ(lieux.prefixe_wine, (std::vector<std::string>{"$WINEPREFIX", "~/.wine"}));
  // From the last to the first: each new place comes before those made already.
  for (auto lieu = lieux.steam_natif.rbegin(); lieu != lieux.steam_natif.rend(); ++lieu) {
    SCOPED_TRACE(lieu->chemin);
    ASSERT_TRUE(lieu->chemin.starts_with("~/"));
    const std::string dossier = monde_.maison() + lieu->chemin.substr(1);
    fs::create_directories(dossier + "/steamapps");
    EXPECT_EQ(dossier_steam_natif(), fs::canonical(dossier).string());
  }
}

// One argument, the address; Steam is not waited for and nothing is left to
// reap; an app id that is not a number never reaches it.
TEST_F(SteamNatif, SteamRecoitLAdresseDuJeu) {
  EXPECT_FALSE(lancer_par_steam_natif("570"));  // no client at all
  test::Monde::ecrire(
      bin_ + "/steam",
      "#!/bin/sh\n{ printf '%s' \"$#\"; for a; do printf '|%s' \"$a\"; done; echo; } > '" + journal_ + "'\n");
  fs::permissions(bin_ + "/steam", fs::perms::owner_all);
  EXPECT_TRUE(lancer_par_steam_natif("570"));
  EXPECT_EQ(attendre_journal(), "1|steam://rungameid/570\n");
  int etat = 0;
  EXPECT_EQ(::waitpid(-1, &etat, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  for (const char* mauvais : {"", "570; touch pris", "57 0", "-1"}) {
    EXPECT_THROW(lancer_par_steam_natif(mauvais), Erreur) << mauvais;
  }
}

}  // namespace
}  // namespace kestravon::platform
