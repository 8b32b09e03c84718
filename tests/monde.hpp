// A world built in a temporary folder: a Wine prefix (drive C: and its
// registry), Steam's folders, game trees and a working folder. Removed at the end.
#pragma once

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

  const std::string& racine() const { return racine_; }
  std::string prefixe() const { return racine_ + "/prefixe"; }
  std::string travail() const { return racine_ + "/travail"; }  // the working folder
  std::string drive_c() const { return prefixe() + "/drive_c"; }

  // Writes the prefix's system.reg as given.
  void ecrire_registre(std::string_view contenu) const;
  // A system.reg as Wine writes it, holding Steam's key with InstallPath.
  void installer_steam(std::string_view install_path) const;

  // Writes a file (folders created as needed) at a Linux path.
  static void ecrire(const std::string& chemin, std::string_view contenu);
  static std::string lire(const std::string& chemin);

 private:
  std::string racine_;
};

// The names in a folder (without "." and ".."), in the order the file
// system lists them: tests that depend on it state their expectation from it.
std::vector<std::string> ordre_du_systeme(const std::string& dossier);

// Sets WINEPREFIX for the test process while alive; restores it after.
class PrefixeActif {
 public:
  explicit PrefixeActif(const std::string& prefixe);
  ~PrefixeActif();

 private:
  std::string ancien_;
  bool avait_ancien_ = false;
};

}  // namespace kestravon::test
