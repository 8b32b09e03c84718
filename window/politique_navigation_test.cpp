#include "window/politique_navigation.hpp"

#include <string_view>

#include <gtest/gtest.h>

namespace kestravon {
namespace {

TEST(PolitiqueNavigation, SeulesLesPagesDuLanceur) {
  const std::string dossier = "kestravon://lanceur/";  // the Windows host is of the same form
  struct Cas {
    const char* uri;
    bool permis;
  } const cas[] = {
      {"kestravon://lanceur/index.html", true},
      {"kestravon://lanceur/settings.html?onglet=1#haut", true},
      {"kestravon://lanceur/scripts/app.js", true},
      {"kestravon://lanceur/", false},
      {"kestravon://lanceur", false},
      {"kestravon://lanceurfaux/index.html", false},
      {"kestravon://lanceur/Mes%20jeux.html", true},   // an escape that stays inside
      {"kestravon://lanceur/%252Fsecret.html", true},  // decoded once: a file named "%2Fsecret.html"
      {"kestravon://lanceur/../secret.html", false},
      {"kestravon://lanceur/./index.html", false},
      // Every spelling of a way out, decided on the decoded path.
      {"kestravon://lanceur/%2e%2E/secret.html", false},
      {"kestravon://lanceur/..%2Fsecret.html", false},
      {"kestravon://lanceur/..%2fsecret.html", false},
      {"kestravon://lanceur/%2e%2e%2fsecret.html", false},
      {"kestravon://lanceur/%2E%2e%2F..%2Fetc/passwd", false},
      {"kestravon://lanceur/..%5Csecret.html", false},  // a backslash: Windows' separator
      {"kestravon://lanceur/scripts%5C..%5C..%5Csecret.html", false},
      {"kestravon://lanceur/..;/secret.html", false},
      {"kestravon://lanceur/.;/index.html", false},
      {"kestravon://lanceur/.../secret.html", false},  // Windows trims it to another name
      {"kestravon://lanceur/..%20/secret.html", false},
      {"kestravon://lanceur/scripts//app.js", false},
      {"kestravon://lanceur/index.html%00.png", false},
      {"kestravon://lanceur/%zz.html", false},  // a broken escape
      {"kestravon://lanceur/index.html%", false},
      {"file:///etc/passwd", false},
      {"https://exemple.invalid/", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(est_dans_les_ressources(c.uri, dossier), c.permis) << c.uri;
  EXPECT_FALSE(est_dans_les_ressources("file:///opt/x.html", ""));
  EXPECT_EQ(chemin_dans_les_ressources("kestravon://lanceur/scripts/Mon%20app.js?v=1", dossier), "scripts/Mon app.js");
}

TEST(PolitiqueNavigation, AdressesWeb) {
  // Only the scheme's prefix is compared, case-sensitively; the host plays no part.
  EXPECT_TRUE(est_adresse_web("https://store.steampowered.com/"));
  EXPECT_TRUE(est_adresse_web("http://exemple.invalid/"));
  EXPECT_FALSE(est_adresse_web("file:///etc/passwd"));
  EXPECT_FALSE(est_adresse_web("javascript:alert(1)"));
}

// The one decision of both backends: a launcher page shows, a web page the
// player followed opens in the browser, and nothing else opens anywhere.
TEST(PolitiqueNavigation, OuVaChaqueAdresse) {
  constexpr std::string_view kHote = "kestravon.example";
  struct Cas {
    const char* uri;
    bool page_du_lanceur;
    bool par_le_joueur;
    Navigation attendue;
  } const cas[] = {
      {"https://kestravon.example/index.html", true, false, Navigation::montrer},
      {"https://store.steampowered.com/app/620", false, true, Navigation::navigateur},
      // A script's redirect, or a timer's: no browser opens behind the player's back.
      {"https://store.steampowered.com/app/620", false, false, Navigation::refuser},
      // The launcher's own host outside its pages is no site to show anywhere.
      {"https://KESTRAVON.example:443/autre", false, true, Navigation::refuser},
      {"https://kestravon.example.evil.test/", false, true, Navigation::navigateur},
      {"file:///etc/passwd", false, true, Navigation::refuser},
      {"javascript:alert(1)", false, true, Navigation::refuser},
      {"steam://rungameid/620", false, true, Navigation::refuser},
  };
  for (const auto& [uri, page, joueur, attendue] : cas) {
    EXPECT_EQ(decider_navigation(uri, page, joueur, kHote), attendue) << uri;
  }
  // With no host of its own on the web, every web page the player follows opens.
  EXPECT_EQ(decider_navigation("https://kestravon.example/", false, true, ""), Navigation::navigateur);
}

}  // namespace
}  // namespace kestravon
