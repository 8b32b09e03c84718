#include "steam/steam_data.hpp"

#include <gtest/gtest.h>

namespace kestravon {
namespace {

TEST(SteamData, RemplaceEtTrouveParTexte) {
  SteamData d;
  EXPECT_EQ(d.trouver("10"), nullptr);
  d.remplacer("10", {60, 7});
  d.remplacer("010", {120, 8});  // another id: ids compare as text
  d.remplacer("10", {0, 9});     // replaces the entry whole
  ASSERT_NE(d.trouver("10"), nullptr);
  EXPECT_EQ(d.trouver("10")->minutes, 0u);
  EXPECT_EQ(d.trouver("10")->dernier_lancement, 9u);
  EXPECT_EQ(d.trouver("010")->minutes, 120u);
  EXPECT_EQ(d.trouver("1"), nullptr);
  EXPECT_EQ(d.size(), 2u);
}

TEST(SteamData, CumuleLesComptes) {
  SteamData d;
  d.cumuler("10", {60, 7});
  d.cumuler("10", {30, 5});  // an earlier last play does not go back in time
  d.cumuler("10", {0, 9});
  EXPECT_EQ(d.trouver("10")->minutes, 90u);
  EXPECT_EQ(d.trouver("10")->dernier_lancement, 9u);
  d.cumuler("20", {UINT64_MAX - 1, 0});
  d.cumuler("20", {5, 0});  // held at the largest value, never wrapped round to a few minutes
  EXPECT_EQ(d.trouver("20")->minutes, UINT64_MAX);
  std::size_t vus = 0;
  d.pour_chaque([&](std::string_view id, const StatsJeu&) { vus += id == "10" || id == "20"; });
  EXPECT_EQ(vus, 2u);
}

TEST(SteamData, GardeToutEnGrandissant) {
  SteamData d;
  for (std::uint64_t i = 0; i < 100000; ++i) d.remplacer(std::to_string(i), {i, i * 2});
  for (std::uint64_t i = 0; i < 100000; i += 7) d.remplacer(std::to_string(i), {i + 1, 0});
  ASSERT_EQ(d.size(), 100000u);
  for (std::uint64_t i = 0; i < 100000; ++i) {
    const StatsJeu* s = d.trouver(std::to_string(i));
    ASSERT_NE(s, nullptr) << i;
    EXPECT_EQ(s->minutes, i % 7 == 0 ? i + 1 : i);
  }
  EXPECT_EQ(d.trouver("100000"), nullptr);
}

}  // namespace
}  // namespace kestravon
