#include "texte/noms_windows.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace kestravon {

namespace {

// Units first to last, every pas-th one, whose upper case is ecart away.
struct Majuscules {
  char16_t premiere;
  char16_t derniere;
  std::int32_t ecart;
  std::uint8_t pas;
};

// Wine 8's table, read unit by unit from RtlUpcaseUnicodeChar (a Windows
// test compares all 65,536 units with it).
constexpr Majuscules kMajuscules[] = {
    {0x0061, 0x007A, -32, 1},    {0x00E0, 0x00F6, -32, 1},   {0x00F8, 0x00FE, -32, 1},    {0x00FF, 0x00FF, 121, 1},
    {0x0101, 0x012F, -1, 2},     {0x0133, 0x0137, -1, 2},    {0x013A, 0x0148, -1, 2},     {0x014B, 0x0177, -1, 2},
    {0x017A, 0x017E, -1, 2},     {0x0180, 0x0180, 195, 1},   {0x0183, 0x0185, -1, 2},     {0x0188, 0x0188, -1, 1},
    {0x018C, 0x018C, -1, 1},     {0x0192, 0x0192, -1, 1},    {0x0195, 0x0195, 97, 1},     {0x0199, 0x0199, -1, 1},
    {0x019A, 0x019A, 163, 1},    {0x019E, 0x019E, 130, 1},   {0x01A1, 0x01A5, -1, 2},     {0x01A8, 0x01A8, -1, 1},
    {0x01AD, 0x01AD, -1, 1},     {0x01B0, 0x01B0, -1, 1},    {0x01B4, 0x01B6, -1, 2},     {0x01B9, 0x01B9, -1, 1},
    {0x01BD, 0x01BD, -1, 1},     {0x01BF, 0x01BF, 56, 1},    {0x01C6, 0x01C6, -2, 1},     {0x01C9, 0x01C9, -2, 1},
    {0x01CC, 0x01CC, -2, 1},     {0x01CE, 0x01DC, -1, 2},    {0x01DD, 0x01DD, -79, 1},    {0x01DF, 0x01EF, -1, 2},
    {0x01F3, 0x01F3, -2, 1},     {0x01F5, 0x01F5, -1, 1},    {0x01F9, 0x021F, -1, 2},     {0x0223, 0x0233, -1, 2},
    {0x023C, 0x023C, -1, 1},     {0x023F, 0x0240, 10815, 1}, {0x0242, 0x0242, -1, 1},     {0x0247, 0x024F, -1, 2},
    {0x0250, 0x0250, 10783, 1},  {0x0251, 0x0251, 10780, 1}, {0x0252, 0x0252, 10782, 1},  {0x0253, 0x0253, -210, 1},
    {0x0254, 0x0254, -206, 1},   {0x0256, 0x0257, -205, 1},  {0x0259, 0x0259, -202, 1},   {0x025B, 0x025B, -203, 1},
    {0x025C, 0x025C, 42319, 1},  {0x0260, 0x0260, -205, 1},  {0x0261, 0x0261, 42315, 1},  {0x0263, 0x0263, -207, 1},
    {0x0265, 0x0265, 42280, 1},  {0x0266, 0x0266, 42308, 1}, {0x0268, 0x0268, -209, 1},   {0x0269, 0x0269, -211, 1},
    {0x026A, 0x026A, 42308, 1},  {0x026B, 0x026B, 10743, 1}, {0x026C, 0x026C, 42305, 1},  {0x026F, 0x026F, -211, 1},
    {0x0271, 0x0271, 10749, 1},  {0x0272, 0x0272, -213, 1},  {0x0275, 0x0275, -214, 1},   {0x027D, 0x027D, 10727, 1},
    {0x0280, 0x0280, -218, 1},   {0x0282, 0x0282, 42307, 1}, {0x0283, 0x0283, -218, 1},   {0x0287, 0x0287, 42282, 1},
    {0x0288, 0x0288, -218, 1},   {0x0289, 0x0289, -69, 1},   {0x028A, 0x028B, -217, 1},   {0x028C, 0x028C, -71, 1},
    {0x0292, 0x0292, -219, 1},   {0x029D, 0x029D, 42261, 1}, {0x029E, 0x029E, 42258, 1},  {0x0371, 0x0373, -1, 2},
    {0x0377, 0x0377, -1, 1},     {0x037B, 0x037D, 130, 1},   {0x03AC, 0x03AC, -38, 1},    {0x03AD, 0x03AF, -37, 1},
    {0x03B1, 0x03C1, -32, 1},    {0x03C3, 0x03CB, -32, 1},   {0x03CC, 0x03CC, -64, 1},    {0x03CD, 0x03CE, -63, 1},
    {0x03D7, 0x03D7, -8, 1},     {0x03D9, 0x03EF, -1, 2},    {0x03F2, 0x03F2, 7, 1},      {0x03F3, 0x03F3, -116, 1},
    {0x03F8, 0x03F8, -1, 1},     {0x03FB, 0x03FB, -1, 1},    {0x0430, 0x044F, -32, 1},    {0x0450, 0x045F, -80, 1},
    {0x0461, 0x0481, -1, 2},     {0x048B, 0x04BF, -1, 2},    {0x04C2, 0x04CE, -1, 2},     {0x04CF, 0x04CF, -15, 1},
    {0x04D1, 0x052F, -1, 2},     {0x0561, 0x0586, -48, 1},   {0x10D0, 0x10FA, 3008, 1},   {0x10FD, 0x10FF, 3008, 1},
    {0x13F8, 0x13FD, -8, 1},     {0x1D79, 0x1D79, 35332, 1}, {0x1D7D, 0x1D7D, 3814, 1},   {0x1D8E, 0x1D8E, 35384, 1},
    {0x1E01, 0x1E95, -1, 2},     {0x1EA1, 0x1EFF, -1, 2},    {0x1F00, 0x1F07, 8, 1},      {0x1F10, 0x1F15, 8, 1},
    {0x1F20, 0x1F27, 8, 1},      {0x1F30, 0x1F37, 8, 1},     {0x1F40, 0x1F45, 8, 1},      {0x1F51, 0x1F57, 8, 2},
    {0x1F60, 0x1F67, 8, 1},      {0x1F70, 0x1F71, 74, 1},    {0x1F72, 0x1F75, 86, 1},     {0x1F76, 0x1F77, 100, 1},
    {0x1F78, 0x1F79, 128, 1},    {0x1F7A, 0x1F7B, 112, 1},   {0x1F7C, 0x1F7D, 126, 1},    {0x1F80, 0x1F87, 8, 1},
    {0x1F90, 0x1F97, 8, 1},      {0x1FA0, 0x1FA7, 8, 1},     {0x1FB0, 0x1FB1, 8, 1},      {0x1FB3, 0x1FB3, 9, 1},
    {0x1FC3, 0x1FC3, 9, 1},      {0x1FD0, 0x1FD1, 8, 1},     {0x1FE0, 0x1FE1, 8, 1},      {0x1FE5, 0x1FE5, 7, 1},
    {0x1FF3, 0x1FF3, 9, 1},      {0x214E, 0x214E, -28, 1},   {0x2170, 0x217F, -16, 1},    {0x2184, 0x2184, -1, 1},
    {0x24D0, 0x24E9, -26, 1},    {0x2C30, 0x2C5F, -48, 1},   {0x2C61, 0x2C61, -1, 1},     {0x2C65, 0x2C65, -10795, 1},
    {0x2C66, 0x2C66, -10792, 1}, {0x2C68, 0x2C6C, -1, 2},    {0x2C73, 0x2C73, -1, 1},     {0x2C76, 0x2C76, -1, 1},
    {0x2C81, 0x2CE3, -1, 2},     {0x2CEC, 0x2CEE, -1, 2},    {0x2CF3, 0x2CF3, -1, 1},     {0x2D00, 0x2D25, -7264, 1},
    {0x2D27, 0x2D27, -7264, 1},  {0x2D2D, 0x2D2D, -7264, 1}, {0xA641, 0xA66D, -1, 2},     {0xA681, 0xA69B, -1, 2},
    {0xA723, 0xA72F, -1, 2},     {0xA733, 0xA76F, -1, 2},    {0xA77A, 0xA77C, -1, 2},     {0xA77F, 0xA787, -1, 2},
    {0xA78C, 0xA78C, -1, 1},     {0xA791, 0xA793, -1, 2},    {0xA794, 0xA794, 48, 1},     {0xA797, 0xA7A9, -1, 2},
    {0xA7B5, 0xA7C3, -1, 2},     {0xA7C8, 0xA7CA, -1, 2},    {0xA7D1, 0xA7D1, -1, 1},     {0xA7D7, 0xA7D9, -1, 2},
    {0xA7F6, 0xA7F6, -1, 1},     {0xAB53, 0xAB53, -928, 1},  {0xAB70, 0xABBF, -38864, 1}, {0xFF41, 0xFF5A, -32, 1},
};

// The UTF-16 units of a valid UTF-8 name, one at a time, each upper-cased
// on request. Only units of the BMP change, as in Windows' own table: a
// surrogate pair stays as it is.
class UnitesUtf16 {
 public:
  UnitesUtf16(std::string_view nom, bool majuscules) : reste_(nom), majuscules_(majuscules) {}

  bool fini() const { return reste_.empty() && bas_ == 0; }

  char16_t suivante() {
    if (bas_ != 0) return static_cast<char16_t>(std::exchange(bas_, 0));
    const auto c = static_cast<unsigned char>(reste_[0]);
    if (c < 0x80) {
      reste_.remove_prefix(1);
      return majuscules_ ? majuscule_windows(c) : c;
    }
    const std::size_t longueur = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    std::uint32_t point = c & (0x7F >> longueur);
    for (std::size_t i = 1; i < longueur && i < reste_.size(); ++i)
      point = (point << 6) | (static_cast<unsigned char>(reste_[i]) & 0x3F);
    reste_.remove_prefix(std::min(longueur, reste_.size()));
    if (point >= 0x10000) {
      point -= 0x10000;
      bas_ = 0xDC00 + (point & 0x3FF);
      return static_cast<char16_t>(0xD800 + (point >> 10));
    }
    const auto unite = static_cast<char16_t>(point);
    return majuscules_ ? majuscule_windows(unite) : unite;
  }

 private:
  std::string_view reste_;
  bool majuscules_;
  std::uint32_t bas_ = 0;  // the low surrogate still to give
};

int comparer_unites(std::string_view a, std::string_view b, bool majuscules) {
  // Most names are ASCII: byte for byte until a name ends or leaves ASCII,
  // where one byte is one UTF-16 unit.
  std::size_t i = 0;
  for (const std::size_t n = std::min(a.size(), b.size()); i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if ((x | y) >= 0x80) break;
    const char16_t ux = majuscules ? majuscule_windows(x) : x, uy = majuscules ? majuscule_windows(y) : y;
    if (ux != uy) return ux < uy ? -1 : 1;
  }
  UnitesUtf16 ua(a.substr(i), majuscules), ub(b.substr(i), majuscules);
  while (!ua.fini() && !ub.fini()) {
    const char16_t x = ua.suivante(), y = ub.suivante();
    if (x != y) return x < y ? -1 : 1;
  }
  return ua.fini() ? (ub.fini() ? 0 : -1) : 1;
}

}  // namespace

char16_t majuscule_windows(char16_t unite) {
  if (unite < 0x80) return unite >= u'a' && unite <= u'z' ? unite - u'a' + u'A' : unite;
  const auto apres = std::upper_bound(std::begin(kMajuscules), std::end(kMajuscules), unite,
                                      [](char16_t u, const Majuscules& m) { return u < m.premiere; });
  if (apres == std::begin(kMajuscules)) return unite;
  const Majuscules& m = *std::prev(apres);
  if (unite > m.derniere || (unite - m.premiere) % m.pas != 0) return unite;
  return static_cast<char16_t>(unite + m.ecart);
}

int comparer_noms_windows(std::string_view a, std::string_view b) {
  if (const int ordre = comparer_unites(a, b, true); ordre != 0) return ordre;
  return comparer_unites(a, b, false);
}

bool memes_noms_sans_casse(std::string_view a, std::string_view b) { return comparer_unites(a, b, true) == 0; }

}  // namespace kestravon
