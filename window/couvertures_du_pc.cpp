#include "window/couvertures_du_pc.hpp"

#include "platform/platform.hpp"
#include "steam/installation.hpp"
#include "window/image_de_couverture.hpp"

namespace kestravon {

std::optional<std::string_view> couverture_demandee(std::string_view uri, std::string_view base) {
  if (!uri.starts_with(base)) return std::nullopt;
  const std::string_view id = uri.substr(base.size());
  if (!est_app_id(id)) return std::nullopt;
  return id;
}

std::optional<ImageLocale> CouverturesDuPc::lire(std::string_view app_id) {
  const auto maintenant = std::chrono::steady_clock::now();
  if (!liste_le_ || maintenant - *liste_le_ > kFraicheur) {
    liste_le_ = maintenant;
    index_.reset();
    try {
      if (const auto steam = lire_chemin_steam()) index_.emplace(steam->chemin);
    } catch (...) {
      // A registry or a folder that cannot be read: no cover from the PC.
    }
  }
  if (!index_) return std::nullopt;
  try {
    const auto chemin = index_->chercher(app_id);
    if (!chemin) return std::nullopt;
    // Bounded before a byte is read: a sparse file may claim a terabyte.
    platform::Tampon tampon;
    const std::string_view octets = platform::lire_fichier(*chemin, tampon, kTailleMaxCouverture);
    const auto type = type_de_couverture(octets);
    if (!type) return std::nullopt;
    return ImageLocale{std::string(octets), *type};
  } catch (...) {
    // Whatever is in Steam's folders, the window goes on: the page shows the banner.
    return std::nullopt;
  }
}

}  // namespace kestravon
