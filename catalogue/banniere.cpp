/*
 * Assembles both banner addresses as plain text around host names that the build supplies as
 * string-literal macros.
 */
#include "catalogue/banniere.hpp"

#include "hotes_bannieres.hpp"  // generated from the build's settings

namespace kestravon {

std::string url_banniere_avatar(std::string_view nom) {
  std::string url = "https://" KESTRAVON_HOTE_AVATAR "/api/?name=";
  // Each name character yields exactly one, and the 36-character tail fits in the 40 spare, so the
  // appends never reallocate.
  url.reserve(url.size() + nom.size() + 40);
  for (char c : nom) url += c == ' ' ? '+' : c;
  url += "&background=1b2838&color=fff&size=600";
  return url;
}

std::string url_banniere_steam(std::string_view app_id) {
  std::string url = "https://" KESTRAVON_HOTE_IMAGES_STEAM "/steam/apps/";
  url += app_id;
  url += "/library_600x900.jpg";
  return url;
}

}  // namespace kestravon
