// Test worlds on Linux: a Wine prefix whose drives C: and D: are folders of
// the world, and whose system.reg holds the registry.
#include <dirent.h>
#include <stdlib.h>

#include <stdexcept>

#include "platform/linux/prefixe_wine.hpp"
#include "tests/monde.hpp"

namespace kestravon::test {

namespace fs = std::filesystem;

// Lays out the tree that the other methods name: the prefix, both drives, the working folder and
// the home.
Monde::Monde() {
  std::string modele = (fs::temp_directory_path() / "kestravon-monde-XXXXXX").string();
  // mkdtemp replaces the X's in place, so modele must be a writable string and holds the real path
  // afterwards.
  if (!mkdtemp(modele.data())) throw std::runtime_error("mkdtemp failed");
  racine_ = modele;
  fs::create_directories(drive_c());
  fs::create_directories(racine_ + "/d");
  fs::create_directories(prefixe() + "/dosdevices");
  // A relative link is resolved from the folder holding it, dosdevices, so this one leads to
  // prefixe()/drive_c. D: lies outside the prefix and gets an absolute link.
  fs::create_directory_symlink("../drive_c", prefixe() + "/dosdevices/c:");
  fs::create_directory_symlink(racine_ + "/d", prefixe() + "/dosdevices/d:");
  fs::create_directories(travail());
  fs::create_directories(maison());
}

Monde::~Monde() {
  std::error_code ignore;
  // Removing entries needs write and search rights on their folder, so the owner gets them back on
  // the root first. Errors go to ignore, since a destructor must not throw.
  fs::permissions(racine_, fs::perms::owner_all, fs::perm_options::add, ignore);
  fs::remove_all(racine_, ignore);
}

std::string Monde::prefixe() const { return racine_ + "/prefixe"; }
std::string Monde::drive_c() const { return prefixe() + "/drive_c"; }
std::string Monde::travail() const { return racine_ + "/travail"; }
std::string Monde::maison() const { return racine_ + "/maison"; }

std::string Monde::situer(std::string_view texte) const { return std::string(texte); }

std::string Monde::natif(std::string_view chemin) const { return *platform::chemin_linux(chemin, prefixe()); }

std::map<std::string, std::string> Monde::environnement() const {
  return {{"WINEPREFIX", prefixe()}, {"HOME", maison()}};
}

void Monde::ecrire_registre(std::string_view contenu) const { ecrire(prefixe() + "/system.reg", contenu); }

std::optional<std::string> Monde::steam_impossible_pour_les_enfants() const {
  return std::nullopt;  // the world's own prefix, always writable
}

// Registry strings escape backslashes and quotes: C:\Steam is written as C:\\Steam.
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

fs::path chemin_fs(const std::string& chemin) { return chemin; }  // bytes, as the kernel takes them

// Returns the names as readdir gives them, unsorted, so that a test can compare a result with the
// real listing order. Throws when the folder cannot be opened.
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

// Points the whole process at the world until destruction, so it must not outlive monde. The old
// values are copied before setenv, which may invalidate the pointers getenv returned.
MondeActif::MondeActif(const Monde& monde) {
  if (const char* ancien = std::getenv("WINEPREFIX")) {
    a_restaurer_ = ancien;
    restaurer_ = true;
  }
  setenv("WINEPREFIX", monde.prefixe().c_str(), 1);
  if (const char* maison = std::getenv("HOME")) maison_avant_ = maison;
  setenv("HOME", monde.maison().c_str(), 1);
}

// A variable that was unset is removed again rather than left empty, as programs can tell the two
// apart.
MondeActif::~MondeActif() {
  if (restaurer_) {
    setenv("WINEPREFIX", a_restaurer_.c_str(), 1);
  } else {
    unsetenv("WINEPREFIX");
  }
  if (maison_avant_) {
    setenv("HOME", maison_avant_->c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

}  // namespace kestravon::test
