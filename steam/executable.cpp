#include "steam/executable.hpp"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "catalogue/chemin.hpp"
#include "platform/platform.hpp"
#include "steam/marque_architecture.hpp"
#include "texte/ascii.hpp"

namespace kestravon {

namespace {

// Installers, uninstallers and launchers are never the game: the whole path
// is looked at, folder names included.
bool est_exclu(std::string_view chemin) {
  std::string bas(chemin);
  for (char& c : bas) c = minuscule_ascii(c);
  return bas.find("launcher") != std::string::npos || bas.find("unins") != std::string::npos ||
         bas.find("redist") != std::string::npos;
}

// Programs that ship beside a game and are never the game: crash reporters,
// installers of runtimes and anti-cheat setups. Folder listings put
// UnityCrashHandler64.exe before every Unity game named after "U". Matched
// on the file name alone, any letter case; a trailing '*' stands for any end.
// (vcredist*.exe is already out by "redist".)
constexpr std::string_view kAssistants[] = {
    "UnityCrashHandler*",           // Unity: UnityCrashHandler64.exe, UnityCrashHandler32.exe
    "CrashReportClient.exe",        // Unreal Engine
    "CrashReporter.exe",            // many engines
    "crashpad_handler.exe",         // Chromium's crash handler (CEF, Electron)
    "DXSETUP.exe",                  // DirectX
    "UE4PrereqSetup*",              // Unreal's prerequisites: UE4PrereqSetup_x64.exe, _x86.exe
    "UEPrereqSetup*",               // the same, Unreal Engine 5
    "EasyAntiCheat_Setup.exe",      // Easy Anti-Cheat
    "EasyAntiCheat_EOS_Setup.exe",  // the same, Epic Online Services
    "dotNetFx*",                    // .NET Framework
    "oalinst.exe",                  // OpenAL
    // The helper processes of the runtimes that games embed: a browser
    // engine's subprocess or a desktop runtime's notifier, started by the
    // game itself, never on their own.
    "notification_helper.exe",         // NW.js (RPG Maker MV and MZ games)
    "CefSharp.BrowserSubprocess.exe",  // CEF through CefSharp
    "UnrealCEFSubProcess.exe",         // CEF in Unreal Engine
    "EpicWebHelper.exe",               // CEF of the Epic Online Services overlay
    "QtWebEngineProcess.exe",          // Qt WebEngine
    "awesomium_process.exe",           // Awesomium
    "CoherentUI_Host.exe",             // Coherent UI
    "wow_helper.exe",                  // Chromium's 64-bit helper
    "steamerrorreporter*",             // Steamworks: steamerrorreporter.exe, steamerrorreporter64.exe
    "CrashSender*",                    // CrashRpt: CrashSender1403.exe
    "BsSndRpt*",                       // BugSplat: BsSndRpt.exe, BsSndRpt64.exe
};

bool est_assistant(std::string_view nom) {
  for (const std::string_view assistant : kAssistants) {
    if (assistant.ends_with('*') ? commence_sans_casse_ascii(nom, assistant.substr(0, assistant.size() - 1))
                                 : egal_sans_casse_ascii(nom, assistant))
      return true;
  }
  return false;
}

std::vector<platform::Entree> lister_ou_rien(const std::string& dossier) {
  try {
    if (auto entrees = platform::lister(dossier)) return std::move(*entrees);
  } catch (const platform::Erreur&) {
    // A folder that cannot be listed is passed over.
  }
  return {};
}

// What a walk takes: a name first (cheap, before the whole path is looked
// at), then the file itself.
struct Programme {
  bool (*nom)(std::string_view nom);
  bool (*fichier)(const std::string& chemin);
  bool (*passer)(std::string_view dossier);  // subfolders not entered
};

// Windows programs: "*.exe", any letter case, anywhere.
constexpr Programme kProgrammeWindows{
    .nom = [](std::string_view nom) { return finit_sans_casse_ascii(nom, ".exe"); },
    .fichier = [](const std::string&) { return true; },
    .passer = [](std::string_view) { return false; },
};

// Folders of runtimes and libraries that Linux games ship: their programs
// are never the game.
bool est_dossier_de_runtime(std::string_view nom) {
  std::string bas(nom);
  for (char& c : bas) c = minuscule_ascii(c);
  return bas == "lib" || bas == "lib32" || bas == "lib64" || bas == "libs" || bas.starts_with("jre") ||
         bas.find("runtime") != std::string::npos;
}

// Linux programs of a native library, apart from the shared libraries games
// ship ("libfoo.so", "libfoo.so.6") and anything in a runtime's folder.
constexpr Programme kProgrammeLinux{
    .nom =
        [](std::string_view nom) {
          for (auto so = nom.find(".so"); so != std::string_view::npos; so = nom.find(".so", so + 1)) {
            if (so + 3 == nom.size() || nom[so + 3] == '.') return false;
          }
          return true;
        },
    .fichier = [](const std::string& chemin) { return platform::est_programme_natif(chemin); },
    .passer = est_dossier_de_runtime,
};

// Whether the entry `e` of `dossier` is a `programme` a game may start:
// its normal form, or nullopt. Nothing is taken yet.
std::optional<std::string> candidat_acceptable(const std::string& dossier, const platform::Entree& e,
                                               const CheminsTraites& chemins_traites, const Programme& programme) {
  // A dangling link, a pipe or a folder could never start.
  if (!e.est_fichier || e.nom.starts_with('.') || !programme.nom(e.nom) || est_assistant(e.nom)) return std::nullopt;
  const std::string candidat = joindre_chemin(dossier, e.nom);
  if (est_exclu(candidat) || !programme.fichier(candidat)) return std::nullopt;
  std::string normal = normaliser_chemin(candidat);
  if (chemins_traites.contains(normal)) return std::nullopt;
  return normal;
}

bool est_sous_dossier(const platform::Entree& e, const Programme& programme) {
  return e.est_dossier && !e.lien_vers_dossier && !e.nom.starts_with('.') && !programme.passer(e.nom);
}

// A folder of the walk, listed once.
struct Dossier {
  std::string chemin;
  std::string nom;
  std::vector<platform::Entree> entrees;
  std::size_t prochain_sous_dossier = 0;
};

constexpr int combiner(int a, int b) { return a == 64 || b == 64 ? 64 : a == 32 || b == 32 ? 32 : 0; }

// The 64-bit build beside a 32-bit or unmarked program the walk found: the
// same names once their 32/64 marks are taken out ("Grim Dawn.exe" and
// "x64\Grim Dawn.exe", "Binaries\Win32\Jeu-Win32.exe" and
// "Binaries\Win64\Jeu-Win64.exe"), marked 64-bit. A 32-bit program also
// gives way to its unmarked twin ("Jeu-32.exe" and "Jeu.exe"). Only the
// twin's possible places are listed: folders named as the program's, and
// folders that are only a mark ("x64"), two at most on the way.
class RechercheDuJumeau {
 public:
  RechercheDuJumeau(const std::vector<Dossier>& deja_listes, const CheminsTraites& chemins_traites,
                    const Programme& programme)
      : deja_listes_(deja_listes), chemins_traites_(chemins_traites), programme_(programme) {}

  // `noms`: the program's path below its install folder, folders then file.
  std::optional<std::string> chercher(const std::string& common, const std::vector<std::string>& noms) {
    int bits = 0;
    troncs_.clear();
    for (const std::string& nom : noms) {
      NomSansMarque sans = sans_marque_d_architecture(nom);
      bits = combiner(bits, sans.bits);
      if (!sans.tronc.empty()) troncs_.push_back(std::move(sans.tronc));
    }
    // Nothing to look for: already 64-bit, or a name that is only a mark.
    if (bits == 64 || troncs_.empty() || troncs_.size() > kProfondeurMax) return std::nullopt;
    bits_programme_ = bits;
    trouve_64_.reset();
    trouve_sans_marque_.reset();
    parcourir(common, 0, 0, kDossiersDeMarqueMax);
    return trouve_64_ ? trouve_64_ : trouve_sans_marque_;
  }

 private:
  static constexpr std::size_t kProfondeurMax = 32;  // deeper than any game's program: not looked for
  static constexpr int kDossiersDeMarqueMax = 2;

  const std::vector<platform::Entree>& liste(const std::string& chemin) {
    for (const Dossier& d : deja_listes_) {
      if (d.chemin == chemin) return d.entrees;
    }
    return listes_.emplace_back(lister_ou_rien(chemin));
  }

  // `i`: the next name to match; `bits`: the marks on the way.
  void parcourir(const std::string& dossier, std::size_t i, int bits, int dossiers_de_marque) {
    const std::vector<platform::Entree>& entrees = liste(dossier);
    if (i + 1 == troncs_.size()) {
      for (const auto& e : entrees) {
        if (!e.est_fichier || !programme_.nom(e.nom)) continue;
        const NomSansMarque sans = sans_marque_d_architecture(e.nom);
        if (sans.tronc != troncs_.back()) continue;
        const int b = combiner(bits, sans.bits);
        const bool voulu = b == 64 || (bits_programme_ == 32 && b == 0 && !trouve_sans_marque_);
        if (!voulu) continue;
        auto normal = candidat_acceptable(dossier, e, chemins_traites_, programme_);
        if (!normal) continue;
        (b == 64 ? trouve_64_ : trouve_sans_marque_) = std::move(normal);
        if (trouve_64_) return;
      }
    }
    for (const auto& e : entrees) {
      if (!est_sous_dossier(e, programme_)) continue;
      // Every mark holds a digit: most folders need no closer look.
      if (e.nom.find_first_of("0123456789") == std::string::npos && i + 1 == troncs_.size()) continue;
      const NomSansMarque sans = sans_marque_d_architecture(e.nom);
      if (sans.tronc.empty() && sans.bits != 0 && dossiers_de_marque > 0) {
        parcourir(joindre_chemin(dossier, e.nom), i, combiner(bits, sans.bits), dossiers_de_marque - 1);
      } else if (i + 1 < troncs_.size() && sans.tronc == troncs_[i]) {
        parcourir(joindre_chemin(dossier, e.nom), i + 1, combiner(bits, sans.bits), dossiers_de_marque);
      }
      if (trouve_64_) return;
    }
  }

  const std::vector<Dossier>& deja_listes_;
  const CheminsTraites& chemins_traites_;
  const Programme& programme_;
  std::deque<std::vector<platform::Entree>> listes_;  // grows without moving what the search holds
  std::vector<std::string> troncs_;
  int bits_programme_ = 0;
  std::optional<std::string> trouve_64_, trouve_sans_marque_;
};

// The first `programme`, by the walk of choisir_executable, or its 64-bit twin.
std::optional<std::string> parcourir(const std::string& common, CheminsTraites& chemins_traites,
                                     const Programme& programme) {
  // Depth first, a folder's own files before its subfolders, each subtree
  // whole before the next sibling; a folder is listed only when reached.
  std::vector<Dossier> pile;
  auto prendre = [&](std::string normal) {
    chemins_traites.insert(normal);
    return normal;
  };
  auto entrer = [&](std::string chemin, std::string nom) -> std::optional<std::string> {
    std::vector<platform::Entree> entrees = lister_ou_rien(chemin);
    Dossier& dossier = pile.emplace_back(Dossier{std::move(chemin), std::move(nom), std::move(entrees), 0});
    for (const auto& e : dossier.entrees) {
      auto normal = candidat_acceptable(dossier.chemin, e, chemins_traites, programme);
      if (!normal) continue;
      std::vector<std::string> noms;
      for (std::size_t i = 1; i < pile.size(); ++i) noms.push_back(pile[i].nom);
      noms.push_back(e.nom);
      RechercheDuJumeau jumeau(pile, chemins_traites, programme);
      if (auto meilleur = jumeau.chercher(common, noms)) return prendre(std::move(*meilleur));
      return prendre(std::move(*normal));
    }
    return std::nullopt;
  };

  if (auto trouve = entrer(common, {})) return trouve;
  while (!pile.empty()) {
    Dossier& haut = pile.back();
    while (haut.prochain_sous_dossier < haut.entrees.size() &&
           !est_sous_dossier(haut.entrees[haut.prochain_sous_dossier], programme))
      ++haut.prochain_sous_dossier;
    if (haut.prochain_sous_dossier == haut.entrees.size()) {
      pile.pop_back();
      continue;
    }
    const std::string& nom = haut.entrees[haut.prochain_sous_dossier++].nom;
    std::string sous_dossier = joindre_chemin(haut.chemin, nom);
    if (auto trouve = entrer(std::move(sous_dossier), nom)) return trouve;
  }
  return std::nullopt;
}

// The entry of `entrees` named `nom`: the exact name first, else the first
// one equal but for the ASCII letter case, as Windows finds it.
const platform::Entree* entree_nommee(const std::vector<platform::Entree>& entrees, std::string_view nom) {
  const platform::Entree* sans_casse = nullptr;
  for (const auto& e : entrees) {
    if (e.nom == nom) return &e;
    if (!sans_casse && egal_sans_casse_ascii(e.nom, nom)) sans_casse = &e;
  }
  return sans_casse;
}

// Steam's `relatif` below `common`, with the names as they are on the disk,
// if it names a regular file there, reached through real folders only: a
// ".." or a link never leads out of the install folder.
std::optional<std::pair<std::string, platform::Entree>> trouver_sous(const std::string& common,
                                                                     std::string_view relatif) {
  std::vector<std::string_view> noms;
  for (std::size_t debut = 0; debut <= relatif.size();) {
    const std::size_t fin = std::min(relatif.find_first_of("\\/", debut), relatif.size());
    const std::string_view nom = relatif.substr(debut, fin - debut);
    if (nom == "..") return std::nullopt;
    if (!nom.empty() && nom != ".") noms.push_back(nom);
    debut = fin + 1;
  }
  if (noms.empty()) return std::nullopt;
  std::string dossier = common;
  for (std::size_t i = 0; i < noms.size(); ++i) {
    const std::vector<platform::Entree> entrees = lister_ou_rien(dossier);
    const platform::Entree* e = entree_nommee(entrees, noms[i]);
    if (!e) return std::nullopt;
    if (i + 1 == noms.size()) return std::pair{std::move(dossier), *e};
    if (!e->est_dossier || e->lien_vers_dossier) return std::nullopt;
    dossier = joindre_chemin(dossier, e->nom);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> choisir_executable(const std::string& common, CheminsTraites& chemins_traites,
                                              bool bibliotheque_native) {
  if (auto exe = parcourir(common, chemins_traites, kProgrammeWindows)) return exe;
  if (!bibliotheque_native) return std::nullopt;
  return parcourir(common, chemins_traites, kProgrammeLinux);
}

std::optional<std::string> choisir_programme_de_steam(const std::string& common,
                                                      const std::vector<std::string>& programmes,
                                                      CheminsTraites& chemins_traites) {
  // Whatever Steam itself starts, not only "*.exe"; still never a helper,
  // an installer or a launcher.
  constexpr Programme kProgrammeDeSteam{
      .nom = [](std::string_view) { return true; },
      .fichier = [](const std::string&) { return true; },
      .passer = [](std::string_view) { return false; },
  };
  for (const std::string& relatif : programmes) {
    const auto trouve = trouver_sous(common, relatif);
    if (!trouve) continue;
    if (auto normal = candidat_acceptable(trouve->first, trouve->second, chemins_traites, kProgrammeDeSteam)) {
      chemins_traites.insert(*normal);
      return normal;
    }
  }
  return std::nullopt;
}

}  // namespace kestravon
