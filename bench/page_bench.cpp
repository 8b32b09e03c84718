// The library page as a player feels it, in the real window on synthetic
// worlds of 2,000 and 40,000 Steam games (and on an empty one for comparison):
//   - process start to the first cards painted, on a first start and on the
//     next one (which draws from the catalogue the window kept), against the
//     empty library's;
//   - search, from a key sent to the window to the new list painted;
//   - back from a game's page to the cards painted, by each road (Backspace,
//     Alt+Left, the mouse's back button, the page's own link), and whether
//     the scroll position came back;
//   - a game's page, from the click on its card to its game painted;
//   - the longest time between two frames while Page Down is held, then End,
//     and while a refresh runs;
//   - refresh time, and the whole launcher's memory (Pss of the launcher and
//     its web-engine processes) after 1, 5, 20 and 40 refreshes.
// The goals are printed beside the figures.
// Each window runs in a child process of its own, so that start-up is a real
// process start and memory is the launcher's alone. Needs a display
// (scripts/bench.sh gives it Xvfb).
// Usage: bench_page [UI_FOLDER [GAME_COUNTS]]   (default: the source tree's ui/, and 0,2000,40000)
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/monde_synthetique.hpp"
#include "launcher/launcher_api.hpp"
#include "tests/boucle.hpp"
#include "tests/processus.hpp"
#include "tests/script_dans_la_page.hpp"
#include "tests/touche_gtk.hpp"
#include "window/fenetre.hpp"
#include "window/gtk/fenetre_gtk.hpp"

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

// The measuring script put in every page before its own (bench/mesure_page.js).
std::string script_de_mesure() {
  std::ifstream f(KESTRAVON_MESURE_PAGE);
  return {std::istreambuf_iterator<char>(f), {}};
}

double maintenant_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

using kestravon::test::tourner;

double mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double centile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// ---------------------------------------------------------------- memory

// Proportional set size of a process, in MB (0 when it is gone).
double pss_mo(int pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string ligne;
  while (std::getline(f, ligne)) {
    if (ligne.rfind("Pss:", 0) == 0) return std::stod(ligne.substr(4)) / 1024.0;
  }
  return 0;
}

struct Processus {
  int pid;
  std::string nom;
};

// This process's descendants (the web engine's processes), by walking /proc.
std::vector<Processus> descendants(int racine) {
  std::vector<std::pair<int, int>> parents;  // pid, ppid
  std::vector<std::string> noms;
  for (const auto& entree : fs::directory_iterator("/proc")) {
    const std::string nom = entree.path().filename();
    if (nom.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream f(entree.path() / "stat");
    std::string stat;
    if (!std::getline(f, stat)) continue;
    const auto ouvre = stat.find('('), ferme = stat.rfind(')');
    if (ouvre == std::string::npos || ferme == std::string::npos) continue;
    std::istringstream reste(stat.substr(ferme + 2));
    char etat = 0;
    int ppid = 0;
    reste >> etat >> ppid;
    parents.emplace_back(std::stoi(nom), ppid);
    noms.push_back(stat.substr(ouvre + 1, ferme - ouvre - 1));
  }
  std::vector<Processus> trouves;
  std::vector<int> a_voir{racine};
  while (!a_voir.empty()) {
    const int p = a_voir.back();
    a_voir.pop_back();
    for (std::size_t i = 0; i < parents.size(); ++i) {
      if (parents[i].second != p) continue;
      trouves.push_back({parents[i].first, noms[i]});
      a_voir.push_back(parents[i].first);
    }
  }
  return trouves;
}

struct Memoire {
  double lanceur = 0;  // this process: the launcher's own, with GTK and the engine's interface side
  double web = 0;      // the web processes
  double tout = 0;     // the launcher and all its engine's processes
};

Memoire memoire() {
  Memoire m;
  m.lanceur = m.tout = pss_mo(getpid());
  for (const auto& p : descendants(getpid())) {
    const double pss = pss_mo(p.pid);
    m.tout += pss;
    if (p.nom.find("WebProces") != std::string::npos) m.web += pss;
  }
  return m;
}

// ---------------------------------------------------------------- one window

struct Fenetre {
  const kestravon::LauncherAPI api{};
  kestravon::Fenetre fenetre;
  WebKitWebView* vue;

  explicit Fenetre(const std::string& ui)
      : fenetre(kestravon::options_du_lanceur(ui + "/index.html"), api), vue(fenetre.impl().vue) {
    WebKitUserScript* script = webkit_user_script_new(script_de_mesure().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(vue), script);
    webkit_user_script_unref(script);
  }
  std::string evaluer(const std::string& script) { return kestravon::test::texte_dans_la_page(vue, script); }
  double nombre(const std::string& script) {
    const std::string t = evaluer(script);
    return t == "null" || t == "undefined" ? 0 : std::stod(t);
  }
  // Waits (the main loop running) until the script's value is a time after
  // `depuis`, and returns it; 0 after `secondes`.
  double attendre_temps(const std::string& script, double depuis, int secondes = 60) {
    const auto limite = Horloge::now() + std::chrono::seconds(secondes);
    for (;;) {
      const double t = nombre("(" + script + ") || 0");
      if (t > depuis) return t;
      if (Horloge::now() > limite) return 0;
      tourner(2);
    }
  }
  double attendre_temps_ou_echouer(const std::string& script, double depuis) {
    const double t = attendre_temps(script, depuis);
    if (t == 0) throw std::runtime_error("rien après 60 s : " + script);
    return t;
  }
};

// Child: from process start (the parent's clock, in KESTRAVON_BENCH_T0) to
// the first cards or the empty library painted; then, settled, the memory.
int demarrage(const std::string& ui) {
  const double t0 = std::stod(std::getenv("KESTRAVON_BENCH_T0"));
  if (!gtk_init_check(nullptr, nullptr)) return 1;
  Fenetre f(ui);
  const double peint = f.attendre_temps_ou_echouer("Math.max(window.__bench.cartes, window.__bench.vide)", 0);
  tourner(2000);
  const Memoire m = memoire();
  std::printf("%.1f %.1f %.1f %.1f\n", peint - t0, m.tout, m.lanceur, m.web);
  return 0;
}

// Child: search, back, refreshes and memory on the world it is started in.
int session(const std::string& ui) {
  if (!gtk_init_check(nullptr, nullptr)) return 1;
  Fenetre f(ui);
  f.attendre_temps_ou_echouer("window.__bench.cartes", 0);
  tourner(1000);
  const std::string etat = f.evaluer("document.getElementById('etat').textContent");

  // Search: typed, then erased, one key every 300 ms.
  f.evaluer("document.getElementById('recherche').focus(), 0");
  gtk_widget_grab_focus(GTK_WIDGET(f.vue));
  std::vector<unsigned> touches;
  for (const char c : std::string("numero 19")) touches.push_back(gdk_unicode_to_keyval(static_cast<guint32>(c)));
  touches.insert(touches.end(), touches.size(), GDK_KEY_BackSpace);
  std::vector<double> recherche;
  for (const unsigned touche : touches) {
    const double envoi = maintenant_ms();
    kestravon::test::appuyer_touche(GTK_WIDGET(f.vue), touche);
    const double peint = f.attendre_temps_ou_echouer("window.__bench.saisies.at(-1)", envoi);
    recherche.push_back(peint - envoi);
    tourner(300);
  }
  f.evaluer("document.activeElement.blur(), 0");

  // Back: from a game's page opened from the middle of the list, by each
  // road a player takes, three times each.
  struct Chemin {
    const char* nom;
    std::function<void()> aller;
    std::vector<double> temps{};
    int positions_retrouvees = 0, manques = 0;
  };
  GtkWidget* vue = GTK_WIDGET(f.vue);
  Chemin chemins[] = {
      {"Retour arrière", [&] { kestravon::test::appuyer_touche(vue, GDK_KEY_BackSpace); }},
      {"Alt+Gauche", [&] { kestravon::test::appuyer_touche(vue, GDK_KEY_Left, GDK_MOD1_MASK); }},
      {"bouton Précédent de la souris", [&] { kestravon::test::appuyer_bouton_souris(vue, 8); }},
      {"lien « Bibliothèque »", [&] { f.evaluer("document.querySelector('a.retour').click(), 0"); }},
  };
  int essai = 0;
  for (Chemin& chemin : chemins) {
    for (int fois = 0; fois < 3; ++fois, ++essai) {
      f.evaluer("window.scrollTo(0, 4000 + 700 * " + std::to_string(essai % 6) + "), 0");
      tourner(300);
      const double avant = f.nombre("window.scrollY");
      f.evaluer(
          "[...document.querySelectorAll('.grille .carte')].find((c) => c.getBoundingClientRect().top > 100)"
          ".querySelector('.selection').click(), 0");
      f.attendre_temps_ou_echouer(
          "location.pathname.endsWith('game-detail.html') && !document.getElementById('fiche').hidden && 1", 0);
      tourner(500);
      gtk_widget_grab_focus(vue);
      const double envoi = maintenant_ms();
      chemin.aller();
      const std::string bibliotheque = "location.pathname.endsWith('index.html') && window.__bench.affiche";
      const double peint = f.attendre_temps(bibliotheque, envoi, 5);
      if (peint == 0) {  // that road did not go back: the history does, for the next try
        ++chemin.manques;
        f.evaluer("history.back(), 0");
        f.attendre_temps_ou_echouer(bibliotheque, envoi);
      } else {
        chemin.temps.push_back(peint - envoi);
      }
      tourner(1500);  // the refresh behind
      if (std::abs(f.nombre("window.scrollY") - avant) < 50) ++chemin.positions_retrouvees;
    }
  }

  // A game's page: from the click on its card to its game painted, five
  // times from the middle of the list.
  std::vector<double> fiches;
  for (int fois = 0; fois < 5; ++fois) {
    f.evaluer("window.scrollTo(0, 3000 + 900 * " + std::to_string(fois) + "), 0");
    tourner(300);
    const double envoi = maintenant_ms();
    f.evaluer(
        "[...document.querySelectorAll('.grille .carte')].find((c) => c.getBoundingClientRect().top > 100)"
        ".querySelector('.selection').click(), 0");
    const double peint =
        f.attendre_temps_ou_echouer("location.pathname.endsWith('game-detail.html') && window.__bench.fiche", envoi);
    fiches.push_back(peint - envoi);
    tourner(300);
    f.evaluer("history.back(), 0");
    f.attendre_temps_ou_echouer("location.pathname.endsWith('index.html') && window.__bench.affiche", peint);
    tourner(1500);
  }

  // Scrolling as a player holds Page Down (the key repeating every 33 ms),
  // then End: the longest time between two frames.
  f.evaluer("document.activeElement.blur(), window.scrollTo(0, 0), 0");
  gtk_widget_grab_focus(vue);
  tourner(500);
  f.evaluer("window.__bench.ecarts.debut(), 0");
  for (int i = 0; i < 30; ++i) {
    kestravon::test::appuyer_touche(vue, GDK_KEY_Page_Down);
    tourner(33);
  }
  kestravon::test::appuyer_touche(vue, GDK_KEY_End);
  tourner(1000);
  const double ecart_defilement = f.nombre("window.__bench.ecarts.fin()");
  f.evaluer("window.scrollTo(0, 0), 0");
  tourner(500);

  // Refreshes, each timed from the click to the list painted, with the
  // longest time between two frames while it ran.
  std::vector<double> actualisations, ecarts_actualisation;
  std::vector<std::pair<int, Memoire>> memoires;
  for (int i = 1; i <= 40; ++i) {
    f.evaluer("window.__bench.ecarts.debut(), 0");
    const double envoi = maintenant_ms();
    f.evaluer("document.querySelector('[data-action=\"actualiser\"]').click(), 0");
    const double peint = f.attendre_temps_ou_echouer("window.__bench.actualisations.at(-1)", envoi);
    actualisations.push_back(peint - envoi);
    ecarts_actualisation.push_back(f.nombre("window.__bench.ecarts.fin()"));
    tourner(300);
    if (i == 1 || i == 5 || i == 20 || i == 40) {
      tourner(2000);
      memoires.emplace_back(i, memoire());
    }
  }

  std::printf("bibliothèque : %s\n", etat.c_str());
  std::printf("recherche, touche → liste peinte   médiane %.0f ms, 95e centile %.0f ms, max %.0f ms (%zu touches)\n",
              mediane(recherche), centile(recherche, 0.95), centile(recherche, 1.0), recherche.size());
  for (const Chemin& chemin : chemins) {
    if (chemin.temps.empty()) {
      std::printf("retour par %s  sans effet (%d fois sur %d)\n", chemin.nom, chemin.manques, chemin.manques);
      continue;
    }
    std::printf(
        "retour par %s → cartes peintes  médiane %.0f ms, max %.0f ms (objectif < 100 ms) ; sans effet %d fois ; "
        "position retrouvée %d fois sur 3\n",
        chemin.nom, mediane(chemin.temps), centile(chemin.temps, 1.0), chemin.manques, chemin.positions_retrouvees);
  }
  std::printf("fiche d'un jeu, clic → jeu peint     médiane %.0f ms, max %.0f ms (objectif ≤ 200 ms)\n",
              mediane(fiches), centile(fiches, 1.0));
  std::printf("défilement (Page suivante tenue, Fin)  plus long écart entre deux images %.0f ms (objectif ≤ 100 ms)\n",
              ecart_defilement);
  std::printf(
      "actualisation                      1re %.0f ms, 40e %.0f ms, médiane %.0f ms ; plus long écart entre deux "
      "images pendant l'une d'elles : médiane %.0f ms, max %.0f ms (objectif ≤ 100 ms)\n",
      actualisations.front(), actualisations.back(), mediane(actualisations), mediane(ecarts_actualisation),
      centile(ecarts_actualisation, 1.0));
  for (const auto& [n, m] : memoires) {
    std::printf("mémoire après %2d actualisations      lanceur entier (Pss) %.0f Mo, dont processus web %.0f Mo\n", n,
                m.tout, m.web);
  }
  return 0;
}

// ---------------------------------------------------------------- parent

// Runs this program again in `mode`, in the world's working folder, with a
// private page storage (emptied first unless `garder` says to keep what the
// previous run left, as a player's next start would).
kestravon::test::Execution enfant(const std::string& soi, const std::string& mode, const std::string& ui,
                                  const kestravon::bench::Monde& m, bool garder = false) {
  const std::string donnees = m.racine + "/donnees-page";
  if (!garder) fs::remove_all(donnees);
  fs::create_directories(donnees + "/cache");
  char t0[64];
  std::snprintf(t0, sizeof t0, "%.3f", maintenant_ms());
  return kestravon::test::executer(soi, {mode, ui}, m.travail,
                                   {{"WINEPREFIX", m.prefixe},
                                    {"XDG_DATA_HOME", donnees},
                                    {"XDG_CACHE_HOME", donnees + "/cache"},
                                    {"KESTRAVON_BENCH_T0", t0}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "demarrage") return demarrage(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "session") return session(argv[2]);
  if (argc > 3) {
    std::fprintf(stderr, "usage : bench_page [DOSSIER_UI [NOMBRES_DE_JEUX]]   (par défaut : 0,2000,40000)\n");
    return 2;
  }
  const std::string ui = fs::absolute(argc >= 2 ? argv[1] : KESTRAVON_UI_SOURCE);
  std::vector<int> demandees;
  std::istringstream tailles(argc == 3 ? argv[2] : "0,2000,40000");
  for (std::string taille; std::getline(tailles, taille, ',');) demandees.push_back(std::atoi(taille.c_str()));
  const std::string soi = fs::read_symlink("/proc/self/exe");
  const std::string tmp = fs::temp_directory_path().string();

  // An empty library, a large one, and a collector's.
  struct Bibliotheque {
    int jeux;
    const char* objectifs;  // the session's, printed before it
    kestravon::bench::Monde monde{};
    std::vector<double> premier{}, suivant{}, pss{}, lanceur{}, web{};
  };
  Bibliotheque bibliotheques[] = {
      {0, nullptr},
      {2000, "démarrage ≤ 1,2 × vide, touche < 50 ms, retour < 100 ms, ≤ 250 Mo après 20 actualisations"},
      {40000,
       "démarrage suivant ≤ 1 s, fiche ≤ 200 ms, touche < 100 ms, ≤ 300 Mo après 20 actualisations et rien de plus "
       "de la 5e à la 40e, aucun écart entre deux images > 100 ms"},
  };
  for (Bibliotheque& b : bibliotheques) {
    if (std::find(demandees.begin(), demandees.end(), b.jeux) == demandees.end()) b.jeux = -1;
  }
  for (Bibliotheque& b : bibliotheques) {
    if (b.jeux < 0) continue;
    kestravon::bench::ParametresMonde p;
    p.jeux = b.jeux;
    p.fichiers_par_jeu = 2;
    p.profondeur = 0;
    if (b.jeux == 0) p.utilisateurs = 0;
    b.monde = kestravon::bench::generer_monde(p, tmp);
  }

  std::printf("page : %s\n", ui.c_str());
  // First start (nothing kept from a run before), then the next one.
  for (int essai = 0; essai < 5; ++essai) {
    for (Bibliotheque& b : bibliotheques) {
      if (b.jeux < 0) continue;
      for (const bool garder : {false, true}) {
        const auto s = enfant(soi, "demarrage", ui, b.monde, garder);
        double ms = 0, pss = 0, lanceur = 0, web = 0;
        if (s.code != 0 || std::sscanf(s.sortie.c_str(), "%lf %lf %lf %lf", &ms, &pss, &lanceur, &web) != 4) {
          std::fprintf(stderr, "démarrage en échec (%d) : %s%s\n", s.code, s.sortie.c_str(), s.erreurs.c_str());
          return 1;
        }
        (garder ? b.suivant : b.premier).push_back(ms);
        if (garder) {
          b.pss.push_back(pss);
          b.lanceur.push_back(lanceur);
          b.web.push_back(web);
        }
      }
    }
  }
  const Bibliotheque& vide = bibliotheques[0];
  for (const Bibliotheque& b : bibliotheques) {
    if (b.jeux < 0) continue;
    std::printf("démarrage → cartes peintes (%5d jeux)   premier %.0f ms, suivant %.0f ms (médianes de 5)", b.jeux,
                mediane(b.premier), mediane(b.suivant));
    if (&b != &vide && vide.jeux == 0) {
      std::printf(" ; rapport au vide : premier %.2f, suivant %.2f", mediane(b.premier) / mediane(vide.premier),
                  mediane(b.suivant) / mediane(vide.suivant));
    }
    std::printf("\n");
  }
  for (const Bibliotheque& b : bibliotheques) {
    if (b.jeux < 0) continue;
    std::printf(
        "lanceur entier (Pss), 2 s après le démarrage, %5d jeux  %.0f Mo : lanceur %.0f, processus web %.0f, "
        "autres %.0f\n",
        b.jeux, mediane(b.pss), mediane(b.lanceur), mediane(b.web),
        mediane(b.pss) - mediane(b.lanceur) - mediane(b.web));
  }
  std::fflush(stdout);
  int code = 0;
  for (const Bibliotheque& b : bibliotheques) {
    if (!b.objectifs || b.jeux < 0) continue;
    std::printf("\n— %d jeux (objectifs : %s)\n", b.jeux, b.objectifs);
    std::fflush(stdout);
    const auto s = enfant(soi, "session", ui, b.monde);
    std::fputs(s.sortie.c_str(), stdout);
    std::fputs(s.erreurs.c_str(), stderr);
    if (s.code != 0) code = s.code;
  }
  std::error_code ignore;
  for (const Bibliotheque& b : bibliotheques) {
    if (!b.monde.racine.empty()) fs::remove_all(b.monde.racine, ignore);
  }
  return code;
}
