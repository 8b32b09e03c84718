// The real launcher window under Xvfb, driven through its page.
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/monde.hpp"
#include "window/fenetre.hpp"
#include "window/gtk/fenetre_gtk.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Turns the main loop until `condition` holds, for at most `secondes`.
bool attendre(const std::function<bool()>& condition, double secondes = 20) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondes);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    g_main_context_iteration(nullptr, FALSE);
    if (!g_main_context_pending(nullptr)) g_usleep(1000);
  }
  return true;
}

class FenetreTest : public testing::Test {
 protected:
  void SetUp() override {
    // The launcher's pages, copied into the world so that tests can put pages beside them.
    fs::copy(KESTRAVON_UI_SOURCE, ressources(), fs::copy_options::recursive);
    ASSERT_EQ(chdir(monde_.travail().c_str()), 0);
  }

  void TearDown() override { fenetre_.reset(); }

  std::string ressources() const { return monde_.racine() + "/ui"; }

  // Opens the window on `page` and waits until the page has loaded.
  void ouvrir(const std::string& page = "index.html") {
    const auto debut = std::chrono::steady_clock::now();
    fenetre_ =
        std::make_unique<Fenetre>(OptionsFenetre{"KESTRAVON", ressources() + "/" + page, 1280, 720, "#0f1015"}, api_);
    ASSERT_TRUE(attendre_chargement()) << "page not loaded";
    const std::chrono::duration<double, std::milli> duree = std::chrono::steady_clock::now() - debut;
    std::printf("window start to page loaded: %.0f ms\n", duree.count());
  }

  bool attendre_chargement() {
    return attendre([&] { return !webkit_web_view_is_loading(vue()) && webkit_web_view_get_uri(vue()); }) &&
           attendre([&] { return evaluer("document.readyState") == json("complete"); });
  }

  WebKitWebView* vue() { return fenetre_->impl().vue; }

  // Runs `corps` as an async function in the page and returns its result as JSON.
  json evaluer(const std::string& corps, bool attendre_promesse = false) {
    struct Etat {
      bool fini = false;
      std::string json_texte;
      std::string erreur;
    } etat;
    // JSON text made in the page: objects keep their members' order on the way.
    const std::string code = "const valeur = await (async () => { " +
                             (attendre_promesse ? corps : "return (" + corps + ");") +
                             " })(); return valeur === undefined ? 'null' : JSON.stringify(valeur);";
    webkit_web_view_call_async_javascript_function(
        vue(), code.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* resultat, gpointer donnees) {
          auto* etat = static_cast<Etat*>(donnees);
          GError* erreur = nullptr;
          JSCValue* valeur =
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), resultat, &erreur);
          if (valeur) {
            char* texte = jsc_value_to_string(valeur);
            etat->json_texte = texte;
            g_free(texte);
            g_object_unref(valeur);
          } else {
            etat->erreur = erreur ? erreur->message : "?";
            g_clear_error(&erreur);
          }
          etat->fini = true;
        },
        &etat);
    EXPECT_TRUE(attendre([&] { return etat.fini; })) << corps;
    if (!etat.erreur.empty()) return json{{"exception", etat.erreur}};
    return json::parse(etat.json_texte);
  }

  // Calls an API operation from the page's script and awaits its Promise.
  json appeler(const std::string& appel) { return evaluer("return await window.kestravon.api." + appel + ";", true); }

  void capture(const std::string& nom) {
    cairo_surface_t* image = nullptr;
    webkit_web_view_get_snapshot(
        vue(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        [](GObject* source, GAsyncResult* resultat, gpointer donnees) {
          *static_cast<cairo_surface_t**>(donnees) =
              webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), resultat, nullptr);
        },
        &image);
    ASSERT_TRUE(attendre([&] { return image != nullptr; }));
    fs::create_directories(KESTRAVON_ARTEFACTS);
    const std::string chemin = std::string(KESTRAVON_ARTEFACTS) + "/" + nom + ".png";
    EXPECT_EQ(cairo_surface_write_to_png(image, chemin.c_str()), CAIRO_STATUS_SUCCESS);
    // The page keeps the window's dark background.
    cairo_surface_flush(image);
    const auto* pixels = cairo_image_surface_get_data(image);
    const uint32_t coin = *reinterpret_cast<const uint32_t*>(pixels + cairo_image_surface_get_stride(image) *
                                                                          (cairo_image_surface_get_height(image) - 1));
    EXPECT_EQ(coin & 0xFFFFFF, 0x0F1015u);
    cairo_surface_destroy(image);
    std::printf("screenshot: %s\n", chemin.c_str());
  }

  test::Monde monde_;
  test::PrefixeActif prefixe_{monde_.prefixe()};
  const std::string dossier_initial_ = fs::current_path().string();
  LauncherAPI api_;
  std::unique_ptr<Fenetre> fenetre_;

  ~FenetreTest() override { (void)chdir(dossier_initial_.c_str()); }
};

TEST_F(FenetreTest, FenetreConformeEtCapture) {
  ouvrir();
  GtkWindow* fenetre = GTK_WINDOW(fenetre_->impl().fenetre);
  EXPECT_STREQ(gtk_window_get_title(fenetre), "KESTRAVON");
  int largeur = 0, hauteur = 0;
  gtk_window_get_size(fenetre, &largeur, &hauteur);
  EXPECT_EQ(largeur, 1280);
  EXPECT_EQ(hauteur, 720);
  GdkRGBA fond;
  webkit_web_view_get_background_color(vue(), &fond);
  EXPECT_EQ(gdk_rgba_to_string(&fond), std::string("rgb(15,16,21)"));
  EXPECT_EQ(evaluer("document.title"), json("KESTRAVON"));
  // The page script ran under its Content-Security-Policy and showed the empty catalogue.
  EXPECT_TRUE(attendre([&] {
    return evaluer("document.getElementById('etat').textContent").get<std::string>().starts_with("Aucun jeu");
  }));
  capture("fenetre");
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
  ASSERT_TRUE(attendre([&] { return evaluer("window.messages.some((m) => m.includes('enfant'))") == json(true); }));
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

  // By the page's script, by a link and by a new window.
  evaluer("(() => { location.href = 'file://" + etranger + "'; return 0; })()");
  evaluer("(() => { window.open('file://" + etranger + "'); return 0; })()");
  evaluer("(() => { location.href = 'https://exemple.invalid/'; return 0; })()");
  // By the program itself: the policy is the window's, not the page's.
  webkit_web_view_load_uri(vue(), ("file://" + etranger).c_str());
  webkit_web_view_load_html(vue(), "<!doctype html><title>etranger</title>", "file:///tmp/etranger/");
  attendre([] { return false; }, 1.0);
  EXPECT_EQ(webkit_web_view_get_uri(vue()), accueil);
  EXPECT_EQ(evaluer("document.title"), json("KESTRAVON"));
}

}  // namespace
}  // namespace kestravon

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no display: run under xvfb-run\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
