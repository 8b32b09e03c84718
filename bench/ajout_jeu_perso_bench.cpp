// Adding one game to a list of 10,000, beside one atomic write of the same
// file (temporary file, flush, rename): the add's own cost is what exceeds
// the write. Prints min / average / max of each and the ratio of averages.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "catalogue/banniere.hpp"
#include "catalogue/jeux_perso.hpp"
#include "platform/platform.hpp"

namespace {

using namespace kestravon;
using Horloge = std::chrono::steady_clock;

// Both moyenne and afficher need at least one sample: the mean divides by the count, and afficher
// dereferences what min_element and max_element return.
struct Mesures {
  std::vector<double> ms;
  void ajouter(Horloge::time_point debut) {
    ms.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
  }
  double moyenne() const { return std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size(); }
  void afficher(const char* quoi) const {
    std::printf("%-44s min %7.2f ms  moy %7.2f ms  max %7.2f ms\n", quoi, *std::min_element(ms.begin(), ms.end()),
                moyenne(), *std::max_element(ms.begin(), ms.end()));
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int jeux = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 30;

  namespace fs = std::filesystem;
  // The process id keeps two runs going at once out of each other's folder.
  const fs::path dossier = fs::temp_directory_path() / ("kestravon-bench-" + std::to_string(getpid()));
  fs::create_directories(dossier);
  // Has to precede the next write, whose relative name must land in dossier: the timed add is
  // given dossier / "nouveau.exe".
  fs::current_path(dossier);
  platform::ecrire_fichier_atomique("nouveau.exe", "MZ");

  nlohmann::ordered_json liste = nlohmann::ordered_json::array();
  for (int i = 0; i < jeux; ++i) {
    const std::string nom = "Jeu numéro " + std::to_string(i);
    liste.push_back(creer_jeu(nom, kPlateformePersonnalise, "C:\\Jeux\\Jeu " + std::to_string(i) + "\\jeu.exe",
                              url_banniere_avatar(nom), "0h", 0));
  }
  // Serialised once, outside the timed loop, so that every repetition starts from the same text.
  const std::string avant = forme_ecrite(liste, platform::fin_de_ligne());
  std::string apres;

  Mesures ajout, ecriture;
  for (int r = 0; r < repetitions; ++r) {
    // Undoes the previous repetition's add before the clock starts; otherwise the list would
    // already hold "Nouveau jeu".
    platform::ecrire_fichier_atomique(kConfigPath, avant);
    auto debut = Horloge::now();
    ajouter_jeu_perso("Nouveau jeu", (dossier / "nouveau.exe").string());
    ajout.ajouter(debut);
    // Read after the add's clock has stopped, and only until it has content. The plain write then
    // puts down the very bytes the first add produced, so both timings cover the same file size.
    if (apres.empty()) apres = platform::lire_fichier(kConfigPath);

    debut = Horloge::now();
    platform::ecrire_fichier_atomique(kConfigPath, apres);
    ecriture.ajouter(debut);
  }

  std::printf("liste de %d jeux, %zu octets, %d répétitions\n", jeux, apres.size(), repetitions);
  ajout.afficher("ajouter_jeu_manuel (lecture, analyse, écriture)");
  ecriture.afficher("écriture atomique seule");
  std::printf("rapport : %.2f (objectif <= 3)\n", ajout.moyenne() / ecriture.moyenne());
  // Steps out of the folder before it is deleted, since it is still the working directory.
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dossier);
}
