#include "window/couvertures_du_pc.hpp"

#include "platform/platform.hpp"
#include "steam/installation.hpp"
#include "window/image_de_couverture.hpp"

namespace kestravon {

namespace {

// The folder of a path in either system's form.
std::string_view dossier_de(std::string_view chemin) {
  const std::size_t separateur = chemin.find_last_of("/\\");
  return separateur == std::string_view::npos ? std::string_view() : chemin.substr(0, separateur);
}

// True when the file, its links followed, is still an entry of the folder
// it was listed in: a link to a key file elsewhere is no cover of Steam's.
bool reste_dans_son_dossier(std::string_view fichier) {
  const auto final = platform::chemin_final(fichier);
  const auto dossier = platform::chemin_final(dossier_de(fichier));
  return final && dossier && dossier_de(*final) == *dossier;
}

}  // namespace

std::optional<std::string> couverture_demandee(std::string_view uri, std::string_view base) {
  if (!uri.starts_with(base)) return std::nullopt;
  const std::string_view id = uri.substr(base.size());
  if (!est_app_id(id)) return std::nullopt;
  return std::string(id);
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
    if (!chemin || !reste_dans_son_dossier(*chemin)) return std::nullopt;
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
