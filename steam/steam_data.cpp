/*
 * Keeps play statistics in an open-addressing table, probed one slot at a time from the id's hash.
 * Both writers go through place, which grows the table if needed and then searches it; trouver
 * only searches. Slots hold offsets into one string of ids, so growing moves slots but no text.
 */
#include "steam/steam_data.hpp"

#include <algorithm>
#include <cstdint>

namespace kestravon {

namespace {

std::uint32_t empreinte_de(std::string_view texte) {
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  for (unsigned char c : texte) h = (h ^ c) * 0x100000001b3ull;
  h ^= h >> 32;                              // the high bits mix into the low ones that pick the slot
  return static_cast<std::uint32_t>(h) | 1;  // never 0, which marks an empty slot
}

}  // namespace

// The table's size must be a power of two for the mask to wrap, and one slot must be empty, or the
// search for an absent id would never end.
std::size_t SteamData::chercher(std::string_view app_id, std::uint32_t empreinte) const {
  const std::size_t masque = cases_.size() - 1;
  for (std::size_t i = empreinte & masque;; i = (i + 1) & masque) {
    const Case& c = cases_[i];
    if (c.empreinte == 0) return i;
    // The NUL test keeps "10" from matching a stored "100".
    if (c.empreinte == empreinte && ids_.compare(c.debut, app_id.size(), app_id) == 0 &&
        ids_[c.debut + app_id.size()] == '\0') {
      return i;
    }
  }
}

void SteamData::agrandir() {
  std::vector<Case> anciennes(cases_.empty() ? 1024 : cases_.size() * 2);
  anciennes.swap(cases_);
  const std::size_t masque = cases_.size() - 1;
  for (const Case& c : anciennes) {
    if (c.empreinte == 0) continue;
    std::size_t i = c.empreinte & masque;
    while (cases_[i].empreinte != 0) i = (i + 1) & masque;
    cases_[i] = c;
  }
}

SteamData::Case& SteamData::place(std::string_view app_id) {
  // With 1024 slots, the call that finds 768 ids stored doubles the table, and references returned
  // earlier then dangle.
  if ((taille_ + 1) * 4 > cases_.size() * 3) agrandir();  // at most three quarters full
  const std::uint32_t empreinte = empreinte_de(app_id);
  Case& c = cases_[chercher(app_id, empreinte)];
  if (c.empreinte == 0) {
    c.empreinte = empreinte;
    c.debut = static_cast<std::uint32_t>(ids_.size());
    ids_ += app_id;
    ids_ += '\0';  // app ids are digits: a NUL ends each one
    ++taille_;
  }
  return c;
}

void SteamData::remplacer(std::string_view app_id, const StatsJeu& stats) {
  Case& c = place(app_id);
  c.stats = stats;
  // Accounts start at 1, so the next cumuler takes these statistics as its base.
  c.compte = 0;
}

void SteamData::cumuler(std::string_view app_id, const StatsJeu& stats, std::uint32_t compte) {
  Case& c = place(app_id);
  // The base is saved once per account: 60 minutes from account 1 and 30 from account 2 give 90,
  // and a second block of 50 from account 2 gives 60 + 50 = 110.
  if (c.compte != compte) {
    c.avant = c.stats;
    c.compte = compte;
  }
  const StatsJeu& a = c.avant;
  c.stats.minutes = stats.minutes > UINT64_MAX - a.minutes ? UINT64_MAX : a.minutes + stats.minutes;
  c.stats.dernier_lancement = std::max(a.dernier_lancement, stats.dernier_lancement);
}

const StatsJeu* SteamData::trouver(std::string_view app_id) const {
  if (cases_.empty()) return nullptr;
  const Case& c = cases_[chercher(app_id, empreinte_de(app_id))];
  return c.empreinte == 0 ? nullptr : &c.stats;
}

}  // namespace kestravon
