/*
 * Converts between UTF-8 and UTF-16 by way of code points, refusing malformed input instead of
 * passing it on. Both directions out of UTF-16 share one loop, and a flag decides whether a lone
 * surrogate stops it or is replaced. NULs are converted like other characters.
 */
#include "platform/windows/utf16.hpp"

#include "texte/utf8.hpp"

namespace kestravon::platform {

std::optional<std::wstring> en_utf16(std::string_view texte) {
  if (!est_utf8_valide(texte)) return std::nullopt;
  std::wstring large;
  large.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size();) {
    const auto c = static_cast<unsigned char>(texte[i]);
    // The validity check above makes the lead byte enough to tell the length, and keeps texte[i +
    // k] within bounds.
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t point = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < n; ++k) point = (point << 6) | (static_cast<unsigned char>(texte[i + k]) & 0x3F);
    i += n;
    if (point < 0x10000) {
      large += static_cast<wchar_t>(point);
    } else {
      point -= 0x10000;
      // U+1F3AE leaves 0xF3AE: its high bits 0x3C give 0xD83C, its low ten bits 0x3AE give 0xDFAE.
      large += static_cast<wchar_t>(0xD800 + (point >> 10));
      large += static_cast<wchar_t>(0xDC00 + (point & 0x3FF));
    }
  }
  return large;
}

namespace {

// UTF-8 of `texte`; false at the first lone surrogate unless `remplacer`.
bool convertir(std::wstring_view texte, std::string& etroit, bool remplacer) {
  etroit.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    char32_t point = static_cast<char16_t>(texte[i]);
    if (point >= 0xD800 && point <= 0xDBFF && i + 1 < texte.size()) {
      const char32_t bas = static_cast<char16_t>(texte[i + 1]);
      if (bas >= 0xDC00 && bas <= 0xDFFF) {
        point = 0x10000 + ((point - 0xD800) << 10) + (bas - 0xDC00);
        ++i;
      }
    }
    // A joined pair is now at least 0x10000, so a value still in this range has no partner.
    if (point >= 0xD800 && point <= 0xDFFF && !remplacer) return false;
    ajouter_utf8(etroit, point);  // a lone surrogate becomes U+FFFD
  }
  return true;
}

}  // namespace

std::optional<std::string> en_utf8(std::wstring_view texte) {
  std::string etroit;
  // What was converted before the lone surrogate is dropped.
  if (!convertir(texte, etroit, false)) return std::nullopt;
  return etroit;
}

std::string en_utf8_avec_remplacement(std::wstring_view texte) {
  std::string etroit;
  convertir(texte, etroit, true);
  return etroit;
}

}  // namespace kestravon::platform
