/*
 * Gives the scale of the system or of a window, and the frame widths that go with it, falling back
 * to older calls when user32 lacks the newer ones.
 */
#include "window/webview2/echelle_ecran.hpp"

namespace kestravon {

namespace {

template <typename Fonction>
Fonction de_user32(const char* nom) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Fonction>(reinterpret_cast<void (*)()>(GetProcAddress(user32, nom))) : nullptr;
}

}  // namespace

UINT dpi_du_systeme() {
  // Looked up once; a null result is remembered as well.
  static const auto pour_le_systeme = de_user32<UINT(WINAPI*)()>("GetDpiForSystem");
  if (pour_le_systeme) return pour_le_systeme();
  const HDC ecran = GetDC(nullptr);
  const int dpi = ecran ? GetDeviceCaps(ecran, LOGPIXELSX) : 0;
  if (ecran) ReleaseDC(nullptr, ecran);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT dpi_de_la_fenetre(HWND fenetre) {
  static const auto pour_la_fenetre = de_user32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  const UINT dpi = pour_la_fenetre ? pour_la_fenetre(fenetre) : 0;
  // GetDpiForWindow gives 0 for an invalid window, which also leads to the system's value.
  return dpi ? dpi : dpi_du_systeme();
}

Bords bords_du_cadre(DWORD style, UINT dpi) {
  static const auto a_l_echelle = de_user32<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  RECT cadre{0, 0, 0, 0};
  if (!(a_l_echelle ? a_l_echelle(&cadre, style, FALSE, 0, dpi) : AdjustWindowRectEx(&cadre, style, FALSE, 0))) {
    return {};
  }
  // The rectangle grew outwards from an empty client area, so left and top are negative: {-8, -31,
  // 8, 8} gives widths 8, 31, 8, 8.
  return {-cadre.left, -cadre.top, cadre.right, cadre.bottom};
}

}  // namespace kestravon
