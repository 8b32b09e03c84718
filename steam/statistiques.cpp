#include "steam/statistiques.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "catalogue/chemin.hpp"
#include "catalogue/jeu.hpp"
#include "platform/platform.hpp"
#include "steam/motifs_vdf.hpp"
#include "steam/vdf_texte.hpp"
#include "texte/ascii.hpp"
#include "texte/utf8.hpp"

namespace kestravon {

namespace {

// Digits as a number; a run too long for 64 bits is no meaningful
// statistic: it counts as absent, as does anything but digits.
std::uint64_t nombre(std::string_view chiffres) {
  std::uint64_t n = 0;
  if (!est_nombre_ascii(chiffres)) return 0;
  const auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), n);
  return erreur == std::errc() ? n : 0;
}

// The block's value for `motif`, 0 when absent.
std::uint64_t lire_nombre(std::string_view bloc, const MotifEntree& motif) {
  const auto entree = chercher_entree(bloc, motif);
  return entree ? nombre(entree->valeur) : 0;
}

// The statistics in the tree Steam writes: UserLocalConfigStore > Software >
// Valve > Steam > apps > "<app id>" { "Playtime" ... "LastPlayed" ... }.
// Only those blocks hold play statistics: the file's other digit-named
// sections (friends, depots, controller_config, a top-level apps) do not.
class StatsDeLArbre : public VisiteurVdf {
 public:
  // The blocks of account `compte` go to `steam_data`; the tree, if the
  // file has one, comes before any of them.
  StatsDeLArbre(SteamData& steam_data, std::uint32_t compte) : steam_data_(steam_data), compte_(compte) {}

  // Whether the file holds the tree at all.
  bool arbre_trouve() const { return arbre_trouve_; }

  void ouvrir_section(std::string_view cle) override {
    if (suivis_ == profondeur_) {
      if (suivis_ < kChemin.size() && egal_sans_casse_ascii(cle, kChemin[suivis_])) {
        ++suivis_;
        arbre_trouve_ |= suivis_ == kChemin.size();
      } else if (suivis_ == kChemin.size() && est_nombre_ascii(cle)) {
        ++suivis_;
        app_.assign(cle);
        bloc_ = {};
        playtime_vu_ = last_played_vu_ = false;
      }
    }
    ++profondeur_;
  }

  void fermer_section() override {
    --profondeur_;
    if (suivis_ > profondeur_) {
      // One account's time among the PC's: a game played on several
      // accounts has played the time of all of them.
      if (suivis_ == kChemin.size() + 1) steam_data_.cumuler(app_, bloc_, compte_);
      suivis_ = profondeur_;
    }
  }

  // The block's own entries, before or after its nested sections; the
  // first of each key, with its exact case, whose value is digits counts.
  void valeur(std::string_view cle, std::string_view valeur) override {
    if (suivis_ != kChemin.size() + 1 || profondeur_ != suivis_ || !est_nombre_ascii(valeur)) return;
    if (cle == "Playtime" && !playtime_vu_) {
      playtime_vu_ = true;
      bloc_.minutes = nombre(valeur);
    } else if (cle == "LastPlayed" && !last_played_vu_) {
      last_played_vu_ = true;
      bloc_.dernier_lancement = nombre(valeur);
    }
  }

 private:
  static constexpr std::array<std::string_view, 5> kChemin{"UserLocalConfigStore", "Software", "Valve", "Steam",
                                                           "apps"};

  std::size_t profondeur_ = 0;
  std::size_t suivis_ = 0;  // how many of the current sections follow kChemin, then the app's block
  bool arbre_trouve_ = false;
  std::string app_;
  StatsJeu bloc_;
  bool playtime_vu_ = false, last_played_vu_ = false;
  SteamData& steam_data_;
  std::uint32_t compte_;
};

// `brut` and `copie` are buffers that the users' files share; `compte`
// numbers the file's account from 1.
void lire_localconfig(const std::string& chemin, std::uint32_t compte, SteamData& steam_data, platform::Tampon& brut,
                      std::string& copie) {
  const std::string_view texte =
      sans_sequences_invalides(platform::lire_fichier(chemin, brut), copie);  // read leniently
  StatsDeLArbre arbre(steam_data, compte);
  lire_vdf_texte(texte, arbre);
  if (arbre.arbre_trouve()) return;
  // Not the file Steam writes: every digit-named block counts, a later one
  // replacing the entry whole.
  for (auto bloc = chercher_bloc_app(texte); bloc; bloc = chercher_bloc_app(texte, bloc->fin)) {
    steam_data.remplacer(bloc->app_id, {lire_nombre(bloc->texte, kPlaytime), lire_nombre(bloc->texte, kLastPlayed)});
  }
}

}  // namespace

void lire_stats_steam(const std::string& steam_path, SteamData& steam_data) {
  const std::string userdata = joindre_chemin(steam_path, "userdata");
  if (!platform::existe(userdata)) return;
  const auto utilisateurs = platform::lister(userdata);
  if (!utilisateurs) return;
  platform::Tampon brut;
  std::string copie;
  std::uint32_t compte = 0;
  for (const auto& utilisateur : *utilisateurs) {
    const std::string localconfig =
        joindre_chemin(joindre_chemin(joindre_chemin(userdata, utilisateur.nom), "config"), "localconfig.vdf");
    if (platform::existe(localconfig)) lire_localconfig(localconfig, ++compte, steam_data, brut, copie);
  }
}

std::string formater_temps_de_jeu(std::uint64_t minutes) {
  // printf rounds the exact binary quotient to one decimal, ties to even.
  char texte[48];
  std::snprintf(texte, sizeof texte, "%.1fh", static_cast<double>(minutes) / 60.0);
  if (std::string_view(texte) == "0.0h") return std::string(kAucunTempsDeJeu);
  return texte;
}

}  // namespace kestravon
