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
  d.cumuler("10", {60, 7}, 1);
  d.cumuler("10", {30, 5}, 2);  // an earlier last play does not go back in time
  d.cumuler("10", {0, 9}, 3);
  EXPECT_EQ(d.trouver("10")->minutes, 90u);
  EXPECT_EQ(d.trouver("10")->dernier_lancement, 9u);
  d.cumuler("10", {100, 8}, 3);  // the same account again: its first block replaced, not added to
  EXPECT_EQ(d.trouver("10")->minutes, 190u);
  EXPECT_EQ(d.trouver("10")->dernier_lancement, 8u);
  d.cumuler("20", {UINT64_MAX - 1, 0}, 1);
  d.cumuler("20", {5, 0}, 2);  // held at the largest value, never wrapped round to a few minutes
  EXPECT_EQ(d.trouver("20")->minutes, UINT64_MAX);
  d.remplacer("20", {1, 1});  // a file without Steam's tree replaces whatever came before
  d.cumuler("20", {2, 0}, 4);
  EXPECT_EQ(d.trouver("20")->minutes, 3u);
}

TEST(SteamData, GardeToutEnGrandissant) {
  SteamData d;
  // The table starts at 1024 slots and doubles past three quarters full, so these ids take it to
  // 262144.
  for (std::uint64_t i = 0; i < 100000; ++i) d.remplacer(std::to_string(i), {i, i * 2});
  // Rewrites every seventh id after the growth; inserting one twice would push size() past 100000.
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
