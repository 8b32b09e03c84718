// The covers read off the caller's thread, every request answered once.
#include "window/lecteur_de_couvertures.hpp"

#include <atomic>
#include <future>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

TEST(LecteurDeCouvertures, LesImagesArriventDansLOrdreSurUnAutreFil) {
  const test::Monde monde;
  const test::MondeActif actif(monde);
  monde.installer_steam(monde.situer(R"(C:\Steam)"));
  const std::string art = test::octets_png(600, 900, "art");
  test::Monde::ecrire(monde.drive_c() + "/Steam/userdata/7/config/grid/620p.png", art);

  struct Recu {
    std::optional<ImageLocale> image;
    std::thread::id fil;
  };
  std::vector<std::promise<Recu>> promesses(3);
  {
    LecteurDeCouvertures lecteur;
    const char* ids[] = {"620", "440", "620"};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
      lecteur.demander(ids[i], [&promesses, i](std::optional<ImageLocale> image) {
        promesses[i].set_value({std::move(image), std::this_thread::get_id()});
      });
    }
    for (std::size_t i = 0; i < promesses.size(); ++i) {
      auto recu = promesses[i].get_future();
      ASSERT_EQ(recu.wait_for(std::chrono::seconds(10)), std::future_status::ready) << i;
      const Recu r = recu.get();
      EXPECT_NE(r.fil, std::this_thread::get_id()) << i;
      EXPECT_EQ(r.image.has_value(), i != 1) << i;
      if (r.image) {
        EXPECT_EQ(r.image->octets, art);
      }
    }
  }
}

// Closing with requests still waiting: each one is answered, once.
TEST(LecteurDeCouvertures, FermerRepondAChaqueDemande) {
  const test::Monde monde;
  const test::MondeActif actif(monde);
  monde.installer_steam(monde.situer(R"(C:\Steam)"));
  test::Monde::ecrire(monde.drive_c() + "/Steam/userdata/7/config/grid/620p.png", test::octets_png(600, 900));
  constexpr int kDemandes = 500;
  std::vector<std::atomic<int>> reponses(kDemandes);
  {
    LecteurDeCouvertures lecteur;
    for (int i = 0; i < kDemandes; ++i) {
      lecteur.demander("620", [&reponses, i](std::optional<ImageLocale>) { ++reponses[i]; });
    }
  }
  for (int i = 0; i < kDemandes; ++i) EXPECT_EQ(reponses[i], 1) << i;
}

}  // namespace
}  // namespace kestravon
