/*
 * Finds quoted entries and braced app blocks in raw key-value text by moving an index forward.
 * Both searches take candidate starts from left to right and go on to the next one as soon as a
 * step of the pattern fails. Their results are views into the caller's text, which must outlive
 * them, and `fin` is the `depuis` of the next search.
 */
#include "steam/motifs_vdf.hpp"

#include <cstring>

namespace kestravon {

namespace {

constexpr bool est_chiffre(char c) { return c >= '0' && c <= '9'; }

std::size_t sauter_chiffres(std::string_view t, std::size_t p) {
  while (p < t.size() && est_chiffre(t[p])) ++p;
  return p;
}

std::size_t sauter_espaces(std::string_view t, std::size_t p) {
  while (p < t.size() && est_espace_vdf(t[p])) ++p;
  return p;
}

// The next '"' at or after `p`, or npos.
std::size_t guillemet(std::string_view t, std::size_t p) {
  // `p` can lie past the end, as `depuis` comes from the caller; the length below would then wrap
  // to a huge number.
  if (p >= t.size()) return std::string_view::npos;
  const void* trouve = std::memchr(t.data() + p, '"', t.size() - p);
  return trouve ? static_cast<std::size_t>(static_cast<const char*>(trouve) - t.data()) : std::string_view::npos;
}

}  // namespace

std::optional<Correspondance> chercher_entree(std::string_view t, const MotifEntree& motif, std::size_t depuis) {
  // A failed candidate resumes one character after its start, so a valid entry inside the rejected
  // stretch is still found.
  for (std::size_t debut = t.find(motif.cle, depuis); debut != std::string_view::npos;
       debut = t.find(motif.cle, debut + 1)) {
    std::size_t p = debut + motif.cle.size();
    const std::size_t apres_cle = p;
    p = sauter_espaces(t, p);
    // `"appid""730"` skips no white space and is rejected for kAppId; kPlaytime accepts the same
    // shape.
    if (motif.espace_obligatoire && p == apres_cle) continue;
    if (p >= t.size() || t[p] != '"') continue;
    const std::size_t debut_valeur = ++p;
    p = motif.chiffres ? sauter_chiffres(t, p) : guillemet(t, p);
    // Refuses an empty value, and a digit run that stops before the quote, as in "12a".
    if (p == std::string_view::npos || p == debut_valeur || p >= t.size() || t[p] != '"') continue;
    return Correspondance{t.substr(debut_valeur, p - debut_valeur), p + 1};
  }
  return std::nullopt;
}

std::optional<BlocApp> chercher_bloc_app(std::string_view t, std::size_t depuis) {
  for (std::size_t debut = guillemet(t, depuis); debut != std::string_view::npos; debut = guillemet(t, debut + 1)) {
    const std::size_t debut_id = debut + 1;
    std::size_t p = sauter_chiffres(t, debut_id);
    if (p == debut_id || p >= t.size() || t[p] != '"') continue;
    const std::size_t fin_id = p;
    p = sauter_espaces(t, p + 1);
    if (p >= t.size() || t[p] != '{') continue;
    const std::size_t debut_bloc = p + 1;
    // A "{" that ends the text gives a length of zero, and memchr finds nothing.
    const void* accolade = std::memchr(t.data() + debut_bloc, '}', t.size() - debut_bloc);
    // No "}" left: no block can end anywhere after this point.
    if (!accolade) return std::nullopt;
    const auto fin_bloc = static_cast<std::size_t>(static_cast<const char*>(accolade) - t.data());
    return BlocApp{t.substr(debut_id, fin_id - debut_id), t.substr(debut_bloc, fin_bloc - debut_bloc), fin_bloc + 1};
  }
  return std::nullopt;
}

}  // namespace kestravon
