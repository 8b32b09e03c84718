#include "platform/linux/programme_pe.hpp"

#include <cstdint>

namespace kestravon::platform {

namespace {

std::uint32_t lire_le(std::string_view octets, std::size_t position, std::size_t taille) {
  std::uint32_t valeur = 0;
  for (std::size_t i = taille; i-- > 0;) valeur = (valeur << 8) | static_cast<unsigned char>(octets[position + i]);
  return valeur;
}

}  // namespace

ProgrammePe lire_programme_pe(std::string_view debut) {
  if (!debut.starts_with("MZ")) return ProgrammePe::pas_un_programme;
  constexpr std::size_t kPositionEntetePe = 0x3C;  // e_lfanew, in the DOS header
  if (debut.size() < kPositionEntetePe + 4) return ProgrammePe::autre;
  const std::size_t pe = lire_le(debut, kPositionEntetePe, 4);
  // "PE\0\0", then the COFF header's Machine.
  if (pe > debut.size() || debut.size() - pe < 6 || debut.substr(pe, 4) != std::string_view("PE\0\0", 4))
    return ProgrammePe::autre;  // a DOS or 16-bit program, or headers beyond what was read
  constexpr std::uint32_t kMachineI386 = 0x014C;
  return lire_le(debut, pe + 4, 2) == kMachineI386 ? ProgrammePe::x86_32 : ProgrammePe::autre;
}

}  // namespace kestravon::platform
