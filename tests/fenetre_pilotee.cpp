/*
 * Opens the launcher's window inside the test process and drives it from C++. Tests go through the
 * fixture, which copies the pages for each test and holds one window at a time; page access then
 * funnels through evaluer(), on which executer(), appeler() and attendre_vrai() are built. Waiting
 * is done by attendre(), which polls a condition until it holds or time runs out.
 * main_des_tests_graphiques() must run first, since it prepares the environment, the recording
 * application and GTK on which the rest relies.
 */
#include "tests/fenetre_pilotee.hpp"

#include <gtk/gtk.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/linux/application_enregistreuse.hpp"
#include "tests/monde.hpp"
#include "tests/script_dans_la_page.hpp"
#include "tests/touche_gtk.hpp"
#include "window/gtk/fenetre_gtk.hpp"

namespace kestravon::test {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Counts for the whole process and is never reset, so a test reads it before acting and waits for
// it to grow.
int demandes = 0;

gboolean compter_demande(GSignalInvocationHint*, guint, const GValue*, gpointer) {
  ++demandes;
  return TRUE;  // stays hooked
}

}  // namespace

int demandes_de_navigation() { return demandes; }

// The hook is installed by a static initialiser, hence once per process: a second window does not
// make each question count twice. A page that fails to load marks the test as failed, but the
// constructor still completes.
FenetrePilotee::FenetrePilotee(const std::string& page) {
  // Before the window exists (its class made first, which makes the
  // signal): its first question is counted too.
  static const gulong accroche = [] {
    g_type_class_ref(WEBKIT_TYPE_WEB_VIEW);  // kept: the class lives as long as the program
    return g_signal_add_emission_hook(g_signal_lookup("decide-policy", WEBKIT_TYPE_WEB_VIEW), 0, compter_demande,
                                      nullptr, nullptr);
  }();
  (void)accroche;
  const auto debut = std::chrono::steady_clock::now();
  fenetre_ = std::make_unique<Fenetre>(options_du_lanceur(page), api_);
  EXPECT_TRUE(attendre_chargement()) << "page not loaded: " << page;
  const std::chrono::duration<double, std::milli> duree = std::chrono::steady_clock::now() - debut;
  std::printf("window start to page loaded: %.0f ms\n", duree.count());
}

FenetrePilotee::~FenetrePilotee() = default;

WebKitWebView* FenetrePilotee::vue() { return fenetre_->impl().vue; }
GtkWidget* FenetrePilotee::fenetre() { return fenetre_->impl().fenetre; }

// A view that has not started loading is not "loading" either, so an address is required too. Only
// then is script run in the page, to wait for the document to be complete.
bool FenetrePilotee::attendre_chargement() {
  return attendre([&] { return !webkit_web_view_is_loading(vue()) && webkit_web_view_get_uri(vue()); }) &&
         static_cast<bool>(attendre_vrai("document.readyState === 'complete'"));
}

// A script error becomes an {"exception": text} object. Text that is not JSON gives a discarded
// value, because parsing is told not to throw.
json FenetrePilotee::evaluer(const std::string& corps, bool attendre_promesse) {
  const ValeurScript valeur = evaluer_dans_la_page(vue(), corps, attendre_promesse);
  EXPECT_TRUE(valeur.finie) << corps;
  if (!valeur.erreur.empty()) return json{{"exception", valeur.erreur}};
  return json::parse(valeur.json, nullptr, false);
}

// Any returned object with an "exception" key counts as a failure, even one the script built
// itself.
void FenetrePilotee::executer(const std::string& instructions) {
  const json resultat = evaluer(instructions, true);
  EXPECT_FALSE(resultat.is_object() && resultat.contains("exception")) << instructions << "\n" << resultat;
}

// The call is pasted in as JavaScript source, so the caller quotes and escapes its arguments:
// "lancer_jeu('')" runs "return await window.kestravon.api.lancer_jeu('');".
json FenetrePilotee::appeler(const std::string& appel) {
  return evaluer("return await window.kestravon.api." + appel + ";", true);
}

// The expression is wrapped to yield a pair of truth and text: "1 + 1" gives [true, "2"]. One that
// throws gives false with the error's text, so the wait goes on while the page is still defining
// what it uses.
testing::AssertionResult FenetrePilotee::attendre_vrai(const std::string& expression, double secondes) {
  // Its truth, and its value as text (a node or an exception has no JSON).
  const std::string lecture = "(() => { try { const v = (" + expression +
                              "); let t; try { t = JSON.stringify(v); } catch {} return [!!v, t ?? String(v)]; } "
                              "catch (e) { return [false, 'exception : ' + e]; } })()";
  json derniere;
  if (attendre(
          [&] {
            derniere = evaluer(lecture);
            // The shape is tested before the element is read, since evaluer() may return an
            // exception object or a discarded value instead of the pair.
            return derniere.is_array() && derniere.size() == 2 && derniere[0] == true;
          },
          secondes)) {
    return testing::AssertionSuccess();
  }
  const json valeur = derniere.is_array() && derniere.size() == 2 ? derniere[1] : derniere;
  return testing::AssertionFailure() << "jamais vrai en " << secondes << " s : " << expression
                                     << "\n  sa dernière valeur : "
                                     << (valeur.is_string() ? valeur.get<std::string>() : valeur.dump());
}

void FenetrePilotee::appuyer(unsigned touche, GdkModifierType etat) {
  gtk_widget_grab_focus(GTK_WIDGET(vue()));
  appuyer_touche(GTK_WIDGET(vue()), touche, etat);
}

void FenetrePilotee::appuyer_bouton(unsigned bouton) { appuyer_bouton_souris(GTK_WIDGET(vue()), bouton); }

void FenetrePilotee::survoler(double x, double y) { deplacer_pointeur(GTK_WIDGET(vue()), x, y); }

std::uint32_t FenetrePilotee::capture(const std::string& nom) {
  cairo_surface_t* image = nullptr;
  // The snapshot arrives through the main loop. The callback captures nothing, as a C function
  // pointer requires, and receives the address of image as its user data; on an error image stays
  // null.
  webkit_web_view_get_snapshot(
      vue(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* source, GAsyncResult* resultat, gpointer donnees) {
        *static_cast<cairo_surface_t**>(donnees) =
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), resultat, nullptr);
      },
      &image);
  EXPECT_TRUE(attendre([&] { return image != nullptr; }));
  if (!image) return 0;
  fs::create_directories(KESTRAVON_ARTEFACTS);
  const std::string chemin = std::string(KESTRAVON_ARTEFACTS) + "/" + nom + ".png";
  EXPECT_EQ(cairo_surface_write_to_png(image, chemin.c_str()), CAIRO_STATUS_SUCCESS);
  // Cairo requires a flush before the pixels are read directly from memory.
  cairo_surface_flush(image);
  const auto* pixels = cairo_image_surface_get_data(image);
  // The last row starts at stride * (height - 1), for example 5120 * 719 with a stride of 5120 and
  // 720 rows. The stride is asked for because rows may be padded.
  const std::uint32_t coin = *reinterpret_cast<const std::uint32_t*>(
      pixels + cairo_image_surface_get_stride(image) * (cairo_image_surface_get_height(image) - 1));
  cairo_surface_destroy(image);
  std::printf("screenshot: %s\n", chemin.c_str());
  // Drops the top byte and keeps the colour: 0xFF0F1015 becomes 0x0F1015.
  return coin & 0xFFFFFF;
}

void TestDeFenetre::SetUp() {
  // Each test has its own copy, so pages can be added or deleted without touching the sources.
  fs::copy(KESTRAVON_UI_SOURCE, ressources(), fs::copy_options::recursive);
  // The window's settings outlive windows: each test starts without them.
  std::error_code ignore;
  fs::remove(fichier_reglages_fenetre(), ignore);
}

std::string TestDeFenetre::fichier_reglages_fenetre() {
  return std::string(g_get_user_data_dir()) + "/kestravon/fenetre.ini";
}

void TestDeFenetre::TearDown() { fenetre_.reset(); }

void TestDeFenetre::ouvrir(const std::string& page) {
  // The old window must go first: the assignment alone would build the new one while the old one
  // still lived.
  fenetre_.reset();
  fenetre_ = std::make_unique<FenetrePilotee>(ressources() + "/" + page);
}

namespace {

std::string g_xdg;
std::unique_ptr<ApplicationEnregistreuse> g_application;

}  // namespace

std::string journal_des_lancements() { return g_application->journal(); }

// The journal is written by another process: a missing file reads as empty, and a last line
// without its line ending keeps the wait going.
std::string attendre_lancement() {
  std::string journal;
  attendre([&] {
    std::error_code ignore;
    journal = fs::exists(journal_des_lancements(), ignore) ? Monde::lire(journal_des_lancements()) : "";
    return journal.ends_with('\n');
  });
  return journal;
}

int main_des_tests_graphiques(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string modele = (fs::temp_directory_path() / "kestravon-xdg-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the real name is known only after this call.
  if (!mkdtemp(modele.data())) return 1;
  g_xdg = modele;
  // Windows programs (through its `wine`), text files and folders open with
  // the recording application.
  g_application =
      std::make_unique<ApplicationEnregistreuse>(g_xdg, std::vector<std::string>{"text/plain", "inode/directory"});
  // The variables must be set before GTK starts, as GLib looks up the user's folders once and
  // keeps the answer.
  for (const auto& [nom, valeur] : g_application->environnement()) setenv(nom.c_str(), valeur.c_str(), 1);
  setenv("XDG_CACHE_HOME", (g_xdg + "/cache").c_str(), 1);
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no display: run under Xvfb\n");
    return 1;
  }
  const int resultat = RUN_ALL_TESTS();
  // Released before its folder is deleted, rather than when the program's globals are destroyed.
  g_application.reset();
  std::error_code ignore;
  fs::remove_all(g_xdg, ignore);
  return resultat;
}

}  // namespace kestravon::test
