// A desktop application, registered in a private XDG environment as the
// default handler of the file types given, that only writes down each path
// it is asked to open, one a line: what the launch tests see of the
// desktop's open action. A `wine` on the environment's PATH does the same
// for Windows programs, and also writes down how Wine was started; a
// `steam` there, for the addresses of games given to the Steam client.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kestravon::test {

class ApplicationEnregistreuse {
 public:
  // Its files and the XDG folders lie in `dossier`.
  ApplicationEnregistreuse(const std::string& dossier, const std::vector<std::string>& types_mime);

  // XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_DATA_DIRS and PATH for a process
  // that should open files with it.
  std::map<std::string, std::string> environnement() const;

  // Where it writes the paths it was given.
  const std::string& journal() const { return journal_; }

  // Where the `wine` writes "working folder|WINEPREFIX|its arguments", one
  // line a start.
  std::string journal_wine() const { return dossier_ + "/wine.txt"; }

  // Where the `steam` writes its arguments, one line a start: their count,
  // then each after a "|".
  std::string journal_steam() const { return dossier_ + "/steam.txt"; }

  // The folder of the `wine` and the `steam`, first on the PATH.
  std::string programmes() const { return dossier_ + "/bin"; }

  // The journal once it holds `lignes` whole lines, or what it holds after
  // ten seconds: the application runs apart from the launcher.
  std::string attendre(std::size_t lignes) const;

 private:
  std::string dossier_;
  std::string journal_;
};

}  // namespace kestravon::test
