// Steam's files as the Steam client writes them, for test worlds.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kestravon::test {

// An app manifest; an empty app id leaves the "appid" entry out.
std::string texte_manifeste(const std::string& app_id, const std::string& nom, const std::string& dossier);

// libraryfolders.vdf listing these library folders (Windows paths, written
// with their backslashes doubled as Steam does).
std::string texte_libraryfolders(const std::vector<std::string>& bibliotheques);

// A user's localconfig.vdf with one section per app: (app id, section body).
std::string texte_localconfig(const std::vector<std::pair<std::string, std::string>>& apps);

}  // namespace kestravon::test
