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
#include "tests/script_dans_la_page.hpp"
#include "window/gtk/fenetre_gtk.hpp"
#include "window/politique_navigation.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

class FenetreTest : public test::TestDeFenetre {
 protected:
  WebKitWebView* vue() { return fenetre_->vue(); }
};

// Runs `instructions` in a blank page of the file:// origin, in the storage
// of the window's data folder: where earlier versions kept the page's data.
void executer_dans_l_origine_fichier(const std::string& instructions) {
  const std::string donnees = std::string(g_get_user_data_dir()) + "/kestravon";
  const std::string cache = std::string(g_get_user_cache_dir()) + "/kestravon";
  auto* stockage = webkit_website_data_manager_new("base-data-directory", donnees.c_str(), "base-cache-directory",
                                                   cache.c_str(), nullptr);
  auto* contexte = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", stockage, nullptr));
  auto* contenu = webkit_user_content_manager_new();
  auto* reglages = webkit_settings_new();
  auto* vue = WEBKIT_WEB_VIEW(g_object_ref_sink(construire_vue_webkit(contexte, contenu, reglages)));
  webkit_web_view_load_html(vue, "<!doctype html>", "file:///");
  EXPECT_TRUE(test::attendre([&] { return !webkit_web_view_is_loading(vue); }));
  const test::ValeurScript valeur = test::evaluer_dans_la_page(vue, instructions, true);
  EXPECT_TRUE(valeur.finie && valeur.erreur.empty()) << instructions << "\n" << valeur.erreur;
  gtk_widget_destroy(GTK_WIDGET(vue));
  g_object_unref(vue);
  g_object_unref(reglages);
  g_object_unref(contenu);
  g_object_unref(contexte);
  g_object_unref(stockage);
}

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
  // The page script ran under its Content-Security-Policy and showed the empty catalogue's welcome.
  EXPECT_TRUE(fenetre_->attendre_vrai("!document.getElementById('premier-lancement').hidden"));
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

// What earlier versions killed while they wrote the settings left beside
// them goes at the next start; the zoom's own writes leave nothing behind.
TEST_F(FenetreTest, LesReglagesNeLaissentAucunFichierTemporaire) {
  const fs::path dossier = fs::path(fichier_reglages_fenetre()).parent_path();
  test::Monde::ecrire((dossier / "fenetre.ini.Ab12cD").string(), "[fenetre]\nzoom=1.1\n");
  test::Monde::ecrire((dossier / "fenetre.ini.bak").string(), "à garder");
  ouvrir();
  for (int i = 0; i < 5; ++i) fenetre_->appuyer(GDK_KEY_equal, GDK_CONTROL_MASK);
  std::vector<std::string> noms;
  for (const auto& e : fs::directory_iterator(dossier)) {
    if (e.path().filename().string().starts_with("fenetre.ini")) noms.push_back(e.path().filename().string());
  }
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms, (std::vector<std::string>{"fenetre.ini", "fenetre.ini.bak"}));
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
  // every way in, then reports what it saw to the top page. Being of the
  // same origin, it may reach its parent's objects, as the page's own
  // script may; only the top page has the bridge.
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
    top.postMessage(JSON.stringify({kestravon: 'appel', id: 'espion', operation: 'scanner_jeux_pc', arguments: []}), '*');
    top.postMessage(JSON.stringify({enfant: essais}), '*');
  )JS");
  ouvrir("cadre.html");
  ASSERT_TRUE(fenetre_->attendre_vrai("window.messages.some((m) => m.includes('enfant'))"));
  const json essais = json::parse(evaluer("window.messages.find((m) => m.includes('enfant'))").get<std::string>());
  EXPECT_EQ(essais["enfant"], json::parse(R"({"propre": "undefined", "gestionnaire": "undefined"})"));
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

  // By the page's script (the engine itself refuses a file:// address to a
  // page of another origin), by a new window (which the engine blocks before
  // asking the window: a script may not open one), by a web address.
  const int avant = test::demandes_de_navigation();
  executer("location.href = 'file://" + etranger + "';");
  executer("window.open('file://" + etranger + "');");
  executer("location.href = 'https://exemple.invalid/';");
  // By the program itself: the policy is the window's, not the page's.
  webkit_web_view_load_uri(vue(), ("file://" + etranger).c_str());
  webkit_web_view_load_html(vue(), "<!doctype html><title>etranger</title>", "file:///tmp/etranger/");
  // Once the window has answered the last three, nothing it allowed is loading.
  ASSERT_TRUE(test::attendre([&] { return test::demandes_de_navigation() >= avant + 3; }));
  ASSERT_TRUE(fenetre_->attendre_chargement());
  EXPECT_EQ(webkit_web_view_get_uri(vue()), accueil);
  EXPECT_EQ(evaluer("document.title"), json("KESTRAVON"));
}

// A page of the launcher tries every spelling of a way out of its folder,
// by navigating and by reading the file, and a link inside the folder leads
// out of it: none of these shows or reads what lies outside, and a page
// reached through the link could not call the program.
TEST_F(FenetreTest, EncodagesEtLiensNeSortentPasDesRessources) {
  test::Monde::ecrire(monde_.racine() + "/secret.html", "<!doctype html><title>secret</title>confidentiel");
  fs::create_symlink(monde_.racine() + "/secret.html", ressources() + "/lien.html");
  ouvrir();
  const std::string accueil = webkit_web_view_get_uri(vue());
  const std::string ui = accueil.substr(0, accueil.rfind('/') + 1);
  const std::string lire =
      "try { return (await (await fetch(%)).text()).includes('confidentiel'); }"
      "catch (e) { return false; }";
  const auto lecture = [&](const std::string& adresse) {
    std::string script = lire;
    return evaluer(script.replace(script.find('%'), 1, json(adresse).dump()), true);
  };
  // The page reads its own files: a refusal below is the window's.
  EXPECT_EQ(evaluer("return (await (await fetch('scripts/style.css')).text()).length > 0;", true), json(true));
  const char* const chemins[] = {
      "..%2Fsecret.html", "..%2fsecret.html",          "%2e%2e%2fsecret.html", "%2E%2e/secret.html",
      "..%5Csecret.html", "..;/secret.html",           ".../secret.html",      "scripts/..%2F..%2Fsecret.html",
      "lien.html",        "%252e%252e%252fsecret.html"};
  // Every read first, from the one page: a read awaited in a page that a
  // navigation is replacing would never end.
  for (const char* chemin : chemins) EXPECT_EQ(lecture(ui + chemin), json(false)) << chemin;
  for (const char* chemin : chemins) {
    if (webkit_web_view_get_uri(vue()) != accueil) {
      webkit_web_view_load_uri(vue(), accueil.c_str());
      ASSERT_TRUE(fenetre_->attendre_chargement());
    }
    const int avant = test::demandes_de_navigation();
    executer("location.href = " + json(ui + chemin).dump() + ";");
    ASSERT_TRUE(test::attendre([&] { return test::demandes_de_navigation() > avant; })) << chemin;
    ASSERT_TRUE(fenetre_->attendre_chargement()) << chemin;
    EXPECT_EQ(evaluer("document.documentElement.textContent.includes('confidentiel')"), json(false)) << chemin;
  }
  Fenetre::Impl impl;
  impl.dossier_uri = ui;
  impl.dossier_reel = fs::canonical(ressources()).string();
  EXPECT_TRUE(est_page_du_lanceur(impl, ui + "index.html", false));
  EXPECT_FALSE(est_page_du_lanceur(impl, ui + "lien.html", true));      // leads out
  EXPECT_FALSE(est_page_du_lanceur(impl, ui + "absente.html", false));  // nothing to call from
  EXPECT_TRUE(est_page_du_lanceur(impl, ui + "absente.html", true));    // the engine says it is missing
}

// Earlier versions kept the page's data under the file:// origin: the first
// start since carries what the player kept over to the launcher's origin,
// where it has no value of its own, once.
TEST_F(FenetreTest, LeStockageDesVersionsPrecedentesEstRepris) {
  const std::string marque = std::string(g_get_user_data_dir()) + "/kestravon/stockage-repris";
  ouvrir();  // the launcher's origin already has settings of its own
  executer("localStorage.setItem('kestravon.reglages', '{\"tri\":\"recents\"}');");
  fenetre_.reset();
  executer_dans_l_origine_fichier(R"JS(
    localStorage.setItem('kestravon.favoris', '["C:\\\\Jeux\\\\Élan.exe"]');
    localStorage.setItem('kestravon.historique', '[{"executable":"C:\\\\a.exe","nom":"A","date":1}]');
    localStorage.setItem('kestravon.reglages', '{"tri":"nom"}');
    localStorage.setItem('kestravon.catalogue', '[]');
    localStorage.setItem('autre', 'x');)JS");
  fs::remove(marque);

  ouvrir();
  const std::string lire =
      "Object.fromEntries(['kestravon.favoris', 'kestravon.historique', 'kestravon.reglages', "
      "'autre'].map((c) => [c, localStorage.getItem(c)]))";
  const json repris = evaluer(lire);
  EXPECT_EQ(repris["kestravon.favoris"], json(R"(["C:\\Jeux\\Élan.exe"])"));
  EXPECT_EQ(repris["kestravon.historique"], json(R"([{"executable":"C:\\a.exe","nom":"A","date":1}])"));
  EXPECT_EQ(repris["kestravon.reglages"], json(R"({"tri":"recents"})"));  // its own
  EXPECT_EQ(repris["autre"], json(nullptr));                              // not the page's
  EXPECT_TRUE(fs::exists(marque));

  // Once only: what the player removes since stays removed.
  executer("localStorage.removeItem('kestravon.favoris');");
  ouvrir();
  EXPECT_EQ(evaluer("localStorage.getItem('kestravon.favoris')"), json(nullptr));
}

// The window sends the pages' own Content-Security-Policy with every file it
// serves: a page without the <meta> is held to it too.
TEST_F(FenetreTest, LaFenetreEnvoieLaPolitiqueDesPages) {
  const std::string accueil = test::Monde::lire(ressources() + "/index.html");
  EXPECT_NE(accueil.find("content=\"" + std::string(kPolitiqueDeContenu) + "\""), std::string::npos);
  test::Monde::ecrire(ressources() + "/sans_meta.html",
                      "<!doctype html><title>sans</title><script>document.title = 'script en ligne';</script>");
  ouvrir("sans_meta.html");
  EXPECT_EQ(evaluer("document.title"), json("sans"));
}

// A missing start page shows the engine's own page for a missing file, and
// that page cannot call the program.
TEST_F(FenetreTest, PageAbsenteMontreLeMessageDuMoteur) {
  fs::remove(ressources() + "/index.html");
  ouvrir();
  const std::string texte = evaluer("document.body.textContent").get<std::string>();
  EXPECT_NE(texte.find(ressources() + "/index.html"), std::string::npos) << texte;
  EXPECT_NE(texte.find("No such file or directory"), std::string::npos) << texte;
  const json refus = appeler("scanner_jeux_pc()");
  ASSERT_TRUE(refus.contains("exception")) << refus;
  EXPECT_NE(refus["exception"].get<std::string>().find("appel refusé"), std::string::npos) << refus;
}

}  // namespace
}  // namespace kestravon

int main(int argc, char** argv) { return kestravon::test::main_des_tests_graphiques(argc, argv); }
