#include "tests/monde.hpp"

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
  contenu << fichier.rdbuf();
  return contenu.str();
}

DossierCourant::DossierCourant(const std::string& dossier) : avant_(fs::current_path()) {
  fs::current_path(chemin_fs(dossier));
}

DossierCourant::~DossierCourant() {
  std::error_code ignore;  // a destructor must not throw; the folder before is still there
  fs::current_path(avant_, ignore);
}

}  // namespace kestravon::test
