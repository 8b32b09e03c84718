// The catalogue scan on a synthetic Steam world: the time of
// `kestravon-cli scan`, the I/O floor of the same world (reading the bytes
// and listing the folders that the rules require, in a minimal pass), their
// ratio, the scan's peak memory, and the readers' throughput.
//
//   bench_scan [jeux=2000] [bibliotheques=5] [fichiers=50] [profondeur=3]
//              [profond=0|1] [utilisateurs=3] [mo=5] [appinfo=100] [repetitions=5] [garder=0|1]
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/monde_synthetique.hpp"
#include "steam/motifs_vdf.hpp"
#include "steam/vdf_texte.hpp"
#include "tests/processus.hpp"
#include "texte/utf8.hpp"

namespace {

using namespace kestravon;
using Horloge = std::chrono::steady_clock;

// steady_clock never runs backwards, so setting the system's clock during a run can't falsify a
// duration. Fractions of a millisecond are kept.
double ms_depuis(Horloge::time_point debut) {
  return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

// One run of the scan; rss_ko is the peak of the child process, not of the bench.
struct Mesure {
  double ms;
  long rss_ko;
};

// Runs `kestravon-cli scan` with the world's prefix and working folder.
Mesure scan_cli(const std::string& prefixe, const std::string& travail) {
  // The clock surrounds the whole call, so the time includes starting the process and waiting for
  // its end, which the minimal pass doesn't pay.
  const auto debut = Horloge::now();
  const test::Execution e = test::executer(KESTRAVON_CLI, {"scan"}, travail, {{"WINEPREFIX", prefixe}});
  const double ms = ms_depuis(debut);
  // A failed scan may end early and look fast, so the bench stops rather than record its time.
  if (e.code != 0) {
    std::fprintf(stderr, "kestravon-cli scan failed: %s\n", e.erreurs.c_str());
    std::exit(1);
  }
  return {ms, e.memoire_max_ko};
}

// The whole file into `tampon`, sized once by what the file reports: the
// least a reader of the whole file can do.
std::size_t lire(const std::string& chemin, std::string& tampon) {
  const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    close(fd);
    return 0;
  }
  tampon.resize(static_cast<std::size_t>(info.st_size));
  std::size_t lu = 0;
  for (ssize_t n; lu < tampon.size() && (n = read(fd, tampon.data() + lu, tampon.size() - lu)) > 0;)
    lu += static_cast<std::size_t>(n);
  close(fd);
  tampon.resize(lu);
  return lu;
}

// Returns name and "is a folder" pairs, in the order the system gives them. A folder that can't be
// opened looks the same as an empty one.
std::vector<std::pair<std::string, bool>> lister(const std::string& dossier) {
  std::vector<std::pair<std::string, bool>> entrees;
  DIR* d = opendir(dossier.c_str());
  if (!d) return entrees;
  for (dirent* e; (e = readdir(d));) {
    // Drops "." and "..", without which parcourir would descend into the same folder endlessly;
    // hidden entries go with them.
    if (e->d_name[0] == '.') continue;
    // d_type comes with the entry, so no stat call is added to the floor. A symbolic link to a
    // folder has another type and isn't descended into.
    entrees.emplace_back(e->d_name, e->d_type == DT_DIR);
  }
  closedir(d);
  return entrees;
}

// Takes a copy to lower its case in place. The caller gives the full path, so a folder name
// excludes too: "Redist/setup.exe" is refused although "setup.exe" alone would pass.
bool exclu(std::string chemin) {
  for (char& c : chemin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return chemin.find("launcher") != std::string::npos || chemin.find("unins") != std::string::npos ||
         chemin.find("redist") != std::string::npos;
}

// The folders the executable walk must list, depth first, up to the first acceptable .exe.
bool parcourir(const std::string& dossier) {
  // The folder is listed once and gone through twice: its own files first, then its subfolders, so
  // an .exe here spares listing anything below.
  const auto entrees = lister(dossier);
  for (const auto& [nom, est_dossier] : entrees) {
    // The size test comes first because it keeps the pointer inside the name: "jeu.exe" has 7
    // characters and is compared from offset 3.
    if (!est_dossier && nom.size() > 4 && strcasecmp(nom.c_str() + nom.size() - 4, ".exe") == 0 &&
        !exclu(dossier + "/" + nom)) {
      return true;
    }
  }
  // A true result climbs through the callers at once, leaving the remaining siblings unlisted;
  // without an acceptable .exe the whole tree is listed.
  for (const auto& [nom, est_dossier] : entrees) {
    if (est_dossier && parcourir(dossier + "/" + nom)) return true;
  }
  return false;
}

// The minimal pass: the same bytes read and folders listed, nothing else.
std::size_t passe_minimale(const bench::Monde& monde, const bench::ParametresMonde& p) {
  std::string tampon;
  std::size_t octets = lire(monde.prefixe + "/system.reg", tampon);
  const std::string c = monde.prefixe + "/dosdevices/c:";
  octets += lire(c + "/Steam/steamapps/libraryfolders.vdf", tampon);
  octets += lire(c + "/Steam/appcache/appinfo.vdf", tampon);
  for (const auto& [nom, _] : lister(c + "/Steam/userdata")) {
    octets += lire(c + "/Steam/userdata/" + nom + "/config/localconfig.vdf", tampon);
  }
  for (int b = 0; b < p.bibliotheques; ++b) {
    const std::string steamapps =
        c + "/" + (b == 0 ? std::string("Steam") : "Bibliotheque" + std::to_string(b)) + "/steamapps";
    for (const auto& [nom, _] : lister(steamapps)) {
      if (!nom.starts_with("appmanifest_")) continue;
      octets += lire(steamapps + "/" + nom, tampon);
      const int jeu = std::atoi(nom.c_str() + 12) - 10000;
      parcourir(steamapps + "/common/Jeu " + std::to_string(jeu));
    }
  }
  return octets;
}

// Reads a localconfig-like text as a tree, as the statistics stage does;
// returns the sections seen.
std::size_t lire_arbre_localconfig(std::string_view texte, std::string& copie) {
  struct Compte : VisiteurVdf {
    void ouvrir_section(std::string_view) override { ++sections; }
    void fermer_section() override {}
    void valeur(std::string_view cle, std::string_view) override { entrees += cle.size(); }
    std::size_t sections = 0, entrees = 0;
  } compte;
  lire_vdf_texte(sans_sequences_invalides(texte, copie), compte);
  return compte.sections + (compte.entrees == 0);
}

// Scans a localconfig-like text by the patterns of a file without Steam's
// tree; returns the blocks seen.
std::size_t scanner_localconfig(std::string_view texte, std::string& copie) {
  const std::string_view propre = sans_sequences_invalides(texte, copie);
  std::size_t blocs = 0, somme = 0;
  // Each search resumes at the end of the block before, so the text is crossed once.
  for (auto b = chercher_bloc_app(propre); b; b = chercher_bloc_app(propre, b->fin)) {
    ++blocs;
    if (auto e = chercher_entree(b->texte, kPlaytime)) somme += e->valeur.size();
    if (auto e = chercher_entree(b->texte, kLastPlayed)) somme += e->valeur.size();
  }
  // Putting `somme` in the result keeps the compiler from dropping the two lookups as unused. It
  // adds 0 as soon as one value isn't empty.
  return blocs + (somme == 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, double> args = {{"jeux", 2000},     {"bibliotheques", 5}, {"fichiers", 50}, {"profondeur", 3},
                                        {"profond", 0},     {"utilisateurs", 3},  {"mo", 5},        {"appinfo", 100},
                                        {"repetitions", 5}, {"garder", 0}};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto egal = a.find('=');
    if (egal == std::string::npos || !args.contains(a.substr(0, egal))) {
      std::fprintf(stderr,
                   "usage: %s [clé=valeur]... (clés : jeux bibliotheques fichiers profondeur profond "
                   "utilisateurs mo appinfo repetitions garder)\n",
                   argv[0]);
      return 2;
    }
    args[a.substr(0, egal)] = std::stod(a.substr(egal + 1));
  }
  bench::ParametresMonde p;
  p.jeux = static_cast<int>(args["jeux"]);
  p.bibliotheques = static_cast<int>(args["bibliotheques"]);
  p.fichiers_par_jeu = static_cast<int>(args["fichiers"]);
  p.profondeur = static_cast<int>(args["profondeur"]);
  p.exe_en_profondeur = args["profond"] != 0;
  p.utilisateurs = static_cast<int>(args["utilisateurs"]);
  p.mo_localconfig = args["mo"];
  p.mo_appinfo = args["appinfo"];
  const int repetitions = static_cast<int>(args["repetitions"]);

  std::printf(
      "monde : %d jeux, %d bibliothèques, %d fichiers par jeu sur %d niveaux, exe %s, %d utilisateurs × %.1f Mo, "
      "appinfo.vdf de %.0f Mo\n",
      p.jeux, p.bibliotheques, p.fichiers_par_jeu, p.profondeur + 1,
      p.exe_en_profondeur ? "au plus profond" : "en haut", p.utilisateurs, p.mo_localconfig, p.mo_appinfo);
  const auto debut_generation = Horloge::now();
  const bench::Monde monde = bench::generer_monde(p, std::filesystem::temp_directory_path().string());
  std::printf("généré en %.0f ms dans %s\n", ms_depuis(debut_generation), monde.racine.c_str());

  // A forked child starts its peak memory at the parent's: give back what the
  // generation freed, and measure the process without Steam the same way.
  malloc_trim(0);
  const long rss_vide_ko = scan_cli(monde.racine + "/aucun-prefixe", monde.travail).rss_ko;

  // Warm caches for both, then alternate so that both see the same machine.
  scan_cli(monde.prefixe, monde.travail);
  passe_minimale(monde, p);
  double scan_ms = 1e300, plancher_ms = 1e300;
  long rss_ko = 0;
  std::size_t octets = 0;
  for (int r = 0; r < repetitions; ++r) {
    const Mesure e = scan_cli(monde.prefixe, monde.travail);
    scan_ms = std::min(scan_ms, e.ms);
    rss_ko = std::max(rss_ko, e.rss_ko);
    const auto debut = Horloge::now();
    octets = passe_minimale(monde, p);
    plancher_ms = std::min(plancher_ms, ms_depuis(debut));
  }
  std::printf("\nkestravon-cli scan       %8.1f ms (meilleur de %d)\n", scan_ms, repetitions);
  std::printf("plancher d'E/S           %8.1f ms (%.1f Mo lus)\n", plancher_ms, octets / 1048576.0);
  std::printf("rapport                  %8.2f (objectif <= 1.3)\n", scan_ms / plancher_ms);
  const double budget_ko = 2.0 * monde.plus_gros_fichier / 1024.0 + p.jeux;
  std::printf("mémoire de pointe        %8ld Ko, dont %ld Ko pour le processus sans Steam\n", rss_ko, rss_vide_ko);
  std::printf("  croissance             %8ld Ko (objectif <= %.0f Ko : 2 × %.1f Mo + 1 Kio × %d jeux)\n",
              rss_ko - rss_vide_ko, budget_ko, monde.plus_gros_fichier / 1048576.0, p.jeux);

  // Throughput of the statistics scanners on a 5 MB localconfig-like text.
  std::vector<int> ids;
  for (int i = 0; i < 2000; ++i) ids.push_back(10000 + i);
  const std::string texte = bench::texte_localconfig_synthetique(ids, 5 * 1024 * 1024, 7);
  std::string copie;
  double meilleur = 1e300, meilleur_arbre = 1e300;
  std::size_t blocs = 0, sections = 0;
  for (int r = 0; r < 20; ++r) {
    auto debut = Horloge::now();
    blocs = scanner_localconfig(texte, copie);
    meilleur = std::min(meilleur, ms_depuis(debut));
    debut = Horloge::now();
    sections = lire_arbre_localconfig(texte, copie);
    meilleur_arbre = std::min(meilleur_arbre, ms_depuis(debut));
  }
  std::printf("\nlocalconfig lu en arbre  %8.0f Mo/s (%.1f Mo, %zu sections, décodage UTF-8 compris)\n",
              texte.size() / 1048576.0 / (meilleur_arbre / 1000.0), texte.size() / 1048576.0, sections);
  std::printf("motifs, hors de l'arbre  %8.0f Mo/s (%zu blocs ; objectif >= 1000)\n",
              texte.size() / 1048576.0 / (meilleur / 1000.0), blocs);

  if (args["garder"] != 0) {
    std::printf("\nmonde gardé : WINEPREFIX=%s, dossier de travail %s\n", monde.prefixe.c_str(), monde.travail.c_str());
  } else {
    std::filesystem::remove_all(monde.racine);
  }
}
