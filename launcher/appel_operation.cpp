/*
 * Picks the LauncherAPI method whose name matches exactly, case included, and hands its outcome
 * back as JSON.
 */
#include "launcher/appel_operation.hpp"

namespace kestravon {

std::optional<nlohmann::ordered_json> appeler_operation(const LauncherAPI& api, std::string_view operation,
                                                        const nlohmann::ordered_json& arguments) {
  // Type and size are tested before indexing, since reading a const JSON array past its end is
  // undefined behaviour.
  auto argument = [&](std::size_t i) {
    return arguments.is_array() && i < arguments.size() ? arguments[i] : Argument();
  };
  if (operation == "lancer_jeu") return nlohmann::ordered_json(api.lancer_jeu(argument(0)));
  if (operation == "ajouter_jeu_manuel") return api.ajouter_jeu_manuel(argument(0), argument(1));
  if (operation == "scanner_jeux_pc") return api.scanner_jeux_pc();
  return std::nullopt;
}

}  // namespace kestravon
