// The real launcher window under Xvfb, driven through its page.
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/fenetre_pilotee.hpp"
#include "tests/monde.hpp"
#include "window/gtk/fenetre_gtk.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

class FenetreTest : public test::TestDeFenetre {
 protected:
  WebKitWebView* vue() { return fenetre_->vue(); }
};

TEST_F(FenetreTest, FenetreConformeEtCapture) {
  ouvrir();
  GtkWindow* fenetre = GTK_WINDOW(fenetre_->fenetre());
  EXPECT_STREQ(gtk_window_get_title(fenetre), "KESTRAVON");
  int largeur = 0, hauteur = 0;
  gtk_window_get_size(fenetre, &largeur, &hauteur);
  EXPECT_EQ(largeur, 1280);
  EXPECT_EQ(hauteur, 720);
  GdkRGBA fond;
  webkit_web_view_get_background_color(vue(), &fond);
  std::unique_ptr<char, decltype(&g_free)> texte_fond(gdk_rgba_to_string(&fond), g_free);
  EXPECT_STREQ(texte_fond.get(), "rgb(15,16,21)");
  gboolean sombre = FALSE;  // drop-down lists in the page's dark colours
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &sombre, nullptr);
  EXPECT_TRUE(sombre);
  EXPECT_EQ(evaluer("document.title"), json("KESTRAVON"));
  // The page script ran under its Content-Security-Policy and showed the empty catalogue.
  EXPECT_TRUE(fenetre_->attendre_vrai("document.getElementById('etat').textContent.startsWith('Aucun jeu')"));
  EXPECT_EQ(fenetre_->capture("fenetre"), 0x0F1015u);  // the page keeps the window's background
}

// Ctrl + plus, minus and 0 zoom the page as in browsers, and the next start
// keeps the zoom; a broken settings file gives the default.
TEST_F(FenetreTest, ZoomAuClavierGardePourLeDemarrageSuivant) {
  const auto ctrl = GDK_CONTROL_MASK;
  ouvrir();
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 1.0);
  fenetre_->appuyer(GDK_KEY_plus, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
  fenetre_->appuyer(GDK_KEY_equal, ctrl);
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 1.25);
  EXPECT_TRUE(fenetre_->attendre_vrai("window.innerWidth === 1024"));  // 1280 / 1.25: the page is drawn larger

  ouvrir();
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 1.25);
  for (int i = 0; i < 4; ++i) fenetre_->appuyer(GDK_KEY_minus, ctrl);
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 0.8);
  fenetre_->appuyer(GDK_KEY_0, ctrl);
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 1.0);
  // Without Ctrl the keys are the page's.
  fenetre_->appuyer(GDK_KEY_minus);
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 1.0);

  fenetre_.reset();
  test::Monde::ecrire(fichier_reglages_fenetre(), "[fenetre]\nzoom=beaucoup\n\xff");
  ouvrir();
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 1.0);
  fenetre_->appuyer(GDK_KEY_KP_Add, ctrl);
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 1.1);
  fenetre_.reset();
  test::Monde::ecrire(fichier_reglages_fenetre(), "[fenetre]\nzoom=40\n");
  ouvrir();
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 2.0);
}

// Only a small regular file is a settings file: a pipe in its place would
// block the start for ever, a huge file would slow it; both give the
// default zoom, and the next zoom writes a settings file in their place.
TEST_F(FenetreTest, ReglagesQuiNeSontPasUnFichierDeReglages) {
  std::error_code ignore;
  fs::remove(fichier_reglages_fenetre(), ignore);
  fs::create_directories(fs::path(fichier_reglages_fenetre()).parent_path());
  ASSERT_EQ(mkfifo(fichier_reglages_fenetre().c_str(), 0600), 0);
  ouvrir();
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 1.0);
  fenetre_->appuyer(GDK_KEY_equal, GDK_CONTROL_MASK);
  EXPECT_TRUE(fs::is_regular_file(fichier_reglages_fenetre()));
  fenetre_.reset();
  test::Monde::ecrire(fichier_reglages_fenetre(), "[fenetre]\nzoom=2\n" + std::string(100 * 1024, '#'));
  ouvrir();
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(vue()), 1.0);
}

TEST_F(FenetreTest, OperationsParLePont) {
  ouvrir();
  EXPECT_EQ(appeler("scanner_jeux_pc()"), json::array());
  EXPECT_EQ(appeler("lancer_jeu('')"), json("Erreur : Exécutable introuvable"));
  EXPECT_EQ(appeler("lancer_jeu()"), json("Erreur : Exécutable introuvable"));
  EXPECT_EQ(appeler("lancer_jeu('C:\\\\absent.exe')"), json("Erreur : Exécutable introuvable"));
  for (const char* mauvais : {"42", "null", "['x']", "{}"}) {
    const json r = appeler(std::string("lancer_jeu(") + mauvais + ")");
    ASSERT_TRUE(r.is_string()) << mauvais;
    EXPECT_TRUE(r.get<std::string>().starts_with("Erreur : ")) << r;
  }
  EXPECT_EQ(appeler("ajouter_jeu_manuel('Jeu', 'C:\\\\absent.exe')"),
            (json{{"succes", false}, {"message", "Exécutable introuvable"}}));
  // Calls made together all come back, each with its own result.
  EXPECT_EQ(evaluer("const a = window.kestravon.api;"
                    "return await Promise.all([a.scanner_jeux_pc(), a.lancer_jeu(''), a.scanner_jeux_pc()]);",
                    true),
            json::parse(R"([[], "Erreur : Exécutable introuvable", []])"));
  // The page cannot replace the bridge.
  EXPECT_EQ(evaluer("(() => { try { window.kestravon.api.lancer_jeu = null; } catch (e) {} "
                    "return typeof window.kestravon.api.lancer_jeu; })()"),
            json("function"));
}

TEST_F(FenetreTest, UnCadreNAtteintPasLePont) {
  // A page of the launcher holding a frame of the launcher; the frame tries
  // every way in, then reports what it saw to the top page.
  test::Monde::ecrire(ressources() + "/cadre.html",
                      "<!doctype html><html><head><title>cadre</title><script src='cadre.js'></script></head>"
                      "<body><iframe id='f' src='enfant.html'></iframe></body></html>");
  test::Monde::ecrire(ressources() + "/cadre.js",
                      "window.messages = []; window.addEventListener('message', (e) => window.messages.push(e.data));");
  test::Monde::ecrire(ressources() + "/enfant.html",
                      "<!doctype html><html><body><script src='enfant.js'></script></body></html>");
  test::Monde::ecrire(ressources() + "/enfant.js", R"JS(
    const essais = {};
    essais.propre = typeof window.kestravon;
    essais.gestionnaire = typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.kestravon);
    try { essais.parent = typeof parent.kestravon.api.lancer_jeu; } catch (e) { essais.parent = 'refuse'; }
    top.postMessage(JSON.stringify({kestravon: 'appel', id: 'espion', operation: 'scanner_jeux_pc', arguments: []}), '*');
    top.postMessage(JSON.stringify({enfant: essais}), '*');
  )JS");
  ouvrir("cadre.html");
  ASSERT_TRUE(fenetre_->attendre_vrai("window.messages.some((m) => m.includes('enfant'))"));
  const json essais = json::parse(evaluer("window.messages.find((m) => m.includes('enfant'))").get<std::string>());
  EXPECT_EQ(essais["enfant"],
            json::parse(R"({"propre": "undefined", "gestionnaire": "undefined", "parent": "refuse"})"));
  // A call of the top page still works, and no reply ever answered the frame's forged call.
  EXPECT_EQ(appeler("scanner_jeux_pc()"), json::array());
  for (const auto& message : evaluer("window.messages")) {
    EXPECT_EQ(message.get<std::string>().find("\"reponse\",\"id\":\"espion\""), std::string::npos) << message;
  }
}

TEST_F(FenetreTest, NavigationHorsDesRessourcesRefusee) {
  const std::string etranger = monde_.racine() + "/etranger.html";
  test::Monde::ecrire(etranger, "<!doctype html><title>etranger</title>");
  ouvrir();
  const std::string accueil = webkit_web_view_get_uri(vue());

  // By the page's script, by a link and by a new window (which the engine
  // blocks before asking the window: a script may not open one).
  const int avant = test::demandes_de_navigation();
  executer("location.href = 'file://" + etranger + "';");
  executer("window.open('file://" + etranger + "');");
  executer("location.href = 'https://exemple.invalid/';");
  // By the program itself: the policy is the window's, not the page's.
  webkit_web_view_load_uri(vue(), ("file://" + etranger).c_str());
  webkit_web_view_load_html(vue(), "<!doctype html><title>etranger</title>", "file:///tmp/etranger/");
  // Once the window has answered all four, nothing it allowed is loading.
  ASSERT_TRUE(test::attendre([&] { return test::demandes_de_navigation() >= avant + 4; }));
  ASSERT_TRUE(fenetre_->attendre_chargement());
  EXPECT_EQ(webkit_web_view_get_uri(vue()), accueil);
  EXPECT_EQ(evaluer("document.title"), json("KESTRAVON"));
}

// A page of the launcher tries every spelling of a way out of its folder,
// and a link inside the folder leads out of it: the window shows none of
// these, and a page reached through the link could not call the program.
TEST_F(FenetreTest, EncodagesEtLiensNeSortentPasDesRessources) {
  test::Monde::ecrire(monde_.racine() + "/secret.html", "<!doctype html><title>secret</title>");
  fs::create_symlink(monde_.racine() + "/secret.html", ressources() + "/lien.html");
  ouvrir();
  const std::string accueil = webkit_web_view_get_uri(vue());
  const std::string ui = accueil.substr(0, accueil.rfind('/') + 1);
  const struct {
    const char* chemin;
    bool refuse;  // else a name inside the folder, which the engine finds missing
  } essais[] = {
      {"..%2Fsecret.html", true},
      {"..%2fsecret.html", true},
      {"%2e%2e%2fsecret.html", true},
      {"%2E%2e/secret.html", true},
      {"..%5Csecret.html", true},
      {"..;/secret.html", true},
      {".../secret.html", true},
      {"scripts/..%2F..%2Fsecret.html", true},
      {"lien.html", true},
      {"%252e%252e%252fsecret.html", false},  // decoded once, as the engine does: "%2e%2e%2fsecret.html"
  };
  for (const auto& e : essais) {
    if (webkit_web_view_get_uri(vue()) != accueil) {
      webkit_web_view_load_uri(vue(), accueil.c_str());
      ASSERT_TRUE(fenetre_->attendre_chargement());
    }
    const int avant = test::demandes_de_navigation();
    executer("location.href = " + json(ui + e.chemin).dump() + ";");
    ASSERT_TRUE(test::attendre([&] { return test::demandes_de_navigation() > avant; })) << e.chemin;
    ASSERT_TRUE(fenetre_->attendre_chargement()) << e.chemin;
    if (e.refuse) {
      EXPECT_EQ(webkit_web_view_get_uri(vue()), accueil) << e.chemin;
      EXPECT_EQ(evaluer("document.title"), json("KESTRAVON")) << e.chemin;
    } else {
      EXPECT_NE(evaluer("document.title"), json("secret")) << e.chemin;
    }
  }
  Fenetre::Impl impl;
  impl.dossier_uri = ui;
  impl.dossier_reel = fs::canonical(ressources()).string();
  EXPECT_TRUE(est_page_du_lanceur(impl, ui + "index.html", false));
  EXPECT_FALSE(est_page_du_lanceur(impl, ui + "lien.html", true));      // leads out
  EXPECT_FALSE(est_page_du_lanceur(impl, ui + "absente.html", false));  // nothing to call from
  EXPECT_TRUE(est_page_du_lanceur(impl, ui + "absente.html", true));    // the engine says it is missing
}

}  // namespace
}  // namespace kestravon

int main(int argc, char** argv) { return kestravon::test::main_des_tests_graphiques(argc, argv); }
