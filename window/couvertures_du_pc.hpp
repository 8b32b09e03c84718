// The covers the window serves from the PC: an address made of the
// backend's base (window.kestravon.couvertures in the page) and a Steam app
// id N is the cover of game N that the Steam client keeps on this PC. The
// window finds the file in Steam's folders itself; the page only names a
// game, never a path.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "steam/couvertures.hpp"

namespace kestravon {

// N when `uri` is `base` followed by N, 1 to 10 ASCII digits, and nothing
// else. A copy: the request's address may be gone by the time it is read.
std::optional<std::string> couverture_demandee(std::string_view uri, std::string_view base);

struct ImageLocale {
  std::string octets;
  std::string_view type;  // "image/png" or "image/jpeg", from the bytes themselves
};

class CouverturesDuPc {
 public:
  // The PC's cover of Steam game `app_id`; nullopt when it has none, it
  // cannot be read, or it is no cover (type_de_couverture): the page then
  // shows the record's banner. Never throws. What Steam's
  // folders hold is listed again after `kFraicheur`. One thread at a time:
  // the window has LecteurDeCouvertures call it.
  std::optional<ImageLocale> lire(std::string_view app_id);

  static constexpr std::chrono::seconds kFraicheur{30};

 private:
  std::optional<IndexCouvertures> index_;
  std::optional<std::chrono::steady_clock::time_point> liste_le_;
};

}  // namespace kestravon
