#include "steam/executable.hpp"

#include <vector>

#include "catalogue/chemin.hpp"
#include "platform/platform.hpp"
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

// The first `programme`, by the walk of choisir_executable.
std::optional<std::string> parcourir(const std::string& common, CheminsTraites& chemins_traites,
                                     const Programme& programme) {
  // Depth first, a folder's own files before its subfolders, each subtree
  // whole before the next sibling; a folder is listed only when reached.
  struct Dossier {
    std::string chemin;
    std::vector<platform::Entree> entrees;
    std::size_t prochain_sous_dossier = 0;
  };
  std::vector<Dossier> pile;
  auto entrer = [&](std::string chemin) -> std::optional<std::string> {
    std::vector<platform::Entree> entrees = lister_ou_rien(chemin);
    Dossier dossier{std::move(chemin), std::move(entrees), 0};
    for (const auto& e : dossier.entrees) {
      // A dangling link, a pipe or a folder could never start.
      if (!e.est_fichier || e.nom.starts_with('.') || !programme.nom(e.nom) || est_assistant(e.nom)) continue;
      const std::string candidat = joindre_chemin(dossier.chemin, e.nom);
      if (est_exclu(candidat) || !programme.fichier(candidat)) continue;
      std::string normal = normaliser_chemin(candidat);
      if (chemins_traites.contains(normal)) continue;
      chemins_traites.insert(normal);
      return normal;
    }
    pile.push_back(std::move(dossier));
    return std::nullopt;
  };

  if (auto trouve = entrer(common)) return trouve;
  while (!pile.empty()) {
    Dossier& haut = pile.back();
    while (haut.prochain_sous_dossier < haut.entrees.size()) {
      const auto& e = haut.entrees[haut.prochain_sous_dossier];
      if (e.est_dossier && !e.lien_vers_dossier && !e.nom.starts_with('.') && !programme.passer(e.nom)) break;
      ++haut.prochain_sous_dossier;
    }
    if (haut.prochain_sous_dossier == haut.entrees.size()) {
      pile.pop_back();
      continue;
    }
    std::string sous_dossier = joindre_chemin(haut.chemin, haut.entrees[haut.prochain_sous_dossier++].nom);
    if (auto trouve = entrer(std::move(sous_dossier))) return trouve;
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

}  // namespace kestravon
