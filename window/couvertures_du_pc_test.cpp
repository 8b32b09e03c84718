// The covers the window serves from the PC: which addresses ask for one, and
// the image it gives, found through Steam's registry entry.
#include "window/couvertures_du_pc.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"
#include "window/image_de_couverture.hpp"

namespace kestravon {
namespace {

// Addresses are matched as written, with no decoding: `%36%32%30` is refused though it spells 620.
// The longest id has ten digits, so 4294967295 passes and 12345678901, with eleven, does not.
TEST(CouverturesDuPc, SeulesLesAdressesDeCouverturesEnDemandentUne) {
  constexpr std::string_view kBase = "kestravon://lanceur/couvertures/steam/";
  struct Cas {
    const char* uri;
    const char* id;  // nullptr: not a cover's address
  } const cas[] = {
      {"kestravon://lanceur/couvertures/steam/620", "620"},
      {"kestravon://lanceur/couvertures/steam/4294967295", "4294967295"},
      {"kestravon://lanceur/couvertures/steam/", nullptr},
      {"kestravon://lanceur/couvertures/steam/620/", nullptr},
      {"kestravon://lanceur/couvertures/steam/620?x=1", nullptr},
      {"kestravon://lanceur/couvertures/steam/620.jpg", nullptr},
      {"kestravon://lanceur/couvertures/steam/%36%32%30", nullptr},
      {"kestravon://lanceur/couvertures/steam/../index.html", nullptr},
      {"kestravon://lanceur/couvertures/steam/12345678901", nullptr},
      {"kestravon://lanceur/couvertures/620", nullptr},
      {"kestravon://lanceur/index.html", nullptr},
      {"https://couvertures.kestravon.example/steam/620", nullptr},
  };
  for (const auto& c : cas) {
    const auto id = couverture_demandee(c.uri, kBase);
    EXPECT_EQ(id.has_value(), c.id != nullptr) << c.uri;
    // EXPECT_EQ lets the loop go on after a mismatch, so both sides are checked before either is
    // read.
    if (id && c.id) {
      EXPECT_EQ(*id, c.id) << c.uri;
    }
  }
}

TEST(CouverturesDuPc, LImageDuPcAvecSonType) {
  const test::Monde monde;
  const test::MondeActif actif(monde);
  monde.installer_steam(monde.situer(R"(C:\Steam)"));
  const std::string art = test::octets_png(600, 900, "art du joueur");
  const std::string cache = test::octets_jpeg(600, 900, "cache");
  test::Monde::ecrire(monde.drive_c() + "/Steam/userdata/7/config/grid/620p.png", art);
  // Named .jpg, a PNG: its bytes say what it is.
  test::Monde::ecrire(monde.drive_c() + "/Steam/appcache/librarycache/570/library_600x900.jpg", cache);
  test::Monde::ecrire(monde.drive_c() + "/Steam/appcache/librarycache/730_library_600x900.jpg", art);
  CouverturesDuPc couvertures;
  const struct {
    const char* app_id;
    std::string octets;
    const char* type;
  } cas[] = {{"620", art, "image/png"}, {"570", cache, "image/jpeg"}, {"730", art, "image/png"}};
  for (const auto& c : cas) {
    const auto image = couvertures.lire(c.app_id);
    ASSERT_TRUE(image) << c.app_id;
    EXPECT_EQ(image->octets, c.octets) << c.app_id;
    EXPECT_EQ(image->type, c.type) << c.app_id;
  }
  EXPECT_FALSE(couvertures.lire("440"));
}

// Nothing in Steam's folders can end the window or make it serve what is no
// cover: a file too large is refused by its size before any byte is read,
// any other file by its bytes.
TEST(CouverturesDuPc, CeQuiNEstPasUneCouvertureNEstPasServi) {
  const test::Monde monde;
  const test::MondeActif actif(monde);
  monde.installer_steam(monde.situer(R"(C:\Steam)"));
  const std::string grid = monde.drive_c() + "/Steam/userdata/7/config/grid";
  // A PNG's header, then a gigabyte of nothing: read whole, it would pass.
  // (MinGW's resize_file stops below 2 GiB.)
  test::Monde::ecrire(grid + "/100p.png", test::octets_png(600, 900));
  std::filesystem::resize_file(test::chemin_fs(grid + "/100p.png"), std::uintmax_t{1} << 30);
  test::Monde::ecrire(grid + "/200p.png", test::octets_png(20000, 20000));  // a decompression bomb
  test::Monde::ecrire(grid + "/300p.png", test::octets_png(600, 900, std::string(kTailleMaxCouverture, 'x')));
  test::Monde::ecrire(monde.drive_c() + "/secret", "-----BEGIN OPENSSH PRIVATE KEY-----\n");
  std::error_code refus;  // links need rights that Windows gives only to some accounts
  std::filesystem::create_symlink(test::chemin_fs(monde.drive_c() + "/secret"), test::chemin_fs(grid + "/400p.png"),
                                  refus);
  CouverturesDuPc couvertures;
  for (const char* app_id : {"100", "200", "300", "400"}) EXPECT_FALSE(couvertures.lire(app_id)) << app_id;
}

// A cover that is a link is served only where it stays in the folder it
// was listed in: a real image elsewhere on the PC is not Steam's to give.
// Folders that are links themselves (userdata moved to another disk) stay
// the player's choice.
TEST(CouverturesDuPc, UnLienNeSortPasDeSonDossier) {
  namespace fs = std::filesystem;
  const test::Monde monde;
  const test::MondeActif actif(monde);
  monde.installer_steam(monde.situer(R"(C:\Steam)"));
  const std::string grid = monde.drive_c() + "/Steam/userdata/7/config/grid";
  const std::string image = test::octets_png(600, 900, "une vraie image");
  test::Monde::ecrire(monde.drive_c() + "/Photos/vacances.png", image);
  test::Monde::ecrire(grid + "/620p.png", image);
  test::Monde::ecrire(monde.drive_c() + "/Ailleurs/userdata/8/config/grid/730p.png", image);
  std::error_code refus;  // links need rights that Windows gives only to some accounts
  fs::create_symlink(test::chemin_fs(monde.drive_c() + "/Photos/vacances.png"), test::chemin_fs(grid + "/100p.png"),
                     refus);
  if (refus) GTEST_SKIP() << "no symbolic link here: " << refus.message();
  fs::create_symlink("620p.png", test::chemin_fs(grid + "/200p.png"));
  fs::create_symlink(test::chemin_fs(grid + "/../grid/../../../7/config/grid/620p.png"),
                     test::chemin_fs(grid + "/300p.png"));
  fs::create_symlink(test::chemin_fs(monde.drive_c() + "/Ailleurs/userdata/8"),
                     test::chemin_fs(monde.drive_c() + "/Steam/userdata/8"));
  CouverturesDuPc couvertures;
  const struct {
    const char* app_id;
    bool servie;
  } cas[] = {{"100", false}, {"200", true}, {"300", true}, {"730", true}};
  for (const auto& c : cas) {
    const auto lue = couvertures.lire(c.app_id);
    EXPECT_EQ(lue.has_value(), c.servie) << c.app_id;
    if (lue) {
      EXPECT_EQ(lue->octets, image) << c.app_id;
    }
  }
}

TEST(CouverturesDuPc, SansSteamAucuneImage) {
  const test::Monde monde;
  const test::MondeActif actif(monde);
  // No Steam was installed in this world, so no index is built and `lire` returns before any
  // lookup.
  EXPECT_FALSE(CouverturesDuPc().lire("620"));
}

}  // namespace
}  // namespace kestravon
