// What the launcher asks of the operating system. Every path is Windows path
// text in UTF-8; each platform maps it onto its own file system.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestravon::platform {

// A real failure of the OS (not an absence); the text names the call and the path.
class Erreur : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Entree {
  std::string nom;
  bool est_dossier = false;        // following links
  bool lien_vers_dossier = false;  // a link or junction to a folder: walks must not enter it
};

// The text line ending of the platform's text files.
std::string_view fin_de_ligne();

// Reads one string value (REG_SZ or REG_EXPAND_SZ, unexpanded) under
// HKEY_LOCAL_MACHINE. nullopt when the key or the value is missing or the
// value is not text.
std::optional<std::string> lire_registre_hklm(std::string_view cle, std::string_view valeur);

// True when a file or a folder is at `chemin` (links followed). An empty text
// exists nowhere.
bool existe(std::string_view chemin);

// Entries of a folder in the order the OS returns them, without "." and "..".
// nullopt when nothing is at `dossier`; throws Erreur when it cannot be listed.
std::optional<std::vector<Entree>> lister(std::string_view dossier);

// The whole file's bytes into `contenu`, whose memory is reused. Throws
// Erreur when it cannot be read (missing included).
void lire_fichier(std::string_view chemin, std::string& contenu);
// The same in a new string.
inline std::string lire_fichier(std::string_view chemin) {
  std::string contenu;
  lire_fichier(chemin, contenu);
  return contenu;
}

// Replaces the file's content atomically: a temporary file in the same folder,
// flushed to disk, then renamed over `chemin`. On failure the old file is intact.
void ecrire_fichier_atomique(std::string_view chemin, std::string_view contenu);

// Creates `chemin` holding `contenu`, whole or not at all, unless something
// is there already: then returns false and touches nothing.
bool ecrire_fichier_nouveau(std::string_view chemin, std::string_view contenu);

// Opens `chemin` with the desktop's default action, as a double-click would.
// Throws Erreur with the OS's text when the request is refused.
void ouvrir(std::string_view chemin);

// The program's command-line arguments (argv[0] first) as UTF-8 text; on
// Windows they come from the wide command line, where argv is in the ANSI
// code page. What cannot be text shows as U+FFFD.
std::vector<std::string> arguments_du_programme(int argc, char** argv);

// The absolute current working directory.
std::string dossier_courant();

// Where `chemin` lies in the OS's own terms, for the window's web engine,
// which never sees Windows path text: the Linux path in the Wine prefix, or
// the path itself on Windows. nullopt for a text that names nothing (empty).
std::optional<std::string> chemin_natif(std::string_view chemin);

// The folder holding the program's resources when it runs installed, or
// nullopt when it runs from a build tree.
std::optional<std::string> dossier_ressources_installees();

}  // namespace kestravon::platform
