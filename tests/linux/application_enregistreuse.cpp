#include "tests/linux/application_enregistreuse.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/monde.hpp"

namespace kestravon::test {

namespace fs = std::filesystem;

ApplicationEnregistreuse::ApplicationEnregistreuse(const std::string& dossier,
                                                   const std::vector<std::string>& types_mime)
    : dossier_(dossier), journal_(dossier + "/lancements.txt") {
  const std::string script = dossier_ + "/enregistreur.sh";
  Monde::ecrire(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + journal_ + "'\n");
  fs::permissions(script, fs::perms::owner_all);
  // Its last argument is the program, after "start /d . /unix".
  const std::string wine = programmes() + "/wine";
  // pwd -P resolves symbolic links, so a start through dosdevices/c: is logged under drive_c. The
  // detailed line is written before the journal's, so once attendre() has seen the latter, the
  // former is there to read. The empty loop leaves the last argument in dernier.
  Monde::ecrire(wine, "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$(pwd -P)\" \"$WINEPREFIX\" \"$*\" >> '" + journal_wine() +
                          "'\nfor dernier; do :; done\nprintf '%s\\n' \"$dernier\" >> '" + journal_ + "'\n");
  fs::permissions(wine, fs::perms::owner_all);
  // Its last argument is the game's address (after "run <application>" for
  // a `flatpak` made of the same script).
  const std::string steam = programmes() + "/steam";
  // Arguments run and 440 give "2|run|440" here and "440" in the shared journal.
  Monde::ecrire(steam, "#!/bin/sh\n{ printf '%s' \"$#\"; for a; do printf '|%s' \"$a\"; done; echo; } >> '" +
                           journal_steam() + "'\nfor dernier; do :; done\nprintf '%s\\n' \"$dernier\" >> '" + journal_ +
                           "'\n");
  fs::permissions(steam, fs::perms::owner_all);
  std::string types, defauts;
  for (const auto& type : types_mime) {
    types += type + ";";
    defauts += type + "=kestravon-enregistreur.desktop\n";
  }
  Monde::ecrire(
      dossier_ + "/data/applications/kestravon-enregistreur.desktop",
      "[Desktop Entry]\nType=Application\nName=Enregistreur\nExec=" + script + " %f\nMimeType=" + types + "\n");
  Monde::ecrire(dossier_ + "/config/mimeapps.list", "[Default Applications]\n" + defauts);
}

std::map<std::string, std::string> ApplicationEnregistreuse::environnement() const {
  return {{"XDG_DATA_HOME", dossier_ + "/data"},
          {"XDG_CONFIG_HOME", dossier_ + "/config"},
          {"XDG_DATA_DIRS", "/usr/share"},
          {"PATH", dossier_ + "/bin:" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")}};
}

std::string ApplicationEnregistreuse::attendre(std::size_t lignes) const {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string contenu;
  for (;;) {
    std::error_code absent;
    contenu = fs::exists(journal_, absent) ? Monde::lire(journal_) : "";
    const auto completes = static_cast<std::size_t>(std::count(contenu.begin(), contenu.end(), '\n'));
    // The final newline matters: a line still being written is not returned before the deadline.
    // An empty journal never passes, even for zero lines.
    if (completes >= lignes && contenu.ends_with('\n')) return contenu;
    if (std::chrono::steady_clock::now() > limite) return contenu;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace kestravon::test
