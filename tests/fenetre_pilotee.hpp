// The real launcher window, driven in-process through its page: tests turn
// the main loop, run script in the page, await the bridge's promises and take
// screenshots.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "launcher/launcher_api.hpp"
#include "tests/boucle.hpp"
#include "tests/monde.hpp"
#include "window/fenetre.hpp"

namespace kestravon::test {

// How many times a window of this process was asked whether to follow a
// navigation (its "decide-policy" signal, whatever the answer): a refusal
// shows nothing in the page, so tests wait for the question instead.
int demandes_de_navigation();

class FenetrePilotee {
 public:
  // Opens the window on `page` and waits until it has loaded.
  explicit FenetrePilotee(const std::string& page);
  ~FenetrePilotee();

  WebKitWebView* vue();
  GtkWidget* fenetre();
  bool attendre_chargement();

  // Runs `corps` (an expression, or with `attendre_promesse` a function body
  // that may await) in the page; its value as JSON, or {"exception": text}.
  nlohmann::ordered_json evaluer(const std::string& corps, bool attendre_promesse = false);
  // Runs statements in the page (a function body, which may await); the
  // test fails when they throw.
  void executer(const std::string& instructions);
  // Calls an operation of window.kestravon.api and awaits its result.
  nlohmann::ordered_json appeler(const std::string& appel);
  // Waits until the expression is true in the page; when it never is, the
  // failure says the expression and the last value it had.
  testing::AssertionResult attendre_vrai(const std::string& expression, double secondes = 20);
  // Presses and releases a key as the keyboard would, through GTK to the page,
  // `etat` the modifier keys held.
  void appuyer(unsigned touche, GdkModifierType etat = GdkModifierType(0));
  // Presses and releases the mouse button `bouton` (X's numbers) over the page.
  void appuyer_bouton(unsigned bouton);
  // Moves the pointer over the page to (x, y), in the page's pixels.
  void survoler(double x, double y);
  // Saves what the page shows as artefacts/<nom>.png; returns the bottom-left pixel.
  std::uint32_t capture(const std::string& nom);

 private:
  LauncherAPI api_;
  std::unique_ptr<Fenetre> fenetre_;
};

// A world with a copy of the launcher's pages (so that tests can put pages
// beside them), run from the world's working folder; one window at a time.
class TestDeFenetre : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string ressources() const { return monde_.racine() + "/ui"; }
  // The window's own settings file, in the tests' private data folder.
  static std::string fichier_reglages_fenetre();
  void ouvrir(const std::string& page = "index.html");
  nlohmann::ordered_json evaluer(const std::string& corps, bool attendre_promesse = false) {
    return fenetre_->evaluer(corps, attendre_promesse);
  }
  void executer(const std::string& instructions) { fenetre_->executer(instructions); }
  nlohmann::ordered_json appeler(const std::string& appel) { return fenetre_->appeler(appel); }
  testing::AssertionResult attendre_vrai(const std::string& expression) { return fenetre_->attendre_vrai(expression); }

  Monde monde_;
  MondeActif actif_{monde_};
  DossierCourant travail_{monde_.travail()};
  std::unique_ptr<FenetrePilotee> fenetre_;
};

// The GUI test programs' main: a private XDG environment (WebKit's storage,
// a desktop application that records what it is asked to open), GTK, then
// the tests.
int main_des_tests_graphiques(int argc, char** argv);

// Where the recording application writes the paths it was given, one a line.
std::string journal_des_lancements();
// The journal once a whole line is in it (the application runs on its own
// time), or "" after 20 s.
std::string attendre_lancement();

}  // namespace kestravon::test
