// What the page is told of the program's own rules, by system.
#include "window/systeme_de_la_page.hpp"

#include <cstddef>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/platform.hpp"

namespace kestravon {
namespace {

using json = nlohmann::json;

TEST(SystemeDeLaPage, LesReglesDuProgrammeParSysteme) {
  for (const bool windows : {true, false}) {
    SCOPED_TRACE(windows ? "Windows" : "ce système");
    const json systeme = json::parse(systeme_de_la_page(windows));
    EXPECT_EQ(systeme["windows"], windows);
    EXPECT_EQ(systeme["programmes"], json({".exe", ".bat", ".cmd", ".com", ".lnk", ".msi"}));
    EXPECT_EQ(systeme["steam"]["cle"], R"(HKEY_LOCAL_MACHINE\SOFTWARE\WOW6432Node\Valve\Steam)");
    EXPECT_EQ(systeme["steam"]["valeur"], "InstallPath");
    // The Windows window looks in the registry only; elsewhere, the places this system tries.
    const platform::LieuxDeSteam lieux = windows ? platform::LieuxDeSteam{} : platform::lieux_de_steam();
    EXPECT_EQ(systeme["steam"]["prefixe_wine"], json(lieux.prefixe_wine));
    EXPECT_EQ(systeme["steam"]["registre_wine"], lieux.registre_wine);
    ASSERT_EQ(systeme["steam"]["natif"].size(), lieux.steam_natif.size());
    for (std::size_t i = 0; i < lieux.steam_natif.size(); ++i) {
      EXPECT_EQ(systeme["steam"]["natif"][i],
                json({{"chemin", lieux.steam_natif[i].chemin}, {"paquet", lieux.steam_natif[i].paquet}}));
    }
  }
}

}  // namespace
}  // namespace kestravon
