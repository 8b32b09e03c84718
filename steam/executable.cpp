#include "steam/executable.hpp"

namespace kestravon {

std::optional<std::string> choisir_executable(const std::string&, CheminsTraites&) { return std::nullopt; }

}  // namespace kestravon
