// What a program's first bytes say of it: none, 32-bit, or for Wine to decide.
#include "platform/linux/programme_pe.hpp"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace kestravon::platform {
namespace {

// A DOS header whose e_lfanew is `pe`, then "PE\0\0" and `machine` there.
std::string entetes(std::uint32_t pe, std::uint16_t machine, std::size_t taille = 0x200) {
  std::string octets(taille, '\0');
  octets[0] = 'M', octets[1] = 'Z';
  // Little-endian, low byte first: 0x1FA is stored as FA 01 00 00.
  for (int i = 0; i < 4; ++i) octets[0x3C + i] = static_cast<char>((pe >> (8 * i)) & 0xFF);
  // Signature and machine take 6 bytes. With 0x1FA they end exactly at 0x200; with 0x1FB the sum
  // is 0x201, so neither is written and the reader finds only 5 bytes left.
  if (pe + 6 <= taille) {
    // The explicit length keeps the two NULs, which a plain literal would lose.
    octets.replace(pe, 4, std::string("PE\0\0", 4));
    octets[pe + 4] = static_cast<char>(machine & 0xFF), octets[pe + 5] = static_cast<char>(machine >> 8);
  }
  return octets;
}

TEST(ProgrammePe, LuDesEntetes) {
  const struct {
    const char* cas;
    // Held as std::string because the headers contain NULs: a C string would end right after "MZ".
    std::string debut;
    ProgrammePe attendu;
  } cas[] = {
      {"i386", entetes(0x80, 0x014C), ProgrammePe::x86_32},
      {"amd64", entetes(0x80, 0x8664), ProgrammePe::autre},
      {"arm64", entetes(0x80, 0xAA64), ProgrammePe::autre},
      {"PE header at the very end of what was read", entetes(0x1FA, 0x014C), ProgrammePe::x86_32},
      {"PE header cut", entetes(0x1FB, 0x014C), ProgrammePe::autre},
      {"e_lfanew far beyond", entetes(0xFFFFFFF0, 0x014C), ProgrammePe::autre},
      {"DOS program: no PE signature", std::string("MZ") + std::string(0x100, '\x01'), ProgrammePe::autre},
      {"DOS header cut", "MZ\x90", ProgrammePe::autre},
      {"text", "ceci est un texte", ProgrammePe::pas_un_programme},
      {"empty", "", ProgrammePe::pas_un_programme},
      {"ELF",
       "\x7f"
       "ELF\x02\x01\x01",
       ProgrammePe::pas_un_programme},
  };
  // The DOS row's 0x01 filling reads as e_lfanew 0x01010101, far past its 258 bytes, so the bounds
  // check answers before any signature is compared.
  for (const auto& c : cas) EXPECT_EQ(lire_programme_pe(c.debut), c.attendu) << c.cas;
}

}  // namespace
}  // namespace kestravon::platform
