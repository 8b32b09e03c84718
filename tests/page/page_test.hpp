// The page tests' fixture: the launcher's page in the real window, on a
// fixture world (a Steam install with play statistics and games added by
// hand), with the helpers the page's tests share.
#pragma once
#include <unistd.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/linux/prefixe_wine.hpp"
#include "tests/fenetre_pilotee.hpp"
#include "tests/fichiers_steam.hpp"
#include "tests/gestionnaire_de_fenetres.hpp"
#include "tests/monde.hpp"
#include "tests/monde_de_la_page.hpp"
#include "window/dernier_scan.hpp"

// One fixture for every file: gtest wants a suite's tests on one class.
namespace kestravon::page_test {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

class PageTest : public test::TestDeFenetre {
 protected:
  void SetUp() override {
    TestDeFenetre::SetUp();
    test::ecrire_monde_de_la_page(monde_);
    // The page's storage outlives windows: each test starts from an empty one.
    ouvrir("settings.html");
    executer("localStorage.clear(); sessionStorage.clear();");
    fenetre_.reset();
    garder_catalogue(nullptr);
  }
  // Puts `jeux` where the window keeps the last catalogue (null: none), as
  // the last scan of a window before would have left it.
  static void garder_catalogue(const json& jeux) {
    const std::string fichier = std::string(g_get_user_data_dir()) + "/kestravon/" + kFichierDernierScan;
    std::error_code ignore;
    fs::remove(fichier, ignore);
    if (!jeux.is_null()) test::Monde::ecrire(fichier, jeux.dump());
  }
  void stocker_jeux_perso(const std::vector<std::pair<std::string, std::string>>& jeux) {
    json liste = json::array();
    for (const auto& [nom, exe] : jeux) {
      liste.push_back(
          {{"nom", nom}, {"plateforme", "Personnalisé"}, {"executable", exe}, {"banniere", test::kBanniereSansReseau}});
    }
    test::Monde::ecrire(monde_.travail() + "/jeux_perso.json", liste.dump(4));
  }

  // `n` games added by hand, "Jeu 01" to "Jeu <n>", each with its program,
  // in place of those of SetUp.
  void stocker_jeux_numerotes(int n) {
    std::vector<std::pair<std::string, std::string>> jeux;
    for (int i = 1; i <= n; ++i) {
      const std::string numero = (i < 10 ? "0" : "") + std::to_string(i);
      test::Monde::ecrire(monde_.drive_c() + "/Beaucoup/" + numero + ".exe", "MZ");
      jeux.emplace_back("Jeu " + numero, R"(C:\Beaucoup\)" + numero + ".exe");
    }
    stocker_jeux_perso(jeux);
  }
  // Waits until the library or favourites grid shows `n` cards.
  testing::AssertionResult attendre_cartes(int n) {
    return attendre_vrai("document.querySelectorAll('#jeux .carte').length === " + std::to_string(n));
  }
  // Waits until the page has drawn what it shows at start.
  testing::AssertionResult attendre_page_prete() { return attendre_vrai("document.body.dataset.etat === 'prete'"); }
  // How many scans the library has shown; waits for one more than `avant`.
  int actualisations() { return std::stoi(evaluer("document.body.dataset.actualisations ?? '0'").get<std::string>()); }
  testing::AssertionResult attendre_actualisation(int avant) {
    return attendre_vrai("Number(document.body.dataset.actualisations ?? 0) > " + std::to_string(avant));
  }

  json noms_affiches() {
    return evaluer("[...document.querySelectorAll('#jeux .carte .nom')].map((e) => e.textContent)");
  }
  // Waits for the next page after a click that navigates.
  void attendre_page(const std::string& fichier) {
    ASSERT_TRUE(test::attendre([&] {
      const char* uri = webkit_web_view_get_uri(fenetre_->vue());
      return uri && std::string_view(uri).find(fichier) != std::string_view::npos;
    }));
    ASSERT_TRUE(fenetre_->attendre_chargement());
  }
  void saisir(const std::string& selecteur, const std::string& valeur, const std::string& evenement = "input") {
    executer("const e = document.querySelector(" + json(selecteur).dump() + "); e.value = " + json(valeur).dump() +
             "; e.dispatchEvent(new Event('" + evenement + "', {bubbles: true}));");
  }
  // A script expression: the card of the game whose card shows `texte`.
  static std::string carte(const std::string& texte) {
    return "[...document.querySelectorAll('#jeux .carte')].find((c) => c.textContent.includes(" + json(texte).dump() +
           "))";
  }
  // Opens a game's page by a click on the card `carte_js` (a script expression).
  void ouvrir_fiche(const std::string& carte_js) {
    executer(carte_js + ".querySelector('.selection').click();");
    attendre_page("game-detail.html");
    ASSERT_TRUE(attendre_vrai("!document.getElementById('fiche').hidden"));
  }
  void cliquer(const std::string& selecteur) {
    executer("document.querySelector(" + json(selecteur).dump() + ").click();");
  }
};

}  // namespace kestravon::page_test
