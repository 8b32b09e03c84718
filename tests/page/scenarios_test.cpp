// The scenarios both engines share, played in WebKitGTK's window.
#include "tests/page/page_test.hpp"

namespace kestravon::page_test {
namespace {

// The scenarios both engines run as they stand (Chromium runs them in
// tests/chromium/page_chromium.test.mjs): what a player does, and what the
// page must show.
struct Scenario {
  json contenu;
  // Its id only, in the test's name and in what gtest prints.
  friend void PrintTo(const Scenario& s, std::ostream* sortie) { *sortie << s.contenu.at("id").get<std::string>(); }
};

std::vector<Scenario> scenarios_communs() {
  std::ifstream fichier(KESTRAVON_SCENARIOS_PAGE);
  std::vector<Scenario> scenarios;
  // A table that cannot be read fails every listing.
  json table = json::parse(fichier);
  for (json& s : table.at("scenarios")) scenarios.push_back({std::move(s)});
  return scenarios;
}

class ScenarioCommun : public PageTest, public testing::WithParamInterface<Scenario> {
 protected:
  void etape(const std::string& type, const json& valeur) {
    if (type == "cartes") {
      ASSERT_TRUE(attendre_page_prete());
      ASSERT_TRUE(attendre_cartes(valeur.get<int>())) << noms_affiches();
    } else if (type == "noms") {
      EXPECT_EQ(noms_affiches(), valeur);
    } else if (type == "attendre") {
      ASSERT_TRUE(attendre_vrai(valeur.get<std::string>()));
    } else if (type == "vaut") {
      EXPECT_EQ(evaluer(valeur[0].get<std::string>()), valeur[1]);
    } else if (type == "executer") {
      executer(valeur.get<std::string>());
    } else if (type == "cliquer") {
      cliquer(valeur.get<std::string>());
    } else if (type == "saisir") {
      saisir(valeur[0].get<std::string>(), valeur[1].get<std::string>());
    } else if (type == "carte") {
      executer(carte(valeur.get<std::string>()) + ".querySelector('.selection').click();");
    } else if (type == "menu") {
      // Its « … » button: the right click is Chromium's half.
      executer(carte(valeur[0].get<std::string>()) + ".querySelector('.menu-carte').click();");
      executer("[...document.querySelectorAll('.menu [role=menuitem]')].find((c) => c.textContent === " +
               valeur[1].dump() + ").click();");
    } else if (type == "touche") {
      struct Touche {
        const char* nom;  // as Playwright names it
        unsigned touche;
        GdkModifierType etat;
      };
      constexpr Touche kTouches[] = {{"Alt+ArrowLeft", GDK_KEY_Left, GDK_MOD1_MASK},
                                     {"Enter", GDK_KEY_Return, GdkModifierType(0)},
                                     {"Escape", GDK_KEY_Escape, GdkModifierType(0)}};
      const auto t = std::ranges::find(kTouches, valeur.get<std::string>(), &Touche::nom);
      ASSERT_NE(t, std::end(kTouches)) << "touche que ce banc ne sait pas presser";
      fenetre_->appuyer(t->touche, t->etat);
    } else if (type == "aller") {
      executer("location.href = " + valeur.dump() + ";");
      attendre_page(valeur.get<std::string>());
    } else if (type == "page") {
      attendre_page(valeur.get<std::string>());
    } else if (type == "capture") {
      fenetre_->capture("webkitgtk-" + valeur.get<std::string>());
    } else {
      FAIL() << "étape inconnue";
    }
  }
};

TEST_P(ScenarioCommun, DansWebKitGtk) {
  ouvrir();
  for (const json& e : GetParam().contenu.at("etapes")) {
    SCOPED_TRACE(e.dump());
    ASSERT_EQ(e.size(), 1u);
    etape(e.begin().key(), e.begin().value());
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(DeuxMoteurs, ScenarioCommun, testing::ValuesIn(scenarios_communs()),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return info.param.contenu.at("id").get<std::string>();
                         });

}  // namespace
}  // namespace kestravon::page_test
