// What the launcher asks of the operating system. Every path is Windows path
// text in UTF-8; each platform maps it onto its own file system.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestravon::platform {

// What kind of failure the OS reported, so that a message can tell the user
// what to do; `autre` for everything else.
enum class Cause {
  autre,
  disque_plein,       // no space or no file entries left on the disk
  quota_atteint,      // the user's share of the disk is used up
  disque_protege,     // a read-only file system or a write-protected medium
  acces_refuse,       // permissions
  fichier_occupe,     // another program holds the file
  erreur_materielle,  // the disk or the medium failed
};

// A real failure of the OS (not an absence); the text names the call and the path.
class Erreur : public std::runtime_error {
 public:
  explicit Erreur(const std::string& texte, Cause cause = Cause::autre) : std::runtime_error(texte), cause_(cause) {}
  Cause cause() const { return cause_; }

 private:
  Cause cause_;
};

// The file to replace is marked read-only: the user asked that it stay as it is.
class LectureSeule : public Erreur {
 public:
  using Erreur::Erreur;
};

// The file is larger than the reader accepts: nothing was allocated for it.
class TropGrand : public Erreur {
 public:
  using Erreur::Erreur;
};

// A read buffer whose memory is reused from file to file, and whose bytes
// are not zeroed before a read overwrites them.
class Tampon {
 public:
  // Room for `taille` bytes; what the buffer held is dropped.
  char* preparer(std::size_t taille) {
    if (taille > capacite_) {
      octets_.reset();  // the old bytes are not kept: free them before asking for more
      octets_ = std::make_unique_for_overwrite<char[]>(taille);
      capacite_ = taille;
    }
    taille_ = 0;
    return octets_.get();
  }
  void fixer_taille(std::size_t taille) { taille_ = taille; }
  std::string_view texte() const { return {octets_.get(), taille_}; }

 private:
  std::unique_ptr<char[]> octets_;
  std::size_t capacite_ = 0;
  std::size_t taille_ = 0;
};

struct Entree {
  std::string nom;
  bool est_dossier = false;        // following links
  bool est_fichier = false;        // a regular file, following links (not a dangling link, a pipe or a device)
  bool lien_vers_dossier = false;  // a link or junction to a folder: walks must not enter it
};

// The text line ending of the platform's text files.
std::string_view fin_de_ligne();

// Reads one string value (REG_SZ or REG_EXPAND_SZ, unexpanded) under
// HKEY_LOCAL_MACHINE. nullopt when the key or the value is missing or the
// value is not text.
std::optional<std::string> lire_registre_hklm(std::string_view cle, std::string_view valeur);

// Steam's install folder where the system has a Steam client of its own,
// outside the registry: on Linux, the native client's folder, links
// resolved (the first of ~/.steam/root, ~/.steam/steam, ~/.local/share/Steam,
// the Flatpak's and the Snap's that holds "steamapps"); a Linux path, which
// maps as itself. nullopt when there is none, and always on Windows, where
// the registry is Steam's one record.
std::optional<std::string> dossier_steam_natif();

// Where this system looks for Steam outside the registry key, as a player
// with no game is told: on Linux, the Wine prefix (its variable, then its
// default folder), the registry file read there, and the native client's
// folders in the order dossier_steam_natif tries them, written from the
// home folder ("~/.steam/root"), each with the package it belongs to
// ("Flatpak", "Snap"; empty for the distribution's). Empty on Windows,
// where the registry key is the one place.
struct DossierDeSteam {
  std::string chemin;
  std::string paquet;
};
struct LieuxDeSteam {
  std::vector<std::string> prefixe_wine;
  std::string registre_wine;
  std::vector<DossierDeSteam> steam_natif;
};
LieuxDeSteam lieux_de_steam();

// What Windows (and Wine) start as a program, any letter case: a path the
// player adds by hand without one of these is rarely a game.
inline constexpr std::string_view kExtensionsDeProgrammesWindows[] = {".exe", ".bat", ".cmd", ".com", ".lnk", ".msi"};

// Asks the system's own Steam client to run the game `app_id` (digits, as
// its app manifest gives it) by its "steam://rungameid/" address, and
// returns at once: the client is not waited for and leaves no zombie; no
// shell reads the address. On Linux the client is `steam` on PATH, else the
// Flatpak's through `flatpak run`. False when there is no such client (the
// caller opens the game's file itself), and always on Windows. Throws
// Erreur when the client cannot be started.
bool lancer_par_steam_natif(std::string_view app_id);

// True for a program of the system's own rather than a Windows one: on
// Linux a regular file (links followed) with an execute bit that starts as
// an ELF program or a "#!" script. Always false on Windows, whose programs
// are known by their ".exe".
bool est_programme_natif(std::string_view chemin);

// True when a file or a folder is at `chemin` (links followed). A text that
// is empty or holds a NUL names nothing, hence exists nowhere.
bool existe(std::string_view chemin);

// What tells one state of a file from another: which file it is (on which
// volume), its size and its last write. A replace gives a new identity.
struct Empreinte {
  std::uint64_t volume = 0;
  std::uint64_t fichier = 0;
  std::uint64_t taille = 0;
  std::int64_t modification = 0;  // the system's own unit
  bool operator==(const Empreinte&) const = default;
};

// The file's state now (links followed); nullopt when nothing can be read
// at `chemin` (absent included). Never throws.
std::optional<Empreinte> empreinte(std::string_view chemin);

// What `chemin` names once every link on its way is followed, in the
// system's own form: two such paths compare as text. nullopt when nothing
// is there or the way cannot be followed. Never throws.
std::optional<std::string> chemin_final(std::string_view chemin);

// Entries of a folder in the order Windows (NTFS) returns them: by their
// upper-cased UTF-16 names, ordinal. Without "." and "..", and without names
// that cannot be Windows text. nullopt when nothing is at `dossier`; throws
// Erreur when it cannot be listed.
std::optional<std::vector<Entree>> lister(std::string_view dossier);

// The whole file's bytes, read into `tampon` and valid until its next use.
// Only a regular file (links followed) is read, never waited for: a pipe or
// a device throws Erreur, as does a file that cannot be read (missing
// included). A file growing while it is read is read up to a bounded size.
// A file larger than `taille_max` bytes throws TropGrand before any byte
// is read or any room made for it (a sparse file may claim terabytes).
std::string_view lire_fichier(std::string_view chemin, Tampon& tampon, std::size_t taille_max = SIZE_MAX);
// The same in a new string.
inline std::string lire_fichier(std::string_view chemin) {
  Tampon tampon;
  return std::string(lire_fichier(chemin, tampon));
}

// A regular file opened for reading in pieces, where reading it whole would
// need room for all of it (Steam's appinfo.vdf runs to hundreds of MB).
class FichierOuvert {
 public:
  // The regular file at `chemin` (links followed), as lire_fichier takes it:
  // a pipe, a device or a file that cannot be opened throws Erreur.
  explicit FichierOuvert(std::string_view chemin);
  ~FichierOuvert();
  FichierOuvert(const FichierOuvert&) = delete;
  FichierOuvert& operator=(const FichierOuvert&) = delete;

  // The size the file reported when it was opened.
  std::uint64_t taille() const { return taille_; }
  // Up to `n` bytes from `position` into `destination`; fewer only where the
  // file ends. Throws Erreur when the system cannot read.
  std::size_t lire(std::uint64_t position, char* destination, std::size_t n);

 private:
  std::string chemin_;
  std::intptr_t poignee_;  // a descriptor on Linux, a HANDLE on Windows
  std::uint64_t taille_ = 0;
};

// Replaces the file's content atomically: a temporary file in the same folder,
// flushed to disk, then renamed over `chemin`. On failure the old file is
// intact. A link is written through: its target is replaced, in the target's
// folder, and the link stays. Throws LectureSeule, touching nothing, when
// the file is marked read-only.
void ecrire_fichier_atomique(std::string_view chemin, std::string_view contenu);

// Removes the temporary files that replaces of `chemin` killed half-way
// left beside the file it really names (where a temporary file cannot be
// nameless while written). Only names of that exact form, and only while
// holding VerrouListe(chemin): no live replace is writing one then.
void nettoyer_temporaires(std::string_view chemin);

// Creates `chemin` holding `contenu`, whole or not at all, unless something
// is there already: then returns false and touches nothing.
bool ecrire_fichier_nouveau(std::string_view chemin, std::string_view contenu);

// Removes the file at `chemin` (a link itself, not its target); nothing
// there is no failure. Throws Erreur when it cannot be removed.
void supprimer(std::string_view chemin);

// Gives the file `chemin` really names (at the end of its links) the name
// `nom`, in its own folder, without copying a byte (a file too large to
// copy). Returns false, touching nothing, when `nom` is taken there. The
// links stay: the next ecrire_fichier_atomique through them makes the file
// anew.
bool renommer_sans_remplacer(std::string_view chemin, std::string_view nom);

// Held while the custom game list at `chemin` is read and rewritten:
// launchers that share the list take turns, whatever folder each works in.
// A list reached through links is locked where it really lives, in the
// folder of the links' final target (a list shared through a synced folder).
// A lock on that folder on Linux (nothing left behind); on Windows a lock on
// a hidden, empty file beside the list, ".<name>.verrou", which holds across
// sessions and accounts. Waits for the holder.
class VerrouListe {
 public:
  explicit VerrouListe(std::string_view chemin);
  ~VerrouListe();
  VerrouListe(const VerrouListe&) = delete;
  VerrouListe& operator=(const VerrouListe&) = delete;

 private:
  std::intptr_t poignee_;  // a descriptor on Linux, a HANDLE on Windows
};

// Opens `chemin` with the desktop's default action, as a double-click would.
// Throws Erreur with the OS's text when the request is refused.
void ouvrir(std::string_view chemin);

// The program's command-line arguments (argv[0] first) as UTF-8 text; on
// Windows they come from the wide command line, where argv is in the ANSI
// code page. What cannot be text shows as U+FFFD.
std::vector<std::string> arguments_du_programme(int argc, char** argv);

// The program's two text streams.
enum class FluxStandard { sortie, erreurs };

// Writes `texte` (UTF-8) to the standard output or error and flushes it: a
// Windows console is given it as UTF-16, anything else gets the bytes
// unchanged (no line-ending translation). False when the stream refused it.
bool ecrire_flux_standard(FluxStandard flux, std::string_view texte);

// The absolute current working directory.
std::string dossier_courant();

// Gives the memory the program freed back to the system, after a large
// piece of work (a scan of a large library and its reply). Never throws.
void rendre_la_memoire_liberee();

// Where `chemin` lies in the OS's own terms, for the window's web engine,
// which never sees Windows path text: the Linux path in the Wine prefix, or
// the path itself on Windows. nullopt for a text that names nothing (empty).
std::optional<std::string> chemin_natif(std::string_view chemin);

// The folder holding the program's resources when it runs installed, or
// nullopt when it runs from a build tree.
std::optional<std::string> dossier_ressources_installees();

}  // namespace kestravon::platform
