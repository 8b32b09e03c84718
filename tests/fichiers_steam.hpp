// Steam's files as the Steam client writes them, for test worlds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kestravon::test {

// An app manifest; an empty app id leaves the "appid" entry out.
std::string texte_manifeste(const std::string& app_id, const std::string& nom, const std::string& dossier);

// libraryfolders.vdf listing these library folders (Windows paths, written
// with their backslashes doubled as Steam does).
std::string texte_libraryfolders(const std::vector<std::string>& bibliotheques);

// A user's localconfig.vdf with one section per app: (app id, section body).
std::string texte_localconfig(const std::vector<std::pair<std::string, std::string>>& apps);

// The first bytes of a cover as image files begin, with its size in pixels
// (the rest, `reste`, is not an image's: enough for the window's checks).
std::string octets_png(std::uint32_t largeur, std::uint32_t hauteur, const std::string& reste = "");
std::string octets_jpeg(std::uint32_t largeur, std::uint32_t hauteur, const std::string& reste = "");

// One entry of an app's tree in appinfo.vdf, by its path below "appinfo":
// {"config/launch/0/executable", "jeu.exe"}. Sections come in the order
// their first entry does.
struct EntreeAppInfo {
  std::string chemin;
  std::variant<std::string, std::int32_t, std::uint64_t> valeur;
};
struct AppDansAppInfo {
  std::uint32_t app_id;
  std::vector<EntreeAppInfo> entrees;
};

// appcache/appinfo.vdf as Steam writes it, in the version of `magic`
// (0x07564427, 0x07564428, or 0x07564429 with its table of key names).
std::string octets_appinfo(std::uint32_t magic, const std::vector<AppDansAppInfo>& apps);

}  // namespace kestravon::test
