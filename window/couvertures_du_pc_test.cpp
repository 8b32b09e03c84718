// The covers the window serves from the PC: which addresses ask for one, and
// the image it gives, found through Steam's registry entry.
#include "window/couvertures_du_pc.hpp"

#include <gtest/gtest.h>

#include "tests/monde.hpp"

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

// The type follows the file's extension, not its bytes: neither file here is a complete image.
TEST(CouverturesDuPc, LImageDuPcAvecSonType) {
  const test::Monde monde;
  const test::MondeActif actif(monde);
  monde.installer_steam(monde.situer(R"(C:\Steam)"));
  // Both files are written before the first `lire`, which builds the index that the later calls
  // reuse within 30 seconds.
  test::Monde::ecrire(monde.drive_c() + "/Steam/userdata/7/config/grid/620p.png", "\x89PNG art du joueur");
  test::Monde::ecrire(monde.drive_c() + "/Steam/appcache/librarycache/570/library_600x900.jpg", "\xff\xd8 cache");
  CouverturesDuPc couvertures;
  const auto art = couvertures.lire("620");
  // Stops the test here when there is no image, as the next lines dereference it.
  ASSERT_TRUE(art);
  EXPECT_EQ(art->octets, "\x89PNG art du joueur");
  EXPECT_EQ(art->type, "image/png");
  const auto cache = couvertures.lire("570");
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache->octets, "\xff\xd8 cache");
  EXPECT_EQ(cache->type, "image/jpeg");
  // Steam is found but neither file is for 440, so the lookup itself comes back empty.
  EXPECT_FALSE(couvertures.lire("440"));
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
