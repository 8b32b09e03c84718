// appcache/appinfo.vdf: the reader of Steam's binary KeyValues, the entries
// of the installed apps, and the programs Steam starts.
#include "steam/appinfo.hpp"

#include <gtest/gtest.h>

#include "steam/vdf_binaire.hpp"
#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

using test::AppDansAppInfo;

// Writes small appinfo.vdf images built by test::octets_appinfo into a test world, reads them back
// through lire_appinfo and compares the apps that come out. The fixture holds the world and does
// the write and read, so a case supplies only bytes and wanted ids. The checks on app types and on
// launch order build AppSteam values by hand and touch no file. The last test feeds nested
// sections straight to lire_vdf_binaire.
constexpr std::uint32_t kVersions[] = {0x07564427, 0x07564428, 0x07564429};

// Grim Dawn as Steam records it: the 32-bit entry first, the 64-bit one
// next, a beta branch's and a Mac's beside them.
const AppDansAppInfo kGrimDawn{219990,
                               {
                                   {"common/name", std::string("Grim Dawn")},
                                   {"common/type", std::string("Game")},
                                   {"config/installdir", std::string("Grim Dawn")},
                                   {"config/launch/0/executable", std::string("Grim Dawn.exe")},
                                   {"config/launch/0/config/oslist", std::string("windows")},
                                   {"config/launch/0/config/osarch", std::string("32")},
                                   {"config/launch/1/executable", std::string("x64\\Grim Dawn.exe")},
                                   {"config/launch/1/config/oslist", std::string("windows")},
                                   {"config/launch/1/config/osarch", std::string("64")},
                                   {"config/launch/2/executable", std::string("x64\\Grim Dawn Beta.exe")},
                                   {"config/launch/2/config/betakey", std::string("public_test")},
                                   {"config/launch/3/executable", std::string("Grim Dawn.app")},
                                   {"config/launch/3/config/oslist", std::string("macos")},
                                   {"depots/219991/maxsize", std::uint64_t{12345678901}},
                               }};
// A tool with a launch entry of its own: only its type keeps it from counting as a game.
const AppDansAppInfo kProton{1493710,
                             {{"common/type", std::string("Tool")},
                              {"config/launch/0/executable", std::string("proton")},
                              {"extended/compat_tool", std::int32_t{1}}}};
// Comes first in the built list and is never asked for, so the entries after it are reached only
// if its size is skipped exactly.
const AppDansAppInfo kAutre{10, {{"common/type", std::string("game")}}};

class AppInfoTest : public testing::Test {
 protected:
  AppInfo lire(const std::string& octets, const std::unordered_set<std::uint32_t>& voulus) const {
    test::Monde::ecrire(monde_.drive_c() + "/Steam/appcache/appinfo.vdf", octets);
    return lire_appinfo(monde_.situer(R"(C:\Steam\appcache\appinfo.vdf)"), voulus);
  }

  // Declared before actif_, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  test::Monde monde_;
  test::MondeActif actif_{monde_};
};

TEST_F(AppInfoTest, LesAppsVouluesDansChaqueVersion) {
  for (const std::uint32_t version : kVersions) {
    const AppInfo apps = lire(test::octets_appinfo(version, {kAutre, kGrimDawn, kProton}), {219990, 1493710, 999});
    ASSERT_EQ(apps.size(), 2u) << std::hex << version;  // 10 is not asked for; 999 is not there
    const AppSteam& grim = apps.at(219990);
    EXPECT_EQ(grim.type, "Game");
    // ASSERT, not EXPECT: the indexes up to 3 below would run past a shorter vector.
    ASSERT_EQ(grim.lancements.size(), 4u);
    EXPECT_EQ(grim.lancements[1].executable, "x64\\Grim Dawn.exe");
    EXPECT_EQ(grim.lancements[1].osarch, "64");
    EXPECT_TRUE(grim.lancements[2].beta);
    EXPECT_EQ(grim.lancements[3].oslist, "macos");
    EXPECT_FALSE(n_est_pas_un_jeu(grim));
    EXPECT_TRUE(n_est_pas_un_jeu(apps.at(1493710)));
    // Entry 2 drops out for its betakey and entry 3 for its oslist; entry 1 then precedes entry 0
    // because 64-bit comes before the number.
    EXPECT_EQ(programmes_windows(grim), (std::vector<std::string>{"x64\\Grim Dawn.exe", "Grim Dawn.exe"}));
  }
}

TEST(AppInfo, CeQuiNEstPasUnJeu) {
  for (const char* type : {"Tool", "tool", "CONFIG", "DLC"}) EXPECT_TRUE(n_est_pas_un_jeu({type, {}})) << type;
  // An empty type, as when an entry has no common/type, still counts as a game.
  for (const char* type : {"Game", "Application", "Demo", ""}) EXPECT_FALSE(n_est_pas_un_jeu({type, {}})) << type;
}

TEST(AppInfo, LesProgrammesDeWindowsDansLeurOrdre) {
  auto l = [](std::string numero, std::string exe, std::string oslist = "", std::string osarch = "",
              bool beta = false) {
    return LancementSteam{numero, exe, oslist, osarch, beta};
  };
  // Entry 3 leads as the only 64-bit one left, then 1, 2, 10 by number, where text order would put
  // "10" before "2". "option" is no number, so it sorts as UINT64_MAX, last. Entry 4 is a beta,
  // and entry 5 has no executable.
  const AppSteam app{"Game",
                     {
                         l("10", "dix.exe"), l("2", "deux.exe", "windows"), l("0", "linux.sh", "linux"),
                         l("1", "mac_et_windows.exe", "macos,Windows"), l("3", "64.exe", "windows", "64"),
                         l("4", "beta.exe", "", "64", true), l("option", "sans_numero.exe"), l("5", ""),
                         l("6", "wine.exe", "windowsxp"),  // not "windows"
                     }};
  EXPECT_EQ(programmes_windows(app),
            (std::vector<std::string>{"64.exe", "mac_et_windows.exe", "deux.exe", "dix.exe", "sans_numero.exe"}));
}

// A file Steam is rewriting, or that is not Steam's, gives what it holds
// whole and nothing else: never a failure.
TEST_F(AppInfoTest, FichiersCassesOuInconnus) {
  const std::string bon = test::octets_appinfo(0x07564428, {kGrimDawn, kProton});
  const std::string bon29 = test::octets_appinfo(0x07564429, {kGrimDawn, kProton});
  // 60 is 4 + 4 + 8 + 20 + 4 + 20, the entry header of 0x28 and 0x29, so the tree starts at byte
  // 76 here.
  const std::size_t arbre_grim = 8 + 8 + 60;  // the file's header, app id and size, the entry's own header
  std::string type_inconnu = bon;
  // Byte 76 opens the section, 77 to 83 spell "appinfo", 84 is its NUL, and 85 is the type changed
  // here. Only this tree is refused: the entry's size still leads to the next app, hence 1.
  type_inconnu[arbre_grim + 9] = '\x0B';  // after "\0appinfo\0", the first entry's type
  std::string index_hors_table = bon29;
  // The file header is 16 bytes in 0x29, with the table's position after the first 8. The tree
  // starts at 84 and its first key index at 85.
  index_hors_table[16 + 8 + 60 + 1] = '\x7F';  // the first key's index
  const struct {
    const char* cas;
    std::string octets;
    std::size_t apps;
  } cas[] = {
      {"vide", "", 0},
      {"version inconnue", std::string("\x26\x44\x56\x07\x01\x00\x00\x00", 8) + bon.substr(8), 0},
      {"coupé dans la deuxième entrée", bon.substr(0, bon.size() - 10), 1},
      {"coupé dans la première", bon.substr(0, 100), 0},
      {"sans la fin de la liste", bon.substr(0, bon.size() - 4), 2},
      {"type inconnu", type_inconnu, 1},
      {"table des clés hors du fichier", bon29.substr(0, bon29.size() - 30), 0},
      {"index hors de la table", index_hors_table, 1},
  };
  // Cutting 0x29's table loses every app, even whole entries, because the table is read before the
  // first of them.
  for (const auto& c : cas) EXPECT_EQ(lire(c.octets, {219990, 1493710}).size(), c.apps) << c.cas;
  // Opening a missing file throws inside lire_appinfo, which catches it and returns an empty map.
  EXPECT_TRUE(lire_appinfo(monde_.situer(R"(C:\Steam\nulle-part.vdf)"), {219990}).empty());
}

// The reader holds no stack: a hostile depth is refused, never recursed into.
TEST(VdfBinaire, ProfondeurBornee) {
  struct Rien : VisiteurVdf {
    void ouvrir_section(std::string_view) override {}
    void fermer_section() override {}
    void valeur(std::string_view, std::string_view) override {}
  } rien;
  std::string octets;
  // Each round opens a section named "a" inside the last. The literal is split because "\x00a"
  // would read as one hex escape, and the length 3 keeps the NULs.
  for (int i = 0; i < 100000; ++i)
    octets += std::string(
        "\x00"
        "a\x00",
        3);
  EXPECT_FALSE(lire_vdf_binaire(octets, {}, rien));
  // 3 * 64 bytes keep 64 openings, and 64 bytes of \x08 close them: this depth must still be
  // accepted.
  EXPECT_TRUE(lire_vdf_binaire(octets.substr(0, 3 * 64) + std::string(64, '\x08'), {}, rien));
}

}  // namespace
}  // namespace kestravon
