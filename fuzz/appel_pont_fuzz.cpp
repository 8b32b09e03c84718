// A call from the page as the bridge reads it, whatever its depth: the
// reply it gives always is one JSON message, and nothing it reads recurses
// on the stack. (Only the reply is built here: the operations themselves
// would start programs.)
#include <cstdint>
#include <cstdlib>

#include "fuzz/dossier_fuzz.hpp"
#include "window/pont.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const std::string message =
      message_de_reponse(fuzz::texte(donnees, taille), ReponsePont{.refus = true, .texte = "appel mal formé"});
  if (!nlohmann::ordered_json::accept(message)) std::abort();
  return 0;
}
