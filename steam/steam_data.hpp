// Steam play statistics by app id, as the scan gathers them: a user's
// localconfig.vdf holds tens of thousands of apps, each looked up once per
// user, so the table is flat (open addressing, ids packed in one string).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestravon {

// One app's play statistics. The minutes are kept as read and turned into
// the "temps_de_jeu" text only for the games that get a record.
struct StatsJeu {
  std::uint64_t minutes = 0;
  std::uint64_t dernier_lancement = 0;
};

class SteamData {
 public:
  // Sets the app's statistics, replacing an earlier entry whole. App ids
  // are compared as text.
  void remplacer(std::string_view app_id, const StatsJeu& stats);

  // Adds account `compte`'s statistics of the app (accounts numbered from
  // 1) to those of the accounts before it: the minutes summed (held at the
  // largest value rather than wrapping), the latest last-played value. A
  // second block of the same account replaces that account's first.
  void cumuler(std::string_view app_id, const StatsJeu& stats, std::uint32_t compte);

  // The app's statistics, or nullptr.
  const StatsJeu* trouver(std::string_view app_id) const;

  std::size_t size() const { return taille_; }
  bool empty() const { return taille_ == 0; }

 private:
  struct Case {
    std::uint32_t empreinte = 0;  // 0: empty
    std::uint32_t debut = 0;      // the id in ids_, which ends it with a NUL
    StatsJeu stats;
    std::uint32_t compte = 0;  // the account that added to it last; 0: none
    StatsJeu avant;            // the statistics before that account's
  };

  std::size_t chercher(std::string_view app_id, std::uint32_t empreinte) const;
  // The app's slot, a new one (stats zero) when it had none.
  Case& place(std::string_view app_id);
  void agrandir();

  std::vector<Case> cases_;
  std::string ids_;  // every id, each followed by a NUL
  std::size_t taille_ = 0;
};

}  // namespace kestravon
