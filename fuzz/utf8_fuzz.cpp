// The UTF-8 checks that every text read from outside goes through.
#include <cstdlib>

#include "fuzz/dossier_fuzz.hpp"
#include "texte/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const std::string_view t = fuzz::texte(donnees, taille);
  std::string copie;
  const std::string_view propre = sans_sequences_invalides(t, copie);
  if (!est_utf8_valide(propre)) std::abort();
  // Valid text comes back as it is, uncopied.
  if (est_utf8_valide(t) && propre.data() != t.data()) std::abort();
  // ASCII bytes are always kept.
  std::size_t ascii = 0, ascii_propre = 0;
  for (unsigned char c : t) ascii += c < 0x80;
  for (unsigned char c : propre) ascii_propre += c < 0x80;
  if (ascii != ascii_propre) std::abort();
  return 0;
}
