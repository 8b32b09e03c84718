/*
 * Builds a nested path level by level, keeping the plain path and its prefixed UTF-16 twin in
 * step.
 */
#include "tests/windows/dossier_profond.hpp"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "platform/windows/utf16.hpp"

namespace kestravon::test {

std::string creer_dossier_profond(std::string base, std::size_t longueur) {
  std::wstring large = L"\\\\?\\" + *platform::en_utf16(base);
  CreateDirectoryW(large.c_str(), nullptr);  // there already, or made now
  // Each level needs a separator and at least one character: from 20 towards 100 the lengths are
  // 50, 80, 100; towards 81 it stops at 80.
  for (int i = 0; base.size() + 2 <= longueur; ++i) {
    const std::size_t place = std::min<std::size_t>(29, longueur - base.size() - 1);
    const std::string nom = "\\" + ("dossier-profond-" + std::to_string(i) + std::string(29, 'x')).substr(0, place);
    base += nom;
    large += *platform::en_utf16(nom);
    if (!CreateDirectoryW(large.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      throw std::runtime_error("CreateDirectoryW failed: " + std::to_string(GetLastError()));
  }
  return base;
}

}  // namespace kestravon::test
