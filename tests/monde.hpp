// A world built in a temporary folder: drives C: and D: with Steam's folders
// and game trees, the registry's Steam key, and a working folder. Removed at
// the end. On Linux it is a Wine prefix; on Windows the drives are folders
// of the world and its registry stands in for HKEY_LOCAL_MACHINE.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestravon::test {

class Monde {
 public:
  Monde();
  ~Monde();
  Monde(const Monde&) = delete;
  Monde& operator=(const Monde&) = delete;

  // Paths the test writes at (UTF-8); the product takes them too.
  const std::string& racine() const { return racine_; }
  std::string travail() const;  // the working folder
  std::string drive_c() const;  // where C: lies

  // A test's text with its "C:" and "D:" paths (written with "\", "/" or
  // "\\" as in JSON text) moved to where those drives lie in this world.
  // Unchanged on Linux, where they are the prefix's own drives.
  std::string situer(std::string_view texte) const;

  // Where the test writes what the product sees at the Windows path `chemin`.
  std::string natif(std::string_view chemin) const;

  // Steam's registry key holding InstallPath. In a process where the world
  // is active (MondeActif) it is that process's HKEY_LOCAL_MACHINE; else it
  // is what child processes started with environnement() see.
  void installer_steam(std::string_view install_path) const;
  // Why installer_steam cannot give child processes a Steam key on this
  // machine (Windows: not an administrator, or the machine's own Steam key
  // is there and is never overwritten), for the test to skip; nullopt when it can.
  std::optional<std::string> steam_impossible_pour_les_enfants() const;

  // What a child process needs to see this world.
  std::map<std::string, std::string> environnement() const;

  // Linux only: the home folder of the processes that see the world (HOME),
  // empty at first: where a native Steam client would be.
  std::string maison() const;
  // Linux only: the Wine prefix, and its system.reg written as given.
  std::string prefixe() const;
  void ecrire_registre(std::string_view contenu) const;

  // Writes a file (folders created as needed); reads one whole.
  static void ecrire(const std::string& chemin, std::string_view contenu);
  static std::string lire(const std::string& chemin);

 private:
  std::string racine_;
  mutable bool steam_pour_les_enfants_ = false;
};

// The test's UTF-8 path text as the standard library takes it.
std::filesystem::path chemin_fs(const std::string& chemin);

// The names in a folder (without "." and ".."), in the order the file
// system lists them: for tests that look at what a folder holds.
std::vector<std::string> ordre_du_systeme(const std::string& dossier);

// The same names in the order Windows lists them, by upper-cased name: for
// a world of ASCII names (others would sort by their bytes here).
std::vector<std::string> ordre_de_windows(const std::string& dossier);

// While alive, the process works in `dossier` (where the product keeps
// jeux_perso.json); the working folder before it comes back at the end.
class DossierCourant {
 public:
  explicit DossierCourant(const std::string& dossier);
  ~DossierCourant();
  DossierCourant(const DossierCourant&) = delete;
  DossierCourant& operator=(const DossierCourant&) = delete;

 private:
  std::filesystem::path avant_;
};

// While alive, this process sees the world's registry as HKEY_LOCAL_MACHINE
// (and on Linux, the world's home folder as its own).
class MondeActif {
 public:
  explicit MondeActif(const Monde& monde);
  ~MondeActif();
  MondeActif(const MondeActif&) = delete;
  MondeActif& operator=(const MondeActif&) = delete;

 private:
  std::string a_restaurer_;                  // the old WINEPREFIX, or the name of the registry key standing in
  bool restaurer_ = false;                   // Linux: there was a WINEPREFIX to put back
  std::optional<std::string> maison_avant_;  // Linux: the old HOME
};

}  // namespace kestravon::test
