// A cover file's bytes, served or refused: what is served begins as a PNG
// or a JPEG does, and reading its header never reads past its end.
#include <cstdint>
#include <cstdlib>

#include "fuzz/dossier_fuzz.hpp"
#include "window/image_de_couverture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const std::string_view octets = fuzz::texte(donnees, taille);
  const auto type = type_de_couverture(octets);
  if (!type) return 0;
  const bool png = octets.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8));
  const bool jpeg = octets.starts_with("\xFF\xD8\xFF");
  if (!(*type == "image/png" ? png : *type == "image/jpeg" && jpeg)) std::abort();
  return 0;
}
