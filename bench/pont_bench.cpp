// The window's responsiveness while a scan runs: the real window on the
// benchmark's large synthetic world, with a page that starts a scan through
// the bridge while this program presses keys every 20 ms. Prints the latency
// of those key presses (from when each was due to when the page's handler
// ran; goal: under 50 ms), the longest gap between painted frames, the time
// of a trivial call alone and behind the scan, and the scan through the bridge
// against `kestravon-cli scan`. Needs a display (scripts/bench.sh gives it Xvfb).
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/monde_synthetique.hpp"
#include "launcher/launcher_api.hpp"
#include "tests/boucle.hpp"
#include "tests/script_dans_la_page.hpp"
#include "tests/touche_gtk.hpp"
#include "window/fenetre.hpp"
#include "window/gtk/fenetre_gtk.hpp"

namespace {

using namespace kestravon;
using Horloge = std::chrono::steady_clock;

constexpr int kIntervalleMs = 20;

// The page: records when each key press reaches it and each frame it paints,
// runs a trivial call alone, then a scan with a trivial call behind it, and
// says in its title when its figures are ready.
constexpr const char* kScript = R"JS(
const mesures = { touches: [], images: [] };
document.addEventListener('keydown', () => mesures.touches.push(Date.now()));
const image = () => { mesures.images.push(Date.now()); requestAnimationFrame(image); };
requestAnimationFrame(image);
const api = window.kestravon.api;
window.addEventListener('load', async () => {
  // The page's clock is coarse: the mean of 50 calls in a row.
  const avant = performance.now();
  for (let i = 0; i < 50; ++i) await api.lancer_jeu('');
  const seul = (performance.now() - avant) / 50;
  document.title = 'pret';
  await new Promise((r) => setTimeout(r, 200));
  mesures.debut = Date.now();
  const t0 = performance.now();
  const scan = api.scanner_jeux_pc().then((jeux) => { mesures.fin = Date.now(); return [jeux, performance.now()]; });
  const derriere = api.lancer_jeu('').then(() => performance.now());
  const [jeux, t1] = await scan;
  const t2 = await derriere;
  await new Promise((r) => setTimeout(r, 200));
  window.figures = JSON.stringify({ ...mesures, jeux: jeux.length, scan_ms: t1 - t0, seul_ms: seul, derriere_ms: t2 - t0 });
  document.title = 'fini';
});
)JS";

long long maintenant_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

double centile(std::vector<double> valeurs, double p) {
  if (valeurs.empty()) return 0;
  std::sort(valeurs.begin(), valeurs.end());
  return valeurs[static_cast<std::size_t>(p * static_cast<double>(valeurs.size() - 1))];
}

}  // namespace

int main() {
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "bench_pont : aucun affichage graphique (lancer sous Xvfb : scripts/bench.sh)\n");
    return 1;
  }
  const bench::ParametresMonde p;
  const bench::Monde monde = bench::generer_monde(p, std::filesystem::temp_directory_path().string());
  setenv("WINEPREFIX", monde.prefixe.c_str(), 1);
  const std::string ui = monde.racine + "/ui";
  std::filesystem::create_directories(ui);
  std::FILE* page = std::fopen((ui + "/index.html").c_str(), "w");
  std::fputs("<!doctype html><meta charset=\"utf-8\"><title>bench</title><script src=\"bench.js\"></script><p>banc",
             page);
  std::fclose(page);
  std::FILE* script = std::fopen((ui + "/bench.js").c_str(), "w");
  std::fputs(kScript, script);
  std::fclose(script);
  if (chdir(monde.travail.c_str()) != 0) return 1;

  // kestravon-cli on the same world, caches warm.
  const std::string cli = std::string("'") + KESTRAVON_CLI + "' scan >/dev/null";
  double cli_ms = 1e300;
  for (int i = 0; i < 4; ++i) {
    const auto debut = Horloge::now();
    if (std::system(cli.c_str()) != 0) return 1;
    if (i > 0) cli_ms = std::min(cli_ms, std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
  }

  const LauncherAPI api;
  Fenetre fenetre(options_du_lanceur(ui + "/index.html"), api);
  WebKitWebView* vue = fenetre.impl().vue;
  auto titre = [&] {
    const char* t = webkit_web_view_get_title(vue);
    return std::string(t ? t : "");
  };
  using test::tourner;
  while (titre() != "pret") tourner(5);
  gtk_widget_grab_focus(GTK_WIDGET(vue));

  // Keys every 20 ms until the page has its figures; each is due at a fixed time.
  std::vector<long long> dues;
  const long long depart = maintenant_ms();
  for (int i = 0; titre() != "fini"; ++i) {
    const long long due = depart + static_cast<long long>(i) * kIntervalleMs;
    while (maintenant_ms() < due) tourner(1);
    dues.push_back(due);
    test::appuyer_touche(GTK_WIDGET(vue), GDK_KEY_a + static_cast<unsigned>(i % 26));
  }
  const std::string figures = test::texte_dans_la_page(vue, "window.figures");
  const auto m = nlohmann::json::parse(figures);
  const long long debut = m["debut"], fin = m["fin"];
  const auto touches = m["touches"].get<std::vector<long long>>();
  std::vector<double> latences;
  for (std::size_t i = 0; i < std::min(touches.size(), dues.size()); ++i) {
    if (dues[i] >= debut && dues[i] <= fin) latences.push_back(static_cast<double>(touches[i] - dues[i]));
  }
  double trou = 0;
  const auto images = m["images"].get<std::vector<long long>>();
  for (std::size_t i = 1; i < images.size(); ++i) {
    if (images[i] >= debut && images[i - 1] <= fin)
      trou = std::max(trou, static_cast<double>(images[i] - images[i - 1]));
  }

  std::printf("monde : %d jeux, %d bibliothèques, %d utilisateurs × %.1f Mo ; %d jeux trouvés\n", p.jeux,
              p.bibliotheques, p.utilisateurs, p.mo_localconfig, m["jeux"].get<int>());
  std::printf("touches pendant le parcours  %zu sur %zu reçues\n", latences.size(), touches.size());
  std::printf("latence d'une touche         médiane %.0f ms, 95e centile %.0f ms, max %.0f ms (objectif < 50 ms)\n",
              centile(latences, 0.5), centile(latences, 0.95), centile(latences, 1.0));
  std::printf("plus long écart entre deux images pendant le parcours  %.0f ms\n", trou);
  std::printf("appel trivial seul           %.2f ms (moyenne de 50)\n", m["seul_ms"].get<double>());
  std::printf("appel trivial derrière le parcours  %.0f ms (un appel à la fois, dans l'ordre)\n",
              m["derriere_ms"].get<double>());
  std::printf("parcours par le pont         %.0f ms\n", m["scan_ms"].get<double>());
  std::printf("kestravon-cli scan           %.0f ms (meilleur de 3)\n", cli_ms);
  std::error_code ignore;
  std::filesystem::remove_all(monde.racine, ignore);
  return 0;
}
