// The patterns that pick entries out of Steam's key-value files, held to
// their regular-expression reference.
#include <cstdlib>
#include <regex>

#include "fuzz/dossier_fuzz.hpp"
#include "steam/motifs_vdf.hpp"
#include "tests/reference_vdf.hpp"

namespace {

using namespace kestravon;

// The reference recurses once per character of a match: longer texts would
// test the stack, not the scanners.
constexpr std::size_t kLongueurReference = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view t = fuzz::texte(donnees, taille);
  if (t.size() > kLongueurReference) {
    // Still scanned whole, for the sanitizers.
    for (const auto& reference : test::motifs_de_reference()) test::par_scanner(t, reference.motif);
    test::par_scanner_blocs(t);
    return 0;
  }
  const std::string texte(t);
  static const auto references = [] {
    std::vector<std::regex> r;
    for (const auto& m : test::motifs_de_reference()) r.emplace_back(m.regex);
    return r;
  }();
  for (std::size_t i = 0; i < references.size(); ++i) {
    if (test::par_scanner(t, test::motifs_de_reference()[i].motif) != test::par_regex(texte, references[i]))
      std::abort();
  }
  static const std::regex blocs(test::kBlocAppDeReference);
  if (test::par_scanner_blocs(t) != test::par_regex(texte, blocs)) std::abort();
  return 0;
}
