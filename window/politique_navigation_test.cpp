#include "window/politique_navigation.hpp"

#include <gtest/gtest.h>

namespace kestravon {
namespace {

TEST(PolitiqueNavigation, SeulesLesPagesDuLanceur) {
  const std::string dossier = "file:///opt/kestravon/ui/";
  struct Cas {
    const char* uri;
    bool permis;
  } const cas[] = {
      {"file:///opt/kestravon/ui/index.html", true},
      {"file:///opt/kestravon/ui/settings.html?onglet=1#haut", true},
      {"file:///opt/kestravon/ui/scripts/app.js", true},
      {"file:///opt/kestravon/ui/", false},
      {"file:///opt/kestravon/ui", false},
      {"file:///opt/kestravon/uifaux/index.html", false},
      {"file:///opt/kestravon/ui/Mes%20jeux.html", true},   // an escape that stays inside
      {"file:///opt/kestravon/ui/%252Fsecret.html", true},  // decoded once: a file named "%2Fsecret.html"
      {"file:///opt/kestravon/ui/../secret.html", false},
      {"file:///opt/kestravon/ui/./index.html", false},
      // Every spelling of a way out, decided on the decoded path.
      {"file:///opt/kestravon/ui/%2e%2E/secret.html", false},
      {"file:///opt/kestravon/ui/..%2Fsecret.html", false},
      {"file:///opt/kestravon/ui/..%2fsecret.html", false},
      {"file:///opt/kestravon/ui/%2e%2e%2fsecret.html", false},
      {"file:///opt/kestravon/ui/%2E%2e%2F..%2Fetc/passwd", false},
      {"file:///opt/kestravon/ui/..%5Csecret.html", false},  // a backslash: Windows' separator
      {"file:///opt/kestravon/ui/scripts%5C..%5C..%5Csecret.html", false},
      {"file:///opt/kestravon/ui/..;/secret.html", false},
      {"file:///opt/kestravon/ui/.;/index.html", false},
      {"file:///opt/kestravon/ui/.../secret.html", false},  // Windows trims it to another name
      {"file:///opt/kestravon/ui/..%20/secret.html", false},
      {"file:///opt/kestravon/ui/scripts//app.js", false},
      {"file:///opt/kestravon/ui/index.html%00.png", false},
      {"file:///opt/kestravon/ui/%zz.html", false},  // a broken escape
      {"file:///opt/kestravon/ui/index.html%", false},
      {"file:///etc/passwd", false},
      {"https://exemple.invalid/", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(est_dans_les_ressources(c.uri, dossier), c.permis) << c.uri;
  EXPECT_FALSE(est_dans_les_ressources("file:///opt/x.html", ""));
  EXPECT_EQ(chemin_dans_les_ressources("file:///opt/kestravon/ui/scripts/Mon%20app.js?v=1", dossier),
            "scripts/Mon app.js");
}

TEST(PolitiqueNavigation, AdressesWeb) {
  EXPECT_TRUE(est_adresse_web("https://store.steampowered.com/"));
  EXPECT_TRUE(est_adresse_web("http://exemple.invalid/"));
  EXPECT_FALSE(est_adresse_web("file:///etc/passwd"));
  EXPECT_FALSE(est_adresse_web("javascript:alert(1)"));
}

}  // namespace
}  // namespace kestravon
