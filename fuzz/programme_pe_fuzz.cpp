// The headers of a file handed to Wine: any bytes give an answer, and never
// read past what was read.
#include "fuzz/dossier_fuzz.hpp"
#include "platform/linux/programme_pe.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  kestravon::platform::lire_programme_pe(kestravon::fuzz::texte(donnees, taille));
  return 0;
}
