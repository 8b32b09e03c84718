// The covers a Steam client keeps on this PC for its games: the player's
// own art and the client's library cache. Only Steam's own folders are
// read, and a game is named by its app id, never by a path.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kestravon {

// True for 1 to 10 ASCII digits: a Steam app id as covers are named by.
bool est_app_id(std::string_view texte);

// What Steam's cover folders hold, listed once: these folders hold several
// files for each game, and looking a game up lists none of them again.
class IndexCouvertures {
 public:
  // Lists the folders of the Steam folder `steam_path` (Windows path text).
  // Throws platform::Erreur when one cannot be listed.
  explicit IndexCouvertures(std::string_view steam_path);

  // The portrait cover of the game `app_id` (1 to 10 ASCII digits), in this
  // order: the player's own art, userdata\<user>\config\grid\<app_id>p.png,
  // else .jpg (with several users, the last in folder order that has one,
  // as their statistics are read); then the client's cache,
  // appcache\librarycache\<app_id>_library_600x900.jpg, then the newer
  // layout's <app_id>\library_600x900.jpg, or one folder deeper (the first
  // in folder order). nullopt when there is none, or for any other text.
  // Throws platform::Erreur when the game's own cache folder cannot be listed.
  std::optional<std::string> chercher(std::string_view app_id) const;

 private:
  std::string cache_;                                    // appcache\librarycache
  std::unordered_map<std::string, std::string> art_;     // app id -> the player's image
  std::unordered_map<std::string, std::string> ancien_;  // app id -> <id>_library_600x900.jpg
  std::unordered_set<std::string> dossiers_;             // app ids with a folder of their own in the cache
};

}  // namespace kestravon
