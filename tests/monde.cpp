/*
 * Reads and writes whole files byte for byte, lists a folder's names in Windows' order, and
 * switches the working folder for the length of a scope. A file that cannot be opened throws.
 */
#include "tests/monde.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kestravon::test {

namespace fs = std::filesystem;

void Monde::ecrire(const std::string& chemin, std::string_view contenu) {
  const fs::path p = chemin_fs(chemin);
  fs::create_directories(p.parent_path());
  std::ofstream fichier(p, std::ios::binary | std::ios::trunc);
  fichier.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
  if (!fichier) throw std::runtime_error("cannot write " + chemin);
}

std::string Monde::lire(const std::string& chemin) {
  std::ifstream fichier(chemin_fs(chemin), std::ios::binary);
  if (!fichier) throw std::runtime_error("cannot read " + chemin);
  std::ostringstream contenu;
  // An empty file sets the fail bit on contenu, not on fichier; str() still returns "".
  contenu << fichier.rdbuf();
  return contenu.str();
}

std::vector<std::string> ordre_de_windows(const std::string& dossier) {
  std::vector<std::string> noms = ordre_du_systeme(dossier);
  const auto majuscule = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  std::sort(noms.begin(), noms.end(), [&](const std::string& a, const std::string& b) {
    // Upper case matters for characters between 'Z' and 'a': "ab" sorts before "a_b", since 'B'
    // (66) is below '_' (95), where 'b' (98) would be above.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return majuscule(x) < majuscule(y); });
  });
  return noms;
}

// The old folder is saved before the change, so the destructor has it to return to.
DossierCourant::DossierCourant(const std::string& dossier) : avant_(fs::current_path()) {
  fs::current_path(chemin_fs(dossier));
}

DossierCourant::~DossierCourant() {
  std::error_code ignore;  // a destructor must not throw; the folder before is still there
  fs::current_path(avant_, ignore);
}

}  // namespace kestravon::test
