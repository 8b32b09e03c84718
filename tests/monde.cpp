#include "tests/monde.hpp"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kestravon::test {

namespace fs = std::filesystem;

Monde::Monde() {
  std::string modele = (fs::temp_directory_path() / "kestravon-monde-XXXXXX").string();
  if (!mkdtemp(modele.data())) throw std::runtime_error("mkdtemp failed");
  racine_ = modele;
  fs::create_directories(drive_c());
  fs::create_directories(prefixe() + "/dosdevices");
  fs::create_directory_symlink("../drive_c", prefixe() + "/dosdevices/c:");
  fs::create_directories(travail());
}

Monde::~Monde() {
  std::error_code ignore;
  fs::permissions(racine_, fs::perms::owner_all, fs::perm_options::add, ignore);
  fs::remove_all(racine_, ignore);
}

void Monde::ecrire_registre(std::string_view contenu) const { ecrire(prefixe() + "/system.reg", contenu); }

void Monde::installer_steam(std::string_view install_path) const {
  std::string echappe;
  for (char c : install_path) {
    if (c == '\\' || c == '"') echappe += '\\';
    echappe += c;
  }
  ecrire_registre(
      "WINE REGISTRY Version 2\n"
      ";; All keys relative to \\\\Machine\n\n"
      "#arch=win64\n\n"
      "[Software\\\\Wow6432Node\\\\Valve\\\\Steam] 1797312223\n"
      "#time=1dc0a2b3c4d5e6f\n"
      "\"InstallPath\"=\"" +
      echappe +
      "\"\n"
      "\"Language\"=\"french\"\n\n");
}

void Monde::ecrire(const std::string& chemin, std::string_view contenu) {
  fs::create_directories(fs::path(chemin).parent_path());
  std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
  fichier.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
  if (!fichier) throw std::runtime_error("cannot write " + chemin);
}

std::string Monde::lire(const std::string& chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  if (!fichier) throw std::runtime_error("cannot read " + chemin);
  std::ostringstream contenu;
  contenu << fichier.rdbuf();
  return contenu.str();
}

std::vector<std::string> ordre_du_systeme(const std::string& dossier) {
  std::vector<std::string> noms;
  DIR* d = opendir(dossier.c_str());
  if (!d) throw std::runtime_error("cannot list " + dossier);
  for (const dirent* e; (e = readdir(d));) {
    const std::string_view nom = e->d_name;
    if (nom != "." && nom != "..") noms.emplace_back(nom);
  }
  closedir(d);
  return noms;
}

PrefixeActif::PrefixeActif(const std::string& prefixe) {
  if (const char* ancien = std::getenv("WINEPREFIX")) {
    ancien_ = ancien;
    avait_ancien_ = true;
  }
  setenv("WINEPREFIX", prefixe.c_str(), 1);
}

PrefixeActif::~PrefixeActif() {
  if (avait_ancien_) {
    setenv("WINEPREFIX", ancien_.c_str(), 1);
  } else {
    unsetenv("WINEPREFIX");
  }
}

}  // namespace kestravon::test
