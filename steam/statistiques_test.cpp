// Steam's play statistics: the hours text, and every user's localconfig.vdf.
#include "steam/statistiques.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;

TEST(FormaterTempsDeJeu, UneDecimaleArrondiePair) {
  struct Cas {
    std::uint64_t minutes;
    const char* texte;
  } const cas[] = {
      {0, "0h"},    {1, "0h"},     {2, "0h"},      {3, "0.1h"},   // 3/60 is just above 0.05
      {9, "0.1h"},  {15, "0.2h"},  {45, "0.8h"},   {60, "1.0h"},  // 9/60 just below 0.15; exact ties to even
      {90, "1.5h"}, {135, "2.2h"}, {720, "12.0h"}, {999, "16.6h"}, {6000000, "100000.0h"},
  };
  for (const auto& c : cas) EXPECT_EQ(formater_temps_de_jeu(c.minutes), c.texte) << c.minutes;
}

class StatistiquesTest : public testing::Test {
 protected:
  std::string userdata() const { return monde_.drive_c() + "/Steam/userdata"; }
  void utilisateur(const std::string& id, const std::string& localconfig) const {
    test::Monde::ecrire(userdata() + "/" + id + "/config/localconfig.vdf", localconfig);
  }
  SteamData lire() const {
    SteamData steam_data;
    lire_stats_steam(monde_.situer(R"(C:\Steam)"), steam_data);
    return steam_data;
  }
  static std::string stats(const SteamData& d, const std::string& id) {
    const StatsJeu* s = d.trouver(id);
    return s ? formater_temps_de_jeu(s->minutes) + "/" + std::to_string(s->dernier_lancement) : "absent";
  }

  test::Monde monde_;
  test::MondeActif actif_{monde_};
};

TEST_F(StatistiquesTest, SansUserdata) { EXPECT_TRUE(lire().empty()); }

TEST_F(StatistiquesTest, BlocsEtEntrees) {
  utilisateur("1001", test::texte_localconfig({
                          {"10", "\"Playtime\"\t\t\"90\"\n\"LastPlayed\"\t\t\"1700000000\""},
                          {"20", "\"Playtime\" \"135\""},  // no LastPlayed
                          {"30", "\"LastPlayed\"\"5\""},   // no Playtime; no white space needed
                          {"40", "\"cloud\" { \"Playtime\" \"1\" }\n\"Playtime\" \"600\""},  // nested section first
                          {"50", "\"Playtime2wks\" \"60\" \"Playtime\" \"60\""},  // a longer key does not count
                          {"60", "\"Playtime\" \"99999999999999999999999\""},     // beyond 64 bits
                          {"70", "\"playtime\" \"60\" \"Playtime\" \"x\" \"Playtime\" \"120\""},  // case, digits
                      }));
  const SteamData d = lire();
  EXPECT_EQ(stats(d, "10"), "1.5h/1700000000");
  EXPECT_EQ(stats(d, "20"), "2.2h/0");
  EXPECT_EQ(stats(d, "30"), "0h/5");
  EXPECT_EQ(stats(d, "40"), "10.0h/0");  // the block's own entry, not the nested section's
  EXPECT_EQ(stats(d, "50"), "1.0h/0");
  EXPECT_EQ(stats(d, "60"), "0h/0");
  EXPECT_EQ(stats(d, "70"), "2.0h/0");
}

// A localconfig.vdf as Steam writes it holds many digit-named sections that
// are not statistics, and spells its section names in either case: only
// Software/Valve/Steam/apps holds play time, each block read whole.
TEST_F(StatistiquesTest, SeulsLesAppsDeSteamSontDesStatistiques) {
  utilisateur("1001", R"("UserLocalConfigStore"
{
	"friends"
	{
		"1245208"	{ "name"	"ami" "Playtime" "1" }
	}
	"Software"
	{
		"valve"
		{
			"Steam"
			{
				"Apps"
				{
					"1245620"
					{
						"LastPlayed"		"1711111111"
						"Playtime2wks"		"120"
						"cloud"
						{
							"last_sync_state"		"synchronized"
						}
						"autocloud"		{ "lastlaunch" "1711111111" }
						"Playtime"		"19800"	// ELDEN RING: 330 hours, after two nested sections
					}
					"4000"
					{
						"Playtime"	"4440" [$WIN32]
						"LastPlayed"	"1700000000"
					}
					"570"		{ "cloud" { "quota" "1" } }
				}
			}
		}
	}
	"depots"	{ "1245620" { "CDN" { "x" "y" } "Playtime" "5" } }
	"controller_config"	{ "570" { "Playtime" "7" } }
	"apps"	{ "4000" { "OverlayAppEnable" "1" "Playtime" "9" } }
})");
  const SteamData d = lire();
  EXPECT_EQ(stats(d, "1245620"), "330.0h/1711111111");
  EXPECT_EQ(stats(d, "4000"), "74.0h/1700000000");
  EXPECT_EQ(stats(d, "570"), "0h/0");
  EXPECT_EQ(stats(d, "1245208"), "absent");  // a friend's account id
}

// Without that tree, every digit-named block counts and ends at its first
// closing brace, the later block of an app replacing the earlier.
TEST_F(StatistiquesTest, HorsDeLArbreChaqueBlocCompte) {
  utilisateur("1",
              "\"10\" { \"Playtime\" \"60\" } \"10\" { \"LastPlayed\" \"4\" }\n"
              "\"20\" { \"cloud\" { \"q\" \"1\" } \"Playtime\" \"600\" }");
  const SteamData d = lire();
  EXPECT_EQ(stats(d, "10"), "0h/4");
  EXPECT_EQ(stats(d, "20"), "0h/0");
}

// Several accounts on one PC: a game's time is the sum of theirs, its last
// play the latest, whatever order the accounts are listed in.
TEST_F(StatistiquesTest, LesComptesSAjoutent) {
  utilisateur("222", test::texte_localconfig({{"10", "\"LastPlayed\" \"9\""}, {"20", "\"Playtime\" \"1200\""}}));
  utilisateur("111", test::texte_localconfig({{"10", "\"Playtime\" \"6960\" \"LastPlayed\" \"7\""}}));
  test::Monde::ecrire(userdata() + "/ac.txt", "un fichier, pas un utilisateur");
  const SteamData d = lire();
  EXPECT_EQ(stats(d, "10"), "116.0h/9");
  EXPECT_EQ(stats(d, "20"), "20.0h/0");
}

TEST_F(StatistiquesTest, OctetsInvalidesIgnores) {
  // The bad bytes are dropped, so what they separated meets.
  utilisateur("1", "\"10\"\xFF{\"Playtime\"\xC3\"60\"}\xE2\x82 \"20\" { \"Playtime\" \"120\" }");
  const SteamData d = lire();
  EXPECT_EQ(stats(d, "10"), "1.0h/0");
  EXPECT_EQ(stats(d, "20"), "2.0h/0");
  utilisateur("1", test::texte_localconfig({{"30",
                                             "\"Play\xFFtime\" \"6"
                                             "\xC3"
                                             "0\""}}));
  EXPECT_EQ(stats(lire(), "30"), "1.0h/0");
}

TEST_F(StatistiquesTest, UnFichierIllisibleGardeCeQuiEstLu) {
  utilisateur("2", "");
  utilisateur("1", test::texte_localconfig({{"10", "\"Playtime\" \"60\""}}));
  fs::remove(test::chemin_fs(userdata() + "/2/config/localconfig.vdf"));
  fs::create_directory(test::chemin_fs(userdata() + "/2/config/localconfig.vdf"));  // cannot be read as a file
  // The failure ends the reading there and is the scan's to contain: what
  // came before it stays.
  SteamData steam_data;
  EXPECT_ANY_THROW(lire_stats_steam(monde_.situer(R"(C:\Steam)"), steam_data));
  EXPECT_EQ(stats(steam_data, "10"), "1.0h/0");
}

}  // namespace
}  // namespace kestravon
