// What Steam's appcache/appinfo.vdf says of the installed apps: what kind
// of app each is, and the programs Steam itself starts for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestravon {

// One of an app's config/launch entries.
struct LancementSteam {
  std::string numero;      // the entry's key: "0", "1", ...
  std::string executable;  // relative to the install folder, "\" or "/" between names
  std::string oslist;      // config/oslist: "", "windows", "windows,linux", ...
  std::string osarch;      // config/osarch: "", "32", "64"
  bool beta = false;       // config/betakey: only for one beta branch
};

struct AppSteam {
  std::string type;  // common/type: "Game", "Tool", "DLC", ...
  std::vector<LancementSteam> lancements;
};

using AppInfo = std::unordered_map<std::uint32_t, AppSteam>;

// The entries of `voulus` in the appinfo.vdf at `chemin` (magic 0x07564427,
// 0x07564428 or 0x07564429), every other app skipped by its size, the file
// read forward a window at a time (never held whole). Never
// throws: a file that is missing, unreadable or of another version gives
// nothing, and one cut short or broken the entries read whole before it.
AppInfo lire_appinfo(const std::string& chemin, const std::unordered_set<std::uint32_t>& voulus);

// Whether Steam lists the app as something other than a game it plays:
// common/type Tool, Config or DLC, any letter case.
bool n_est_pas_un_jeu(const AppSteam& app);

// The executables of the app's entries that start it on Windows (oslist
// empty or naming windows) on every branch (no betakey): 64-bit ones first,
// each group in the entries' numeric order.
std::vector<std::string> programmes_windows(const AppSteam& app);

}  // namespace kestravon
